// 1,000 palettes converted in one process, against the same process only reading and writing
// 1,000 palette files: what the converter adds per file to the file work it cannot avoid.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/palette_file.h"
#include "core/formats/palette_export.h"
#include "headless/convert/converter.h"

namespace {

namespace fs = std::filesystem;

constexpr int Files = 1000;

// A folder of its own with the 1,000 inputs in both forms, removed at exit.
class BatchFolder {
public:
  BatchFolder() {
    std::string name = (fs::temp_directory_path() / "palvix-batch-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      std::abort();
    path_ = name;
    for (int i = 0; i < Files; ++i) {
      palvix::TPaletteColors palette{};
      for (int k = 0; k < palvix::PaletteSize; ++k)
        palette[k] =
            (static_cast<palvix::TColor>(k + 1) * 0x070B0Du * static_cast<palvix::TColor>(i + 1)) &
            0xFFFFFF;
      palvix::ExportPalette(In(i, "gpl"), palette, palvix::TPaletteFormat::Gpl);
      palvix::WritePaletteFile(In(i, "col"), palette);
    }
  }
  ~BatchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;
  fs::path In(int i, const char* extension) const {
    return path_ / ("in-" + std::to_string(i) + "." + extension);
  }
  fs::path Out(int i) const { return path_ / ("out-" + std::to_string(i) + ".col"); }

private:
  fs::path path_;
};

const BatchFolder& Folder() {
  static const BatchFolder folder;
  return folder;
}

// GIMP palettes in, Palvix palettes out, as `palvix --export-type=col *.gpl` does.
void BM_ConvertBatch(benchmark::State& state) {
  const BatchFolder& folder = Folder();
  for (auto _ : state)
    for (int i = 0; i < Files; ++i)
      benchmark::DoNotOptimize(palvix::ConvertPaletteFile(folder.In(i, "gpl"), folder.Out(i),
                                                          palvix::TPaletteFormat::Palvix));
  state.counters["files"] = Files;
}
BENCHMARK(BM_ConvertBatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: each file read and written by the palette file functions alone.
void BM_ReadWriteBatch(benchmark::State& state) {
  const BatchFolder& folder = Folder();
  for (auto _ : state)
    for (int i = 0; i < Files; ++i)
      palvix::WritePaletteFile(folder.Out(i), palvix::ReadPaletteFile(folder.In(i, "col")));
  state.counters["files"] = Files;
}
BENCHMARK(BM_ReadWriteBatch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
