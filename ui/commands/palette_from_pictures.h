// Правка › "Палитра из изображения…": the marked entries (every entry when none is marked) take
// colours made for one or more pictures together; the other entries keep their colours and serve
// the pictures as they are. The reading and making run on a worker thread.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QProgressDialog;

namespace palvix {

class TPaletteEditorHost;

// Owned by the window, as its child; the item, a row of the command table, belongs to the menu.
class TPaletteFromPictures : public QObject {
  Q_OBJECT

public:
  // Pictures of more pixels than this in all show their progress at once; smaller ones only if
  // the work goes on longer than ShowProgressAfterMs (a slow disk). A megapixel takes about a
  // tenth of a second to decode and count.
  static constexpr qint64 LargePixels = 1'000'000;
  static constexpr int ShowProgressAfterMs = 500;

  TPaletteFromPictures(TPaletteEditorHost& host, QObject* parent);

  // Made by the command table.
  QAction* Action = nullptr;

  // The handler: the dialog, then MakeFrom. It may throw; the table's connection runs it through
  // the error guard.
  void ActionClick();
  // Reads the pictures and makes the marked entries' colours for them, as one step of the
  // history, "Палитра из изображения", keeping the marks. The window waits, painting but taking
  // no input, with a progress dialog whose "Отмена" leaves everything as it was. Throws
  // EImageError, having changed nothing, when a picture cannot be read or has no opaque pixel.
  void MakeFrom(const QStringList& paths);

signals:
  // The work has begun on the worker thread; `progress` shows it and cancels it.
  void workStarted(QProgressDialog* progress);

private:
  TPaletteEditorHost& host_;
};

} // namespace palvix
