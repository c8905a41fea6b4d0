// Reads one 512-byte palette file COUNT times, for counting the system calls a read makes: run
// it under strace with two counts and divide the difference.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/palette_file.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  std::string folder = (std::filesystem::temp_directory_path() / "palvix-read-XXXXXX").string();
  if (!::mkdtemp(folder.data()))
    return 1;
  const std::filesystem::path path = std::filesystem::path(folder) / "probe.col";
  palvix::TPaletteColors palette{};
  for (int i = 0; i < palvix::PaletteSize; ++i)
    palette[i] = static_cast<palvix::TColor>(i * 0x030507);
  palvix::WritePaletteFile(path, palette);

  unsigned checksum = 0;
  for (long n = 0; n < count; ++n)
    checksum += palvix::ReadPaletteFile(path)[static_cast<std::size_t>(n % palvix::PaletteSize)];

  std::filesystem::remove_all(folder);
  // The checksum keeps the reads from being optimised away.
  return checksum == 1 ? 3 : 0;
}
