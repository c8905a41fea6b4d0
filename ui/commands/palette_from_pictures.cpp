#include "ui/commands/palette_from_pictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

#include "core/palette/palette_editor.h"
#include "core/quantise/palette_making.h"
#include "headless/pictures/picture_limits.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/picture_reader.h"
#include "ui/app_title.h"
#include "ui/commands/palette_editor_host.h"
#include "ui/dialogs/dialogs.h"

namespace palvix {

namespace {

const QString StepName = QStringLiteral("Палитра из изображения");

// What the worker gives back: the made palette, or why a picture could not be used.
struct TPicturesOutcome {
  TPaletteColors Colors{};
  QString Error;
};

// On the worker thread, with copies of everything it reads. Stops between pictures, and before
// making, once cancelled.
void MakeForPictures(QPromise<TPicturesOutcome>& promise, const QStringList& paths,
                     const TPaletteColors& palette, const TSelection& kept) {
  const auto count = static_cast<int>(paths.size());
  promise.setProgressRange(0, count + 1);
  TColorHistogram histogram;
  for (int i = 0; i < count; ++i) {
    if (promise.isCanceled())
      return;
    promise.setProgressValueAndText(
        i, QStringLiteral("Чтение «%1»…").arg(QFileInfo(paths[i]).fileName()));
    try {
      // One picture in memory at a time: the histogram keeps only its counts.
      const QImage picture = ReadPicture(paths[i]);
      if (promise.isCanceled())
        return;
      histogram.AddPicture(ArgbRowsOf(picture));
    } catch (const std::exception& error) {
      promise.addResult(TPicturesOutcome{{}, QString::fromUtf8(error.what())});
      return;
    }
  }
  if (histogram.OpaquePixels() == 0) {
    promise.addResult(TPicturesOutcome{
        {},
        QStringLiteral("В изображениях нет ни одной непрозрачной точки: цвета не из чего "
                       "составить.")});
    return;
  }
  promise.setProgressValueAndText(count, QStringLiteral("Подбор цветов…"));
  const TMadePalette made = MakePalette(histogram, palette, kept, PaletteSize);
  if (promise.isCanceled())
    return;
  promise.addResult(TPicturesOutcome{made.Colors, {}});
}

// From the headers alone; a picture whose size they do not tell counts as large.
qint64 PixelsOf(const QStringList& paths) {
  qint64 pixels = 0;
  for (const QString& path : paths) {
    const QSize size = QImageReader(path).size();
    pixels += size.isValid() ? qint64{size.width()} * size.height()
                             : TPaletteFromPictures::LargePixels + 1;
  }
  return pixels;
}

} // namespace

TPaletteFromPictures::TPaletteFromPictures(TPaletteEditorHost& host, QObject* parent)
    : QObject(parent), host_(host) {
  setObjectName(QStringLiteral("PaletteFromPictures"));
}

void TPaletteFromPictures::ActionClick() {
  const QStringList paths = host_.Dialogs().ExecutePicturesOpenDialog(host_.DialogParent());
  if (!paths.isEmpty())
    MakeFrom(paths);
}

void TPaletteFromPictures::MakeFrom(const QStringList& paths) {
  const TSelection marks = host_.Marks();
  const bool anyMarked = std::find(marks.begin(), marks.end(), true) != marks.end();
  TSelection kept{};
  if (anyMarked)
    for (std::size_t i = 0; i < kept.size(); ++i)
      kept[i] = !marks[i];

  QProgressDialog progress(QStringLiteral("Чтение изображений…"), QStringLiteral("Отмена"), 0,
                           static_cast<int>(paths.size()) + 1, host_.DialogParent());
  progress.setObjectName(QStringLiteral("PicturesProgress"));
  progress.setWindowTitle(ApplicationTitle());
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(PixelsOf(paths) > LargePixels ? 0 : ShowProgressAfterMs);

  QFutureWatcher<TPicturesOutcome> watcher;
  connect(&watcher, &QFutureWatcher<TPicturesOutcome>::progressValueChanged, &progress,
          &QProgressDialog::setValue);
  connect(&watcher, &QFutureWatcher<TPicturesOutcome>::progressTextChanged, &progress,
          &QProgressDialog::setLabelText);
  watcher.setFuture(QtConcurrent::run(MakeForPictures, paths, CurrentPalette, kept));
  emit workStarted(&progress);

  // The window keeps painting; what the user does goes nowhere until the dialog is up, and then
  // only to the dialog, which is modal.
  // wasCanceled() holds both the button and a cancel() called on the dialog.
  while (!progress.wasCanceled() && !watcher.isFinished()) {
    const QEventLoop::ProcessEventsFlags input =
        progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(input | QEventLoop::WaitForMoreEvents);
  }
  if (progress.wasCanceled()) {
    // The worker stops at its next look and its result is dropped with the watcher.
    watcher.cancel();
    return;
  }
  progress.hide();
  const QFuture<TPicturesOutcome> future = watcher.future();
  if (future.resultCount() == 0)
    return;
  const TPicturesOutcome outcome = future.result();
  if (!outcome.Error.isEmpty())
    RefusePicture(outcome.Error);

  host_.DropPreview();
  host_.ChangePalette(StepName, [&] {
    CurrentPalette = outcome.Colors;
    host_.RedrawWithMarks(CurrentPalette, marks);
  });
}

} // namespace palvix
