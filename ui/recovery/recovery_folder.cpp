#include "ui/recovery/recovery_folder.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

namespace palvix {

QString RecoveryFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
         QStringLiteral("/recovery");
}

QString NewRecoveryRecordPath(const QString& folder) {
  return folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
         QLatin1String(RecoverySuffix);
}

QString RecoveryLockPath(const QString& recordPath) {
  QString path = recordPath;
  if (path.endsWith(QLatin1String(RecoverySuffix)))
    path.chop(static_cast<qsizetype>(sizeof RecoverySuffix - 1));
  return path + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> RecoveryLock(const QString& recordPath) {
  auto lock = std::make_unique<QLockFile>(RecoveryLockPath(recordPath));
  lock->setStaleLockTime(0);
  return lock;
}

} // namespace palvix
