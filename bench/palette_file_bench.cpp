// Reading and writing one 512-byte palette file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/palette_file.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at exit.
class BenchFolder {
public:
  BenchFolder() {
    std::string name = (fs::temp_directory_path() / "palvix-bench-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      std::abort();
    path_ = name;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

palvix::TPaletteColors PatternPalette() {
  palvix::TPaletteColors palette{};
  for (int i = 0; i < palvix::PaletteSize; ++i)
    palette[i] = static_cast<palvix::TColor>(i * 0x070B0D) & 0xF8FCF8;
  return palette;
}

void BM_ReadPaletteFile(benchmark::State& state) {
  const fs::path path = Folder().Path() / "read.col";
  palvix::WritePaletteFile(path, PatternPalette());
  for (auto _ : state) {
    const palvix::TPaletteColors colours = palvix::ReadPaletteFile(path);
    benchmark::DoNotOptimize(colours);
  }
  state.SetBytesProcessed(state.iterations() * palvix::PaletteFileSize);
}

// Each save goes to a new file beside the old one, is flushed to disk and renamed over it: the
// flush dominates, and depends on the file system under the temporary folder.
void BM_WritePaletteFile(benchmark::State& state) {
  const fs::path path = Folder().Path() / "write.col";
  palvix::TPaletteColors palette = PatternPalette();
  for (auto _ : state) {
    palvix::WritePaletteFile(path, palette);
    palette[0] ^= 0x08;
  }
  state.SetBytesProcessed(state.iterations() * palvix::PaletteFileSize);
}

} // namespace

BENCHMARK(BM_ReadPaletteFile);
BENCHMARK(BM_WritePaletteFile);
