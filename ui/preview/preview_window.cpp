/*
 * Shows one picture in the colours of a palette, with zoom, a status line for the pixel under the
 * pointer, and saving to PNG. A picture that has indices needs only a new colour table when the
 * palette changes. A true-colour one goes through remapper_: ShowColours and SetDither ask it for
 * new indices, and its remapped() signal leads to ShowRemapped, which puts them on the canvas. The
 * current indices live in the canvas alone; the status line, the clicks and saving read them from
 * there. For a true-colour picture, saving needs a palette to have been shown first.
 */
#include "ui/preview/preview_window.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "headless/pictures/indexed_image.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/qt_color.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/error_guard.h"
#include "ui/preview/picture_remapper.h"
#include "ui/preview/preview_canvas.h"

namespace palvix {

namespace {

// A new window shows the picture at the largest zoom that fits this much of the screen.
constexpr double ScreenShare = 0.8;

} // namespace

TPreviewWindow::~TPreviewWindow() = default;

// The order of the steps matters: CreateMenus looks at remapper_ to decide on the dithering items,
// and SetZoom enables or disables actions that CreateMenus makes, so the zoom is set last.
TPreviewWindow::TPreviewWindow(QImage image, const QString& path, TDialogs& dialogs,
                               QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("PreviewWindow"));
  // Closing deletes the window, so it has to be created with new; TPreviewSet keeps it in a
  // QPointer, which turns null by itself.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Просмотр — ") + QFileInfo(path).fileName());

  if (image.format() != QImage::Format_Indexed8) {
    // The transparency is noted here for SavedIndices, since the remapped indices replace the
    // original pixels on the canvas. Both this check and the remapper need `image` before it is
    // moved into the canvas.
    transparent_ = HasTransparentPixels(image);
    remapper_ = new TPictureRemapper(image, this);
    connect(remapper_, &TPictureRemapper::remapped, this, &TPreviewWindow::ShowRemapped);
  }
  canvas_ = new TPreviewCanvas(std::move(image));
  canvas_->setAccessibleName(QStringLiteral("Изображение"));
  canvas_->setAccessibleDescription(
      QStringLiteral("Картинка в цветах палитры; щелчок по пикселю отмечает его цвет в палитре."));
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("PreviewArea"));
  area_->setAlignment(Qt::AlignCenter);
  area_->setBackgroundRole(QPalette::Dark);
  // The scroll area takes ownership of the canvas and leaves its size alone, so the canvas keeps
  // the fixed size its zoom gives it and the scroll bars cover the rest.
  area_->setWidget(canvas_);
  // Ctrl with the wheel zooms over the picture and beside it.
  area_->viewport()->installEventFilter(this);
  canvas_->installEventFilter(this);
  setCentralWidget(area_);

  pixelStatus_ = new QLabel(this);
  pixelStatus_->setObjectName(QStringLiteral("PixelStatus"));
  zoomStatus_ = new QLabel(this);
  zoomStatus_->setObjectName(QStringLiteral("ZoomStatus"));
  statusBar()->addWidget(pixelStatus_, 1);
  statusBar()->addPermanentWidget(zoomStatus_);
  CreateMenus();

  connect(canvas_, &TPreviewCanvas::pointerOver, this, [this](QPoint pixel) { ShowPixel(pixel); });
  connect(canvas_, &TPreviewCanvas::pointerLeft, this, [this] { ShowPixel(std::nullopt); });
  connect(canvas_, &TPreviewCanvas::pixelClicked, this, [this](QPoint pixel) {
    // A true-colour picture not yet remapped to a palette has no entries to mark.
    if (canvas_->Image().format() == QImage::Format_Indexed8)
      emit entryClicked(canvas_->Image().pixelIndex(pixel));
  });

  // Sized to the picture at the zoom that fits most of the screen, and never larger.
  const QSize chrome(2 * area_->frameWidth(), 2 * area_->frameWidth() +
                                                  menuBar()->sizeHint().height() +
                                                  statusBar()->sizeHint().height());
  // Used only when no screen is known. On a screen with 1920 × 1080 available, the room is 1536 ×
  // 864.
  QSize room(1024, 768);
  if (const QScreen* shown = screen())
    room = shown->availableGeometry().size() * ScreenShare;
  SetZoom(FittingZoom(room - chrome));
  // The lower bound is applied last and so wins: a 16 × 16 picture at zoom 16 takes 256 pixels
  // across, yet the window is 320 wide.
  resize((canvas_->size() + chrome).boundedTo(room).expandedTo(QSize(320, 240)));
}

