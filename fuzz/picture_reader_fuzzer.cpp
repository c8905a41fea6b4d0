// Feeds any bytes to the true-colour picture reader: what it accepts is ARGB32 within the limits,
// the same on every read, and for a picture the preview reads by its indices, the colours of
// those indices.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "headless/pictures/indexed_image.h"
#include "headless/pictures/picture_reader.h"

namespace {

using palvix::fuzz::Require;

std::optional<QImage> Read(const QByteArray& bytes, bool indexed) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    return indexed ? palvix::ReadIndexedImage(buffer, QStringLiteral("fuzz"))
                   : palvix::ReadPicture(buffer, QStringLiteral("fuzz"));
  } catch (const palvix::EImageError& error) {
    Require(error.what()[0] != '\0', "a refusal without a message");
    return std::nullopt;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QImage> picture = Read(bytes, false);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const bool indexed = palvix::IsIndexedPicture(buffer);
  Require(buffer.pos() == 0, "telling an indexed picture moved the device");
  if (!picture)
    return 0;
  Require(picture->format() == QImage::Format_ARGB32, "not Format_ARGB32");
  Require(!picture->isNull() && picture->width() <= palvix::MaxImageSide &&
              picture->height() <= palvix::MaxImageSide &&
              qint64{picture->width()} * picture->height() * 4 <= palvix::MaxImageBytes,
          "a picture beyond the limits");
  // Pixels a decoder left alone would differ from one read to the next.
  const std::optional<QImage> again = Read(bytes, false);
  Require(again && *again == *picture, "two reads of one file differ");

  if (!indexed)
    return 0;
  const std::optional<QImage> indices = Read(bytes, true);
  if (!indices)
    return 0;
  Require(indices->size() == picture->size(), "the indexed picture's size differs");
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x)
      Require((picture->pixel(x, y) & RGB_MASK) ==
                  (indices->color(indices->pixelIndex(x, y)) & RGB_MASK),
              "a pixel's colour differs from its index's");
  return 0;
}
