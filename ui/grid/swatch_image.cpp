#include "ui/grid/swatch_image.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "core/view/entry_text.h"
#include "headless/pictures/qt_color.h"
#include "ui/grid/focus_frame.h"
#include "ui/grid/swatch_accessible.h"
#include "ui/grid/tab_watch.h"

namespace palvix {

namespace {

QRect ToQRect(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
}

// Solid fills written straight into the surface's pixels: a spin press makes 512 of them, and a
// QPainter set up for each cost more than the filling. Gives what QPainter::fillRect gives on
// this opaque format.
void FillPixels(QImage& image, QRect area, QRgb colour) {
  area = area.intersected(image.rect());
  if (area.isEmpty())
    return;
  // bits() once: scanLine() checks for sharing on every row.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(line + area.left(), line + area.right() + 1, colour);
  }
}

// The surface's size in device pixels: the widget's logical size, rounded up.
QSize DeviceSize(qreal ratio) {
  return {static_cast<int>(std::ceil(TSwatchImage::SurfaceWidth * ratio)),
          static_cast<int>(std::ceil(TSwatchImage::SurfaceHeight * ratio))};
}

} // namespace

TSwatchImage::TSwatchImage(QWidget* parent) : QWidget(parent) {
  setFixedSize(SurfaceWidth, SurfaceHeight);
  // Tab and a click bring the keys here, as to an item view.
  setFocusPolicy(Qt::StrongFocus);
  announced_.fill(NoColour);
  InstallSwatchAccessibility();
  WatchForTab();
}

qreal TSwatchImage::Ratio() const {
  return surface_.isNull() ? devicePixelRatioF() : surface_.devicePixelRatio();
}

QImage& TSwatchImage::Canvas() {
  if (surface_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    surface_ = QImage(DeviceSize(ratio), QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(Qt::white);
  } else if (batches_ == 0) {
    FollowPixelRatio();
  }
  return surface_;
}

void TSwatchImage::FollowPixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (surface_.isNull() || surface_.devicePixelRatio() == ratio)
    return;
  // On another screen: every device pixel takes the colour under its centre. Frames are then as
  // wide as the old ratio made them until the next redraw of the grid.
  surface_ = surface_.scaled(DeviceSize(ratio), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  surface_.setDevicePixelRatio(ratio);
  update();
}

TSwatchImage::TUpdateBatch::TUpdateBatch(TSwatchImage& image) : image_(image) {
  if (image_.batches_++ == 0)
    image_.FollowPixelRatio();
}

TSwatchImage::TUpdateBatch::~TUpdateBatch() {
  if (--image_.batches_ == 0 && !image_.batchedArea_.isEmpty()) {
    image_.update(image_.batchedArea_);
    image_.AnnounceColours(image_.batchedArea_);
    image_.batchedArea_ = QRect();
  }
}

void TSwatchImage::Changed(const QRect& area) {
  if (batches_ > 0) {
    batchedArea_ |= area;
  } else {
    update(area);
    AnnounceColours(area);
  }
}

int TSwatchImage::ToDevice(int logical) const { return qRound(logical * Ratio()); }

QRect TSwatchImage::DeviceRect(const TRect& rect) const {
  return QRect(QPoint(ToDevice(rect.Left), ToDevice(rect.Top)),
               QPoint(ToDevice(rect.Right) - 1, ToDevice(rect.Bottom) - 1));
}

int TSwatchImage::LineWidth() const { return std::max(1, qRound(Ratio())); }

void TSwatchImage::FillAll(TColor colour) {
  Canvas().fill(ToQRgb(colour));
  update();
}

void TSwatchImage::FillRect(const TRect& rect, TColor colour) {
  QImage& canvas = Canvas();
  FillPixels(canvas, DeviceRect(rect), ToQRgb(colour));
  Changed(ToQRect(rect));
}

void TSwatchImage::DrawRectangle(const TRect& rect, TColor pen, TColor brush) {
  QImage& canvas = Canvas();
  const QRect area = DeviceRect(rect);
  const int line = LineWidth();
  FillPixels(canvas, area, ToQRgb(pen));
  FillPixels(canvas, area.adjusted(line, line, -line, -line), ToQRgb(brush));
  Changed(ToQRect(rect));
}

TColor TSwatchImage::ColourAt(const TPoint& point) const {
  const qreal ratio = surface_.devicePixelRatio();
  const int x = static_cast<int>(std::floor((point.X + 0.5) * ratio));
  const int y = static_cast<int>(std::floor((point.Y + 0.5) * ratio));
  if (point.X < 0 || point.Y < 0 || !surface_.valid(x, y))
    return 0;
  return FromQRgb(surface_.pixel(x, y));
}

TColor TSwatchImage::PixelAt(const TPoint& point) {
  Canvas();
  return ColourAt(point);
}

std::optional<TColor> TSwatchImage::ShownColour(int entry) const {
  if (surface_.isNull() || entry < 0 || entry >= PaletteSize)
    return std::nullopt;
  return ColourAt(SamplePoint(entry));
}

// --- The current entry ---

void TSwatchImage::SetCurrent(int entry) {
  entry = std::clamp(entry, 0, PaletteSize - 1);
  if (entry == current_)
    return;
  UpdateCurrent();
  current_ = entry;
  UpdateCurrent();
  AnnounceFocus();
  emit currentChanged(entry);
}

bool TSwatchImage::FocusFrameShown() const {
  return keyboardUsed_ && hasFocus() && !surface_.isNull();
}

void TSwatchImage::UpdateCurrent() { update(ToQRect(CellRect(current_))); }

void TSwatchImage::UseKeyboard(bool used) {
  if (used == keyboardUsed_)
    return;
  keyboardUsed_ = used;
  UpdateCurrent();
}

// --- Screen readers ---

void TSwatchImage::AnnounceFocus() {
#if QT_CONFIG(accessibility)
  if (!ScreenReadersListen() || !hasFocus())
    return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(current_);
  ReportAccessibilityEvent(event);
#endif
}

void TSwatchImage::MarkChanged(int entry) {
#if QT_CONFIG(accessibility)
  if (!ScreenReadersListen() || entry < 0 || entry >= PaletteSize)
    return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  event.setChild(entry);
  ReportAccessibilityEvent(event);
#else
  Q_UNUSED(entry);
#endif
}

void TSwatchImage::AnnounceColours(const QRect& area) {
#if QT_CONFIG(accessibility)
  if (!ScreenReadersListen() || surface_.isNull())
    return;
  // Only the swatches the area touches; a frame refresh touches them all but changes no colour.
  const QRect grid =
      area.intersected(QRect(0, 0, SwatchColumns * SwatchSize, SwatchRows * SwatchSize));
  if (grid.isEmpty())
    return;
  for (int row = grid.top() / SwatchSize; row <= grid.bottom() / SwatchSize; ++row) {
    for (int column = grid.left() / SwatchSize; column <= grid.right() / SwatchSize; ++column) {
      const int entry = row * SwatchColumns + column;
      const TColor colour = ColourAt(SamplePoint(entry));
      if (announced_[entry] == colour)
        continue;
      announced_[entry] = colour;
      QAccessibleEvent event(this, QAccessible::NameChanged);
      event.setChild(entry);
      ReportAccessibilityEvent(event);
    }
  }
#else
  Q_UNUSED(area);
#endif
}

// --- Painting and events ---

void TSwatchImage::paintEvent(QPaintEvent*) {
  if (surface_.isNull())
    return;
  FollowPixelRatio();
  // The surface at its own ratio: on the screen each of its pixels is one device pixel. The
  // painter is clipped to the exposed area.
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), surface_);
  if (FocusFrameShown())
    DrawFocusFrame(painter, DeviceRect(CellRect(current_)), LineWidth(), Ratio());
}

