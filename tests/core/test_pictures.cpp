/*
 * Makes test pictures whose rows can be longer than their width, and random pixels and colours
 * that repeat for a given seed. TPicture and TIndices fill their whole buffer with a mark, and
 * Rows describes that buffer, stride included, to the code under test. PaddingKept then shows
 * whether a write past a row's end changed the mark.
 */
#include "tests/core/test_pictures.h"

#include <algorithm>
#include <set>

namespace palvix::test {

// pixels_ is sized from stride_, so stride_ has to stay declared before it.
TPicture::TPicture(int width, int height, int padding)
    : width_(width), height_(height), stride_(width + padding),
      pixels_(static_cast<std::size_t>(stride_) * height, PaddingPixel) {}

TArgbRows TPicture::Rows() const { return TArgbRows{pixels_, width_, height_, stride_}; }

TIndices::TIndices(int width, int height, int padding)
    : width_(width), height_(height), stride_(width + padding),
      bytes_(static_cast<std::size_t>(stride_) * height, PaddingIndex) {}

TIndexRows TIndices::Rows() { return TIndexRows{bytes_, width_, height_, stride_}; }

bool TIndices::PaddingKept() const {
  for (int y = 0; y < height_; ++y) {
    for (int x = width_; x < stride_; ++x) {
      if (bytes_[static_cast<std::size_t>(y * stride_ + x)] != PaddingIndex)
        return false;
    }
  }
  return true;
}

TPicture RandomPicture(int width, int height, std::uint32_t seed, int transparentShare) {
  // mt19937's numbers are fixed by the standard; the distributions are not, so none is used.
  std::mt19937 random(seed);
  TPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = random();
      // The share is out of 256: 0 makes no pixel transparent, 256 all of them, 30 about 12 in
      // 100.
      const bool transparent = static_cast<int>(random() & 255) < transparentShare;
      const std::uint32_t alpha = transparent ? (value >> 24) & 127 : 128 + ((value >> 24) & 127);
      picture.At(x, y) = alpha << 24 | (value & 0xFFFFFF);
    }
  }
  return picture;
}

// The low bits stay zero: 0xFFFF becomes 248, 252, 248.
TColorBytes StoredColor(std::uint16_t rgb565) {
  return {static_cast<std::uint8_t>((rgb565 >> 11) << 3),
          static_cast<std::uint8_t>(((rgb565 >> 5) & 63) << 2),
          static_cast<std::uint8_t>((rgb565 & 31) << 3)};
}

// count must not exceed 65536, the number of 16-bit values, or the loop never ends.
std::vector<TColorBytes> DistinctStoredColors(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::set<std::uint16_t> seen;
  std::vector<TColorBytes> colours;
  while (static_cast<int>(colours.size()) < count) {
    const auto rgb565 = static_cast<std::uint16_t>(random() & 0xFFFF);
    if (seen.insert(rgb565).second)
      colours.push_back(StoredColor(rgb565));
  }
  return colours;
}

} // namespace palvix::test
