// Recovery records as the tests make and read them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/recovery/recovery_record.h"

namespace palvix::testing {

// The record in the file, or nothing when it is missing or does not decode.
std::optional<TRecoveryRecord> ReadRecoveryRecord(const QString& path);
// Writes the record as `name` in `folder` (made when missing) and returns its path.
QString WriteRecoveryRecord(const QString& folder, const QString& name,
                            const TRecoveryRecord& record);
// The names in the folder, hidden ones too, sorted; none for a folder that does not exist.
QStringList FolderNames(const QString& folder);

} // namespace palvix::testing
