/*
 * Checks a TForm1 against a model of how it should behave while scripted random actions are played
 * on it. A driver queues dialog answers and calls BeginAction, which copies those answers and
 * takes a snapshot of the window in seen_. The form's signals then run the handlers here, which
 * compare a fresh snapshot with seen_, update the model (drawn_, history_, known_, GoodFiles) and
 * move seen_ forward. EndAction compares the whole window with the model, clears the queued
 * answers and returns the first failure, if there was one. Closing, restarting and outside writes
 * are not connected to a signal here, so the driver has to report them by calling the matching
 * method.
 */
#include "tests/reliability/monkey_observer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/color/adjust_byte.h"
#include "core/view/Palvix_auxillary.h"
#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/reliability/file_sites.h"
#include "ui/app_title.h"
#include "ui/commands/palette_history.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"
#include "ui/recovery/recovery_folder.h"

namespace palvix::testing {

namespace {

// An entry is decoded when byte 2 * i + 1 exists, so a short file leaves the rest at zero and an
// odd last byte is ignored: 5 bytes give entries 0 and 1, because entry 2 would need byte 5. Bytes
// beyond PaletteSize entries are ignored as well.
TPaletteColors Decoded(const QByteArray& bytes) {
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize && 2 * i + 1 < bytes.size(); ++i)
    palette[i] = DecodedEntry(bytes, i);
  return palette;
}

int MarkCount(const TSelection& marks) {
  return static_cast<int>(std::count(marks.begin(), marks.end(), true));
}

bool NoMarks(const TSelection& marks) { return MarkCount(marks) == 0; }

// Six hex digits of the TColor number itself, padded with zeros: 255 becomes 0000ff.
QString Hex(TColor colour) { return QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')); }

// Empty when the palettes are equal. Callers build their failure text before Expect looks at the
// condition, so this also runs for checks that pass.
QString FirstDifference(const TPaletteColors& actual, const TPaletteColors& expected) {
  for (int i = 0; i < PaletteSize; ++i) {
    if (actual[i] != expected[i])
      return QStringLiteral("entry %1 is %2, expected %3")
          .arg(i)
          .arg(Hex(actual[i]), Hex(expected[i]));
  }
  return {};
}

// Unchanged recognises this constant by its address, not by its text, so EndAction has to pass
// this very pointer to stay out of the run counts.
const char* const NoHandler = "after the action";

QString FileName(const QString& path) {
  return QString::fromStdString(ExtractName(path.toStdString()));
}

// An empty path stays empty: with no file shown, the open dialog is expected to be given no
// folder.
QString FolderOf(const QString& path) {
  return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// The text becomes a key in runs_, so each answer to the save question is counted separately in
// Summary.
const char* ChoiceName(TSaveChoice choice) {
  return choice == TSaveChoice::Save      ? "the save question, Сохранить"
         : choice == TSaveChoice::Discard ? "the save question, Не сохранять"
                                          : "the save question, Отмена";
}

// Returns a reference into bytes, so OnSpin can read a channel of one colour and write the same
// channel of another in a single statement.
std::uint8_t& Channel(TColorBytes& bytes, TChannel channel) {
  return channel == TChannel::Red ? bytes.R : channel == TChannel::Green ? bytes.G : bytes.B;
}

} // namespace

// The form has to exist with its own handlers connected before this runs, because Attach relies on
// coming second. The first snapshot gives the handlers something to compare with.
TMonkeyObserver::TMonkeyObserver(TTestWindow& window) : window_(window) {
  Attach();
  seen_ = Look();
}

// Binds to the form that window_ holds at the time of the call. The connections end with that
// form, so a new one needs another Attach; a second call on the same form would run each handler
// twice, and the second run would find no change to check.
void TMonkeyObserver::Attach() {
  TForm1* form = window_.Form.get();
  // Connected after the window's own handlers, so each runs once its handler is done.
  connect(form->N2, &QAction::triggered, this, &TMonkeyObserver::OnOpen);
  connect(form->N3, &QAction::triggered, this, &TMonkeyObserver::OnSave);
  connect(form->N6, &QAction::triggered, this, &TMonkeyObserver::OnUndoAll);
  connect(form->N7, &QAction::triggered, this, &TMonkeyObserver::OnPathShown);
  connect(form->N9, &QAction::triggered, this, &TMonkeyObserver::OnAbout);
  // triggered carries the action's checked state, which says nothing about the direction, so the
  // lambdas pass it themselves.
  connect(form->UndoAction, &QAction::triggered, this, [this] { OnHistoryWalk(true); });
  connect(form->RedoAction, &QAction::triggered, this, [this] { OnHistoryWalk(false); });
  connect(form->CheckListBox1, &QListWidget::itemChanged, this, &TMonkeyObserver::OnListToggle);
  connect(form->Button1, &QPushButton::clicked, this, &TMonkeyObserver::OnSelectAll);
  connect(form->Button2, &QPushButton::clicked, this, &TMonkeyObserver::OnPaint);
  connect(form->Button3, &QPushButton::clicked, this, &TMonkeyObserver::OnIntensity);
  connect(form->Button4, &QPushButton::clicked, this, &TMonkeyObserver::OnApply);
  connect(form->Button5, &QPushButton::clicked, this, &TMonkeyObserver::OnReset);
  // The signal does not say which box sent it, so each lambda names the channel its box stands
  // for.
  connect(form->UpDown1, &TSpinBox::changedByUser, this, [this] { OnSpin(TChannel::Red); });
  connect(form->UpDown2, &TSpinBox::changedByUser, this, [this] { OnSpin(TChannel::Green); });
  connect(form->UpDown3, &TSpinBox::changedByUser, this, [this] { OnSpin(TChannel::Blue); });
  connect(form->Image1, &TSwatchImage::mouseDown, this, &TMonkeyObserver::OnMouseDown);
  connect(form->Image1, &TSwatchImage::clicked, this, &TMonkeyObserver::OnImageClick);
  connect(form->Image1, &TSwatchImage::doubleClicked, this, &TMonkeyObserver::OnImageDoubleClick);
  connect(form->PreviewAction, &QAction::triggered, this, &TMonkeyObserver::OnPreviewOpen);
  connect(&form->Previews(), &TPreviewSet::entryClicked, this, &TMonkeyObserver::OnPreviewClick);
}

// Reads the state without changing it, so it can be called at any moment. Of the dialogs it takes
// the length of their logs: the difference between two snapshots tells how many boxes of a kind
// were shown in between.
TMonkeyObserver::TSeen TMonkeyObserver::Look() const {
  const TForm1& form = *window_.Form;
  TSeen seen;
  seen.Current = CurrentPalette;
  seen.Opened = OpenedPalette;
  seen.Work = WorkPalette;
  // The list has no items until a palette is shown. Marks without a row keep the value TSeen
  // starts with.
  const int items = std::min(form.CheckListBox1->count(), PaletteSize);
  for (int i = 0; i < items; ++i)
    seen.Marks[i] = form.CheckListBox1->item(i)->checkState() == Qt::Checked;
  seen.Mode = IntensityMode;
  // isHidden tells whether the widget itself was hidden; isVisible would also be false when just
  // the parent is not on screen.
  seen.PanelShown = !form.Panel1->isHidden();
  seen.ApplyShown = !form.Button4->isHidden();
  seen.ApplyEnabled = form.Button4->isEnabled();
  seen.EditEnabled = form.Button2->isEnabled();
  seen.FullPath = ShowFullPath;
  seen.Path = FilePath;
  seen.Errors = window_.Dialogs.Errors.size();
  seen.Messages = window_.Dialogs.Messages.size();
  seen.ColourDialogs = window_.Dialogs.ColorDialogOpenedWith.size();
  seen.Questions = window_.Dialogs.SaveChangesAsked.size();
  seen.SaveDialogs = window_.Dialogs.SaveDialogSuggestions.size();
  seen.OpenDialogs = window_.Dialogs.OpenDialogFolders.size();
  seen.Rereads = window_.Dialogs.RereadAsked.size();
  seen.ReplaceChanged = window_.Dialogs.ReplaceChangedAsked.size();
  seen.Offers = window_.Dialogs.RecoveryOffers.size();
  return seen;
}

// Keeps the first failure, since later ones often just follow from it, and nothing here clears it
// again. It does not stop the caller: code after a failed Expect still runs and needs its own
// guard before reading, say, the last entry of a log. The text must not be empty, because an empty
// failure_ means that all is well.
void TMonkeyObserver::Expect(bool condition, const QString& failure) {
  if (!condition && failure_.isEmpty())
    failure_ = failure;
}

// Compares now with seen_ part by part and fails for a part that differs without its bit in
// changing. A set bit permits a change but does not demand one, so the handlers check the expected
// value themselves. The counts of save and open dialogs are not compared here. It also counts the
// run under the handler's name and leaves seen_ alone; callers move it afterwards.
void TMonkeyObserver::Unchanged(const TSeen& now, unsigned changing, const char* handler) {
  const QString where = QString::fromUtf8(handler);
  if (handler != NoHandler)
    ++runs_[where];
  const auto part = [&](TPart p, bool same, const char* what) {
    Expect((changing & p) != 0 || same,
           where + QStringLiteral(" changed ") + QString::fromUtf8(what));
  };
  part(CurrentPart, now.Current == seen_.Current, "CurrentPalette");
  part(OpenedPart, now.Opened == seen_.Opened, "OpenedPalette");
  part(WorkPart, now.Work == seen_.Work, "WorkPalette");
  part(MarksPart, now.Marks == seen_.Marks, "the check marks");
  part(PanelPart,
       now.Mode == seen_.Mode && now.PanelShown == seen_.PanelShown &&
           now.ApplyShown == seen_.ApplyShown && now.ApplyEnabled == seen_.ApplyEnabled,
       "the intensity panel");
  part(EditPart, now.EditEnabled == seen_.EditEnabled, "the editing buttons");
  part(PathPart, now.Path == seen_.Path, "FilePath");
  part(FullPathPart, now.FullPath == seen_.FullPath, "ShowFullPath");
  // Written out instead of going through part, because the text quotes the last error box: as an
  // argument it would be built even while the log is still empty.
  if ((changing & ErrorsPart) == 0 && now.Errors != seen_.Errors)
    Expect(
        false,
        where +
            QStringLiteral(" showed the error box \"%1\"").arg(window_.Dialogs.Errors.back().Text));
  part(MessagesPart, now.Messages == seen_.Messages, "the message boxes shown");
  part(ColourDialogPart, now.ColourDialogs == seen_.ColourDialogs, "ColorDialog1: it ran");
  part(QuestionPart, now.Questions == seen_.Questions, "the save question: it was asked");
  part(WatchPart, now.Rereads == seen_.Rereads && now.ReplaceChanged == seen_.ReplaceChanged,
       "a question about a file another program changed: it was asked");
  part(OfferPart, now.Offers == seen_.Offers, "an offer of a recovery copy: it was made");
}

// To be called with the palettes before and after a handler that edits CurrentPalette. A real
// change means that the window writes its recovery copy again, so a copy dropped earlier counts as
// present; an edit that changes no colour leaves copyDropped_ as it was.
void TMonkeyObserver::Stepped(const TPaletteColors& before, const TPaletteColors& after) {
  history_.Changed(before, after);
  if (before != after)
    copyDropped_ = false;
}

// Records what the image, the list and the previews should show from now on. That may be
// WorkPalette during an intensity preview, so drawn_ can differ from CurrentPalette. Clearing
// expectedCurrent_ makes CheckSurface repaint all cells, and redrawn_ makes EndAction compare the
// list labels.
void TMonkeyObserver::Drew(const TPaletteColors& palette) {
  drawn_ = palette;
  expectedCurrent_ = false;
  anythingDrawn_ = true;
  redrawn_ = true;
  ++redraws_;
}

// Works out what the colour dialog answered by taking the next colour from the copy made in
// BeginAction; the window has already used up its own queue. Returns nothing for a cancelled
// dialog. It has to run before seen_ moves, since it compares the dialog counts.
std::optional<TColor> TMonkeyObserver::ColourAnswer(const TSeen& now, TColor openedWith,
                                                    const char* handler) {
  const QString where = QLatin1String(handler);
  Expect(now.ColourDialogs == seen_.ColourDialogs + 1, where + " did not run ColorDialog1 once");
  // Expect has noted the failure but does not return, and back() needs at least one entry.
  if (now.ColourDialogs == 0)
    return std::nullopt;
  const TColor initial = window_.Dialogs.ColorDialogOpenedWith.back();
  Expect(initial == openedWith, where + QStringLiteral(" opened ColorDialog1 on %1, expected %2")
                                            .arg(Hex(initial), Hex(openedWith)));
  std::optional<TColor> answer;
  // With no answer queued, the dialog counts as cancelled.
  if (!colours_.empty()) {
    answer = colours_.front();
    colours_.pop_front();
  }
  return answer;
}

// Wants exactly one new error box since seen_, with this text and the application's title as
// caption. The caller still has to pass ErrorsPart to Unchanged, or the box counts as unexpected.
void TMonkeyObserver::NewErrorIs(const TSeen& now, const QString& text, const char* handler) {
  const QString where = QLatin1String(handler);
  Expect(now.Errors == seen_.Errors + 1, where + " did not show one error box");
  if (now.Errors == 0)
    return;
  const TShownBox& box = window_.Dialogs.Errors.back();
  Expect(box.Text == text,
         where + QStringLiteral(" showed \"%1\", expected \"%2\"").arg(box.Text, text));
  Expect(box.Caption == ApplicationTitle(), where + " captioned its error box " + box.Caption);
}

// The editing buttons are enabled from two marks up: one mark leaves them disabled, two enable
// them. This holds right after handlers that count the marks. Handlers that clear the marks, such
// as Button2Click, are expected to leave the buttons as they were, so the rule cannot be checked
// after every action.
void TMonkeyObserver::ChecksCountedMarks(const TSeen& now, const char* handler) {
  Expect(now.EditEnabled == (MarkCount(now.Marks) >= 2),
         QLatin1String(handler) + QStringLiteral(" left the editing buttons %1 with %2 marks")
                                      .arg(now.EditEnabled ? "enabled" : "disabled")
                                      .arg(MarkCount(now.Marks)));
}

// --- Handlers ---

void TMonkeyObserver::OnOpen() {
  // The window asks about unsaved changes first and opens its dialog afterwards, so MayGo has to
  // consume its answers before opens_ is looked at. If the palette is kept, the open dialog must
  // not have run at all.
  const TSeen now = Look();
  unsigned changing = 0;
  if (!MayGo(now, "N2Click", changing)) {
    Expect(now.OpenDialogs == seen_.OpenDialogs, "N2Click ran the open dialog for a kept palette");
    Unchanged(now, changing, "N2Click, palette kept");
    seen_ = now;
    return;
  }
  Expect(now.OpenDialogs == seen_.OpenDialogs + 1, "N2Click did not run the open dialog once");
  // The folder comes from the path before the action; now.Path may already name the newly opened
  // file.
  if (now.OpenDialogs > seen_.OpenDialogs)
    Expect(window_.Dialogs.OpenDialogFolders.back() == FolderOf(seen_.Path),
           "the open dialog started in " + window_.Dialogs.OpenDialogFolders.back());
  std::optional<QString> answer;
  if (!opens_.empty()) {
    answer = opens_.front();
    opens_.pop_front();
  }
  if (!answer) {
    Unchanged(now, changing, "N2Click, cancelled");
  } else if (const auto good = GoodFiles.constFind(*answer); good != GoodFiles.cend()) {
    // The expected colours come from the bytes recorded in GoodFiles, which include files saved a
    // moment ago through the save question, as SaveDone adds them there.
    const TPaletteColors expected = Decoded(good.value());
    Expect(now.Opened == expected, "Open read " + FirstDifference(now.Opened, expected));
    Expect(now.Current == expected,
           "Open left CurrentPalette " + FirstDifference(now.Current, expected));
    Expect(NoMarks(now.Marks), "Open kept check marks");
    Expect(now.Path == *answer, "Open set FilePath to " + now.Path);
    Unchanged(now, changing | CurrentPart | OpenedPart | MarksPart | PathPart, "N2Click");
    // A good Open restarts the model: the file's palette is drawn, the history is told of an
    // opening and not of a step, and known_ takes the bytes the window has now seen.
    Drew(now.Opened);
    history_.Opened();
    known_ = good.value();
    ++goodOpens_;
  } else if (const auto bad = BadOpens.constFind(*answer); bad != BadOpens.cend()) {
    NewErrorIs(now, bad.value(), "N2Click");
    Unchanged(now, changing | ErrorsPart, "N2Click, failed");
  } else {
    // Each path the driver queues has to be listed in GoodFiles or BadOpens, otherwise there is
    // nothing to compare with.
    Expect(false, "Open of a file the monkey does not know: " + *answer);
  }
  seen_ = now;
}

void TMonkeyObserver::OnSave() {
  // The save dialog is expected exactly when a palette is shown. The two cases are counted under
  // different names, so Summary shows whether both were reached.
  const TSeen now = Look();
  const bool asked = now.SaveDialogs > seen_.SaveDialogs;
  Expect(asked == PaletteShown, "N3Click ran its dialog before a palette was shown");
  unsigned changing = 0;
  if (asked)
    SaveDone(now, "N3Click", changing);
  Unchanged(now, changing, asked ? "N3Click" : "N3Click, nothing shown");
  seen_ = now;
}

// Follows one run of the save dialog, whether it came from N3Click or from the save question.
// Returns true if the palette was written, which MayGo passes on as permission to go ahead. Bits
// are added to changing and not assigned, so those the caller set before survive.
bool TMonkeyObserver::SaveDone(const TSeen& now, const char* handler, unsigned& changing) {
  const QString where = QLatin1String(handler);
  Expect(now.SaveDialogs == seen_.SaveDialogs + 1, where + " did not run the save dialog once");
  Expect(window_.Dialogs.SaveDialogSuggestions.back() == seen_.Path,
         where + " suggested " + window_.Dialogs.SaveDialogSuggestions.back());
  std::optional<QString> answer;
  if (!saves_.empty()) {
    answer = saves_.front();
    saves_.pop_front();
  }
  if (!answer) {
    ++runs_[where + ", save cancelled"];
    return false;
  }
  // Over the file shown, which another program changed since the window read or wrote it, the
  // save asks first.
  const bool overChanged = *answer == seen_.Path && diskBefore_ && *diskBefore_ != known_;
  const bool askedToReplace = now.ReplaceChanged > seen_.ReplaceChanged;
  Expect(askedToReplace == overChanged,
         where + (overChanged ? " replaced a file another program changed without asking"
                              : " asked about replacing a file nobody else changed"));
  if (askedToReplace) {
    changing |= WatchPart;
    Expect(window_.Dialogs.ReplaceChangedAsked.back() == FileName(*answer),
           where + " asked about replacing " + window_.Dialogs.ReplaceChangedAsked.back());
    // Without a queued answer the question counts as refused.
    bool replace = false;
    if (!replaces_.empty()) {
      replace = replaces_.front();
      replaces_.pop_front();
    }
    ++runs_[replace ? QStringLiteral("the replace question, Да")
                    : QStringLiteral("the replace question, Нет")];
    // After a refusal the other program's bytes must still be in the file, and the palette counts
    // as not saved.
    if (!replace) {
      Expect(ReadAll(*answer) == *diskBefore_, where + " wrote over the other program's file");
      return false;
    }
  }
  if (const auto bad = BadSaves.constFind(*answer); bad != BadSaves.cend()) {
    changing |= ErrorsPart;
    NewErrorIs(now, bad.value(), handler);
    // Compares with the folder as BeginAction found it, so a half-written or leftover file is
    // noticed even though the save reported its error properly.
    Expect(FolderContents(SaveFolder) == saveFolderBefore_,
           "a failed save changed the folder: " + *answer);
    ++runs_[where + ", save failed"];
    return false;
  }
  // The palette written is the one shown before the handler: an Open replaces it afterwards.
  const QByteArray written = ReadAll(*answer);
  Expect(written == EncodedPalette(seen_.Current),
         where + " did not write CurrentPalette to " + *answer);
  // A later Open of this path has to give the bytes just written. known_ follows when the file is
  // the one shown; a save under another name leaves FilePath alone, so known_ goes on describing
  // the old file.
  GoodFiles.insert(*answer, written);
  if (*answer == seen_.Path)
    known_ = written;
  // Only files directly in SaveFolder are added, since the listing below does not go into
  // subfolders.
  if (QFileInfo(*answer).absolutePath() == QFileInfo(SaveFolder).absoluteFilePath())
    saveFolderNames_.insert(QFileInfo(*answer).fileName());
  const QStringList names =
      QDir(SaveFolder)
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // The names have to match exactly, hidden and system files included, so a temporary file left by
  // the save fails here.
  Expect(QSet<QString>(names.cbegin(), names.cend()) == saveFolderNames_,
         "Save left other files behind: " + names.join(QStringLiteral(", ")));
  history_.Saved();
  ++runs_[where + ", saved"];
  ++goodSaves_;
  return true;
}

// Checks the question about unsaved changes and returns whether the window may let its palette go.
// Nothing unsaved or Discard gives true, Cancel gives false, and Save gives the result of
// SaveDone, so a save that was cancelled, refused or failed also keeps the palette. Opening and
// closing share it.
bool TMonkeyObserver::MayGo(const TSeen& now, const char* handler, unsigned& changing) {
  const QString where = QLatin1String(handler);
  // Before the first palette is drawn there is nothing to lose, whatever history_ says.
  const bool unsaved = anythingDrawn_ && !history_.Clean();
  const bool asked = now.Questions > seen_.Questions;
  Expect(asked == unsaved, where + (unsaved ? " let an unsaved palette go without the question"
                                            : " asked about a palette with nothing unsaved"));
  Expect(now.Questions <= seen_.Questions + 1, where + " asked more than once");
  if (!asked) {
    Expect(now.SaveDialogs == seen_.SaveDialogs, where + " ran the save dialog unasked");
    return true;
  }
  changing |= QuestionPart;
  Expect(window_.Dialogs.SaveChangesAsked.back() == FileName(seen_.Path),
         where + " asked about " + window_.Dialogs.SaveChangesAsked.back());
  // Unanswered, the scripted question counts as cancelled.
  TSaveChoice choice = TSaveChoice::Cancel;
  if (!choices_.empty()) {
    choice = choices_.front();
    choices_.pop_front();
  }
  ++runs_[QString::fromUtf8(ChoiceName(choice))];
  if (choice != TSaveChoice::Save) {
    Expect(now.SaveDialogs == seen_.SaveDialogs, where + " saved without being told to");
    // Discarding also drops the recovery copy. If the open dialog is then cancelled, the palette
    // stays on screen, still unsaved but without a copy, and OnRestart must expect no offer until
    // a further change writes one.
    if (choice == TSaveChoice::Discard)
      copyDropped_ = true;
    return choice == TSaveChoice::Discard;
  }
  return SaveDone(now, handler, changing);
}

// Expects CurrentPalette to return to OpenedPalette. The model records this as a new step from the
// old palette to the opened one, not as a walk back through the history.
void TMonkeyObserver::OnUndoAll() {
  const TSeen now = Look();
  if (!PaletteShown) {
    Unchanged(now, 0, "N6Click, nothing shown");
  } else {
    Expect(now.Current == seen_.Opened, "N6Click: " + FirstDifference(now.Current, seen_.Opened));
    Expect(NoMarks(now.Marks), "N6Click kept check marks");
    Unchanged(now, CurrentPart | MarksPart, "N6Click");
    Drew(now.Opened);
    Stepped(seen_.Current, now.Current);
  }
  seen_ = now;
}

// Serves both directions: the palette must become the neighbouring one in the model's history.
// Without a step in that direction the model is left where it is, as there is nothing to move to.
void TMonkeyObserver::OnHistoryWalk(bool undo) {
  const char* handler = undo ? "UndoActionClick" : "RedoActionClick";
  const QString where = QLatin1String(handler);
  const TSeen now = Look();
  // The items are disabled without a step, and a disabled item is not triggered.
  if (!(undo ? history_.CanUndo() : history_.CanRedo())) {
    Expect(false, where + " ran without a step");
    seen_ = now;
    return;
  }
  // Read before Undone or Redone moves the model below; afterwards these would describe a
  // different step.
  const TPaletteColors expected = undo ? history_.UndoneTo() : history_.RedoneTo();
  Expect(now.Current == expected, where + ": " + FirstDifference(now.Current, expected));
  // The marks stay, as after a palette tool, and are counted again for the editing buttons.
  Expect(now.Marks == seen_.Marks, where + " did not keep the check marks");
  ChecksCountedMarks(now, handler);
  // A preview goes first, exactly as "Сброс" drops it; WorkPalette keeps it.
  if (seen_.PanelShown)
    Expect(!now.PanelShown && !now.ApplyShown && !now.ApplyEnabled && now.Mode == seen_.Mode,
           where + " did not drop the preview as Сброс does");
  // The panel may change just when a preview was there to drop. The pointer from qPrintable lives
  // until the end of this statement, which is long enough because Unchanged makes its own string
  // of it.
  Unchanged(now, CurrentPart | EditPart | (seen_.PanelShown ? PanelPart : 0u),
            seen_.PanelShown ? qPrintable(where + ", preview dropped") : handler);
  Drew(now.Current);
  undo ? history_.Undone() : history_.Redone();
  copyDropped_ = false;
  seen_ = now;
}

// To be called once the close is over, with closed telling whether the window really went.
// Clearing closing_ ends the allowance OnSpin makes for a close. The window must have closed
// exactly when MayGo says it could.
void TMonkeyObserver::OnClose(bool closed) {
  closing_ = false;
  const TSeen now = Look();
  unsigned changing = 0;
  const bool mayGo = MayGo(now, "closeEvent", changing);
  Expect(closed == mayGo, mayGo ? QStringLiteral("the window did not close")
                                : QStringLiteral("the window closed, keeping its palette"));
  Unchanged(now, changing, closed ? "closeEvent, closed" : "closeEvent, kept");
  seen_ = now;
}

void TMonkeyObserver::OnPathShown() {
  const TSeen now = Look();
  // Without a palette the setting must stay as it was; with one it has to flip.
  Expect(now.FullPath == (PaletteShown ? !seen_.FullPath : seen_.FullPath),
         "N7Click did not switch the caption");
  Unchanged(now, FullPathPart, "N7Click");
  seen_ = now;
}

void TMonkeyObserver::OnAbout() {
  // No tracked part may change, and that includes the count of message boxes.
  Unchanged(Look(), 0, "N9Click");
  seen_ = Look();
}

// The slot is not told which row changed, so it counts the marks that differ from seen_.
// itemChanged is also emitted when a row's text changes; such a call would count 0 and fail.
void TMonkeyObserver::OnListToggle() {
  const TSeen now = Look();
  int flipped = 0;
  for (int i = 0; i < PaletteSize; ++i)
    flipped += now.Marks[i] != seen_.Marks[i] ? 1 : 0;
  Expect(flipped == 1, QStringLiteral("a toggle in the list changed %1 marks").arg(flipped));
  ChecksCountedMarks(now, "CheckListBox1ClickCheck");
  Unchanged(now, MarksPart | EditPart, "CheckListBox1ClickCheck");
  seen_ = now;
}

void TMonkeyObserver::OnSelectAll() {
  const TSeen now = Look();
  if (PaletteShown) {
    // SelectAllNext says what the next press will do and has already been switched by the form's
    // handler, so its opposite is what this press did. The button's text offers the next step:
    // after all entries were checked it reads "Отменить выбор".
    const bool checked = !SelectAllNext;
    Expect(std::all_of(now.Marks.begin(), now.Marks.end(), [&](bool m) { return m == checked; }),
           "Button1Click left mixed marks");
    Expect(window_.Form->Button1->text() == (checked ? "Отменить выбор" : "Выбрать все"),
           "Button1 reads " + window_.Form->Button1->text());
    ChecksCountedMarks(now, "Button1Click");
  }
  Unchanged(now, MarksPart | EditPart, "Button1Click");
  seen_ = now;
}

// The dialog must open on the colour it was left with last, which colourDialogColour_ remembers.
// An accepted colour goes to each marked entry and clears the marks; a cancelled dialog has to
// leave palette, marks and remembered colour untouched.
void TMonkeyObserver::OnPaint() {
  const TSeen now = Look();
  const std::optional<TColor> answer = ColourAnswer(now, colourDialogColour_, "Button2Click");
  if (answer) {
    TPaletteColors expected = seen_.Current;
    for (int i = 0; i < PaletteSize; ++i) {
      if (seen_.Marks[i])
        expected[i] = *answer;
    }
    Expect(now.Current == expected, "Button2Click: " + FirstDifference(now.Current, expected));
    Expect(NoMarks(now.Marks), "Button2Click kept check marks");
    Unchanged(now, CurrentPart | MarksPart | ColourDialogPart, "Button2Click");
    Drew(now.Current);
    Stepped(seen_.Current, now.Current);
    colourDialogColour_ = *answer;
  } else {
    Unchanged(now, ColourDialogPart, "Button2Click, cancelled");
  }
  seen_ = now;
}

// The button switches IntensityMode, and WorkPalette becomes a copy of CurrentPalette in both
// directions. Switching on shows the panel with its boxes at 0, switching off leaves the panel as
// it stands. Drew is not called, since the image must go on showing the palette drawn before.
void TMonkeyObserver::OnIntensity() {
  const TSeen now = Look();
  Expect(now.Mode != seen_.Mode, "Button3Click did not switch IntensityMode");
  Expect(now.Work == seen_.Current, "Button3Click: " + FirstDifference(now.Work, seen_.Current));
  if (now.Mode) {
    const TForm1& form = *window_.Form;
    Expect(now.PanelShown && now.ApplyShown && now.ApplyEnabled == seen_.ApplyEnabled,
           "Button3Click did not show the panel as it was");
    Expect(form.UpDown1->text() == "0" && form.UpDown2->text() == "0" &&
               form.UpDown3->text() == "0",
           "Button3Click did not set the boxes to 0");
  } else {
    Expect(now.PanelShown == seen_.PanelShown && now.ApplyShown == seen_.ApplyShown &&
               now.ApplyEnabled == seen_.ApplyEnabled,
           "Button3Click changed the panel while clearing IntensityMode");
  }
  Unchanged(now, WorkPart | PanelPart, "Button3Click");
  seen_ = now;
}

// Rebuilds the preview for the marked entries. The box's channel is computed from CurrentPalette
// and the other two are taken from WorkPalette. So going from 10 to 20 in the red box gives 20
// percent applied to the original red, not on top of the 10, while an earlier change of green is
// kept.
void TMonkeyObserver::OnSpin(TChannel channel) {
  const TSeen now = Look();
  const TForm1& form = *window_.Form;
  const TSpinBox* box = channel == TChannel::Red     ? form.UpDown1
                        : channel == TChannel::Green ? form.UpDown2
                                                     : form.UpDown3;
  // The percentage applied is the one the box shows after the press.
  const int percent = box->value();
  TPaletteColors expected = seen_.Work;
  for (int i = 0; i < PaletteSize; ++i) {
    if (!seen_.Marks[i])
      continue;
    TColorBytes bytes = ColorToBytes(seen_.Work[i]);
    TColorBytes base = ColorToBytes(seen_.Current[i]);
    Channel(bytes, channel) = AdjustByte(Channel(base, channel), percent);
    expected[i] = BytesToColor(bytes);
  }
  const QString where = box->objectName() + QStringLiteral(" at %1: ").arg(percent);
  Expect(now.Work == expected, where + FirstDifference(now.Work, expected));
  Expect(now.Marks == seen_.Marks, where + "the marks were not restored");
  Expect(now.ApplyEnabled, where + "Button4 was not enabled");
  Expect(now.Mode == seen_.Mode && now.ApplyShown == seen_.ApplyShown,
         where + "the panel's state changed");
  ChecksCountedMarks(now, "the spin handler");
  // The panel may be on its way out: a number typed is confirmed when the box loses the focus,
  // also when the window closing takes it away, after the question and the save it asked for;
  // those belong to the close, which is checked once it is over.
  const unsigned closeParts = closing_ ? QuestionPart | ErrorsPart : 0u;
  Unchanged(now, WorkPart | PanelPart | EditPart | closeParts, "the spin handler");
  Drew(now.Work);
  const TSeen before = seen_;
  seen_ = now;
  // While the window closes, the counts of questions, save dialogs and errors go back to their old
  // values, so that OnClose still sees them as new. With 3 questions before and a 4th asked by the
  // close, seen_ keeps 3, and MayGo later finds 4 > 3.
  if (closing_) {
    seen_.Questions = before.Questions;
    seen_.SaveDialogs = before.SaveDialogs;
    seen_.Errors = before.Errors;
  }
}

// Applying copies the preview into CurrentPalette and records a step. The panel goes away, but
// Button4 stays shown, now disabled; that is the difference from OnReset, where it is hidden too.
void TMonkeyObserver::OnApply() {
  const TSeen now = Look();
  Expect(now.Current == seen_.Work, "Button4Click: " + FirstDifference(now.Current, seen_.Work));
  Expect(NoMarks(now.Marks), "Button4Click kept check marks");
  Expect(!now.PanelShown && now.ApplyShown && !now.ApplyEnabled && now.Mode == seen_.Mode,
         "Button4Click left the panel wrong");
  Unchanged(now, CurrentPart | MarksPart | PanelPart, "Button4Click");
  Drew(now.Work);
  Stepped(seen_.Current, now.Current);
  seen_ = now;
}

// Drops the preview by drawing CurrentPalette again. WorkPalette has to keep its colours, and no
// step is recorded because CurrentPalette does not change.
void TMonkeyObserver::OnReset() {
  const TSeen now = Look();
  Expect(NoMarks(now.Marks), "Button5Click kept check marks");
  Expect(!now.PanelShown && !now.ApplyShown && !now.ApplyEnabled && now.Mode == seen_.Mode,
         "Button5Click left the panel wrong");
  Unchanged(now, MarksPart | PanelPart, "Button5Click");
  Drew(now.Current);
  seen_ = now;
}

// The position must be kept for any button and also outside the grid, because the click and
// double-click handlers work from it. Only a right press on an entry of a shown palette brings up
// a message.
void TMonkeyObserver::OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  const TSeen now = Look();
  Expect(LastMouseX == x && LastMouseY == y, "Image1MouseDown did not keep the position");
  const int i = CellIndexAt(x, y);
  if (button == Qt::RightButton && PaletteShown && i >= 0 && i < PaletteSize) {
    // The message is about the colour in CurrentPalette, even while the image shows an intensity
    // preview of WorkPalette.
    const QString text = QString::fromStdString(StoredValueMessage(i, now.Current[i]));
    Expect(now.Messages == seen_.Messages + 1 && window_.Dialogs.Messages.back().Text == text &&
               window_.Dialogs.Messages.back().Caption == ApplicationTitle(),
           QStringLiteral("a right click on entry %1 did not show \"%2\"").arg(i).arg(text));
    Unchanged(now, MessagesPart, "Image1MouseDown");
  } else {
    Unchanged(now, 0, "Image1MouseDown");
  }
  seen_ = now;
}

void TMonkeyObserver::OnImageClick() {
  const TSeen now = Look();
  // The click signal has no position, so the entry is the one under the last mouse press.
  const int i = CellIndexAt(LastMouseX, LastMouseY);
  if (PaletteShown && i >= 0 && i < PaletteSize) {
    TSelection expected = seen_.Marks;
    expected[i] = !expected[i];
    Expect(now.Marks == expected,
           QStringLiteral("Image1Click did not toggle only entry %1").arg(i));
    ChecksCountedMarks(now, "Image1Click");
    Unchanged(now, MarksPart | EditPart, "Image1Click");
  } else {
    Unchanged(now, 0, "Image1Click outside the grid");
  }
  seen_ = now;
}

// Edits a single entry, with the dialog opening on that entry's colour. Unlike OnPaint, a
// cancelled dialog still counts as handled: the palette stays the same, but the marks are cleared,
// the image is drawn again and the dialog's remembered colour becomes the entry's own.
void TMonkeyObserver::OnImageDoubleClick() {
  const TSeen now = Look();
  const int i = CellIndexAt(LastMouseX, LastMouseY);
  if (PaletteShown && i >= 0 && i < PaletteSize) {
    const std::optional<TColor> answer = ColourAnswer(now, seen_.Current[i], "Image1DblClick");
    TPaletteColors expected = seen_.Current;
    if (answer)
      expected[i] = *answer;
    Expect(now.Current == expected, "Image1DblClick: " + FirstDifference(now.Current, expected));
    Expect(NoMarks(now.Marks), "Image1DblClick kept check marks");
    Unchanged(now, CurrentPart | MarksPart | ColourDialogPart, "Image1DblClick");
    Drew(now.Current);
    Stepped(seen_.Current, now.Current);
    colourDialogColour_ = answer.value_or(seen_.Current[i]);
  } else {
    Unchanged(now, 0, "Image1DblClick outside the grid");
  }
  seen_ = now;
}

void TMonkeyObserver::OnPreviewOpen() {
  const TSeen now = Look();
  std::optional<QString> answer;
  if (!images_.empty()) {
    answer = images_.front();
    images_.pop_front();
  }
  // previewsBefore_ is taken once in BeginAction, so the comparison assumes at most one opened
  // preview per action.
  const qsizetype previews = window_.Form->Previews().Windows().size();
  if (!answer) {
    Unchanged(now, 0, "PreviewActionClick, cancelled");
    Expect(previews == previewsBefore_, "a cancelled preview opened a window");
  } else if (GoodImages.contains(*answer)) {
    Unchanged(now, 0, "PreviewActionClick");
    Expect(previews == previewsBefore_ + 1, "a good picture opened no preview");
  } else {
    // BadImages holds the expected error text for each refused picture. A path missing from both
    // tables gives an empty text here, which a real error message will not match.
    NewErrorIs(now, BadImages.value(*answer), "PreviewActionClick");
    Unchanged(now, ErrorsPart, "PreviewActionClick, refused");
    Expect(previews == previewsBefore_, "a refused picture opened a preview");
  }
  seen_ = now;
}

// index is used without a range check, so entryClicked has to deliver a valid entry number. A
// click on a preview toggles the mark just as a click on the main image does.
void TMonkeyObserver::OnPreviewClick(int index) {
  const TSeen now = Look();
  if (PaletteShown) {
    TSelection expected = seen_.Marks;
    expected[index] = !expected[index];
    Expect(now.Marks == expected,
           QStringLiteral("a click on a preview did not toggle only entry %1").arg(index));
    ChecksCountedMarks(now, "ToggleMark");
    Unchanged(now, MarksPart | EditPart, "ToggleMark");
  } else {
    Unchanged(now, 0, "ToggleMark, nothing shown");
  }
  seen_ = now;
}

// --- Crashes and other programs ---

void TMonkeyObserver::OnRestart(const QString& crashedRecord) {
  // To be called when a new window has taken the place of the crashed one and has dealt with its
  // recovery copy. seen_ still describes the crashed window, while the dialog logs run on, so
  // their counts can be compared across the two.
  const TSeen before = seen_;
  const TSeen now = Look();
  // A copy is expected if a palette was drawn, has unsaved changes and was not discarded since its
  // last change.
  const bool hadCopy = anythingDrawn_ && !history_.Clean() && !copyDropped_;
  const QString where = hadCopy ? QStringLiteral("crash now, restored")
                                : QStringLiteral("crash now, nothing to restore");
  ++runs_[where];
  Expect(now.Offers == before.Offers + (hadCopy ? 1 : 0),
         where + QStringLiteral(": %1 offers").arg(now.Offers - before.Offers));
  Expect(now.Errors == before.Errors && now.Messages == before.Messages,
         where + ": a box was shown");
  Expect(!QFile::exists(crashedRecord) && !QFile::exists(RecoveryLockPath(crashedRecord)),
         where + ": the crashed window's copy or lock was left");
  QByteArray disk;
  if (hadCopy) {
    const TRecoveryOffer& offer = window_.Dialogs.RecoveryOffers.back();
    Expect(offer.Name == FileName(before.Path), where + ": the offer names " + offer.Name);
    Expect(PaletteShown && now.Path == before.Path, where + ": not shown as " + before.Path);
    // The palette of the last step, as its copy and Save store it.
    Expect(EncodedPalette(now.Current) == EncodedPalette(before.Current),
           where + ": " + FirstDifference(now.Current, before.Current));
    // OpenedPalette comes from the file as it is on disk now, which another program may have
    // changed since the crashed window read it.
    disk = ReadAll(before.Path);
    Expect(now.Opened == Decoded(disk), where + ": the file was not read as Open reads it");
    Expect(NoMarks(now.Marks), where + ": marks");
  } else {
    Expect(!PaletteShown, where + ": a palette is shown");
  }
  // The new window is the one watched from here on.
  history_ = TExpectedHistory{};
  // A restored palette counts as one step away from its file: it is unsaved, and undoing that step
  // leads to the file's colours.
  if (hadCopy) {
    history_.Opened();
    history_.Changed(now.Opened, now.Current);
  }
  // Cut to the same length as diskBefore_ so that the two can be compared. One byte beyond a full
  // palette is enough to tell a longer file from one of the right size. Without a copy nothing was
  // read, and known_ is empty.
  known_ = disk.left(PaletteFileSize + 1);
  copyDropped_ = false;
  closing_ = false;
  anythingDrawn_ = hadCopy;
  drawn_ = hadCopy ? now.Current : TPaletteColors{};
  redrawn_ = true;
  // A null image makes CheckSurface build a new one, with the background the new window starts
  // from.
  expected_ = QImage();
  expectedCurrent_ = false;
  expectedMarks_ = {};
  colourDialogColour_ = 0;
  seen_ = now;
}

void TMonkeyObserver::OnOutsideWrite(const QString& path, const QByteArray& bytes) {
  // To be called after another program wrote bytes to the shown file and the window had its chance
  // to react. GoodFiles is updated first, because a later Open reads the new content whatever the
  // window did about it.
  const TSeen now = Look();
  GoodFiles.insert(path, bytes);
  if (!history_.Clean()) {
    // With changes unsaved, nothing is asked until the next save over the file.
    Unchanged(now, 0, "outside write, changes unsaved");
    // known_ keeps the old bytes on this path. That is how SaveDone later finds that the file
    // differs and expects the replace question.
    seen_ = now;
    return;
  }
  Expect(now.Rereads == seen_.Rereads + 1,
         QStringLiteral("a file another program changed was asked about %1 times")
             .arg(now.Rereads - seen_.Rereads));
  if (now.Rereads > 0)
    Expect(window_.Dialogs.RereadAsked.back() == FileName(path),
           "the question named " + window_.Dialogs.RereadAsked.back());
  // Without a queued answer the palette is kept.
  bool reread = false;
  if (!rereads_.empty()) {
    reread = rereads_.front();
    rereads_.pop_front();
  }
  if (reread) {
    const TPaletteColors expected = Decoded(bytes);
    Expect(now.Opened == expected && now.Current == expected,
           "Перечитать: " + FirstDifference(now.Current, expected));
    Expect(NoMarks(now.Marks), "Перечитать kept check marks");
    Unchanged(now, WatchPart | CurrentPart | OpenedPart | MarksPart, "outside write, Перечитать");
    Drew(now.Opened);
    history_.Opened();
  } else {
    Unchanged(now, WatchPart, "outside write, Оставить");
    // The palette kept differs from the file now: unsaved, and its copy written.
    history_.ForgetClean();
    copyDropped_ = false;
  }
  // Either answer settles the matter: the window has learned of the new content, so the next save
  // over the file should not ask about it again.
  known_ = bytes.left(PaletteFileSize + 1);
  seen_ = now;
}

// --- After each action ---

void TMonkeyObserver::BeginAction() {
  // Has to run after the answers are queued and before the action is played. The window empties
  // the queues in Dialogs while its handlers run; these copies are taken from the front in the
  // same order to learn which answer each dialog got.
  colours_.assign(window_.Dialogs.ColorAnswers.cbegin(), window_.Dialogs.ColorAnswers.cend());
  opens_.assign(window_.Dialogs.OpenAnswers.cbegin(), window_.Dialogs.OpenAnswers.cend());
  saves_.assign(window_.Dialogs.SaveAnswers.cbegin(), window_.Dialogs.SaveAnswers.cend());
  choices_.assign(window_.Dialogs.SaveChangesAnswers.cbegin(),
                  window_.Dialogs.SaveChangesAnswers.cend());
  images_.assign(window_.Dialogs.ImageOpenAnswers.cbegin(),
                 window_.Dialogs.ImageOpenAnswers.cend());
  rereads_.assign(window_.Dialogs.RereadAnswers.cbegin(), window_.Dialogs.RereadAnswers.cend());
  replaces_.assign(window_.Dialogs.ReplaceChangedAnswers.cbegin(),
                   window_.Dialogs.ReplaceChangedAnswers.cend());
  previewsBefore_ = window_.Form->Previews().Windows().size();
  // The folder is read just for actions that may save, which spares the others the disk access.
  // The set of allowed names starts with what is there the first time and then grows with each
  // good save.
  if (!saves_.empty()) {
    saveFolderBefore_ = FolderContents(SaveFolder);
    if (saveFolderNames_.isEmpty()) {
      const auto names = saveFolderBefore_.keys();
      saveFolderNames_ = QSet<QString>(names.cbegin(), names.cend());
    }
  }
  redrawn_ = false;
  // A fresh snapshot, so that changes made between two actions are not blamed on the next handler.
  seen_ = Look();
  // Stays unset when no file is shown or the file is gone. The cut keeps one byte more than a full
  // palette, so a longer file still differs from a whole one.
  diskBefore_.reset();
  if (!seen_.Path.isEmpty() && QFileInfo::exists(seen_.Path))
    diskBefore_ = ReadAll(seen_.Path).left(PaletteFileSize + 1);
}

// Paints one swatch into the expected image from drawn_ and the marks in seen_. It writes the
// 32-bit pixels directly, which relies on the RGB32 format chosen in CheckSurface.
void TMonkeyObserver::PaintExpectedCell(int entry) {
  const QRgb colour = ToQRgb(drawn_[entry]);
  // A checked swatch has a frame in its outermost pixels; an unchecked one none.
  const QRgb edge = seen_.Marks[entry] ? FrameRgb : colour;
  const TRect cell = CellRect(entry);
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(expected_.scanLine(y)) + cell.Left;
    const bool border = y == cell.Top || y == cell.Bottom - 1;
    // The whole row is filled first and its two end pixels are set after it; in the other order
    // the fill would erase the frame. For an unchecked entry edge equals colour, so the same code
    // gives a plain square.
    std::fill_n(line, SwatchSize, border ? edge : colour);
    line[0] = line[SwatchSize - 1] = edge;
  }
}

