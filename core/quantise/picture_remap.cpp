/*
 * Turns a picture's ARGB pixels into palette indices in one of three ways, picked in RemapPicture
 * once it has checked both layouts and returned for empty pictures; the workers rely on that and
 * check nothing themselves. Each worker walks the rows by their strides, writes 0 for a
 * transparent pixel and asks the palette's Nearest for an opaque one. They differ in the colour
 * they ask for: the pixel's own, the pixel plus error carried over from pixels already done, or
 * the pixel shifted by a threshold that depends on its place.
 */
#include "core/quantise/picture_remap.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace palvix {

namespace {

// The casts keep the low eight bits of each shift, which drops alpha: 0xFF123456 gives 0x12, 0x34,
// 0x56.
TColorBytes ColorOf(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb)};
}

void RemapNearest(const TArgbRows& picture, TNearestEntry& palette, const TIndexRows& indices) {
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* row = picture.Pixels.data() + y * picture.Stride;
    std::uint8_t* out = indices.Indices.data() + y * indices.Stride;
    // Neighbours often share a colour; the last answer saves the search.
    std::uint32_t last = row[0] ^ 1;
    // `last` starts one bit away from the first pixel, so that pixel is always looked up and this
    // 0 is never written out.
    std::uint8_t lastIndex = 0;
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t argb = row[x];
      if (argb != last) {
        last = argb;
        lastIndex =
            IsTransparent(argb) ? 0 : static_cast<std::uint8_t>(palette.Nearest(ColorOf(argb)));
      }
      out[x] = lastIndex;
    }
  }
}

// Errors are carried in sixteenths of a level, each split into 7, 3, 5 and 1 sixteenths whose
// rounded parts add up to the whole, so that nothing of an error is lost but at the picture's
// edges and where a channel saturates.
void RemapFloydSteinberg(const TArgbRows& picture, TNearestEntry& palette,
                         const TIndexRows& indices) {
  const auto rowSize = static_cast<std::size_t>(picture.Width + 2) * 3;
  std::vector<int> errors(2 * rowSize, 0);
  int* current = errors.data();
  int* next = errors.data() + rowSize;
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* row = picture.Pixels.data() + y * picture.Stride;
    std::uint8_t* out = indices.Indices.data() + y * indices.Stride;
    // After a swap `next` still holds the errors the finished row has used up; left there, they
    // would be added again.
    std::fill(next, next + rowSize, 0);
    const int step = y % 2 == 0 ? 1 : -1;
    int x = step > 0 ? 0 : picture.Width - 1;
    for (int n = 0; n < picture.Width; ++n, x += step) {
      const std::uint32_t argb = row[x];
      if (IsTransparent(argb)) {
        out[x] = 0;
        continue;
      }
      const TColorBytes pixel = ColorOf(argb);
      // Slots 0 and Width + 1 take what falls off the edges.
      int* here = current + (x + 1) * 3;
      // Keeps the rounded value within a byte, as (4080 + 8) >> 4 is 255, and stops error from
      // piling up where no entry is bright or dark enough.
      const int wanted[3] = {std::clamp(pixel.R * 16 + here[0], 0, 255 * 16),
                             std::clamp(pixel.G * 16 + here[1], 0, 255 * 16),
                             std::clamp(pixel.B * 16 + here[2], 0, 255 * 16)};
      const int index = palette.Nearest({static_cast<std::uint8_t>((wanted[0] + 8) >> 4),
                                         static_cast<std::uint8_t>((wanted[1] + 8) >> 4),
                                         static_cast<std::uint8_t>((wanted[2] + 8) >> 4)});
      out[x] = static_cast<std::uint8_t>(index);
      const TColorBytes entry = palette.Entry(index);
      const int got[3] = {entry.R * 16, entry.G * 16, entry.B * 16};
      // On right-to-left rows step is -1, which mirrors the shares: `ahead` is then the pixel to
      // the left, still to be visited.
      int* ahead = here + step * 3;
      int* below = next + (x + 1) * 3;
      for (int c = 0; c < 3; ++c) {
        // An error of 100 gives shares of 44, 19 and 31, and the last slot takes the 6 left over.
        const int error = wanted[c] - got[c];
        const int seven = (7 * error + 8) >> 4;
        const int three = (3 * error + 8) >> 4;
        const int five = (5 * error + 8) >> 4;
        ahead[c] += seven;
        below[c - step * 3] += three;
        below[c] += five;
        below[c + step * 3] += error - seven - three - five;
      }
    }
    std::swap(current, next);
  }
}

