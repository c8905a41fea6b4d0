// Feeds any bytes to the preview's picture reader, and holds what it accepts against what
// QImage decodes from the same bytes and against the colour table the file's header gives.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/formats/picture_table.h"
#include "fuzz/fuzz_check.h"
#include "headless/pictures/indexed_image.h"
#include "headless/pictures/zeroed_decode.h"

namespace {

using palvix::fuzz::Require;

bool Indexed(const QImage& image) {
  return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
         image.format() == QImage::Format_MonoLSB;
}

bool WithinLimits(QSize size) {
  return size.width() <= palvix::MaxImageSide && size.height() <= palvix::MaxImageSide &&
         qint64{size.width()} * size.height() <= palvix::MaxImageBytes;
}

QRgb Rgb(QRgb colour) { return colour & RGB_MASK; }

// Qt's own decoding of the bytes, at the size Qt's header gives (a BMP stored top row first
// gives a negative height), into cleared memory. Null when Qt decodes nothing there: a picture
// of its own has pixels no one can compare. A BMP is followed by zeros, so a run-length decoder
// never copies a failed read's leftovers into the pixels; `cutShort` tells whether it read them.
QImage Decoded(const QByteArray& bytes, bool& cutShort) {
  QBuffer buffer;
  const bool bmp = bytes.startsWith("BM");
  buffer.setData(bmp ? bytes + QByteArray(64 * 1024, '\0') : bytes);
  buffer.open(QIODevice::ReadOnly);
  cutShort = false;
  QImageReader reader(&buffer);
  const QSize header = reader.size();
  const QSize size(std::abs(header.width()), std::abs(header.height()));
  QImage image;
  if (size.isValid() && !size.isEmpty() && WithinLimits(size) &&
      palvix::HeaderFormat(reader) != QImage::Format_Invalid &&
      palvix::DecodeIntoZeroed(reader, size, palvix::HeaderFormat(reader), image) ==
          palvix::TDecodeOutcome::Decoded) {
    cutShort = bmp && buffer.pos() > bytes.size();
    return image;
  }
  return {};
}

std::optional<palvix::TPictureHeader> OwnHeader(const QByteArray& bytes) {
  try {
    return palvix::ReadPictureHeader(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
  } catch (const palvix::EPictureTableError& error) {
    if (error.Fault() == palvix::TPictureFault::NotPicture)
      return std::nullopt;
    throw;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);

  QImage image;
  bool refused = false;
  try {
    image = palvix::ReadIndexedImage(buffer, QStringLiteral("fuzz.png"));
  } catch (const palvix::EImageError& error) {
    Require(error.what()[0] != '\0', "a refusal without a message");
    refused = true;
  }

  // The header the reader takes the table from; a PNG or BMP without one is refused.
  std::optional<palvix::TPictureHeader> header;
  try {
    header = OwnHeader(bytes);
  } catch (const palvix::EPictureTableError&) {
    Require(refused, "a picture without a readable table was accepted");
    return 0;
  }
  // What Qt itself makes of the bytes: the reader refuses exactly the pictures without indices,
  // beyond the limits, cut short or whose tables Qt reorders past matching, and keeps every
  // index of the others.
  bool runsPastItsEnd = false;
  QImage reference = Decoded(bytes, runsPastItsEnd);
  if (refused) {
    const bool cutShort = runsPastItsEnd || (header && header->PixelsEnd &&
                                             *header->PixelsEnd > quint64(bytes.size()));
    const bool otherSize =
        header && reference.size() != QSize(int(header->Width), int(header->Height));
    bool reordered = false;
    if (header && !reference.isNull()) {
      const auto shared = std::min(std::size_t(reference.colorCount()), header->Table.size());
      for (std::size_t i = 0; i < shared; ++i) {
        const palvix::TColorBytes own = header->Table[i];
        reordered = reordered || Rgb(reference.color(int(i))) != qRgb(own.R, own.G, own.B);
      }
    }
    Require(reference.isNull() || !Indexed(reference) || !WithinLimits(reference.size()) ||
                cutShort || otherSize || reordered,
            "an indexed picture within the limits was refused");
    return 0;
  }
  Require(image.format() == QImage::Format_Indexed8, "not Format_Indexed8");
  Require(image.colorCount() == palvix::IndexedTableSize, "the table is not 256 entries");
  Require(!image.isNull() && WithinLimits(image.size()), "a picture beyond the limits");
  Require(!reference.isNull() && Indexed(reference), "Qt decodes no indexed picture here");
  Require(!runsPastItsEnd, "a picture that runs past its end was accepted");
  if (header) {
    // The file's table, in the file's order, then black.
    for (int i = 0; i < palvix::IndexedTableSize; ++i) {
      const auto at = std::size_t(i);
      const QRgb own = at < header->Table.size()
                           ? qRgb(header->Table[at].R, header->Table[at].G, header->Table[at].B)
                           : qRgb(0, 0, 0);
      Require(image.color(i) == own, "a colour differs from the file's table");
    }
  } else {
    for (int i = 0; i < reference.colorCount(); ++i)
      Require(image.color(i) == reference.color(i), "the picture's own colour changed");
  }
  if (reference.format() != QImage::Format_Indexed8)
    reference = reference.convertToFormat(QImage::Format_Indexed8);
  Require(reference.size() == image.size(), "the size differs from Qt's");
  // Qt's indices may be ordered otherwise than the file's (its BMP reader puts the lighter of
  // two colours first), but one to one and with the same colours.
  std::array<int, palvix::IndexedTableSize> ownFor;
  std::array<int, palvix::IndexedTableSize> qtFor;
  ownFor.fill(-1);
  qtFor.fill(-1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int index = image.pixelIndex(x, y);
      const int qtIndex = reference.pixelIndex(x, y);
      Require(ownFor[qtIndex] == -1 || ownFor[qtIndex] == index, "one index of Qt's became two");
      Require(qtFor[index] == -1 || qtFor[index] == qtIndex, "two indices of Qt's became one");
      ownFor[qtIndex] = index;
      qtFor[index] = qtIndex;
      if (qtIndex < reference.colorCount()) {
        Require(Rgb(image.color(index)) == Rgb(reference.color(qtIndex)) ||
                    index >= int(header ? header->Table.size() : 256),
                "a pixel's colour differs");
      } else {
        Require(index == qtIndex, "an index beyond Qt's table moved");
      }
    }
  }
  return 0;
}
