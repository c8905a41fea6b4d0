// Pictures of any kind as true colour, for the quantiser and for a preview that shows a picture
// remapped to the palette rather than by its own indices.
#pragma once

#include <QImage>
#include <QString>

#include "headless/pictures/picture_limits.h"

class QIODevice;

namespace palvix {

// The picture as Format_ARGB32, its alpha kept: PNG, JPEG, BMP and GIF (the first frame), and
// WebP and TIFF where Qt's image plug-ins are installed. `name` is what the messages call it.
// Throws EImageError for any other format, a damaged or cut-short file, one over MaxImageSide on a
// side or MaxImageBytes at 4 bytes a pixel (checked from the header before decoding where the
// header tells), or one Qt cannot read. The device is read from where it stands.
QImage ReadPicture(QIODevice& device, const QString& name);
QImage ReadPicture(const QString& path);

// Whether the picture can be shown by its own indices (ReadIndexedImage): a palette PNG, a BMP of
// 1, 4 or 8 bits with a readable table, or another format Qt reads with a colour table (TIFF with
// a palette). Told from the header alone; the device is left where it was.
bool IsIndexedPicture(QIODevice& device);

} // namespace palvix