void TPreviewWindow::CreateMenus() {
  const auto addItem = [this](QMenu* menu, const QString& text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  SaveImageAction = addItem(file, QStringLiteral("Сохранить изображение…"), "SaveImageAction");
  SaveImageAction->setShortcut(QKeySequence::Save);
  CloseAction = addItem(file, QStringLiteral("Закрыть"), "CloseAction");
  CloseAction->setShortcut(QKeySequence::Close);
  QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
  ZoomInAction = addItem(view, QStringLiteral("Увеличить"), "ZoomInAction");
  // Ctrl+= as well: on many keyboards "+" needs Shift.
  ZoomInAction->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOutAction = addItem(view, QStringLiteral("Уменьшить"), "ZoomOutAction");
  ZoomOutAction->setShortcut(QKeySequence::ZoomOut);
  FitAction = addItem(view, QStringLiteral("По размеру окна"), "FitAction");
  FitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  if (remapper_) {
    CreateDitherItems(view);
    // Until a palette is shown there are no indices to write.
    SaveImageAction->setEnabled(false);
  }

  connect(SaveImageAction, &QAction::triggered, this,
          [this] { RunGuarded(dialogs_, this, [this] { SaveImageClick(); }); });
  connect(CloseAction, &QAction::triggered, this, &QWidget::close);
  // Worked out when an item is triggered, not here, since the viewport's size changes with the
  // window.
  const auto viewCentre = [this] { return area_->viewport()->rect().center(); };
  connect(ZoomInAction, &QAction::triggered, this,
          [this, viewCentre] { ZoomAround(canvas_->Zoom() + 1, viewCentre()); });
  connect(ZoomOutAction, &QAction::triggered, this,
          [this, viewCentre] { ZoomAround(canvas_->Zoom() - 1, viewCentre()); });
  connect(FitAction, &QAction::triggered, this, &TPreviewWindow::FitToWindow);
}

void TPreviewWindow::CreateDitherItems(QMenu* view) {
  view->addSeparator();
  ditherGroup_ = new QActionGroup(this);
  ditherGroup_->setExclusive(true);
  const auto addDither = [this, view](const QString& text, const char* name, TDither dither) {
    QAction* action = view->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(dither == dither_);
    ditherGroup_->addAction(action);
    // triggered() comes from the user's choice, not from setChecked, so the setChecked in
    // SetDither does not call back into it.
    connect(action, &QAction::triggered, this, [this, dither] { SetDither(dither); });
    return action;
  };
  NoDitherAction = addDither(QStringLiteral("Без дизеринга"), "NoDitherAction", TDither::None);
  FloydSteinbergAction = addDither(QStringLiteral("Флойд — Стейнберг"), "FloydSteinbergAction",
                                   TDither::FloydSteinberg);
  OrderedDitherAction =
      addDither(QStringLiteral("Упорядоченный"), "OrderedDitherAction", TDither::Ordered);
}

// Called for the first palette and after each change of it. For a picture with its own indices the
// new table is the whole work.
void TPreviewWindow::ShowColours(const QList<QRgb>& table) {
  table_ = table;
  if (!remapper_) {
    canvas_->SetColours(table);
  } else {
    TPaletteColors palette{};
    for (int i = 0; i < PaletteSize && i < table.size(); ++i)
      palette[static_cast<std::size_t>(i)] = FromQRgb(table[i]);
    // Read before palette_ is set on the next line, after which it could no longer be told.
    const bool first = !palette_;
    palette_ = palette;
    // The indices of the last remap take the new colours at once; the remap catches up.
    if (canvas_->Image().format() == QImage::Format_Indexed8)
      canvas_->SetColours(table);
    // A picture of up to 65536 pixels is remapped inside this call, so ShowRemapped has already
    // run when it returns, and the Finish below then finds nothing left to do. For a larger one,
    // Finish waits for the worker the first time; later palettes arrive through the signal.
    remapper_->Request({palette, dither_});
    // The first palette replaces the picture's own colours before anything is shown in it.
    if (first)
      remapper_->Finish();
    SaveImageAction->setEnabled(true);
  }
  // The pixel under the pointer keeps its index, but its colour may have changed.
  ShowPixel(hovered_);
}

// Before any palette is shown, the choice is only remembered, and the first ShowColours passes it
// on.
void TPreviewWindow::SetDither(TDither dither) {
  dither_ = dither;
  if (!remapper_)
    return;
  QAction* item = dither == TDither::FloydSteinberg ? FloydSteinbergAction
                  : dither == TDither::Ordered      ? OrderedDitherAction
                                                    : NoDitherAction;
  // The exclusive group unchecks the other two items.
  item->setChecked(true);
  if (palette_)
    remapper_->Request({*palette_, dither_});
}

void TPreviewWindow::ShowRemapped() {
  // Taking the result leaves the remapper without a reference to the indices, so a later
  // SetColours on the canvas changes the table without copying pixels.
  TPictureRemapper::TRemapped remapped = remapper_->TakeResult();
  if (remapped.Indices.isNull())
    return;
  // Its table is the palette it was made for, the latest one shown.
  canvas_->SetImage(std::move(remapped.Indices));
  ShowPixel(hovered_);
}

// For a true-colour picture palette_ must be set, which SaveImageClick checks. Finish emits
// remapped() before it returns, so ShowRemapped has put the new indices on the canvas by the time
// they are read here.
QImage TPreviewWindow::SavedIndices() {
  if (!remapper_)
    return canvas_->Image();
  // The indices for the palette and dithering shown now, not those of an earlier remap.
  remapper_->Finish();
  QImage indices = canvas_->Image();
  // Changes this copy alone; the canvas keeps its own table.
  indices.setColorTable(ColorTableOf(*palette_, transparent_));
  return indices;
}

QString TPreviewWindow::StatusText() const { return pixelStatus_->text(); }

void TPreviewWindow::ShowPixel(std::optional<QPoint> pixel) {
  // Remembered so that ShowColours and ShowRemapped can write the text again while the pointer
  // stays still.
  hovered_ = pixel;
  if (!pixel) {
    pixelStatus_->clear();
    return;
  }
  const QImage& image = canvas_->Image();
  if (image.format() != QImage::Format_Indexed8) {
    // A true-colour picture before any palette: its own colour.
    const QRgb own = image.pixel(*pixel);
    pixelStatus_->setText(QStringLiteral("%1, %2: %3 %4 %5")
                              .arg(pixel->x())
                              .arg(pixel->y())
                              .arg(qRed(own))
                              .arg(qGreen(own))
                              .arg(qBlue(own)));
    return;
  }
  const int index = image.pixelIndex(*pixel);
  const QRgb colour = image.color(index);
  // Index 34 with the colour 187, 170, 34 at column 12, row 7 reads "12, 7: №34; 187 170 34".
  pixelStatus_->setText(QStringLiteral("%1, %2: №%3; %4 %5 %6")
                            .arg(pixel->x())
                            .arg(pixel->y())
                            .arg(index)
                            .arg(qRed(colour))
                            .arg(qGreen(colour))
                            .arg(qBlue(colour)));
}

void TPreviewWindow::SetZoom(int zoom) {
  canvas_->SetZoom(zoom);
  // The zoom is read back from the canvas, which clamps it: a request for 17 shows 16× and
  // disables ZoomInAction.
  zoomStatus_->setText(QStringLiteral("%1×").arg(canvas_->Zoom()));
  ZoomInAction->setEnabled(canvas_->Zoom() < TPreviewCanvas::MaxZoom);
  ZoomOutAction->setEnabled(canvas_->Zoom() > TPreviewCanvas::MinZoom);
}

// With the anchor at (100, 50) over canvas point (300, 150) at zoom 2, the picture's point is
// (150, 75). At zoom 3 it lies at (450, 225), so the scroll bars go to 350 and 175. Floating point
// keeps the position within a pixel.
void TPreviewWindow::ZoomAround(int zoom, QPoint anchorInViewport) {
  // The picture's point under the anchor stays under it.
  const QPointF onPicture =
      QPointF(canvas_->mapFrom(area_->viewport(), anchorInViewport)) / canvas_->Zoom();
  // The point above is divided by the old zoom, so it comes before this; the scroll bars come
  // after, as their ranges follow the canvas's new size. They clamp values outside those ranges.
  SetZoom(zoom);
  const QPointF onCanvas = onPicture * canvas_->Zoom();
  area_->horizontalScrollBar()->setValue(qRound(onCanvas.x()) - anchorInViewport.x());
  area_->verticalScrollBar()->setValue(qRound(onCanvas.y()) - anchorInViewport.y());
}

// Division rounds down, so the result fits both ways: a 100 × 60 picture in 640 × 480 gives 6
// across and 8 down, hence 6. A picture larger than the room gives 0, clamped to 1, and is
// scrolled.
int TPreviewWindow::FittingZoom(QSize room) const {
  const QSize picture = canvas_->Image().size();
  const int across = room.width() / std::max(1, picture.width());
  const int down = room.height() / std::max(1, picture.height());
  return std::clamp(std::min(across, down), TPreviewCanvas::MinZoom, TPreviewCanvas::MaxZoom);
}

void TPreviewWindow::FitToWindow() {
  // The room without scroll bars, since a picture that fits needs none.
  SetZoom(FittingZoom(area_->maximumViewportSize()));
}

void TPreviewWindow::SaveImageClick() {
  if (remapper_ && !palette_)
    return;
  const auto path = dialogs_.ExecuteImageSaveDialog(this);
  // The indices are fetched only after the dialog is confirmed, so cancelling waits for no remap
  // and the file gets the palette as it stands then.
  if (path)
    WriteIndexedPng(SavedIndices(), *path);
}

bool TPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == area_->viewport() || watched == canvas_) && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      // Only the direction counts: a turn of 120 or of 360 is one zoom step.
      const int step = wheel->angleDelta().y() > 0 ? 1 : wheel->angleDelta().y() < 0 ? -1 : 0;
      // The position is relative to the watched widget, while ZoomAround expects viewport
      // coordinates; the two differ once the canvas is scrolled or centred.
      const QPoint at =
          static_cast<QWidget*>(watched)->mapTo(area_->viewport(), wheel->position().toPoint());
      if (step != 0)
        ZoomAround(canvas_->Zoom() + step, at);
      // Consumed even when the step is 0, so that the wheel with Ctrl does not scroll the area as
      // well.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

} // namespace palvix
