// A window that shows a picture in the colours of the palette the main window shows: an indexed
// picture by its own indices, a true-colour one remapped to the palette with the dithering chosen.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRgb>
#include <optional>

#include "core/color/color_types.h"
#include "core/quantise/picture_remap.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;

namespace palvix {

class TDialogs;
class TPictureRemapper;
class TPreviewCanvas;

class TPreviewWindow : public QMainWindow {
  Q_OBJECT

public:
  // `image` as ReadIndexedImage gives it (Format_Indexed8), or as ReadPicture gives it
  // (Format_ARGB32, true colour); `path` names the window. `dialogs` outlives the window.
  TPreviewWindow(QImage image, const QString& path, TDialogs& dialogs, QWidget* parent = nullptr);
  ~TPreviewWindow() override;

  // Recolours the picture: entry i of `table` is the colour of index i. A true-colour picture is
  // remapped to these colours: the first time before this returns, then at once when it is small
  // and otherwise on a worker thread, its old indices taking the new colours meanwhile.
  void ShowColours(const QList<QRgb>& table);

  // A true-colour picture, remapped to the palette; before any palette is shown it shows its own
  // colours.
  bool IsTrueColour() const { return remapper_ != nullptr; }
  TPictureRemapper* Remapper() const { return remapper_; }
  TDither Dither() const { return dither_; }
  // As Вид's dithering items choose it; remaps the picture.
  void SetDither(TDither dither);

  TPreviewCanvas* Canvas() const { return canvas_; }
  QScrollArea* Area() const { return area_; }
  // The line under the picture: "x, y: №i; R G B" for the pixel under the pointer.
  QString StatusText() const;

  void SetZoom(int zoom);
  // The largest zoom at which the whole picture fits the window.
  void FitToWindow();

  QAction* SaveImageAction = nullptr;
  QAction* CloseAction = nullptr;
  QAction* ZoomInAction = nullptr;
  QAction* ZoomOutAction = nullptr;
  QAction* FitAction = nullptr;
  // Вид's dithering of a true-colour picture, one of them checked; none for an indexed one.
  QAction* NoDitherAction = nullptr;
  QAction* FloydSteinbergAction = nullptr;
  QAction* OrderedDitherAction = nullptr;

  // Handlers; they may throw, and run through the error guard.
  void SaveImageClick();

signals:
  // A left click on a pixel: the index it holds.
  void entryClicked(int index);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateMenus();
  void CreateDitherItems(QMenu* view);
  // Takes the remapper's finished indices into the canvas, in the colours shown now.
  void ShowRemapped();
  // The picture as a palette PNG writes it: its indices for the palette and dithering shown.
  QImage SavedIndices();
  void ShowPixel(std::optional<QPoint> pixel);
  void ZoomAround(int zoom, QPoint anchorInViewport);
  int FittingZoom(QSize room) const;

  TDialogs& dialogs_;
  TPreviewCanvas* canvas_ = nullptr;
  QScrollArea* area_ = nullptr;
  QLabel* pixelStatus_ = nullptr;
  QLabel* zoomStatus_ = nullptr;
  std::optional<QPoint> hovered_;
  // A true-colour picture: its remapper, the palette and dithering it is shown in (no palette
  // before the main window shows one), whether it has transparent pixels (entry 0 in a save).
  TPictureRemapper* remapper_ = nullptr;
  std::optional<TPaletteColors> palette_;
  QList<QRgb> table_;
  TDither dither_ = TDither::None;
  bool transparent_ = false;
  QActionGroup* ditherGroup_ = nullptr;
};

} // namespace palvix
