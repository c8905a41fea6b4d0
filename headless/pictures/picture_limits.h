// What a picture read for Palvix may be: the limits of its size, and the error, with the words
// every refusal of a picture shares.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

class QFile;
class QImageReader;

namespace palvix {

// Limits of a picture held in memory: each side, and the decoded pixels.
inline constexpr int MaxImageSide = 16384;
inline constexpr qint64 MaxImageBytes = qint64{256} * 1024 * 1024;

// A picture that cannot be shown or written; what() is the error box's text (UTF-8).
class EImageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void RefusePicture(const QString& text);
// «name», as the messages quote a file.
QString QuotedName(const QString& name);
// The size checked against the limits at `bytesPerPixel`; width and height as the header gives
// them, however large.
void CheckPictureSize(qint64 width, qint64 height, int bytesPerPixel, const QString& name);
// Why Qt's reader could not read the picture, in the user's words.
[[noreturn]] void RefuseUnread(const QImageReader& reader, const QString& name);
[[noreturn]] void RefuseDamaged(const QString& name);
// Opens the picture at `path` for reading into `file`, or refuses it: not there, or not readable.
void OpenPictureFile(QFile& file, const QString& path, const QString& name);
// The pixel format Qt's reader names from the header, Format_Invalid when it names none. Qt's
// JPEG reader gives whatever its memory held for a header it cannot read, so the answer is taken
// only with a size and only when it is a format at all.
QImage::Format HeaderFormat(QImageReader& reader);
// Qt refuses to allocate more than 128 MiB for a decoded picture by default; the limits above are
// checked before decoding, so Qt's only needs to be no lower.
void AllowQtToDecodeUpToTheLimit();

} // namespace palvix
