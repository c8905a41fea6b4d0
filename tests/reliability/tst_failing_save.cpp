// Saves that fail, through the window's "Сохранить": each shows its error and leaves the
// previous file byte for byte and no temporary file; a target that another program replaced
// after Open is saved (once the user agreed to replace the other program's file) or refused
// cleanly.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "tests/reliability/file_sites.h"
#include "tests/reliability/window_state.h"
#include "tests/ui/test_window.h"
#include "ui/app_title.h"
#include "ui/controls/wrap_button.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// What a case needs from the machine.
enum class TNeed {
  Nothing,
  Mounts,          // a small file system of the test's own: root only
  Nobody,          // permission bits that count: a switch to nobody when run as root
  MountsAndNobody, // both
  OtherUser,       // a file of root's saved by nobody: root only
  SizeLimit,       // a limit on the size of files the process writes
};

bool NeedsRoot(TNeed need) {
  return need == TNeed::Mounts || need == TNeed::MountsAndNobody || need == TNeed::OtherUser;
}
bool NeedsNobody(TNeed need) {
  return need == TNeed::Nobody || need == TNeed::MountsAndNobody || need == TNeed::OtherUser;
}

struct TSite {
  QString Folder;
  QString Target;
  QString File(const char* name) const { return Folder + QLatin1Char('/') + QLatin1String(name); }
};

using TStep = std::function<QString(const TSite&)>;

struct TSaveCase {
  const char* Name;
  TNeed Need;
  // Makes the target's folder (already there, empty) ready and writes the previous file;
  // returns why the machine cannot, or nothing.
  TStep Prepare;
  // After Open, before Save: what another program or the system does to the target.
  TStep Spoil;
  // The error box's text; empty when the save must succeed.
  QString Error;
  // The name the save dialog answers, in the folder.
  const char* TargetName = "p.col";
  // The previous file is gone or replaced before the save.
  bool Replaces = false;
};

const QByteArray PreviousBytes = PatternPaletteBytes(1);

QString WritePrevious(const TSite& site) {
  WriteAll(site.File("p.col"), PreviousBytes);
  return {};
}

QString Mounted(const TSite& site, const char* options) {
  if (QString skip = MountSmallDisk(site.Folder, QString::fromLatin1(options)); !skip.isEmpty())
    return skip;
  return WritePrevious(site);
}

QString Chmod(const QString& path, mode_t mode) {
  return ::chmod(QFile::encodeName(path).constData(), mode) == 0
             ? QString()
             : QStringLiteral("cannot change the permission bits");
}

QString ReplaceWith(const TSite& site, const std::function<bool(const QByteArray&)>& make) {
  const QByteArray target = QFile::encodeName(site.File("p.col"));
  ::unlink(target.constData());
  return make(target) ? QString() : QStringLiteral("cannot replace the target");
}

QString Nothing(const TSite&) { return {}; }

