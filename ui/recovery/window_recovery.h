// The window's side of crash recovery: a copy of the palette on disk whenever a step of the
// history leaves it unsaved, gone once nothing is unsaved; and, at start-up, the copies of windows
// that ended without closing, offered back.
#pragma once

#include <QObject>
#include <QString>

namespace palvix {

class TDialogs;
class TForm1;
class TRecoveryWriter;

class TWindowRecovery : public QObject {
  Q_OBJECT

public:
  // Copies go to a record of its own in RecoveryFolder(), as it is when the window is made.
  TWindowRecovery(TForm1& form, TDialogs& dialogs);

  // "Не сохранять": the palette is let go, and its copy with it.
  void Discarded();
  // Offers the copies of windows that ended without closing, oldest first, and restores those
  // the user asks for. Returns the file of the palette restored last (empty when none was, or
  // when it was never saved), which the command line need not open again.
  QString OfferEarlierWork();
  // Off, the window keeps no copy (the benchmarks' floor).
  void SetEnabled(bool enabled);

  const QString& Folder() const { return folder_; }
  TRecoveryWriter& Writer() const { return *writer_; }

private:
  // After every move of the history: a copy of an unsaved palette, none of a saved one.
  void HistoryMoved();

  TForm1& form_;
  TDialogs& dialogs_;
  QString folder_;
  TRecoveryWriter* writer_ = nullptr;
  bool hasCopy_ = false;
  bool enabled_ = true;
};

} // namespace palvix
