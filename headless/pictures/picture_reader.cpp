#include "headless/pictures/picture_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/formats/picture_extent.h"
#include "headless/pictures/indexed_image.h"
#include "headless/pictures/peek_header.h"
#include "headless/pictures/zeroed_decode.h"

namespace palvix {

namespace {

struct TFormat {
  const char* QtName;
  const char* Shown;
};

constexpr std::array<TFormat, 6> Formats{{{"png", "PNG"},
                                          {"jpeg", "JPEG"},
                                          {"bmp", "BMP"},
                                          {"gif", "GIF"},
                                          {"webp", "WebP"},
                                          {"tiff", "TIFF"}}};

[[noreturn]] void RefuseFormat(const QString& name) {
  // The formats this installation reads: WebP and TIFF only with Qt's plug-ins.
  const QList<QByteArray> supported = QImageReader::supportedImageFormats();
  QStringList shown;
  for (const TFormat& format : Formats)
    if (supported.contains(format.QtName))
      shown.append(QString::fromLatin1(format.Shown));
  const QString last = shown.takeLast();
  RefusePicture(QStringLiteral("Файл %1 не является изображением %2 или %3.")
                    .arg(QuotedName(name), shown.join(QStringLiteral(", ")), last));
}

bool Known(const QByteArray& format) {
  for (const TFormat& known : Formats)
    if (format == known.QtName)
      return true;
  return false;
}

// JPEG and GIF decoders fill what a short file lacks and say nothing; a BMP's says nothing of
// missing rows. Looked at before Qt's reader opens the device, which is then where it was.
bool CutShort(QIODevice& device) {
  // A BMP's header and table, or the start of a JPEG or GIF.
  const QByteArray head = device.peek(64 * 1024);
  const bool whole = head.startsWith("\xFF\xD8\xFF") || head.startsWith("GIF8");
  if (!head.startsWith("BM") && !whole)
    return false;
  if (device.isSequential())
    return false;
  const qint64 start = device.pos();
  const QByteArray bytes = whole ? device.readAll() : head;
  device.seek(start);
  return IsPictureCutShort(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())),
                           static_cast<std::uint64_t>(device.size() - start));
}

// Decoded 32-bit pixels as ARGB32 without a second copy: an RGB32 picture is ARGB32 with its
// alpha bytes set, which pixels a damaged file left at 0 may not have.
void ToArgb(QImage& image) {
  if (image.format() == QImage::Format_RGB32 && image.reinterpretAsFormat(QImage::Format_ARGB32)) {
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        line[x] |= 0xFF000000u;
    }
    return;
  }
  if (image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage ReadPicture(QIODevice& device, const QString& name) {
  AllowQtToDecodeUpToTheLimit();
  // An indexed BMP through the preview's reader, which knows how Qt's decoder fails on them.
  std::optional<TPictureHeader> header;
  try {
    header = PeekPictureHeader(device);
  } catch (const EPictureTableError&) {
  }
  if (header && header->Type == TPictureType::Bmp) {
    CheckPictureSize(header->Width, header->Height, 4, name);
    QImage image = ReadIndexedImage(device, name);
    ToArgb(image);
    return image;
  }
  if (CutShort(device))
    RefuseDamaged(name);

  QImageReader reader(&device);
  if (!reader.canRead()) {
    if (reader.error() == QImageReader::UnsupportedFormatError)
      RefuseFormat(name);
    RefuseUnread(reader, name);
  }
  if (!Known(reader.format()))
    RefuseFormat(name);
  QSize size = reader.size();
  // A BMP stored top row first gives a negative height.
  if (reader.format() == "bmp")
    size = QSize(std::abs(size.width()), std::abs(size.height()));
  if (size.isValid())
    CheckPictureSize(size.width(), size.height(), 4, name);
  const QImage::Format format = HeaderFormat(reader);

  QImage image;
  if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid) {
    switch (DecodeIntoZeroed(reader, size, format, image)) {
    case TDecodeOutcome::Decoded:
      break;
    case TDecodeOutcome::Failed:
      RefuseUnread(reader, name);
    case TDecodeOutcome::Elsewhere:
      RefuseDamaged(name);
    }
  } else {
    // GIF and WebP tell no format before decoding, and decode into pictures of their own: GIF
    // clears its picture first, WebP decodes all or nothing. Any other reader that cannot tell
    // has not understood the header.
    if (reader.format() != "gif" && reader.format() != "webp")
      RefuseDamaged(name);
    if (!reader.read(&image))
      RefuseUnread(reader, name);
    CheckPictureSize(image.width(), image.height(), 4, name);
  }
  ToArgb(image);
  return image;
}

QImage ReadPicture(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QFile file;
  OpenPictureFile(file, path, name);
  return ReadPicture(file, name);
}

bool IsIndexedPicture(QIODevice& device) {
  try {
    if (PeekPictureHeader(device))
      return true;
  } catch (const EPictureTableError&) {
    return false;
  }
  const qint64 start = device.pos();
  const QImage::Format format = [&] {
    QImageReader reader(&device);
    return HeaderFormat(reader);
  }();
  if (!device.isSequential())
    device.seek(start);
  return format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
         format == QImage::Format_MonoLSB;
}

} // namespace palvix
