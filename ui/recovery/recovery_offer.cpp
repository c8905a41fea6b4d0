#include "ui/recovery/recovery_offer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/file/in_out_error.h"
#include "core/palette/palette_editor.h"
#include "core/recovery/recovery_record.h"
#include "core/view/Palvix_auxillary.h"
#include "headless/file_names.h"
#include "ui/commands/palette_history.h"
#include "ui/dialogs/dialogs.h"
#include "ui/main_palvix.h"
#include "ui/recovery/recovery_folder.h"
#include "ui/watch/file_watch.h"

namespace palvix {

namespace {

struct TFound {
  QString RecordPath;
  std::unique_ptr<QLockFile> Lock;
  TRecoveryRecord Record;
};

QString PaletteName(const TRecoveryRecord& record) {
  return record.Path.empty()
             ? QString::fromUtf8(UnsavedPaletteName)
             : QString::fromStdString(ExtractName(FromFileSystemPath(record.Path).toStdString()));
}

QDateTime SavedAt(const TRecoveryRecord& record) {
  return QDateTime::fromMSecsSinceEpoch(record.SavedAt, Qt::UTC);
}

QString When(const TRecoveryRecord& record) {
  return SavedAt(record).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Stale locks whose records are gone, and the temporary files a write cut short left behind.
void ClearLeftovers(const QDir& folder) {
  for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
    const QString lockPath = folder.filePath(name);
    QString record = lockPath;
    record.replace(record.size() - 5, 5, QLatin1String(RecoverySuffix));
    if (QFileInfo::exists(record))
      continue;
    auto lock = RecoveryLock(record);
    if (lock->tryLock(0))
      lock->unlock();
  }
}

void RemoveTemporaries(const QString& recordPath) {
  const QFileInfo record(recordPath);
  QDir folder = record.dir();
  const QString pattern = QLatin1Char('.') + record.fileName() + QStringLiteral(".??????");
  for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
    folder.remove(name);
}

// A damaged record goes out of the way under a name of its own, kept for whoever wants to look.
QString SetAside(const QString& recordPath) {
  QString aside = recordPath;
  aside.chop(static_cast<qsizetype>(sizeof RecoverySuffix - 1));
  aside += QStringLiteral(".damaged");
  QFile::remove(aside);
  return QFile::rename(recordPath, aside) ? aside : recordPath;
}

QByteArray ReadRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // One byte past the longest record tells a longer file apart without reading it all.
  return file.read(static_cast<qint64>(RecoveryRecordLimit) + 1);
}

} // namespace

QString OfferRecoveryCopies(TForm1& form, TDialogs& dialogs, const QString& folderPath) {
  const QDir folder(folderPath);
  if (!folder.exists())
    return {};
  ClearLeftovers(folder);

  std::vector<TFound> found;
  QStringList skipped;
  const auto skip = [&](const QString& why) {
    qWarning("palvix: recovery copy skipped: %s", qPrintable(why));
    skipped << why;
  };
  for (const QString& name :
       folder.entryList({QLatin1Char('*') + QLatin1String(RecoverySuffix)}, QDir::Files)) {
    const QString path = folder.filePath(name);
    auto lock = RecoveryLock(path);
    // Held: its window still runs, and the copy is its own.
    if (!lock->tryLock(0))
      continue;
    RemoveTemporaries(path);
    const QByteArray bytes = ReadRecord(path);
    try {
      TRecoveryRecord record =
          DecodeRecoveryRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())));
      const QString file = FromFileSystemPath(record.Path);
      if (!file.isEmpty() && !QFileInfo::exists(file)) {
        skip(QStringLiteral("«%1» от %2: файла %3 больше нет; копия оставлена в %4")
                 .arg(PaletteName(record), When(record), file, path));
        continue;
      }
      found.push_back({path, std::move(lock), std::move(record)});
    } catch (const ERecoveryRecordError& error) {
      // A newer Palvix can still read its own format; anything else is put aside.
      const QString kept = error.Fault() == TRecoveryFault::NewerVersion ? path : SetAside(path);
      skip(QStringLiteral("%1: %2").arg(kept, QString::fromUtf8(error.what())));
    }
  }

  std::stable_sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
    return a.Record.SavedAt < b.Record.SavedAt;
  });
  QString restored;
  for (TFound& copy : found) {
    const QString file = FromFileSystemPath(copy.Record.Path);
    TRecoveryOffer offer{PaletteName(copy.Record), SavedAt(copy.Record), false};
    if (!file.isEmpty())
      offer.FileChangedSince =
          QFileInfo(file).lastModified().toMSecsSinceEpoch() > copy.Record.SavedAt;
    switch (dialogs.AskToRecover(&form, offer)) {
    case TRecoveryChoice::Recover:
      if (RestoreRecoveryCopy(form, copy.Record)) {
        QFile::remove(copy.RecordPath);
        restored = file;
      }
      break;
    case TRecoveryChoice::Delete:
      QFile::remove(copy.RecordPath);
      break;
    case TRecoveryChoice::Later:
      break;
    }
    copy.Lock->unlock();
  }
  if (!skipped.isEmpty())
    dialogs.ShowMessage(&form, QStringLiteral("Не все копии несохранённых палитр можно "
                                              "восстановить:\n") +
                                   skipped.join(QLatin1Char('\n')));
  return restored;
}

bool RestoreRecoveryCopy(TForm1& form, const TRecoveryRecord& record) {
  if (!form.MayReplacePalette())
    return false;
  const QString file = FromFileSystemPath(record.Path);
  bool read = false;
  if (!record.Path.empty()) {
    try {
      OpenPalette(record.Path);
      read = true;
    } catch (const EInOutError&) {
      // Not a palette file (an import's source) or unreadable now: the copy alone is left.
    }
  }
  if (!read) {
    OpenedPalette.fill(0);
    CurrentPalette = OpenedPalette;
  }
  form.ShowOpenedPalette(file);
  if (read)
    form.Watch->Opened(file);
  const TPaletteColors recovered = RecoveredColors(record);
  form.ChangePalette(QStringLiteral("Восстановление"), [&] {
    CurrentPalette = recovered;
    form.RedrawPalette(CurrentPalette);
  });
  // A copy the same as the file read is nothing unsaved; one with no file to compare is.
  if (!read && form.History->isClean())
    form.History->resetClean();
  return true;
}

} // namespace palvix
