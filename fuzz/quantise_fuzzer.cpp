// Palettes from pictures on any bytes: a picture, a number of colours, kept colours and a dither
// read from the input, then a palette made for the picture and the picture remapped to it, with
// every promise of the two checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/color/palette_codec.h"
#include "core/quantise/palette_making.h"
#include "core/quantise/picture_remap.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace palvix;
using palvix::fuzz::Require;

// Bytes read in turn, and once they run out read again from the start, so that short inputs
// still make whole pictures.
class TReader {
public:
  explicit TReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    if (bytes_.empty())
      return 0;
    const std::uint8_t b = bytes_[next_ % bytes_.size()];
    ++next_;
    return b;
  }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

bool IsStored(TColor colour) { return (colour & 0xFF070307u) == 0; }

TColorBytes BytesOf(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb)};
}

int BruteNearest(std::span<const TColor> palette, TColorBytes c) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const TColorBytes e = ColorToBytes(palette[i]);
    const int d = (e.R - c.R) * (e.R - c.R) + (e.G - c.G) * (e.G - c.G) + (e.B - c.B) * (e.B - c.B);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

struct TInput {
  int Width;
  int Height;
  int Padding;
  int Count;
  TDither Dither;
  std::vector<TColor> Fixed;
  std::vector<std::uint32_t> Pixels; // Width + Padding to a row
};

TInput ReadInput(std::span<const std::uint8_t> data) {
  TReader in(data);
  TInput input;
  input.Width = in.Byte() % 32 + 1;
  input.Height = in.Byte() % 32 + 1;
  input.Padding = in.Byte() % 3;
  input.Count = in.Byte() + (in.Byte() & 1); // 0..256
  input.Dither = static_cast<TDither>(in.Byte() % 3);
  const int fixed = in.Byte() % 24;
  // Kept colours are stored colours, now and then one a file could not hold.
  for (int k = 0; k < fixed; ++k) {
    const TColor colour = BytesToColor({in.Byte(), in.Byte(), in.Byte()});
    input.Fixed.push_back(k % 5 == 4 ? colour : colour & 0x00F8FCF8u);
  }
  // Pixels from a small table of colours when the flag says so: few colours, often stored.
  const std::uint8_t style = in.Byte();
  std::vector<std::uint32_t> table;
  for (int k = 0; k < 1 + style % 40; ++k) {
    const std::uint32_t argb = static_cast<std::uint32_t>(in.Byte()) << 24 |
                               static_cast<std::uint32_t>(in.Byte()) << 16 |
                               static_cast<std::uint32_t>(in.Byte()) << 8 | in.Byte();
    table.push_back((style & 64) ? (argb & 0xFFF8FCF8u) : argb);
  }
  const int stride = input.Width + input.Padding;
  input.Pixels.assign(static_cast<std::size_t>(stride) * input.Height, 0xDEADBEEF);
  for (int y = 0; y < input.Height; ++y) {
    for (int x = 0; x < input.Width; ++x) {
      std::uint32_t argb;
      if (style & 128) {
        argb = table[in.Byte() % table.size()];
      } else {
        argb = static_cast<std::uint32_t>(in.Byte()) << 24 |
               static_cast<std::uint32_t>(in.Byte()) << 16 |
               static_cast<std::uint32_t>(in.Byte()) << 8 | in.Byte();
      }
      input.Pixels[static_cast<std::size_t>(y * stride + x)] = argb;
    }
  }
  return input;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TInput input = ReadInput(std::span(data, size));
  const int stride = input.Width + input.Padding;
  const TArgbRows rows{input.Pixels, input.Width, input.Height, stride};

  TColorHistogram histogram;
  histogram.AddPicture(rows);
  Require(histogram.OpaquePixels() + histogram.TransparentPixels() ==
              static_cast<std::uint64_t>(input.Width) * input.Height,
          "pixels lost in the histogram");

  std::set<TColor> fixedSet;
  for (TColor c : input.Fixed)
    fixedSet.insert(c);
  const bool possible = input.Count + fixedSet.size() <= 256;
  std::vector<TColor> made;
  try {
    made = MakeColors(histogram, input.Count, input.Fixed);
    Require(possible, "too many colours were accepted");
  } catch (const std::invalid_argument&) {
    Require(!possible, "a possible count was refused");
    return 0;
  }
  Require(made.size() <= static_cast<std::size_t>(input.Count), "more colours than asked for");
  Require(MakeColors(histogram, input.Count, input.Fixed) == made, "a second making differs");
  std::set<TColor> seen;
  for (TColor c : made) {
    Require(IsStored(c), "a made colour is not a stored colour");
    Require(seen.insert(c).second, "a colour made twice");
    Require(fixedSet.count(c) == 0, "a made colour equals a fixed one");
  }

  // The palette as the preview holds it: kept colours, then made ones.
  std::vector<TColor> palette(fixedSet.begin(), fixedSet.end());
  palette.insert(palette.end(), made.begin(), made.end());
  if (palette.empty())
    palette.push_back(0);
  TNearestEntry nearest(palette);
  const int indexStride = input.Width + 1;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(indexStride) * input.Height, 0xA5);
  RemapPicture(rows, nearest, input.Dither,
               TIndexRows{indices, input.Width, input.Height, indexStride});

  // A picture whose opaque colours are all stored and, besides the kept ones, no more than were
  // asked for comes back exactly without dithering and with Floyd-Steinberg.
  std::set<TColor> pictureColours;
  bool allStored = true;
  for (int y = 0; y < input.Height; ++y) {
    for (int x = 0; x < input.Width; ++x) {
      const std::uint32_t argb = input.Pixels[static_cast<std::size_t>(y * stride + x)];
      if ((argb >> 24) < OpaqueAlpha)
        continue;
      const TColor colour = BytesToColor(BytesOf(argb));
      allStored = allStored && IsStored(colour);
      if (fixedSet.count(colour) == 0)
        pictureColours.insert(colour);
    }
  }
  const bool exact = allStored && pictureColours.size() <= static_cast<std::size_t>(input.Count) &&
                     input.Dither != TDither::Ordered;
  if (allStored && pictureColours.size() <= static_cast<std::size_t>(input.Count))
    Require(made.size() == pictureColours.size(), "a few stored colours not made exactly once");

  for (int y = 0; y < input.Height; ++y) {
    for (int x = 0; x < input.Width; ++x) {
      const std::uint32_t argb = input.Pixels[static_cast<std::size_t>(y * stride + x)];
      const int index = indices[static_cast<std::size_t>(y * indexStride + x)];
      Require(index < static_cast<int>(palette.size()), "an index outside the palette");
      if ((argb >> 24) < OpaqueAlpha) {
        Require(index == 0, "a transparent pixel not at entry 0");
        continue;
      }
      if (input.Dither == TDither::None)
        Require(index == BruteNearest(palette, BytesOf(argb)), "not the nearest entry");
      if (exact)
        Require(palette[static_cast<std::size_t>(index)] == BytesToColor(BytesOf(argb)),
                "a picture of few stored colours changed");
    }
    Require(indices[static_cast<std::size_t>(y * indexStride + input.Width)] == 0xA5,
            "an index written past the row");
  }
  return 0;
}
