/*
 * Puts real files, folders and process rights into awkward states and takes snapshots of folders
 * to compare. The mount helpers share two variables: EnterPrivateMountNamespace has to set
 * privateMounts before they do anything, and mounted lists what UnmountAll must undo. TAsNobody
 * and TFileSizeLimit change the whole process and put it back in their destructors.
 * OpenFolderToNobody needs root, so it has to run before a TAsNobody is made.
 */
#include "tests/reliability/file_sites.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/color/palette_codec.h"

namespace palvix::testing {

namespace {

constexpr uid_t NobodyId = 65534;
bool privateMounts = false;
QStringList mounted;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Reads errno, so it has to be called straight after the failed call, before any cleanup.
QString SystemError(const char* what) {
  return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                      QString::fromLocal8Bit(std::strerror(errno)));
}

bool Exists(const char* path) {
  struct stat status {};
  return ::lstat(path, &status) == 0;
}

} // namespace

std::vector<TBadOpen> MakeBadOpens(const QString& folder) {
  const QString notFound = QStringLiteral("File not found.");
  const QString denied = QStringLiteral("File access denied.");
  const QString shortRead = QStringLiteral("Read beyond end of file.");
  // Punctuated once: the text ends in an ellipsis, after which the box adds no full stop.
  const QString tooLong = QStringLiteral("Это не файл палитры: длина больше 512 байт. Палитры "
                                         "других программ открывает Файл › Импорт…");
  const QString loop = QStringLiteral("I/O error 40.");
  const auto at = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
  const auto link = [&](const char* name, const char* target) {
    ::symlink(target, Native(at(name)).constData());
    return at(name);
  };
  const auto file = [&](const char* name, qsizetype size) {
    WriteAll(at(name), QByteArray(size, '\x5A'));
    return at(name);
  };

  // This is half of the loop: the list below makes loop-a.col, which points back here.
  link("loop-b.col", "loop-a.col");
  // The helpers create the files while the list is built. Files of 511 bytes and 1 byte are odd
  // and expect the short-read text, but 513, also odd, expects the too-long text, so the length
  // limit takes precedence. The 300-character name is over the usual limit of 255 bytes.
  std::vector<TBadOpen> cases{
      {QStringLiteral("missing name"), at("missing.col"), notFound},
      {QStringLiteral("empty name"), QString(), notFound},
      {QStringLiteral("dangling link"), link("dangling.col", "nowhere.col"), notFound},
      {QStringLiteral("file used as a folder"), file("plain.col", PaletteFileSize) + "/x.col",
       notFound},
      {QStringLiteral("name too long"), at("") + QString(300, QLatin1Char('n')),
       QStringLiteral("Invalid filename.")},
      {QStringLiteral("odd length"), file("odd.col", PaletteFileSize - 1), shortRead},
      {QStringLiteral("one byte"), file("one.col", 1), shortRead},
      {QStringLiteral("513 bytes"), file("long.col", PaletteFileSize + 1), tooLong},
      {QStringLiteral("768-byte palette of another program"), file("rgb.col", 768), tooLong},
      {QStringLiteral("symbolic link loop"), link("loop-a.col", "loop-b.col"), loop},
      {QStringLiteral("link to itself"), link("self.col", "self.col"), loop},
  };
  if (::mkdir(Native(at("folder.col")).constData(), 0755) == 0)
    cases.push_back({QStringLiteral("folder"), at("folder.col"), denied});
  // A plain blocking open for reading would hang on a FIFO until a writer came.
  if (::mkfifo(Native(at("fifo.col")).constData(), 0644) == 0)
    cases.push_back({QStringLiteral("FIFO"), at("fifo.col"), denied});
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    if (Exists(device))
      cases.push_back({QString::fromLatin1(device), QString::fromLatin1(device), denied});
  }
  // Sparse: it takes no room, but a reader that reads it whole would take minutes and 4 GiB.
  const QByteArray huge = Native(at("huge.col"));
  const int fd = ::open(huge.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    constexpr off_t FourGiB = off_t{4} << 30;
    const bool sized = ::ftruncate(fd, FourGiB) == 0;
    ::close(fd);
    if (sized)
      cases.push_back({QStringLiteral("4 GiB sparse file"), at("huge.col"), tooLong});
  }
  return cases;
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write the test file %s", qPrintable(path));
}

QMap<QString, QByteArray> FolderContents(const QString& folder) {
  QMap<QString, QByteArray> contents;
  const QByteArray native = Native(folder);
  DIR* dir = ::opendir(native.constData());
  // An unreadable folder yields one marker entry, so it does not compare equal to an empty one.
  if (!dir)
    return {{QStringLiteral("<unreadable>"), QByteArray(std::strerror(errno))}};
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..")
      continue;
    const QByteArray path = native + '/' + name;
    struct stat status {};
    QByteArray value;
    if (::lstat(path.constData(), &status) != 0) {
      value = "<gone>";
    } else if (S_ISLNK(status.st_mode)) {
      QByteArray target(4096, '\0');
      // readlink adds no terminator and returns the length, so the buffer is cut to n; a failure
      // gives an empty target.
      const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
      value = "-> " + target.left(n < 0 ? 0 : n);
    } else if (S_ISREG(status.st_mode)) {
      value = ReadAll(QFile::decodeName(path));
      // With the mode in the value, in octal such as 644, a chmod counts as a change too.
      value += QByteArray(" mode ") + QByteArray::number(status.st_mode & 07777, 8);
    } else {
      value = S_ISDIR(status.st_mode) ? "<folder>" : "<special>";
    }
    contents.insert(QFile::decodeName(name), value);
  }
  ::closedir(dir);
  return contents;
}

