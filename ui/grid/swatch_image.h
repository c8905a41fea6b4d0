// Image1: the drawing surface that shows the swatch grid and its current entry, names its
// swatches in tooltips and to screen readers, and reports the mouse and the keys.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/color/palette_codec.h"
#include "core/view/swatch_grid.h"
#include "ui/grid/grid_keys.h"

namespace palvix {

class TSwatchImage : public QWidget {
  Q_OBJECT

public:
  static constexpr int SurfaceWidth = 514;
  static constexpr int SurfaceHeight = 130;

  explicit TSwatchImage(QWidget* parent = nullptr);

  // Null until the first drawing: at start the image shows nothing. It is held at the screen's
  // device pixel ratio (Surface().devicePixelRatio()), so that each swatch is a block of the
  // screen's own pixels; the drawing calls below take the widget's logical coordinates.
  const QImage& Surface() const { return surface_; }

  void FillAll(TColor colour);
  // Fills the rectangle without an outline.
  void FillRect(const TRect& rect, TColor colour);
  // An outline in `pen` along the inside of the rectangle, one logical pixel wide (as many
  // device pixels as the ratio rounds to), filled with `brush`.
  void DrawRectangle(const TRect& rect, TColor pen, TColor brush);
  // The colour drawn at a logical point: the device pixel under the point's centre.
  TColor PixelAt(const TPoint& point);
  // The colour entry i's swatch shows, read back as the frames are; nothing before the first
  // drawing or for an index off the grid.
  std::optional<TColor> ShownColour(int entry) const;

  // The entry the keys act on, which the focus frame shows while the grid has the focus.
  int Current() const { return current_; }
  // Clamped to 0 ... 255; emits currentChanged when the entry changes.
  void SetCurrent(int entry);
  // The focus frame is drawn: the grid has the focus, was last used from the keyboard (as the
  // desktop shows focus rectangles only then) and shows a palette.
  bool FocusFrameShown() const;
  // The surface's device pixels that a logical rectangle covers: whole pixels, so that
  // neighbouring swatches meet without a gap or a blend at any ratio.
  QRect DeviceRect(const TRect& rect) const;
  // The width of a frame line in device pixels.
  int LineWidth() const;

  // The window's marks, which screen readers ask for (the eye sees them as frames). Unset, no
  // entry is marked.
  void SetMarkedQuery(std::function<bool(int entry)> marked) { marked_ = std::move(marked); }
  bool Marked(int entry) const { return marked_ && marked_(entry); }
  // Tells screen readers that entry i's mark changed.
  void MarkChanged(int entry);

  QSize sizeHint() const override { return {SurfaceWidth, SurfaceHeight}; }

  // While one lives, the fills ask for one repaint of their union when it ends instead of one
  // each: a redraw and a frame refresh fill all 256 swatches.
  class TUpdateBatch {
  public:
    explicit TUpdateBatch(TSwatchImage& image);
    ~TUpdateBatch();
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;

  private:
    TSwatchImage& image_;
  };

signals:
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // A left click without Shift.
  void clicked();
  // A left click with Shift held at the press.
  void shiftClicked();
  void doubleClicked();
  void keyCommand(const palvix::TGridKeyCommand& command);
  void currentChanged(int entry);
  // A screen reader's toggle of an entry's mark.
  void toggleRequested(int entry);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The surface is created, white, on the first drawing access and kept from then on; it
  // follows a change of the screen's pixel ratio.
  QImage& Canvas();
  void FollowPixelRatio();
  qreal Ratio() const;
  int ToDevice(int logical) const;
  TColor ColourAt(const TPoint& point) const;
  void ReportPress(QMouseEvent* event);
  void Changed(const QRect& area);
  void ShowToolTip(QPoint at, QPoint global);
  void UpdateCurrent();
  void UseKeyboard(bool used);
  void AnnounceFocus();
  void AnnounceColours(const QRect& area);

  QImage surface_;
  bool leftPressed_ = false;
  bool shiftPressed_ = false;
  int batches_ = 0;
  QRect batchedArea_;
  int current_ = 0;
  bool keyboardUsed_ = false;
  std::function<bool(int)> marked_;
  // The colours screen readers were last told of, so that a redraw names only what changed;
  // NoColour before the first.
  static constexpr TColor NoColour = 0xFFFFFFFF;
  std::array<TColor, PaletteSize> announced_;
};

} // namespace palvix
