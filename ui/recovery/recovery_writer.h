// Writes one window's recovery record off the window's thread: the writer flushes to disk, which
// must never hold up a press. Writes are put together over a short delay, and the last state
// given always wins.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

namespace palvix {

class TRecoveryWriter : public QObject {
  Q_OBJECT

public:
  // How long a state waits for the ones that follow it before it is written.
  static constexpr int DelayMs = 250;

  explicit TRecoveryWriter(const QString& recordPath, QObject* parent = nullptr);
  // Waits for a write under way. A state still waiting is dropped, as a crash would drop it,
  // and the record stays: only Remove() takes it away. The lock goes.
  ~TRecoveryWriter() override;

  // Makes `record` the record's content within DelayMs. The folder is made and the lock taken
  // with the first write.
  void Write(std::vector<std::uint8_t> record);
  // Removes the record at once (after a write under way), dropping a state still waiting.
  void Remove();
  // Nothing waiting and nothing being written.
  bool Idle() const;
  const QString& RecordPath() const { return recordPath_; }

private:
  struct TShared;
  void Run();

  QString recordPath_;
  std::shared_ptr<TShared> shared_;
  QTimer delay_;
  QThreadPool pool_;
};

} // namespace palvix
