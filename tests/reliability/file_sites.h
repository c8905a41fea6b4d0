// Files and folders in awkward states for the reliability tests: bad palette files, other users'
// rights, small or read-only file systems, size limits.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <vector>

#include "tests/ui/test_window.h"

namespace palvix::testing {

// A path that Open must refuse, and the text its error box must show.
struct TBadOpen {
  QString Name;
  QString Path;
  QString Error;
};

// Makes, in `folder`, every kind of bad input that needs no special rights: missing names,
// folders, odd and over-long files, a 4 GiB sparse file, link loops, a FIFO, devices and names
// the system refuses. A kind the machine cannot make is left out.
std::vector<TBadOpen> MakeBadOpens(const QString& folder);

void WriteAll(const QString& path, const QByteArray& bytes);

// Every entry of the folder (not recursive): files with their bytes, links with their targets,
// anything else by its kind. Two equal results mean nothing there was made, changed or removed.
QMap<QString, QByteArray> FolderContents(const QString& folder);

bool RunningAsRoot();

// While it lives, the process works with the rights of user nobody, so that permission bits
// count (root ignores them). For any other user it changes nothing: their rights already count.
class TAsNobody {
public:
  TAsNobody();
  ~TAsNobody();
  TAsNobody(const TAsNobody&) = delete;
  TAsNobody& operator=(const TAsNobody&) = delete;
  // Empty when the switch worked or was not needed.
  const QString& Error() const { return error_; }

private:
  void Restore();

  bool switched_ = false;
  std::vector<gid_t> groups_;
  QString error_;
};

// Lets the user TAsNobody switches to make files in the folder and reach it from `top` down
// (root only; for anyone else the folders are theirs already). Empty on success.
QString OpenFolderToNobody(const QString& top, const QString& folder);

// A mount namespace of the process's own, so that the file systems the tests mount are seen by
// no other program and vanish with the process. Call first in main, before any thread starts.
void EnterPrivateMountNamespace();
// Each returns an empty text on success, otherwise why this machine cannot do it.
QString MountSmallDisk(const QString& folder, const QString& options);
QString RemountReadOnly(const QString& folder);
QString BindReadOnly(const QString& path);
// Undoes every mount above, the newest first.
void UnmountAll();

// While it lives, no file of the process may grow past `bytes`: a longer write stops part way
// and fails (EFBIG) instead of killing the process.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(unsigned long bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  const QString& Error() const { return error_; }

private:
  unsigned long previousSoft_ = 0;
  unsigned long previousHard_ = 0;
  void (*previousHandler_)(int) = nullptr;
  bool set_ = false;
  QString error_;
};

} // namespace palvix::testing
