// Indexed pictures for the preview: the indices as Qt's readers decode them, the colour table as
// the file stores it, refused when they carry no indices or are too big to hold, and written back
// as 8-bit palette PNGs.
#pragma once

#include <QImage>
#include <QString>

#include "headless/pictures/picture_limits.h"

class QIODevice;

namespace palvix {

// Every index a byte can hold has a colour, so the table always has this many entries.
inline constexpr int IndexedTableSize = 256;

// The picture as Format_Indexed8 with a 256-entry colour table: the file's own colours in the
// file's order (a palette PNG's or BMP's table as its header gives it, another format's as Qt
// reads it), then opaque black for the indices its table does not reach. `name` is what the
// messages call it. Throws EImageError for a picture that is unreadable, damaged, not indexed or
// too big; the size is checked from the header, before anything is decoded, and nothing is
// decoded into memory that was not cleared first. The pixels are held once, by the picture
// returned.
QImage ReadIndexedImage(QIODevice& device, const QString& name);
QImage ReadIndexedImage(const QString& path);

// Writes the picture as an 8-bit palette PNG through a temporary file that replaces `path`
// only once it is complete. Throws EImageError; on failure `path` is as it was.
void WriteIndexedPng(const QImage& image, const QString& path);

} // namespace palvix
