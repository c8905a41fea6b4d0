// Picture bytes through the picture modes' path: read as true colour, a palette made for it
// around kept entries as --make-palette makes one, and the picture remapped to that palette as
// --remap and the preview remap it. Three bytes come first: the count of colours less one, a
// seed for the kept entries and their colours, and the dithering.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

#include "core/color/palette_codec.h"
#include "core/palette/palette_editor.h"
#include "core/quantise/nearest_entry.h"
#include "core/quantise/palette_making.h"
#include "fuzz/fuzz_check.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/picture_reader.h"

namespace {

using namespace palvix;
using palvix::fuzz::Require;

// Larger pictures (a kilobyte of PNG can hold megapixels) are read but not made or remapped:
// the making is what the other quantise target covers in depth, and it would slow the run.
constexpr qint64 MaxPixels = 256 * 256;

bool IsStored(TColor colour) { return (colour & 0xFF070307u) == 0; }

std::optional<QImage> Read(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    return ReadPicture(buffer, QStringLiteral("fuzz"));
  } catch (const EImageError& error) {
    Require(error.what()[0] != '\0', "a refusal without a message");
    return std::nullopt;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  const int count = data[0] + 1;
  std::uint32_t seed = data[1];
  const auto dither = static_cast<TDither>(data[2] % 3);
  const std::optional<QImage> picture = Read(QByteArray::fromRawData(
      reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3)));
  if (!picture || qint64{picture->width()} * picture->height() > MaxPixels)
    return 0;

  // A base palette of stored colours, some of its entries kept, from the seed.
  TPaletteColors base{};
  TSelection kept{};
  for (int i = 0; i < PaletteSize; ++i) {
    seed = seed * 1103515245u + 12345u;
    base[static_cast<std::size_t>(i)] = BytesToColor(
        {static_cast<std::uint8_t>(seed >> 8 & 0xF8), static_cast<std::uint8_t>(seed >> 16 & 0xFC),
         static_cast<std::uint8_t>(seed >> 24 & 0xF8)});
    kept[static_cast<std::size_t>(i)] = (seed >> 3) % 7 == 0;
  }

  TColorHistogram histogram;
  histogram.AddPicture(ArgbRowsOf(*picture));
  const TMadePalette made = MakePaletteOfCount(histogram, base, kept, count);
  Require(MakePaletteOfCount(histogram, base, kept, count).Colors == made.Colors,
          "a second making differs");
  std::set<TColor> madeColours;
  for (int i = 0; i < PaletteSize; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    const TColor colour = made.Colors[entry];
    if (kept[entry]) {
      Require(colour == base[entry], "a kept entry changed");
    } else if (i >= count) {
      Require(colour == 0, "an entry past the count is not black");
    } else if (madeColours.size() < static_cast<std::size_t>(made.Made)) {
      Require(IsStored(colour), "a made colour is not stored");
      Require(madeColours.insert(colour).second, "a colour made twice");
      for (int k = 0; k < PaletteSize; ++k)
        Require(!kept[static_cast<std::size_t>(k)] || base[static_cast<std::size_t>(k)] != colour,
                "a made colour equals a kept one");
    } else {
      Require(colour == 0, "an entry left over is not black");
    }
  }

  const QImage indices = RemapToIndexed(*picture, made.Colors, dither);
  Require(indices.format() == QImage::Format_Indexed8 && indices.size() == picture->size(),
          "the remapped picture's format or size");
  Require(indices.colorTable() == ColorTableOf(made.Colors), "the remapped picture's table");
  Require(RemapToIndexed(*picture, made.Colors, dither) == indices, "a second remap differs");
  TNearestEntry nearest(made.Colors);
  bool transparent = false;
  for (int y = 0; y < picture->height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(picture->constScanLine(y));
    for (int x = 0; x < picture->width(); ++x) {
      const int index = indices.pixelIndex(x, y);
      if (IsTransparent(line[x])) {
        transparent = true;
        Require(index == 0, "a transparent pixel is not entry 0");
      } else if (dither == TDither::None) {
        Require(index == nearest.Nearest({static_cast<std::uint8_t>(line[x] >> 16),
                                          static_cast<std::uint8_t>(line[x] >> 8),
                                          static_cast<std::uint8_t>(line[x])}),
                "a pixel is not its nearest entry");
      }
    }
  }
  Require(HasTransparentPixels(*picture) == transparent, "transparent pixels told wrong");
  return 0;
}
