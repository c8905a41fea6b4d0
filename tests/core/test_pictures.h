// Pictures made for the tests of palettes from pictures: exact colours, padding after each row,
// and random pixels from a generator that gives the same numbers on every system.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/color/color_types.h"
#include "core/quantise/picture_rows.h"

namespace palvix::test {

inline std::uint32_t Argb(int r, int g, int b, int alpha = 255) {
  return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

inline std::uint32_t Argb(TColorBytes c) { return Argb(c.R, c.G, c.B); }

inline TColorBytes BytesOfArgb(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb)};
}

// A picture whose rows are followed by padding pixels of a colour none of the tests use, so that
// reading past a row's end shows.
class TPicture {
public:
  TPicture(int width, int height, int padding = 3);
  std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * stride_ + x)]; }
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * stride_ + x)];
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TArgbRows Rows() const;

private:
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint32_t> pixels_;
};

// Indices written for a picture, with padding bytes that must stay as they were.
class TIndices {
public:
  TIndices(int width, int height, int padding = 5);
  std::uint8_t At(int x, int y) const { return bytes_[static_cast<std::size_t>(y * stride_ + x)]; }
  TIndexRows Rows();
  // Whether every padding byte still holds its mark.
  bool PaddingKept() const;

private:
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint8_t> bytes_;
};

inline constexpr std::uint32_t PaddingPixel = 0xFF123457;
inline constexpr std::uint8_t PaddingIndex = 0xA5;

// Random opaque pixels; with `transparentShare` of 256 also transparent ones (alpha 0..127).
TPicture RandomPicture(int width, int height, std::uint32_t seed, int transparentShare = 0);

// The colour a palette entry shows, as an 8-bit colour (R5 << 3, G6 << 2, B5 << 3).
TColorBytes StoredColor(std::uint16_t rgb565);

// `count` different stored colours, spread over the whole cube, in a fixed order.
std::vector<TColorBytes> DistinctStoredColors(int count, std::uint32_t seed);

} // namespace palvix::test
