#include "ui/recovery/recovery_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <atomic>
#include <mutex>
#include <optional>

#include "core/file/file_access.h"
#include "headless/file_names.h"
#include "ui/recovery/recovery_folder.h"

namespace palvix {

// What the worker shares with the window's thread. Only the worker touches the lock and the files;
// the window's thread only leaves the next job in `next`.
struct TRecoveryWriter::TShared {
  struct TJob {
    bool Remove = false;
    std::vector<std::uint8_t> Record;
  };

  QString RecordPath;
  std::mutex Guard;
  std::optional<TJob> Next;
  std::atomic<int> Queued{0};
  std::unique_ptr<QLockFile> Lock;
  bool Failed = false;

  // On the worker: the latest job left, if a later run has not taken it already.
  void RunNext() {
    std::optional<TJob> job;
    {
      const std::lock_guard hold(Guard);
      job.swap(Next);
    }
    if (job && job->Remove)
      QFile::remove(RecordPath);
    else if (job)
      Store(job->Record);
    --Queued;
  }

  void Store(const std::vector<std::uint8_t>& record) {
    if (Failed)
      return;
    if (!Lock) {
      QDir().mkpath(QFileInfo(RecordPath).absolutePath());
      Lock = RecoveryLock(RecordPath);
      if (!Lock->tryLock(0)) {
        // Without the lock another Palvix would take a live window's copy for a dead one's.
        qWarning("palvix: no recovery copies: cannot lock %s (QLockFile error %d)",
                 qPrintable(RecoveryLockPath(RecordPath)), static_cast<int>(Lock->error()));
        Failed = true;
        return;
      }
    }
    try {
      file_access::WriteFileContents(ToFileSystemPath(RecordPath), record);
    } catch (const std::exception& error) {
      qWarning("palvix: cannot write the recovery copy %s: %s", qPrintable(RecordPath),
               error.what());
    }
  }
};

TRecoveryWriter::TRecoveryWriter(const QString& recordPath, QObject* parent)
    : QObject(parent), recordPath_(recordPath), shared_(std::make_shared<TShared>()) {
  shared_->RecordPath = recordPath;
  // One worker: the jobs run in the order given, so a removal never comes before a write
  // asked for earlier.
  pool_.setMaxThreadCount(1);
  delay_.setSingleShot(true);
  delay_.setInterval(DelayMs);
  connect(&delay_, &QTimer::timeout, this, &TRecoveryWriter::Run);
}

TRecoveryWriter::~TRecoveryWriter() {
  {
    const std::lock_guard hold(shared_->Guard);
    shared_->Next.reset();
  }
  pool_.waitForDone();
  shared_->Lock.reset();
}

void TRecoveryWriter::Write(std::vector<std::uint8_t> record) {
  {
    const std::lock_guard hold(shared_->Guard);
    shared_->Next = TShared::TJob{false, std::move(record)};
  }
  // Started by the first state only: steps in quick succession still reach the disk within
  // DelayMs of the first.
  if (!delay_.isActive())
    delay_.start();
}

void TRecoveryWriter::Remove() {
  delay_.stop();
  {
    const std::lock_guard hold(shared_->Guard);
    shared_->Next = TShared::TJob{true, {}};
  }
  Run();
}

bool TRecoveryWriter::Idle() const { return !delay_.isActive() && shared_->Queued == 0; }

void TRecoveryWriter::Run() {
  ++shared_->Queued;
  pool_.start([shared = shared_] { shared->RunNext(); });
}

} // namespace palvix