// Returns an empty text if the image is right. Before the first palette, the surface has to be
// null.
QString TMonkeyObserver::CheckSurface() {
  const QImage& surface = window_.Form->Image1->Surface();
  if (!anythingDrawn_)
    return surface.isNull() ? QString() : QStringLiteral("the image was drawn on before any Open");
  // The expected image is repainted where the drawn palette or the marks changed, so that most
  // actions cost one comparison of the two images.
  if (expected_.isNull()) {
    // The grid takes 512 x 128 pixels, which leaves strips two pixels wide on the right and at the
    // bottom.
    expected_ = QImage(514, 130, QImage::Format_RGB32);
    // The strips right of and under the grid keep the cream of the first Open.
    expected_.fill(CreamRgb);
  }
  // After Drew all cells are painted again; otherwise just those whose mark changed since the last
  // check.
  for (int i = 0; i < PaletteSize; ++i) {
    if (!expectedCurrent_ || expectedMarks_[i] != seen_.Marks[i])
      PaintExpectedCell(i);
  }
  expectedCurrent_ = true;
  expectedMarks_ = seen_.Marks;
  if (surface == expected_)
    return {};
  if (surface.format() != QImage::Format_RGB32 || surface.size() != expected_.size())
    return QStringLiteral("the surface is not a 514 x 130 RGB image");
  // Runs after a mismatch, to name the first wrong pixel, row by row.
  for (int y = 0; y < expected_.height(); ++y) {
    for (int x = 0; x < expected_.width(); ++x) {
      const QRgb actual = surface.pixel(x, y);
      const QRgb wanted = expected_.pixel(x, y);
      if (actual == wanted)
        continue;
      // Rounds down to the corner of the 16-pixel cell: pixel (37, 20) asks for the cell at (32,
      // 16). A pixel in the strips is reported as entry -1.
      const int entry = x < 512 && y < 128 ? CellIndexAt(x - x % 16, y - y % 16) : -1;
      return QStringLiteral("pixel (%1, %2) of entry %3 is #%4, expected #%5%6")
          .arg(x)
          .arg(y)
          .arg(entry)
          .arg(actual & RGB_MASK, 6, 16, QLatin1Char('0'))
          .arg(wanted & RGB_MASK, 6, 16, QLatin1Char('0'))
          .arg(entry >= 0 && seen_.Marks[entry] ? " (checked)" : "");
    }
  }
  return QStringLiteral("the surface differs from the expected image");
}

