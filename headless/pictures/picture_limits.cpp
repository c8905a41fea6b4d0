#include "headless/pictures/picture_limits.h"

#include <QFile>
#include <QImageReader>

namespace palvix {

void RefusePicture(const QString& text) { throw EImageError(text.toStdString()); }

QString QuotedName(const QString& name) { return QStringLiteral("«%1»").arg(name); }

void OpenPictureFile(QFile& file, const QString& path, const QString& name) {
  file.setFileName(path);
  if (!file.exists())
    RefusePicture(QStringLiteral("Файл %1 не найден.").arg(QuotedName(name)));
  if (!file.open(QIODevice::ReadOnly))
    RefusePicture(QStringLiteral("Не удалось открыть файл %1.").arg(QuotedName(name)));
}

void CheckPictureSize(qint64 width, qint64 height, int bytesPerPixel, const QString& name) {
  if (width > MaxImageSide || height > MaxImageSide ||
      width * height * bytesPerPixel > MaxImageBytes)
    RefusePicture(
        QStringLiteral("Изображение %1 слишком велико (%2 × %3 точек): просмотр открывает "
                       "изображения не больше %4 × %4 точек и 256 МиБ.")
            .arg(QuotedName(name))
            .arg(width)
            .arg(height)
            .arg(MaxImageSide));
}

void RefuseUnread(const QImageReader& reader, const QString& name) {
  switch (reader.error()) {
  case QImageReader::UnsupportedFormatError:
    RefusePicture(QStringLiteral("Файл %1 не является изображением известного формата.")
                      .arg(QuotedName(name)));
  case QImageReader::InvalidDataError:
    RefuseDamaged(name);
  default:
    RefusePicture(QStringLiteral("Не удалось прочитать изображение %1.").arg(QuotedName(name)));
  }
}

void RefuseDamaged(const QString& name) {
  RefusePicture(QStringLiteral("Изображение %1 повреждено или обрезано.").arg(QuotedName(name)));
}

QImage::Format HeaderFormat(QImageReader& reader) {
  // A BMP stored top row first gives a negative height.
  const QSize size = reader.size();
  if (size.width() <= 0 || size.height() == 0)
    return QImage::Format_Invalid;
  const int format = static_cast<int>(reader.imageFormat());
  return format > QImage::Format_Invalid && format < QImage::NImageFormats
             ? static_cast<QImage::Format>(format)
             : QImage::Format_Invalid;
}

void AllowQtToDecodeUpToTheLimit() {
  constexpr int limitMiB = static_cast<int>(MaxImageBytes / (1024 * 1024));
  if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < limitMiB)
    QImageReader::setAllocationLimit(limitMiB);
}

} // namespace palvix
