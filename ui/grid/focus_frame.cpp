#include "ui/grid/focus_frame.h"

#include <QPainter>

namespace palvix {

namespace {

// A ring `line` device pixels wide along the inside of `outline`, as four bands, each mapped
// back to logical coordinates so that it covers whole device pixels at any ratio.
void FillRing(QPainter& painter, const QRect& outline, int line, qreal ratio,
              const QColor& colour) {
  const auto logical = [ratio](const QRect& device) {
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio);
  };
  const int inner = outline.height() - 2 * line;
  for (const QRect& band :
       {QRect(outline.left(), outline.top(), outline.width(), line),
        QRect(outline.left(), outline.bottom() - line + 1, outline.width(), line),
        QRect(outline.left(), outline.top() + line, line, inner),
        QRect(outline.right() - line + 1, outline.top() + line, line, inner)})
    painter.fillRect(logical(band), colour);
}

} // namespace

QRect FocusOuterRing(const QRect& device, int line) {
  return device.adjusted(line, line, -line, -line);
}

QRect FocusInnerRing(const QRect& device, int line) {
  return device.adjusted(2 * line, 2 * line, -2 * line, -2 * line);
}

void DrawFocusFrame(QPainter& painter, const QRect& device, int line, qreal ratio) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  FillRing(painter, FocusOuterRing(device, line), line, ratio, Qt::black);
  FillRing(painter, FocusInnerRing(device, line), line, ratio, Qt::white);
  painter.restore();
}

} // namespace palvix
