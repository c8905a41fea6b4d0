// Watches the palette file the window shows for changes other programs make: the window asks
// whether to read it again, or, with changes of its own unsaved, asks before Save replaces it.
// The window's own saves stay silent: it remembers what it read and wrote, and a file that still
// holds that has not changed.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace palvix {

class TDialogs;
class TForm1;

class TFileWatch : public QObject {
  Q_OBJECT

public:
  // How long a burst of change signals (a program writing in several steps) settles before the
  // file is looked at.
  static constexpr int SettleMs = 100;

  TFileWatch(TForm1& form, TDialogs& dialogs);

  // The window has read the palette file at `path` and shows it: watched from now on, with its
  // content as read counting as unchanged.
  void Opened(const QString& path);
  // Asked before Save writes `path`. When it is the file shown and another program changed it
  // since the window read or wrote it, asks whether to replace it: false when the user keeps it.
  bool MayWrite(const QString& path);
  // Save wrote the shown palette to `path`.
  void Written(const QString& path);

  const QString& WatchedPath() const { return path_; }
  // Changes by other programs seen so far (changed, replaced or deleted).
  int ChangesSeen() const { return changesSeen_; }

private:
  void Examine();
  void Arm();
  void Stop();
  bool Shows(const QString& path) const;

  TForm1& form_;
  TDialogs& dialogs_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString path_;
  // The file's content as the window last read or wrote it, and as another program left it when
  // last looked at, so that one change is counted and told once.
  QByteArray known_;
  QByteArray lastSeen_;
  bool gone_ = false;
  bool asking_ = false;
  int changesSeen_ = 0;
};

} // namespace palvix
