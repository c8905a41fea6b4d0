/*
 * Stands in for the user in window tests: a test queues answers, runs a command, then looks at
 * what was asked. Most calls first record their argument, then take the front of their own queue
 * through TakeAnswer, TakeChoice or the same steps written out. An empty queue raises the shared
 * Unanswered count and gives the cautious reply, so an unexpected dialog shows in the count
 * instead of blocking the test.
 */
#include "tests/ui/scripted_dialogs.h"

#include <QScopeGuard>

#include "ui/app_title.h"

namespace palvix::testing {

namespace {

template <class T>
std::optional<T> TakeAnswer(std::deque<std::optional<T>>& answers, int& unanswered) {
  // A queued std::nullopt is not an empty queue: it is taken as a cancelled dialog and leaves the
  // count alone.
  if (answers.empty()) {
    ++unanswered;
    return std::nullopt;
  }
  // Returned straight from the queue: GCC 12 warns falsely (-Wmaybe-uninitialized) on a local
  // std::optional<QString> in an optimised build.
  const auto pop = qScopeGuard([&answers] { answers.pop_front(); });
  return std::move(answers.front());
}

// The front answer of a question, or `unanswered` counted and `fallback` when none is left.
template <class T> T TakeChoice(std::deque<T>& answers, T fallback, int& unanswered) {
  // The caller picks a fallback that changes nothing, such as false or Later, so a missing answer
  // never replaces a file.
  if (answers.empty()) {
    ++unanswered;
    return fallback;
  }
  const T answer = answers.front();
  answers.pop_front();
  return answer;
}

} // namespace

std::optional<QString> TScriptedDialogs::ExecuteOpenDialog(QWidget*, const QString& folder) {
  // Recorded before the answer is taken, so the folder is known even when no answer was queued.
  OpenDialogFolders.push_back(folder);
  return TakeAnswer(OpenAnswers, Unanswered);
}

std::optional<QString> TScriptedDialogs::ExecuteSaveDialog(QWidget*, const QString& suggested) {
  SaveDialogSuggestions.push_back(suggested);
  return TakeAnswer(SaveAnswers, Unanswered);
}

std::optional<TColor> TScriptedDialogs::ExecuteColorDialog(QWidget*, TColor initial) {
  ColorDialogOpenedWith.push_back(initial);
  return TakeAnswer(ColorAnswers, Unanswered);
}

void TScriptedDialogs::ShowMessage(QWidget*, const QString& text) {
  // The caption is the application's title at the moment of the call. Messages need no answer and
  // never count as unanswered.
  Messages.push_back({text, ApplicationTitle()});
}

void TScriptedDialogs::ShowError(QWidget*, const QString& text) {
  Errors.push_back({text, ApplicationTitle()});
}

TSaveChoice TScriptedDialogs::AskToSaveChanges(QWidget*, const QString& name) {
  SaveChangesAsked.push_back(name);
  if (SaveChangesAnswers.empty()) {
    ++Unanswered;
    // Cancel rather than a choice to save or discard: an unplanned question must not decide the
    // fate of the changes.
    return TSaveChoice::Cancel;
  }
  const TSaveChoice answer = SaveChangesAnswers.front();
  SaveChangesAnswers.pop_front();
  return answer;
}

// With no argument but the parent there is nothing to record; a test sees this dialog only by its
// queue shrinking or the count rising.
std::optional<QString> TScriptedDialogs::ExecuteImageOpenDialog(QWidget*) {
  return TakeAnswer(ImageOpenAnswers, Unanswered);
}

std::optional<QString> TScriptedDialogs::ExecuteImageSaveDialog(QWidget*) {
  return TakeAnswer(ImageSaveAnswers, Unanswered);
}

std::optional<QString> TScriptedDialogs::ExecuteImportDialog(QWidget*) {
  return TakeAnswer(ImportAnswers, Unanswered);
}

std::optional<TExportChoice> TScriptedDialogs::ExecuteExportDialog(QWidget*) {
  return TakeAnswer(ExportAnswers, Unanswered);
}

bool TScriptedDialogs::ConfirmReplaceFile(QWidget*, const QString& path) {
  ReplaceAsked.push_back(path);
  return TakeChoice(ReplaceAnswers, false, Unanswered);
}

TRecoveryChoice TScriptedDialogs::AskToRecover(QWidget*, const TRecoveryOffer& offer) {
  RecoveryOffers.push_back(offer);
  return TakeChoice(RecoverAnswers, TRecoveryChoice::Later, Unanswered);
}

bool TScriptedDialogs::AskToReread(QWidget*, const QString& name) {
  RereadAsked.push_back(name);
  return TakeChoice(RereadAnswers, false, Unanswered);
}

bool TScriptedDialogs::ConfirmReplaceChanged(QWidget*, const QString& name) {
  ReplaceChangedAsked.push_back(name);
  return TakeChoice(ReplaceChangedAnswers, false, Unanswered);
}

bool TScriptedDialogs::ConfirmReplaceNonPalette(QWidget*, const QString& path) {
  NonPaletteAsked.push_back(path);
  if (NonPaletteAnswers.empty()) {
    ++Unanswered;
    return false;
  }
  const bool answer = NonPaletteAnswers.front();
  NonPaletteAnswers.pop_front();
  return answer;
}

QStringList TScriptedDialogs::ExecutePicturesOpenDialog(QWidget*) {
  // Here the queue being empty counts as unanswered, while a queued empty list is a planned cancel
  // and does not.
  if (PicturesOpenAnswers.empty()) {
    ++Unanswered;
    return {};
  }
  QStringList answer = PicturesOpenAnswers.front();
  PicturesOpenAnswers.pop_front();
  return answer;
}

} // namespace palvix::testing
