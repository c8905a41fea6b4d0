#include "ui/preview/preview_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace palvix {

TPreviewCanvas::TPreviewCanvas(QImage image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("PreviewCanvas"));
  setMouseTracking(true);
  // Every pixel is painted from the picture, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(image_.size());
}

void TPreviewCanvas::SetColours(const QList<QRgb>& table) {
  image_.setColorTable(table);
  update();
}

void TPreviewCanvas::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void TPreviewCanvas::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
  setFixedSize(image_.size() * zoom_);
  update();
}

std::optional<QPoint> TPreviewCanvas::PixelAt(QPoint at) const {
  if (at.x() < 0 || at.y() < 0)
    return std::nullopt;
  const QPoint pixel(at.x() / zoom_, at.y() / zoom_);
  if (!image_.rect().contains(pixel))
    return std::nullopt;
  return pixel;
}

void TPreviewCanvas::paintEvent(QPaintEvent* event) {
  // Only the pixels under the exposed area are drawn: a 1920 × 1080 picture in a small window
  // costs what the window shows. Without smooth transformation the scaling repeats pixels.
  const QRect exposed = event->rect();
  const QRect source = QRect(QPoint(exposed.left() / zoom_, exposed.top() / zoom_),
                             QPoint(exposed.right() / zoom_, exposed.bottom() / zoom_))
                           .intersected(image_.rect());
  if (source.isEmpty())
    return;
  QPainter painter(this);
  painter.drawImage(QRect(source.topLeft() * zoom_, source.size() * zoom_), image_, source);
}

void TPreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (const auto pixel = PixelAt(event->position().toPoint()))
    emit pointerOver(*pixel);
  else
    emit pointerLeft();
}

void TPreviewCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    pressed_ = PixelAt(event->position().toPoint());
}

void TPreviewCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  const auto pixel = PixelAt(event->position().toPoint());
  // A click is a press and a release on the same pixel; a drag between pixels marks nothing.
  const bool click = pixel && pressed_ == pixel;
  pressed_.reset();
  if (click)
    emit pixelClicked(*pixel);
}

void TPreviewCanvas::leaveEvent(QEvent* event) {
  emit pointerLeft();
  QWidget::leaveEvent(event);
}

} // namespace palvix
