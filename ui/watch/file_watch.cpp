#include "ui/watch/file_watch.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "core/formats/palvix_format.h"
#include "core/palette/palette_editor.h"
#include "core/view/Palvix_auxillary.h"
#include "ui/commands/palette_history.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main_palvix.h"

namespace palvix {

namespace {

QString FileName(const QString& path) {
  return QString::fromStdString(ExtractName(path.toStdString()));
}

// The start of the file, enough to tell any change of a palette file: one byte past its 512.
// Nothing when the file is gone; a file that cannot be read now counts as unchanged.
std::optional<QByteArray> ReadStart(const QString& path, const QByteArray& known) {
  const QFileInfo info(path);
  if (!info.exists())
    return std::nullopt;
  // Only a plain file is opened: a FIFO put in its place would block the window.
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly))
    return known;
  return file.read(PaletteFileSize + 1);
}

} // namespace

TFileWatch::TFileWatch(TForm1& form, TDialogs& dialogs) : form_(form), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Watch"));
  settle_.setSingleShot(true);
  settle_.setInterval(SettleMs);
  connect(&settle_, &QTimer::timeout, this, &TFileWatch::Examine);
  for (auto changed : {&QFileSystemWatcher::fileChanged, &QFileSystemWatcher::directoryChanged})
    connect(&watcher_, changed, &settle_, qOverload<>(&QTimer::start));
}

bool TFileWatch::Shows(const QString& path) const {
  // FilePath follows whatever the window shows; an import shows a file this does not watch.
  return !path_.isEmpty() && FilePath == path_ && QFileInfo(path) == QFileInfo(path_);
}

void TFileWatch::Opened(const QString& path) {
  Stop();
  path_ = path;
  known_ = ReadStart(path, {}).value_or(QByteArray());
  Arm();
}

bool TFileWatch::MayWrite(const QString& path) {
  if (!Shows(path))
    return true;
  const std::optional<QByteArray> disk = ReadStart(path_, known_);
  // A file deleted meanwhile is simply written again.
  if (!disk || *disk == known_)
    return true;
  return dialogs_.ConfirmReplaceChanged(&form_, FileName(path_));
}

void TFileWatch::Written(const QString& path) {
  if (!Shows(path))
    return;
  const auto bytes = WritePalvixPalette(CurrentPalette);
  known_ = QByteArray(reinterpret_cast<const char*>(bytes.data()), PaletteFileSize);
  lastSeen_.clear();
  gone_ = false;
  // The save replaced the file by a rename: the old watch is on a file that is gone.
  watcher_.removePath(path_);
  Arm();
}

void TFileWatch::Arm() {
  if (path_.isEmpty())
    return;
  if (QFileInfo::exists(path_) && !watcher_.files().contains(path_))
    watcher_.addPath(path_);
  // The folder too: a file deleted and written anew is seen when it comes back.
  const QString folder = QFileInfo(path_).absolutePath();
  if (!watcher_.directories().contains(folder))
    watcher_.addPath(folder);
}

void TFileWatch::Stop() {
  settle_.stop();
  if (!watcher_.files().isEmpty())
    watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty())
    watcher_.removePaths(watcher_.directories());
  path_.clear();
  known_.clear();
  lastSeen_.clear();
  gone_ = false;
}

void TFileWatch::Examine() {
  if (path_.isEmpty())
    return;
  if (FilePath != path_) {
    Stop();
    return;
  }
  // One question at a time, and none over another dialog: look again once it has gone.
  if (asking_ || QApplication::activeModalWidget()) {
    settle_.start();
    return;
  }
  // A file replaced by a rename has lost its watch: watched again, whatever it now holds.
  Arm();
  const std::optional<QByteArray> disk = ReadStart(path_, known_);
  if (!disk) {
    // Deleted: the palette shown is now its only copy, so closing must ask.
    if (!gone_) {
      gone_ = true;
      ++changesSeen_;
      form_.History->resetClean();
    }
    return;
  }
  gone_ = false;
  if (*disk == known_ || *disk == lastSeen_)
    return;
  lastSeen_ = *disk;
  ++changesSeen_;
  // With changes of its own unsaved, the window says so when the user saves.
  if (!form_.History->isClean())
    return;
  asking_ = true;
  const bool reread = dialogs_.AskToReread(&form_, FileName(path_));
  asking_ = false;
  if (reread) {
    const QString path = path_;
    form_.OpenFile(path);
  }
  // Kept, or a read that failed: the palette shown is no longer what the file holds.
  if (known_ != *disk) {
    known_ = *disk;
    form_.History->resetClean();
  }
}

} // namespace palvix
