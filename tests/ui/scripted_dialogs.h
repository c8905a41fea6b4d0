// Dialogs answered by the test instead of the user; every box shown is recorded.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialogs/dialogs.h"

namespace palvix::testing {

struct TShownBox {
  QString Text;
  QString Caption;
};

class TScriptedDialogs : public TDialogs {
public:
  // Answers, taken front first; nothing (std::nullopt) is a cancelled dialog.
  std::deque<std::optional<QString>> OpenAnswers;
  std::deque<std::optional<QString>> SaveAnswers;
  std::deque<std::optional<TColor>> ColorAnswers;
  std::deque<TSaveChoice> SaveChangesAnswers;
  std::deque<std::optional<QString>> ImageOpenAnswers;
  std::deque<std::optional<QString>> ImageSaveAnswers;

  std::vector<TColor> ColorDialogOpenedWith;
  // Where the file dialogs started: the open dialog's folder, the save dialog's suggested path.
  std::vector<QString> OpenDialogFolders;
  std::vector<QString> SaveDialogSuggestions;
  // The palette name of every "Сохранить изменения…?" question asked.
  std::vector<QString> SaveChangesAsked;
  std::vector<TShownBox> Messages;
  std::vector<TShownBox> Errors;
  // Dialogs and questions that ran with no answer left; they count as cancelled.
  int Unanswered = 0;

  std::optional<QString> ExecuteOpenDialog(QWidget* parent, const QString& folder) override;
  std::optional<QString> ExecuteSaveDialog(QWidget* parent, const QString& suggested) override;
  std::optional<TColor> ExecuteColorDialog(QWidget* parent, TColor initial) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  TSaveChoice AskToSaveChanges(QWidget* parent, const QString& name) override;
  std::optional<QString> ExecuteImageOpenDialog(QWidget* parent) override;
  std::optional<QString> ExecuteImageSaveDialog(QWidget* parent) override;

  std::deque<std::optional<QString>> ImportAnswers;
  std::deque<std::optional<TExportChoice>> ExportAnswers;
  std::deque<bool> ReplaceAnswers;
  std::vector<QString> ReplaceAsked; // the paths an export asked about
  std::optional<QString> ExecuteImportDialog(QWidget* parent) override;
  std::optional<TExportChoice> ExecuteExportDialog(QWidget* parent) override;
  bool ConfirmReplaceFile(QWidget* parent, const QString& path) override;

  // Unanswered, the offer of a recovery copy is put off (Позже), a changed file is kept
  // (Оставить) and a changed file is not replaced (Нет).
  std::deque<TRecoveryChoice> RecoverAnswers;
  std::vector<TRecoveryOffer> RecoveryOffers;
  std::deque<bool> RereadAnswers;
  std::vector<QString> RereadAsked;
  std::deque<bool> ReplaceChangedAnswers;
  std::vector<QString> ReplaceChangedAsked;
  TRecoveryChoice AskToRecover(QWidget* parent, const TRecoveryOffer& offer) override;
  bool AskToReread(QWidget* parent, const QString& name) override;
  bool ConfirmReplaceChanged(QWidget* parent, const QString& name) override;
  std::deque<bool> NonPaletteAnswers;
  std::vector<QString> NonPaletteAsked; // the paths Save asked about
  bool ConfirmReplaceNonPalette(QWidget* parent, const QString& path) override;
  // "Палитра из изображения…": the pictures chosen; an empty list is a cancelled dialog.
  std::deque<QStringList> PicturesOpenAnswers;
  QStringList ExecutePicturesOpenDialog(QWidget* parent) override;
};

} // namespace palvix::testing
