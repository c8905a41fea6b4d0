// The keyboard focus frame of the swatch grid: two rings, black outside white, just inside a
// swatch's mark frame, so that one of them stands out on any colour and the mark stays seen.
#pragma once

#include <QRect>

class QPainter;

namespace palvix {

// Paints the frame inside the swatch `device` (in device pixels) with rings `line` device pixels
// wide, through a painter in logical coordinates at `ratio` device pixels to one.
void DrawFocusFrame(QPainter& painter, const QRect& device, int line, qreal ratio);

// The rings alone, in device pixels: the outer (black) one and the inner (white) one.
QRect FocusOuterRing(const QRect& device, int line);
QRect FocusInnerRing(const QRect& device, int line);

} // namespace palvix
