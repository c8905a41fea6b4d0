// Feeds any bytes, of any length, to the real palette file reader.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/rgb565_model.h"

namespace {

using palvix::fuzz::Require;

// One in-memory file for the whole run: the reader opens it by name through
// /proc, as it would any file on disk, and no disk is touched.
int PaletteFd() {
  static const int fd = memfd_create("palette.col", 0);
  Require(fd >= 0, "memfd_create");
  return fd;
}

void StoreBytes(const std::uint8_t* data, std::size_t size) {
  const int fd = PaletteFd();
  Require(ftruncate(fd, 0) == 0, "ftruncate");
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    Require(n > 0, "pwrite");
    done += static_cast<std::size_t>(n);
  }
}

// A raw store that no file could leave behind by accident, so that stale
// entries after a short file, or a store touched by a failed read, show up.
void FillRawStore() {
  for (int i = 0; i < palvix::PaletteSize; ++i) {
    palvix::RawFirst[i] = static_cast<std::uint8_t>(i ^ 0xA5);
    palvix::RawSecond[i] = static_cast<std::uint8_t>(~i);
  }
}

void CheckFailure(const palvix::EInOutError& error, std::size_t size,
                  const std::array<std::uint8_t, palvix::PaletteSize>& rawFirstBefore,
                  const std::array<std::uint8_t, palvix::PaletteSize>& rawSecondBefore) {
  Require(size > palvix::PaletteFileSize || size % 2 == 1, "an even file up to 512 bytes failed");
  const int expected =
      size > palvix::PaletteFileSize ? palvix::NotAPaletteFileCode : palvix::ReadBeyondEndCode;
  Require(error.ErrorCode == expected, "wrong error code");
  Require(std::string(error.what()) == palvix::InOutErrorText(expected), "wrong error text");
  Require(palvix::RawFirst == rawFirstBefore && palvix::RawSecond == rawSecondBefore,
          "a failed read changed the raw store");
}

void CheckSuccess(const palvix::TPaletteColors& colours, const std::uint8_t* data,
                  std::size_t size) {
  Require(size <= palvix::PaletteFileSize && size % 2 == 0, "a bad length was accepted");
  for (std::size_t i = 0; i < palvix::PaletteSize; ++i) {
    // The file zero-padded to 512 bytes: entries it does not reach are black.
    const std::uint8_t first = 2 * i < size ? data[2 * i] : 0;
    const std::uint8_t second = 2 * i < size ? data[2 * i + 1] : 0;
    const palvix::TColor colour = colours[i];
    Require((colour & palvix::fuzz::LostBits) == 0, "decoded colour has low bits set");
    Require(colour == palvix::fuzz::ModelColor(first, second), "entry decoded wrongly");
    Require(palvix::RawFirst[i] == first && palvix::RawSecond[i] == second,
            "raw store differs from the file");
    const std::uint16_t W = palvix::EncodeRgb565(palvix::ColorToBytes(colour));
    Require(W >> 8 == first && (W & 0xFF) == second, "re-encoding does not give the file back");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/proc/self/fd/" + std::to_string(PaletteFd());
  StoreBytes(data, size);
  FillRawStore();
  const auto rawFirstBefore = palvix::RawFirst;
  const auto rawSecondBefore = palvix::RawSecond;

  palvix::TPaletteColors colours;
  try {
    colours = palvix::ReadPaletteFile(path);
  } catch (const palvix::EInOutError& error) {
    CheckFailure(error, size, rawFirstBefore, rawSecondBefore);
    return 0;
  }
  CheckSuccess(colours, data, size);
  return 0;
}
