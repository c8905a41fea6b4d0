// Pictures for the preview tests, made in memory: indexed ones that use every index, and the
// files the preview must refuse.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

namespace palvix::testing {

// A 16 × 16 Format_Indexed8 picture whose pixel (x, y) holds index 16 y + x, with `tableSize`
// colours of its own.
QImage AllIndicesImage(int tableSize = 256);
// The colours AllIndicesImage gives its table: none of them is in a test palette.
QList<QRgb> OwnColours(int tableSize);

// The picture's file in one of Qt's formats ("png", "bmp", "jpg", ...).
QByteArray Encoded(const QImage& image, const char* format);
// An 8-bit BMP of a Format_Indexed8 picture with the picture's own table, however short (Qt
// writes 4 bits a pixel for 16 colours or fewer, which would cut the indices).
QByteArray EightBitBmp(const QImage& image);
// A palette PNG of `depth` bits a pixel (1, 2, 4 or 8) with rows already packed and a table of
// `palette`; Qt itself writes only 1 and 8 bits.
QByteArray PalettePng(QSize size, int depth, const QList<QByteArray>& rows,
                      const QList<QRgb>& palette);
// A palette PNG of one pixel whose header claims `width` × `height`: small, but not a picture
// anyone may decode.
QByteArray PngClaimingSize(quint32 width, quint32 height);
// The same for an 8-bit BMP.
QByteArray BmpClaimingSize(qint32 width, qint32 height);
// A one-pixel GIF, which Qt decodes to true colour.
QByteArray TinyGif();
// A GIF of a Format_Indexed8 picture (Qt writes none): its table as the global one, and index
// `transparent` transparent when it is 0 or more.
QByteArray Gif(const QImage& indexed, int transparent = -1);
// A 32-bit BMP with an alpha channel (version 4 header, bit fields), which Qt does not write.
QByteArray BmpWithAlpha(const QImage& argb);

} // namespace palvix::testing