// Fills the file system the folder is on, so that no file there can grow.
QString FillDisk(const TSite& site) {
  const int fd = ::open(QFile::encodeName(site.File("filler")).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return QStringLiteral("cannot make the filler file");
  const QByteArray block(4096, '\0');
  while (::write(fd, block.constData(), block.size()) > 0) {
  }
  ::close(fd);
  return {};
}

// A writable file in a folder that lets no file be made beside it (a shared folder).
QString LockFolderOfWritableTarget(const TSite& site) {
  const QString error = Chmod(site.Target, 0666);
  return error.isEmpty() ? Chmod(site.Folder, 0555) : error;
}

const QString Denied = QStringLiteral("File access denied.");

const std::vector<TSaveCase>& Cases() {
  static const std::vector<TSaveCase> cases{
      {"disk full", TNeed::Mounts,
       // One page: room for the previous file, none for the copy that would replace it.
       [](const TSite& s) { return Mounted(s, "size=4k"); }, Nothing, QStringLiteral("Disk full.")},
      {"disk full, new file", TNeed::Mounts, [](const TSite& s) { return Mounted(s, "size=4k"); },
       Nothing, QStringLiteral("Disk full."), "new.col"},
      {"file size limit reached part way", TNeed::SizeLimit, WritePrevious, Nothing,
       QStringLiteral("I/O error 27.")},
      {"read-only file system", TNeed::Mounts,
       [](const TSite& s) { return Mounted(s, "size=64k"); },
       [](const TSite& s) { return RemountReadOnly(s.Folder); }, Denied},
      {"read-only binding of the target", TNeed::Mounts, WritePrevious,
       [](const TSite& s) { return BindReadOnly(s.Target); }, Denied},
      {"read-only target", TNeed::Nobody, WritePrevious,
       [](const TSite& s) { return Chmod(s.Target, 0444); }, Denied},
      {"read-only folder, new file", TNeed::Nobody, WritePrevious,
       [](const TSite& s) { return Chmod(s.Folder, 0555); }, Denied, "new.col"},
      {"read-only folder, read-only target", TNeed::Nobody, WritePrevious,
       [](const TSite& s) {
         const QString error = Chmod(s.Target, 0444);
         return error.isEmpty() ? Chmod(s.Folder, 0555) : error;
       },
       Denied},
      // The folder lets no temporary file be made beside the target, and writing the target
      // where it is would leave it cut short by a failure part way: the save is refused.
      {"read-only folder, writable target", TNeed::Nobody, WritePrevious,
       LockFolderOfWritableTarget, Denied},
      {"read-only folder, writable target, disk full", TNeed::MountsAndNobody,
       // Two pages: one for the previous file, one filled.
       [](const TSite& s) { return Mounted(s, "size=8k"); },
       [](const TSite& s) {
         const QString error = FillDisk(s);
         return error.isEmpty() ? LockFolderOfWritableTarget(s) : error;
       },
       Denied},
      // A sticky folder (like the system's temporary folder) with a writable file of another
      // user: replacing it would give the file a new owner, so the save is refused.
      {"writable target of another user in a sticky folder", TNeed::OtherUser, WritePrevious,
       [](const TSite& s) {
         const QString error = Chmod(s.Target, 0666);
         return error.isEmpty() ? Chmod(s.Folder, 01777) : error;
       },
       Denied},
      {"target replaced by another file", TNeed::Nothing, WritePrevious,
       [](const TSite& s) {
         WriteAll(s.File("other.tmp"), PatternPaletteBytes(2));
         return ::rename(QFile::encodeName(s.File("other.tmp")).constData(),
                         QFile::encodeName(s.Target).constData()) == 0
                    ? QString()
                    : QStringLiteral("cannot replace the target");
       },
       QString()},
      {"target removed", TNeed::Nothing, WritePrevious,
       [](const TSite& s) { return ReplaceWith(s, [](const QByteArray&) { return true; }); },
       QString()},
      {"target replaced by a link to another file", TNeed::Nothing, WritePrevious,
       [](const TSite& s) {
         WriteAll(s.File("other.col"), PatternPaletteBytes(2));
         return ReplaceWith(
             s, [](const QByteArray& t) { return ::symlink("other.col", t.constData()) == 0; });
       },
       QString()},
      {"target replaced by a folder", TNeed::Nothing, WritePrevious,
       [](const TSite& s) {
         return ReplaceWith(s,
                            [](const QByteArray& t) { return ::mkdir(t.constData(), 0755) == 0; });
       },
       Denied, "p.col", true},
      {"target replaced by a link loop", TNeed::Nothing, WritePrevious,
       [](const TSite& s) {
         return ReplaceWith(
             s, [](const QByteArray& t) { return ::symlink("p.col", t.constData()) == 0; });
       },
       QStringLiteral("I/O error 40."), "p.col", true},
      {"folder removed", TNeed::Nothing, WritePrevious,
       [](const TSite& s) {
         return QDir(s.Folder).removeRecursively() ? QString()
                                                   : QStringLiteral("cannot remove the folder");
       },
       QStringLiteral("File not found."), "p.col", true},
  };
  return cases;
}

const TSaveCase* FindCase(const QString& name) {
  for (const TSaveCase& c : Cases()) {
    if (QLatin1String(c.Name) == name)
      return &c;
  }
  return nullptr;
}

// Unmounts what a case mounted and opens the folder it locked, whatever way the test ends, so
// that the temporary folder can be removed.
struct TSiteGuard {
  QString Folder;
  ~TSiteGuard() {
    UnmountAll();
    ::chmod(QFile::encodeName(Folder).constData(), 0755);
  }
};

// Names in `after` that were not in `before` and are not `allowed`.
QStringList NewNames(const QMap<QString, QByteArray>& before,
                     const QMap<QString, QByteArray>& after, const QString& allowed) {
  QStringList added;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    if (!before.contains(it.key()) && it.key() != allowed)
      added << it.key();
  }
  return added;
}

} // namespace