// The labels follow drawn_, so during an intensity preview the list is expected to show the
// previewed colours. labels_ is just a cache, which is why a const method may fill it.
QString TMonkeyObserver::CheckList() const {
  const QListWidget* list = window_.Form->CheckListBox1;
  for (int i = 0; i < list->count(); ++i) {
    // Few palettes are drawn again and again: their labels are made once.
    const std::uint64_t key = std::uint64_t{drawn_[i]} << 8 | static_cast<std::uint64_t>(i);
    auto label = labels_.find(key);
    if (label == labels_.end())
      label = labels_.emplace(key, QString::fromStdString(EntryLabel(i, drawn_[i]))).first;
    if (list->item(i)->text() != label->second)
      return QStringLiteral("list item %1 reads \"%2\", expected \"%3\"")
          .arg(i)
          .arg(list->item(i)->text(), label->second);
  }
  return {};
}

QString TMonkeyObserver::CheckCaption() const {
  const TForm1& form = *window_.Form;
  if (FilePath.isEmpty())
    return form.windowTitle() == "Palvix" ? QString() : "caption " + form.windowTitle();
  // The window title follows ShowFullPath, while ApplicationTitle uses the short name in both
  // settings. N7 offers the opposite of what is shown now.
  const QString caption = "Palvix " + (ShowFullPath ? FilePath : FileName(FilePath));
  if (form.windowTitle() != caption)
    return "caption " + form.windowTitle() + ", expected " + caption;
  if (ApplicationTitle() != "Palvix " + FileName(FilePath))
    return "application title " + ApplicationTitle();
  if (form.N7->text() != (ShowFullPath ? "Имя &файла" : "Путь к &файлу"))
    return "N7 reads " + form.N7->text();
  return {};
}