constexpr int Bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Rounds down. Counting up is short enough here: the largest squared distance, 3 * 255² = 195075,
// ends at 441.
int SquareRoot(int value) {
  int root = 0;
  while ((root + 1) * (root + 1) <= value)
    ++root;
  return root;
}

// The usual distance from an entry to its nearest other entry (the median of those distances):
// the step a threshold has to span for the pixels to be spread over neighbouring entries.
int EntrySpacing(const TNearestEntry& palette) {
  std::vector<TColorBytes> colours;
  for (int i = 0; i < palette.Size(); ++i) {
    // Repeated entries are left out, so that a distance of 0 below only means a colour compared
    // with itself.
    if (std::find(colours.begin(), colours.end(), palette.Entry(i)) == colours.end())
      colours.push_back(palette.Entry(i));
  }
  if (colours.size() < 2)
    return 0;
  std::vector<int> nearest;
  for (const TColorBytes& a : colours) {
    int best = std::numeric_limits<int>::max();
    for (const TColorBytes& b : colours) {
      const int dr = a.R - b.R;
      const int dg = a.G - b.G;
      const int db = a.B - b.B;
      const int d = dr * dr + dg * dg + db * db;
      if (d != 0)
        best = std::min(best, d);
    }
    nearest.push_back(best);
  }
  // The upper median for an even number. Black, grey 100 and white have nearest squared distances
  // 30000, 30000 and 72075; the middle one gives a spacing of 173.
  const auto middle = nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 2);
  std::nth_element(nearest.begin(), middle, nearest.end());
  return SquareRoot(*middle);
}

void RemapOrdered(const TArgbRows& picture, TNearestEntry& palette, const TIndexRows& indices) {
  const int spacing = EntrySpacing(palette);
  // Thresholds spread evenly over one spacing, centred on the pixel's own colour.
  int offsets[8][8];
  // Offsets reach just under half a spacing either way: a spacing of 173 gives -85 to 85. A
  // spacing of 0 makes them all 0, which leaves plain nearest entries.
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j)
      offsets[i][j] = spacing * (2 * Bayer[i][j] - 63) / 128;
  }
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* row = picture.Pixels.data() + y * picture.Stride;
    std::uint8_t* out = indices.Indices.data() + y * indices.Stride;
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t argb = row[x];
      if (IsTransparent(argb)) {
        out[x] = 0;
        continue;
      }
      const TColorBytes pixel = ColorOf(argb);
      // One offset serves all three channels, so a pixel gets lighter or darker by the same step
      // in each, but for clamping.
      const int offset = offsets[y & 7][x & 7];
      const auto shifted = [offset](int level) {
        return static_cast<std::uint8_t>(std::clamp(level + offset, 0, 255));
      };
      out[x] = static_cast<std::uint8_t>(
          palette.Nearest({shifted(pixel.R), shifted(pixel.G), shifted(pixel.B)}));
    }
  }
}

} // namespace

void RemapPicture(const TArgbRows& picture, TNearestEntry& palette, TDither dither,
                  const TIndexRows& indices) {
  CheckRows(picture);
  CheckRows(indices);
  if (picture.Width != indices.Width || picture.Height != indices.Height)
    throw std::invalid_argument("indices: not the size of the picture");
  // The workers read row[0] and step through whole rows, so they need at least one pixel.
  if (picture.Width == 0 || picture.Height == 0)
    return;
  switch (dither) {
  case TDither::None:
    RemapNearest(picture, palette, indices);
    break;
  case TDither::FloydSteinberg:
    RemapFloydSteinberg(picture, palette, indices);
    break;
  case TDither::Ordered:
    RemapOrdered(picture, palette, indices);
    break;
  }
}

} // namespace palvix