class TestFailingSave : public QObject {
  Q_OBJECT

private slots:
  void savedOrRefusedCleanly_data() {
    QTest::addColumn<QString>("name");
    for (const TSaveCase& c : Cases())
      QTest::newRow(c.Name) << QString::fromLatin1(c.Name);
  }

  void savedOrRefusedCleanly() {
    QFETCH(QString, name);
    const TSaveCase& c = *FindCase(name);
    if (NeedsRoot(c.Need) && !RunningAsRoot())
      QSKIP("only root can mount a file system of its own or act as another user");
    TTestWindow window;
    const TSite site{window.PathFor(QStringLiteral("site")),
                     window.PathFor(QStringLiteral("site/")) + QLatin1String(c.TargetName)};
    const TSiteGuard guard{site.Folder};
    QVERIFY(QDir().mkpath(site.Folder));
    if (const QString skip = c.Prepare(site); !skip.isEmpty())
      QSKIP(qPrintable(skip));

    // Open the previous file and change every entry, so a save would change it.
    window.Open(site.File("p.col"));
    QVERIFY(PaletteShown);
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    window.Dialogs.ColorAnswers.push_back(0x00C08040);
    QTest::mouseClick(window.Form->Button2, Qt::LeftButton);
    const QByteArray saved = EncodedPalette(CurrentPalette);
    QVERIFY(saved != PreviousBytes);

    if (NeedsNobody(c.Need)) {
      if (const QString skip = OpenFolderToNobody(QDir::tempPath(), site.Folder); !skip.isEmpty())
        QSKIP(qPrintable(skip));
    }
    if (const QString skip = c.Spoil(site); !skip.isEmpty())
      QSKIP(qPrintable(skip));

    const auto before = FolderContents(site.Folder);
    const TWindowState windowBefore = CaptureWindow(*window.Form);
    const QString title = ApplicationTitle();
    // The file shown, which another program made into another palette: the window asks first.
    const bool changedByOthers = site.Target == site.File("p.col") &&
                                 QFileInfo(site.Target).isFile() &&
                                 ReadAll(site.Target) != PreviousBytes;
    window.Dialogs.ReplaceChangedAnswers.push_back(true);
    window.Dialogs.SaveAnswers.push_back(site.Target);
    {
      std::optional<TAsNobody> nobody;
      std::optional<TFileSizeLimit> limit;
      if (NeedsNobody(c.Need))
        nobody.emplace();
      if (c.Need == TNeed::SizeLimit)
        limit.emplace(100);
      const QString skip = nobody ? nobody->Error() : limit ? limit->Error() : QString();
      if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
      window.Form->N3->trigger();
    }

    QVERIFY(window.Dialogs.SaveAnswers.empty());
    QCOMPARE(window.Dialogs.ReplaceChangedAsked.size(), std::size_t{changedByOthers ? 1u : 0u});
    const QString difference = WindowDifference(windowBefore, CaptureWindow(*window.Form));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const auto after = FolderContents(site.Folder);
    if (c.Error.isEmpty()) {
      for (const TShownBox& box : window.Dialogs.Errors)
        QFAIL(qPrintable(QStringLiteral("error box: ") + box.Text));
      QCOMPARE(ReadAll(site.Target), saved);
      const QStringList added = NewNames(before, after, QLatin1String(c.TargetName));
      QVERIFY2(added.isEmpty(), qPrintable(added.join(QStringLiteral(", "))));
      QCOMPARE(after.size(), before.size() + (before.contains(c.TargetName) ? 0 : 1));
      // A link is written through, never replaced.
      for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.value().startsWith("-> "))
          QCOMPARE(after.value(it.key()), it.value());
      }
    } else {
      QCOMPARE(window.Dialogs.Errors.size(), size_t{1});
      QCOMPARE(window.Dialogs.Errors[0].Text, c.Error);
      QCOMPARE(window.Dialogs.Errors[0].Caption, title);
      QCOMPARE(after, before);
      if (!c.Replaces)
        QVERIFY(after.value(QStringLiteral("p.col")).startsWith(PreviousBytes));
    }
  }
};

int main(int argc, char** argv) {
  // Before Qt starts any thread: the mounts of these tests stay inside this process.
  EnterPrivateMountNamespace();
  QApplication app(argc, argv);
  TestFailingSave test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_failing_save.moc"
