// Pictures read through Qt, given to the quantiser: their pixels as the core's rows, and remapped
// to a palette as 8-bit indexed pictures ready to show or to write.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include "core/color/color_types.h"
#include "core/quantise/picture_remap.h"

namespace palvix {

// A Format_ARGB32 picture's pixels, read in place.
TArgbRows ArgbRowsOf(const QImage& picture);
// A Format_Indexed8 picture's indices, written in place: the picture must hold its pixels alone
// (a shared one would be copied by bits() first, and the rows would point at the copy).
TIndexRows IndexRowsOf(QImage& indices);

// The picture (Format_ARGB32) remapped to the palette: Format_Indexed8 with the palette's 256
// colours, opaque, as its table; a transparent pixel is entry 0.
QImage RemapToIndexed(const QImage& picture, const TPaletteColors& palette, TDither dither);

// Whether any pixel of a Format_ARGB32 picture is transparent (alpha below OpaqueAlpha), so that
// it remaps to entry 0.
bool HasTransparentPixels(const QImage& picture);

// The palette as a colour table; with `transparentZero` entry 0 has alpha 0, which a written PNG
// keeps as the entry's transparency.
QList<QRgb> ColorTableOf(const TPaletteColors& palette, bool transparentZero = false);

} // namespace palvix
