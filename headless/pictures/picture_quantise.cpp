#include "headless/pictures/picture_quantise.h"

#include <cstdint>
#include <span>

#include "core/quantise/nearest_entry.h"
#include "headless/pictures/picture_limits.h"
#include "headless/pictures/qt_color.h"

namespace palvix {

TArgbRows ArgbRowsOf(const QImage& picture) {
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.constBits());
  return TArgbRows{std::span(pixels, static_cast<std::size_t>(picture.sizeInBytes() / 4)),
                   picture.width(), picture.height(),
                   static_cast<std::ptrdiff_t>(picture.bytesPerLine() / 4)};
}

TIndexRows IndexRowsOf(QImage& indices) {
  return TIndexRows{std::span(indices.bits(), static_cast<std::size_t>(indices.sizeInBytes())),
                    indices.width(), indices.height(),
                    static_cast<std::ptrdiff_t>(indices.bytesPerLine())};
}

QImage RemapToIndexed(const QImage& picture, const TPaletteColors& palette, TDither dither) {
  QImage indices(picture.size(), QImage::Format_Indexed8);
  if (indices.isNull() && !picture.isNull())
    RefusePicture(
        QStringLiteral("Не хватило памяти, чтобы перевести изображение в цвета палитры."));
  TNearestEntry nearest(palette);
  RemapPicture(ArgbRowsOf(picture), nearest, dither, IndexRowsOf(indices));
  indices.setColorTable(ColorTableOf(palette));
  return indices;
}

bool HasTransparentPixels(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (IsTransparent(line[x]))
        return true;
  }
  return false;
}

QList<QRgb> ColorTableOf(const TPaletteColors& palette, bool transparentZero) {
  QList<QRgb> table;
  table.reserve(PaletteSize);
  for (TColor colour : palette)
    table.append(ToQRgb(colour));
  if (transparentZero)
    table[0] &= RGB_MASK;
  return table;
}

} // namespace palvix
