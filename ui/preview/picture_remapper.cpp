#include "ui/preview/picture_remapper.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "headless/pictures/picture_quantise.h"

namespace palvix {

namespace {

// On the worker: a failure (no memory for the indices) gives a null picture, and the preview
// keeps what it shows.
QImage RemapOrNothing(const QImage& picture, const TRemapTarget& target) {
  try {
    return RemapToIndexed(picture, target.Palette, target.Dither);
  } catch (const std::exception&) {
    return {};
  }
}

} // namespace

TPictureRemapper::TPictureRemapper(QImage picture, QObject* parent)
    : QObject(parent), picture_(std::move(picture)) {}

void TPictureRemapper::Request(const TRemapTarget& target) {
  wanted_ = target;
  if (Busy())
    return; // the next one starts when this one finishes, with the latest target
  if (qint64{picture_.width()} * picture_.height() <= LivePixels)
    Deliver(RemapToIndexed(picture_, target.Palette, target.Dither), target);
  else
    Start();
}

void TPictureRemapper::Finish() {
  if (Busy()) {
    QImage indices = TakeJob();
    if (wanted_ && running_ == *wanted_ && !indices.isNull()) {
      Deliver(std::move(indices), running_);
      return;
    }
  }
  if (wanted_)
    Deliver(RemapToIndexed(picture_, wanted_->Palette, wanted_->Dither), *wanted_);
}

void TPictureRemapper::Start() {
  running_ = *wanted_;
  job_ = new QFutureWatcher<QImage>(this);
  connect(job_, &QFutureWatcher<QImage>::finished, this, &TPictureRemapper::Finished);
  // The worker has its own copies: the picture's pixels are shared, and only read.
  job_->setFuture(QtConcurrent::run(RemapOrNothing, picture_, running_));
}

void TPictureRemapper::Finished() {
  if (sender() != job_)
    return;
  QImage indices = TakeJob();
  if (!wanted_)
    return;
  if (!(running_ == *wanted_)) {
    Start();
    return;
  }
  if (indices.isNull())
    wanted_.reset();
  else
    Deliver(std::move(indices), running_);
}

QImage TPictureRemapper::TakeJob() {
  job_->waitForFinished();
  QFuture<QImage> future = job_->future();
  QImage indices;
  if (future.resultCount() > 0)
    indices = future.takeResult();
  // Gone later: this may run inside the watcher's own signal.
  job_->disconnect(this);
  job_->deleteLater();
  job_ = nullptr;
  return indices;
}

void TPictureRemapper::Deliver(QImage indices, const TRemapTarget& target) {
  result_ = {std::move(indices), target};
  wanted_.reset();
  emit remapped();
}

TPictureRemapper::TRemapped TPictureRemapper::TakeResult() { return std::exchange(result_, {}); }

} // namespace palvix
