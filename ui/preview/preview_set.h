// The main window's open previews: each one follows the palette the window shows, and a click on
// a pixel comes back to the window as that entry's index.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <optional>

#include "core/color/palette_codec.h"

class QWidget;

namespace palvix {

class TDialogs;
class TPreviewWindow;

class TPreviewSet : public QObject {
  Q_OBJECT

public:
  // `mainWindow` owns the set; when it is closed, so are the previews. `dialogs` outlives the set.
  TPreviewSet(QWidget* mainWindow, TDialogs& dialogs);
  ~TPreviewSet() override;
  TPreviewSet(const TPreviewSet&) = delete;
  TPreviewSet& operator=(const TPreviewSet&) = delete;

  // Reads the picture and shows it in a new window, in the colours last shown: by its own indices
  // when it has them, otherwise remapped to those colours. Throws EImageError and opens nothing
  // when the picture cannot be shown.
  TPreviewWindow* Open(const QString& path);
  // Every preview, and every one opened from now on, takes these colours.
  void ShowPalette(const TPaletteColors& palette);
  // The previews open on screen, oldest first.
  QList<TPreviewWindow*> Windows() const;
  void CloseAll();

signals:
  void entryClicked(int index);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* mainWindow_;
  TDialogs& dialogs_;
  QList<QPointer<TPreviewWindow>> windows_;
  // Until a palette is shown, a preview shows the picture's own colours.
  std::optional<QList<QRgb>> colours_;
};

} // namespace palvix
