#include "ui/recovery/window_recovery.h"

#include <QDateTime>
#include <exception>

#include "core/palette/palette_editor.h"
#include "core/recovery/recovery_record.h"
#include "headless/file_names.h"
#include "ui/commands/palette_history.h"
#include "ui/main_palvix.h"
#include "ui/recovery/recovery_folder.h"
#include "ui/recovery/recovery_offer.h"
#include "ui/recovery/recovery_writer.h"

namespace palvix {

TWindowRecovery::TWindowRecovery(TForm1& form, TDialogs& dialogs)
    : form_(form), dialogs_(dialogs), folder_(RecoveryFolder()) {
  setObjectName(QStringLiteral("Recovery"));
  writer_ = new TRecoveryWriter(NewRecoveryRecordPath(folder_), this);
  // A new step, an undo or redo, a new history (Open) and a save all move one of these.
  connect(form.History, &QUndoStack::indexChanged, this, &TWindowRecovery::HistoryMoved);
  connect(form.History, &QUndoStack::cleanChanged, this, &TWindowRecovery::HistoryMoved);
}

void TWindowRecovery::HistoryMoved() {
  if (!enabled_)
    return;
  if (form_.History->isClean()) {
    if (hasCopy_)
      writer_->Remove();
    hasCopy_ = false;
    return;
  }
  try {
    writer_->Write(EncodeRecoveryRecord(MakeRecoveryRecord(
        CurrentPalette, ToFileSystemPath(FilePath), QDateTime::currentMSecsSinceEpoch())));
    hasCopy_ = true;
  } catch (const std::exception& error) {
    qWarning("palvix: no recovery copy of %s: %s", qPrintable(FilePath), error.what());
  }
}

void TWindowRecovery::Discarded() {
  if (hasCopy_)
    writer_->Remove();
  hasCopy_ = false;
}

QString TWindowRecovery::OfferEarlierWork() {
  return OfferRecoveryCopies(form_, dialogs_, folder_);
}

void TWindowRecovery::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled)
    Discarded();
}

} // namespace palvix