QString TMonkeyObserver::CheckPreviews() const {
  // Until a palette is drawn the previews show their pictures' own colours.
  if (!anythingDrawn_)
    return {};
  // The pictures are indexed, so comparing the colour table is enough to tell whether a preview
  // follows the palette; the pixels are not looked at.
  QList<QRgb> colours;
  for (TColor colour : drawn_)
    colours.append(ToQRgb(colour));
  for (const TPreviewWindow* preview : window_.Form->Previews().Windows()) {
    const QImage& image = preview->Canvas()->Image();
    if (image.format() != QImage::Format_Indexed8 || image.colorTable() != colours)
      return QStringLiteral("a preview does not show the palette drawn");
  }
  return {};
}

// Lists how often each handler outcome was reached, as in "N3Click 4, N9Click 2", so a long run
// shows which cases it covered.
QString TMonkeyObserver::Summary() const {
  QStringList counts;
  for (auto it = runs_.cbegin(); it != runs_.cend(); ++it)
    counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
  return counts.join(QStringLiteral(", "));
}

// Ends an action and returns the first failure, or an empty text. full forces the label check even
// when nothing was drawn again.
QString TMonkeyObserver::EndAction(bool full) {
  const TSeen now = Look();
  // The handlers have moved seen_ past their own changes, so a difference left here came from
  // outside them.
  Unchanged(now, 0, NoHandler);
  seen_ = now;

  const TForm1& form = *window_.Form;
  const int items = form.CheckListBox1->count();
  // The list is either empty or complete; there is no state in between.
  Expect(items == (anythingDrawn_ ? PaletteSize : 0),
         QStringLiteral("the list holds %1 items").arg(items));
  Expect(PaletteShown == anythingDrawn_, "PaletteShown does not follow the first redraw");
  // All the checks in the list run before the loop starts, and Expect keeps the first text that is
  // not empty.
  for (const QString& failure : {CheckSurface(), redrawn_ || full ? CheckList() : QString(),
                                 CheckCaption(), CheckPreviews()})
    Expect(failure.isEmpty(), failure);
  for (const QAction* item : {form.N3, form.N6, form.N7})
    Expect(item->isEnabled() == PaletteShown, item->objectName() + " enabled wrongly");
  Expect(form.Button1->isEnabled() == PaletteShown, "Button1 enabled wrongly");
  Expect(form.UndoAction->isEnabled() == history_.CanUndo(), "UndoAction enabled wrongly");
  Expect(form.RedoAction->isEnabled() == history_.CanRedo(), "RedoAction enabled wrongly");
  // After every action: the steps, the saved state, and undo then redo as the identity.
  if (failure_.isEmpty())
    failure_ = history_.Check(*form.History, now.Current);
  // That walk moved the window's history, and every move of an unsaved palette writes its copy.
  if (history_.CanUndo() || history_.CanRedo())
    copyDropped_ = false;
  Expect(form.Button2->isEnabled() == form.Button3->isEnabled(),
         "Button2 and Button3 disagree about being enabled");
  if (const QWidget* modal = QApplication::activeModalWidget())
    Expect(false, "a modal window is open: " + modal->objectName());
  // Every box goes through the scripted dialogs: no window but the main one and its previews
  // may stay up.
  const QList<TPreviewWindow*> previews = form.Previews().Windows();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // qobject_cast gives null for a window of another type, and null is not among the previews, so
    // such a window is reported.
    if (top != &form && top->isVisible() && !previews.contains(qobject_cast<TPreviewWindow*>(top)))
      Expect(false, QStringLiteral("a %1 is open").arg(top->metaObject()->className()));
  }

  // Answers no dialog took are dropped; the monkey queues new ones for the next action.
  window_.Dialogs.ColorAnswers.clear();
  window_.Dialogs.OpenAnswers.clear();
  window_.Dialogs.SaveAnswers.clear();
  window_.Dialogs.SaveChangesAnswers.clear();
  window_.Dialogs.ImageOpenAnswers.clear();
  window_.Dialogs.RereadAnswers.clear();
  window_.Dialogs.ReplaceChangedAnswers.clear();
  window_.Dialogs.RecoverAnswers.clear();
  return failure_;
}

} // namespace palvix::testing
