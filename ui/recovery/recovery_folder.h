// Where windows keep the copies of their unsaved changes: one record NAME.recovery per window in
// a folder of the user's data, locked by NAME.lock while its window runs.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace palvix {

inline constexpr char RecoverySuffix[] = ".recovery";

// QStandardPaths' AppLocalDataLocation + "/recovery" (~/.local/share/Orvendi/Palvix/recovery).
QString RecoveryFolder();
// A name in `folder` no other window has.
QString NewRecoveryRecordPath(const QString& folder);
// NAME.lock beside NAME.recovery.
QString RecoveryLockPath(const QString& recordPath);
// The record's lock. It counts as stale only when its process has gone (QLockFile knows it by
// process id and host name), never by its age: a window may run for days.
std::unique_ptr<QLockFile> RecoveryLock(const QString& recordPath);

} // namespace palvix
