// The largest inputs the import takes (4 MiB, the limit), in the shapes that cost most: millions
// of blank lines, one line of a million fields, a whole file of colours, UTF-16 text. Each must be
// read or refused in under 0.3 s and 40 MB. The time is Google Benchmark's; the memory is the
// peak of what the import allocates above what it was given, counted by replacing operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/formats/palette_import.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void Count(std::size_t size) {
  const std::size_t now = liveBytes += size;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

} // namespace

// Every allocation carries its size in front, so a free can take it off the count.
void* operator new(std::size_t size) {
  void* block = std::malloc(size + alignof(std::max_align_t));
  if (!block)
    throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  Count(size);
  return static_cast<char*>(block) + alignof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
  if (!pointer)
    return;
  char* block = static_cast<char*>(pointer) - alignof(std::max_align_t);
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

constexpr std::size_t Limit = palvix::MaxImportFileSize;

std::vector<std::uint8_t> Repeat(const std::string& head, const std::string& piece) {
  std::string text = head;
  while (text.size() + piece.size() <= Limit)
    text += piece;
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Utf16(const std::vector<std::uint8_t>& ascii) {
  std::vector<std::uint8_t> wide{0xFF, 0xFE};
  for (std::size_t i = 0; i < ascii.size() && wide.size() + 2 <= Limit; ++i) {
    wide.push_back(ascii[i]);
    wide.push_back(0);
  }
  return wide;
}

struct TWorstCase {
  const char* Name;
  const char* Extension;
  std::vector<std::uint8_t> Bytes;
};

const std::vector<TWorstCase>& Cases() {
  static const std::vector<TWorstCase> cases = [] {
    std::vector<TWorstCase> all;
    all.push_back({"BlankLinesGpl", "gpl", Repeat("GIMP Palette\n", "\n")});
    all.push_back({"BlankLinesUnnamed", "", Repeat("", "\n")});
    all.push_back({"CarriageReturnsJasc", "pal", Repeat("JASC-PAL\r0100\r1\r", "\r")});
    all.push_back({"OneLineOfFieldsGpl", "gpl", Repeat("GIMP Palette\n", "1 ")});
    all.push_back({"CommentsGpl", "gpl", Repeat("GIMP Palette\n", "# a comment line\n")});
    all.push_back({"ColoursGpl", "gpl", Repeat("GIMP Palette\n", "12 34 56\n")});
    all.push_back({"ColoursHex", "hex", Repeat("", "#123456\n")});
    all.push_back({"ColoursJasc", "pal", Repeat("JASC-PAL\n0100\n524288\n", "1 2 3\n")});
    all.push_back({"Utf16ColoursGpl", "gpl", Utf16(Repeat("GIMP Palette\n", "12 34 56\n"))});
    all.push_back({"Utf16BlankLinesHex", "hex", Utf16(Repeat("", "\n"))});
    all.push_back({"BinaryNamedGpl", "gpl", std::vector<std::uint8_t>(Limit, 0x01)});
    return all;
  }();
  return cases;
}

void BM_ImportWorstCase(benchmark::State& state) {
  const TWorstCase& c = Cases()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(c.Name);
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    try {
      benchmark::DoNotOptimize(palvix::ImportPaletteBytes(c.Bytes, c.Extension, "limit"));
    } catch (const std::exception& error) {
      benchmark::DoNotOptimize(error.what());
    }
    peak = std::max(peak, peakBytes.load() - before);
  }
  state.counters["PeakMiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_ImportWorstCase)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->MinTime(0.2);