bool RunningAsRoot() { return ::geteuid() == 0; }

TAsNobody::TAsNobody() {
  if (!RunningAsRoot())
    return;
  // A size of 0 asks just for the number of groups. Restore needs the list to put them back.
  const int count = ::getgroups(0, nullptr);
  groups_.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  if (count > 0 && ::getgroups(count, groups_.data()) < 0)
    groups_.clear();
  // Only the effective ids change: the saved root id lets the destructor come back.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(-1, NobodyId, -1) != 0 ||
      ::setresuid(-1, NobodyId, -1) != 0) {
    // The text is taken first, because Restore makes calls that can change errno. Restore also
    // undoes a switch that got part way.
    error_ = SystemError("cannot act as user nobody");
    Restore();
    return;
  }
  switched_ = true;
}

TAsNobody::~TAsNobody() {
  if (switched_)
    Restore();
}

// This reverses the constructor's order: the effective user id has to be root again before the
// group calls are allowed. A failure ends the process, since later tests would run with the wrong
// rights.
void TAsNobody::Restore() {
  if (::setresuid(-1, 0, -1) != 0 || ::setresgid(-1, 0, -1) != 0 ||
      ::setgroups(groups_.size(), groups_.data()) != 0)
    qFatal("cannot return to root after acting as nobody");
  switched_ = false;
}

QString OpenFolderToNobody(const QString& top, const QString& given) {
  if (!RunningAsRoot())
    return {};
  const QString folder = QDir::cleanPath(given);
  // The folders between only need to be passable; the folder itself is handed over.
  const auto parentOf = [](const QString& path) { return path.left(path.lastIndexOf('/')); };
  // With top /t and folder /t/a/b, this opens /t/a and stops at /t, which does not start with /t/,
  // so top itself keeps its mode. cleanPath has removed any trailing slash, which would make the
  // folder its own parent here.
  for (QString above = parentOf(folder); above.startsWith(top + '/'); above = parentOf(above)) {
    struct stat status {};
    // A mode of 0700 becomes 0711: others can pass through but not list the folder.
    if (::stat(Native(above).constData(), &status) != 0 ||
        ::chmod(Native(above).constData(), (status.st_mode & 07777) | 0111) != 0)
      return SystemError("cannot open the folders above");
  }
  if (::chown(Native(folder).constData(), NobodyId, NobodyId) != 0)
    return SystemError("cannot hand the folder to nobody");
  return {};
}

void EnterPrivateMountNamespace() {
  // A new namespace can still share mount events with the old one. Making the whole tree private
  // stops the tests' mounts from spreading.
  privateMounts = ::unshare(CLONE_NEWNS) == 0 &&
                  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

QString MountSmallDisk(const QString& folder, const QString& options) {
  if (!privateMounts)
    return QStringLiteral("no mount namespace of its own (needs root)");
  if (::mount("palvix-test", Native(folder).constData(), "tmpfs", 0,
              options.toLatin1().constData()) != 0)
    return SystemError("cannot mount a small file system");
  mounted << folder;
  return {};
}

QString RemountReadOnly(const QString& folder) {
  if (!privateMounts)
    return QStringLiteral("no mount namespace of its own (needs root)");
  if (::mount(nullptr, Native(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return SystemError("cannot make the file system read-only");
  return {};
}

QString BindReadOnly(const QString& path) {
  if (!privateMounts)
    return QStringLiteral("no mount namespace of its own (needs root)");
  const QByteArray native = Native(path);
  // Binding the path onto itself turns it into a mount of its own, which can be read-only while
  // its surroundings stay writable. The bind call ignores MS_RDONLY, hence the second mount call.
  if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
    return SystemError("cannot bind the path");
  // Listed before the remount, so that UnmountAll also removes a binding whose second step failed.
  mounted << path;
  if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return SystemError("cannot make the binding read-only");
  return {};
}

void UnmountAll() {
  while (!mounted.isEmpty())
    ::umount2(Native(mounted.takeLast()).constData(), MNT_DETACH);
}

TFileSizeLimit::TFileSizeLimit(unsigned long bytes) {
  rlimit previous{};
  if (::getrlimit(RLIMIT_FSIZE, &previous) != 0) {
    error_ = SystemError("cannot read the file size limit");
    return;
  }
  previousSoft_ = previous.rlim_cur;
  previousHard_ = previous.rlim_max;
  // Ignored before the limit is set, because SIGXFSZ ends the process by default.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Changes just the soft limit. The hard one stays, so the destructor can raise the soft limit
  // again without root.
  const rlimit limit{bytes, previous.rlim_max};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    error_ = SystemError("cannot limit the file size");
    std::signal(SIGXFSZ, previousHandler_);
    return;
  }
  set_ = true;
}

TFileSizeLimit::~TFileSizeLimit() {
  if (!set_)
    return;
  // The limit goes back before the handler, so the small limit is not in force together with the
  // signal's default action.
  const rlimit previous{previousSoft_, previousHard_};
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler_);
}

} // namespace palvix::testing
