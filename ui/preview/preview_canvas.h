// The preview's picture: an image drawn with whole-number zoom and square pixels, which tells
// which pixel the pointer is over and which one was clicked.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace palvix {

class TPreviewCanvas : public QWidget {
  Q_OBJECT

public:
  static constexpr int MinZoom = 1;
  static constexpr int MaxZoom = 16;

  // `image` is Format_Indexed8 with a 256-entry colour table, and only the canvas holds it:
  // a recolour then changes the table alone, never copying the pixels. (A true-colour picture is
  // shown as it is until it has been remapped to a palette.)
  explicit TPreviewCanvas(QImage image, QWidget* parent = nullptr);

  const QImage& Image() const { return image_; }
  void SetColours(const QList<QRgb>& table);
  // Another picture of the same size in its place: a true-colour picture's new indices.
  void SetImage(QImage image);

  int Zoom() const { return zoom_; }
  // Clamped to MinZoom..MaxZoom; the canvas takes the size of the zoomed picture.
  void SetZoom(int zoom);

  // The picture's pixel at a point of the canvas, if the point is on the picture.
  std::optional<QPoint> PixelAt(QPoint at) const;

signals:
  void pointerOver(QPoint pixel);
  void pointerLeft();
  void pixelClicked(QPoint pixel);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QImage image_;
  int zoom_ = 1;
  std::optional<QPoint> pressed_;
};

} // namespace palvix