bool TSwatchImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    ShowToolTip(help->pos(), help->globalPos());
    return true;
  }
  return QWidget::event(event);
}

void TSwatchImage::ShowToolTip(QPoint at, QPoint global) {
  // The entry a click at the same point picks.
  const int entry = CellIndexAt(at.x(), at.y());
  const auto colour = ShownColour(entry);
  if (!colour || !rect().contains(at)) {
    QToolTip::hideText();
    return;
  }
  const TRect cell = CellRect(entry);
  const QRect answers = QRect(cell.Left - 2, cell.Top - 2, SwatchSize, SwatchSize);
  QToolTip::showText(global, QString::fromStdString(SwatchToolTip(entry, *colour)), this,
                     answers.intersected(rect()));
}

void TSwatchImage::ReportPress(QMouseEvent* event) {
  // The logical pixel under the pointer; at a fractional ratio the position has a fraction.
  const QPointF at = event->position();
  emit mouseDown(event->button(), event->modifiers(), static_cast<int>(std::floor(at.x())),
                 static_cast<int>(std::floor(at.y())));
}

void TSwatchImage::mousePressEvent(QMouseEvent* event) {
  UseKeyboard(false);
  if (event->button() == Qt::LeftButton) {
    leftPressed_ = true;
    shiftPressed_ = event->modifiers() & Qt::ShiftModifier;
  }
  ReportPress(event);
}

void TSwatchImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  const bool click = leftPressed_ && rect().contains(event->position().toPoint());
  leftPressed_ = false;
  if (!click)
    return;
  if (shiftPressed_)
    emit shiftClicked();
  else
    emit clicked();
}

void TSwatchImage::mouseDoubleClickEvent(QMouseEvent* event) {
  UseKeyboard(false);
  if (event->button() != Qt::LeftButton) {
    ReportPress(event);
    return;
  }
  // The second press of a double click: first the double click, then the press, and the
  // release that follows is not another click.
  leftPressed_ = false;
  emit doubleClicked();
  ReportPress(event);
}

void TSwatchImage::keyPressEvent(QKeyEvent* event) {
  const auto command = GridKeyCommand(*event);
  if (!command) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  UseKeyboard(true);
  emit keyCommand(*command);
}

void TSwatchImage::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key's own press has already shown the value (some platforms send both, others only
  // the key); a right click's menu event belongs to nobody here.
  if (event->reason() == QContextMenuEvent::Keyboard)
    event->accept();
  else
    event->ignore();
}

void TSwatchImage::focusInEvent(QFocusEvent* event) {
  switch (event->reason()) {
  case Qt::TabFocusReason:
  case Qt::BacktabFocusReason:
    // Also the reason when a focused control is hidden and the focus moves on to the grid.
    UseKeyboard(LastPressWasTab());
    break;
  case Qt::ShortcutFocusReason:
    UseKeyboard(true);
    break;
  case Qt::MouseFocusReason:
    UseKeyboard(false);
    break;
  default:
    break;
  }
  UpdateCurrent();
  QWidget::focusInEvent(event);
  AnnounceFocus();
}

void TSwatchImage::focusOutEvent(QFocusEvent* event) {
  UpdateCurrent();
  QWidget::focusOutEvent(event);
}

} // namespace palvix
