/*
 * Passes recovery records between tests and files through EncodeRecoveryRecord and
 * DecodeRecoveryRecord. Reading reports failure as an empty result, since a test may expect it,
 * while a failed write ends the test program.
 */
#include "tests/ui/recovery_files.h"

#include <QDir>
#include <QFile>

namespace palvix::testing {

std::optional<TRecoveryRecord> ReadRecoveryRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QByteArray bytes = file.readAll();
  try {
    return DecodeRecoveryRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())));
  } catch (const ERecoveryRecordError&) {
    // Only a decoding error counts as no record; another exception reaches the test.
    return std::nullopt;
  }
}

QString WriteRecoveryRecord(const QString& folder, const QString& name,
                            const TRecoveryRecord& record) {
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(name);
  const std::vector<std::uint8_t> bytes = EncodeRecoveryRecord(record);
  QFile file(path);
  // A short write counts as a failure too, so a test never goes on with a truncated record.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    qFatal("cannot write the record %s", qPrintable(path));
  return path;
}

QStringList FolderNames(const QString& folder) {
  // Sorting by name lets a test compare the whole list.
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace palvix::testing
