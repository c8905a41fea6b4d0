#include "headless/pictures/indexed_image.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <array>
#include <optional>

#include "headless/pictures/peek_header.h"
#include "headless/pictures/zeroed_decode.h"

namespace palvix {

namespace {

bool HoldsIndices(QImage::Format format) {
  return format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
         format == QImage::Format_MonoLSB;
}

[[noreturn]] void RefuseNotIndexed(const QString& name) {
  RefusePicture(QStringLiteral("Изображение %1 не индексированное: просмотр показывает только "
                               "изображения с палитрой (PNG с палитрой, BMP с 1, 4 или 8 битами на "
                               "точку).")
                    .arg(QuotedName(name)));
}

// The file's header, or nothing for a format without a reader of its own (TIFF), whose table is
// then Qt's. A file whose table cannot be read is refused here, before Qt decodes anything.
std::optional<TPictureHeader> OwnHeader(QIODevice& device, const QString& name) {
  try {
    return PeekPictureHeader(device);
  } catch (const EPictureTableError& error) {
    // The same words as when Qt's decoder finds the damage; the import names it in detail.
    if (error.Fault() == TPictureFault::NotIndexed)
      RefuseNotIndexed(name);
    RefuseDamaged(name);
  }
}

// For each index Qt gives a pixel, the index of the same colour in the file's table: nothing to
// do when Qt keeps the file's order (all but one case), a reordering where Qt moves colours
// about (its BMP reader gives the lighter of two colours index 0). Nothing when the two tables
// cannot be matched one to one.
enum class TMatch { Same, Reordered, Unmatched };

TMatch MatchTables(const QList<QRgb>& qt, const std::vector<TColorBytes>& file,
                   std::array<uchar, IndexedTableSize>& map) {
  const auto colour = [](QRgb rgb) {
    return TColorBytes{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                       static_cast<std::uint8_t>(qBlue(rgb))};
  };
  const qsizetype shared = std::min(qt.size(), static_cast<qsizetype>(file.size()));
  bool same = true;
  for (qsizetype i = 0; i < shared && same; ++i)
    same = colour(qt[i]) == file[static_cast<std::size_t>(i)];
  if (same)
    return TMatch::Same;
  if (static_cast<std::size_t>(qt.size()) != file.size())
    return TMatch::Unmatched;
  std::array<bool, IndexedTableSize> taken{};
  for (int i = 0; i < IndexedTableSize; ++i)
    map[i] = static_cast<uchar>(i);
  for (qsizetype q = 0; q < qt.size(); ++q) {
    std::optional<std::size_t> found;
    for (std::size_t f = 0; f < file.size(); ++f) {
      if (file[f] != colour(qt[q]))
        continue;
      // A colour twice in the file: which of the two Qt meant cannot be told.
      if (found)
        return TMatch::Unmatched;
      found = f;
    }
    if (!found || taken[*found])
      return TMatch::Unmatched;
    taken[*found] = true;
    map[static_cast<std::size_t>(q)] = static_cast<uchar>(*found);
  }
  return TMatch::Reordered;
}

void Remap(QImage& image, const std::array<uchar, IndexedTableSize>& map) {
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x)
      line[x] = map[line[x]];
  }
}

QList<QRgb> FileTable(const std::vector<TColorBytes>& file) {
  QList<QRgb> table;
  table.reserve(IndexedTableSize);
  for (const TColorBytes& c : file)
    table.append(qRgb(c.R, c.G, c.B));
  return table;
}

} // namespace

QImage ReadIndexedImage(QIODevice& device, const QString& name) {
  AllowQtToDecodeUpToTheLimit();
  // Looked at before the reader moves on through the header.
  const std::optional<TPictureHeader> header = OwnHeader(device, name);
  // Read from the header: a picture is refused before it costs any memory.
  if (header)
    CheckPictureSize(header->Width, header->Height, 1, name);

  // Qt's run-length BMP decoder copies whatever a failed read left in its variables into the
  // pixels. It is given the file followed by zeros, which end every run and row, and a decoder
  // that reads into them has found the file cut short.
  QByteArray runLengthBytes;
  QBuffer runLength;
  qint64 runLengthEnd = -1;
  if (header && header->RunLength) {
    runLengthBytes = device.readAll();
    runLengthEnd = runLengthBytes.size();
    runLengthBytes.append(QByteArray(2 * qsizetype{header->Height} + 1024, '\0'));
    runLength.setBuffer(&runLengthBytes);
    runLength.open(QIODevice::ReadOnly);
  }
  QImageReader reader(runLengthEnd >= 0 ? static_cast<QIODevice*>(&runLength) : &device);
  if (!reader.canRead())
    RefuseUnread(reader, name);
  QSize size = reader.size();
  if (header)
    size = QSize(static_cast<int>(header->Width), static_cast<int>(header->Height));
  else if (size.isValid())
    CheckPictureSize(size.width(), size.height(), 1, name);
  const QImage::Format format = HeaderFormat(reader);
  // A reader that cannot tell its format from the header (GIF) decodes to true colour; Qt not
  // telling a palette PNG's or BMP's means it cannot read the header.
  if (!HoldsIndices(format) && header)
    RefuseDamaged(name);
  if (!HoldsIndices(format))
    RefuseNotIndexed(name);
  if (!size.isValid())
    RefuseDamaged(name);
  const qint64 fileSize = runLengthEnd >= 0 ? runLengthEnd : device.size();
  if (header && header->PixelsEnd && (runLengthEnd >= 0 || !device.isSequential()) &&
      static_cast<quint64>(fileSize) < *header->PixelsEnd)
    RefuseDamaged(name);

  QImage image;
  switch (DecodeIntoZeroed(reader, size, format, image)) {
  case TDecodeOutcome::Decoded:
    break;
  case TDecodeOutcome::Failed:
    RefuseUnread(reader, name);
  case TDecodeOutcome::Elsewhere:
    RefuseDamaged(name);
  }
  if (runLengthEnd >= 0 && runLength.pos() > runLengthEnd)
    RefuseDamaged(name);
  if (image.format() != QImage::Format_Indexed8)
    image = image.convertToFormat(QImage::Format_Indexed8);

  QList<QRgb> table;
  if (header) {
    std::array<uchar, IndexedTableSize> map{};
    switch (MatchTables(image.colorTable(), header->Table, map)) {
    case TMatch::Same:
      break;
    case TMatch::Reordered:
      Remap(image, map);
      break;
    case TMatch::Unmatched:
      RefusePicture(QStringLiteral("Изображение %1 повреждено: его таблица цветов читается не так, "
                                   "как записана в файле.")
                        .arg(QuotedName(name)));
    }
    table = FileTable(header->Table);
  } else {
    table = image.colorTable();
  }
  table.resize(IndexedTableSize, qRgb(0, 0, 0));
  // The picture is held by `image` alone, so this changes the table without copying the pixels.
  image.setColorTable(table);
  return image;
}

QImage ReadIndexedImage(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QFile file;
  OpenPictureFile(file, path, name);
  return ReadIndexedImage(file, name);
}

void WriteIndexedPng(const QImage& image, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    RefusePicture(QStringLiteral("Не удалось создать файл %1.").arg(QuotedName(name)));
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) {
    file.cancelWriting();
    RefusePicture(QStringLiteral("Не удалось записать изображение %1.").arg(QuotedName(name)));
  }
  if (!file.commit())
    RefusePicture(QStringLiteral("Не удалось сохранить изображение %1: файл не записан до конца.")
                      .arg(QuotedName(name)));
}

} // namespace palvix
