#include "ui/preview/preview_set.h"

#include <QEvent>
#include <QFile>
#include <QWidget>

#include "headless/pictures/indexed_image.h"
#include "headless/pictures/picture_reader.h"
#include "headless/pictures/qt_color.h"
#include "ui/preview/preview_window.h"

namespace palvix {

TPreviewSet::TPreviewSet(QWidget* mainWindow, TDialogs& dialogs)
    : QObject(mainWindow), mainWindow_(mainWindow), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Previews"));
  mainWindow_->installEventFilter(this);
}

TPreviewSet::~TPreviewSet() {
  // The previews are windows of their own, without a parent, so they are deleted here.
  for (const QPointer<TPreviewWindow>& window : std::as_const(windows_))
    delete window.data();
}

namespace {

// A picture is shown by its own indices when it has them; one that cannot be opened goes to the
// indexed reader, which says why.
bool ShownByIndices(const QString& path) {
  QFile file(path);
  return !file.open(QIODevice::ReadOnly) || IsIndexedPicture(file);
}

} // namespace

TPreviewWindow* TPreviewSet::Open(const QString& path) {
  QImage image = ShownByIndices(path) ? ReadIndexedImage(path) : ReadPicture(path);
  auto* window = new TPreviewWindow(std::move(image), path, dialogs_);
  if (colours_)
    window->ShowColours(*colours_);
  connect(window, &TPreviewWindow::entryClicked, this, &TPreviewSet::entryClicked);
  windows_.removeAll(nullptr);
  windows_.append(window);
  window->show();
  return window;
}

void TPreviewSet::ShowPalette(const TPaletteColors& palette) {
  QList<QRgb> colours(PaletteSize);
  for (int i = 0; i < PaletteSize; ++i)
    colours[i] = ToQRgb(palette[i]);
  for (const QPointer<TPreviewWindow>& window : std::as_const(windows_)) {
    if (window)
      window->ShowColours(colours);
  }
  colours_ = std::move(colours);
}

QList<TPreviewWindow*> TPreviewSet::Windows() const {
  QList<TPreviewWindow*> open;
  // A closed preview is hidden at once and deleted later, from the event loop.
  for (const QPointer<TPreviewWindow>& window : windows_) {
    if (window && window->isVisible())
      open.append(window.data());
  }
  return open;
}

void TPreviewSet::CloseAll() {
  for (TPreviewWindow* window : Windows())
    window->close();
}

bool TPreviewSet::eventFilter(QObject* watched, QEvent* event) {
  // A closed main window is hidden by Qt, not by the window system (a minimised one is);
  // the filter sees the hiding only once a close has been accepted.
  if (watched == mainWindow_ && event->type() == QEvent::Hide && !event->spontaneous())
    CloseAll();
  return QObject::eventFilter(watched, event);
}

} // namespace palvix
