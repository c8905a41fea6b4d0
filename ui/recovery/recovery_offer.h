// At start-up, the copies of unsaved palettes that windows which ended without closing left in the
// recovery folder, offered back one at a time.
#pragma once

#include <QString>

namespace palvix {

class TDialogs;
class TForm1;
struct TRecoveryRecord;

// The name a palette never saved goes by in the questions.
inline constexpr char UnsavedPaletteName[] = "без имени";

// Offers every record in `folder` whose window is gone (its lock free or stale), oldest first:
// Восстановить restores it in `form` and removes the record, Удалить removes it, Позже keeps it.
// Records that cannot be offered (damaged, of a newer format, naming a file that is missing) are
// skipped with a warning, listed in one message after the questions; a damaged one is set aside
// as NAME.damaged so that it is reported once. Records of running windows are left alone.
// Returns the file of the palette restored last, or an empty text.
QString OfferRecoveryCopies(TForm1& form, TDialogs& dialogs, const QString& folder);

// Shows the copy in the window as changed and unsaved, with its file: the file read as Open reads
// it (or, for a palette never saved or a file that no longer reads as a palette, black), then the
// copy as one step "Восстановление" of the history. Asks first whether the palette shown may go;
// false when it may not.
bool RestoreRecoveryCopy(TForm1& form, const TRecoveryRecord& record);

} // namespace palvix
