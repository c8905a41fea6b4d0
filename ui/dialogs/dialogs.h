// The dialogs and message boxes the main window uses, behind one small interface so that
// tests can answer them without opening a modal window.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/color/palette_codec.h"
#include "core/formats/palette_format.h"

class QWidget;

namespace palvix {

// The answers to the question asked before unsaved changes would be lost.
enum class TSaveChoice { Save, Discard, Cancel };
// Where "Экспорт…" writes, and in which format: .pal names two, so the filter decides.
struct TExportChoice {
  QString Path;
  TPaletteFormat Format;
};
// The answers to the offer of a copy of unsaved changes left by a window that did not close.
enum class TRecoveryChoice { Recover, Delete, Later };
// What that offer names: the palette (its file's name, or a name for a palette never saved),
// when the copy was made, and whether the file on disk changed after that.
struct TRecoveryOffer {
  QString Name;
  QDateTime SavedAt;
  bool FileChangedSince = false;
};

class TDialogs {
public:
  virtual ~TDialogs() = default;

  // OpenDialog1, started in `folder` (the dialog's own choice when empty): the chosen file's full
  // path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteOpenDialog(QWidget* parent, const QString& folder) = 0;
  // SaveDialog1, started in the folder of `suggested` with its name filled in (nothing suggested
  // when empty): the chosen file's full path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteSaveDialog(QWidget* parent, const QString& suggested) = 0;
  // ColorDialog1 opened on `initial`: the confirmed colour, or nothing when cancelled.
  virtual std::optional<TColor> ExecuteColorDialog(QWidget* parent, TColor initial) = 0;
  // A plain message box captioned with the application title.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The error box: critical icon, one OK button, the application title as caption.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // "Сохранить изменения в палитре «NAME»?" with Сохранить, Не сохранять and Отмена.
  virtual TSaveChoice AskToSaveChanges(QWidget* parent, const QString& name) = 0;
  // The picture to preview: its full path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteImageOpenDialog(QWidget* parent) = 0;
  // Where to save the previewed picture as PNG, after the user agreed to replace a file that
  // exists; nothing when the user cancels.
  virtual std::optional<QString> ExecuteImageSaveDialog(QWidget* parent) = 0;
  // "Импорт…": the chosen file's full path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteImportDialog(QWidget* parent) = 0;
  // "Экспорт…": the file to write and its format, or nothing when the user cancels.
  virtual std::optional<TExportChoice> ExecuteExportDialog(QWidget* parent) = 0;
  // Asked before an export replaces the file at `path`: true to replace it.
  virtual bool ConfirmReplaceFile(QWidget* parent, const QString& path) = 0;
  // At start-up: "Восстановить несохранённые изменения палитры «NAME» от DATE?", saying so when
  // the file changed after the copy, with Восстановить (the default), Удалить and Позже (Esc).
  virtual TRecoveryChoice AskToRecover(QWidget* parent, const TRecoveryOffer& offer) = 0;
  // Another program changed the file shown, which has nothing unsaved: "Файл «NAME» изменён
  // другой программой. Перечитать?" True for Перечитать (the default), false for Оставить.
  virtual bool AskToReread(QWidget* parent, const QString& name) = 0;
  // Save is about to replace a file another program changed since the window read or wrote it:
  // "Файл «NAME» изменён другой программой после открытия. Заменить его?" True for Да.
  virtual bool ConfirmReplaceChanged(QWidget* parent, const QString& name) = 0;
  // Asked before Save replaces the file at `path`, which is no palette file (another format, or
  // longer than one): "Файл «NAME» — не палитра Palvix (.col, .pl)…" with Да and Нет; true to
  // replace it.
  virtual bool ConfirmReplaceNonPalette(QWidget* parent, const QString& path) = 0;
  // "Палитра из изображения…": the pictures chosen, one or several, as full paths; empty when the
  // user cancels.
  virtual QStringList ExecutePicturesOpenDialog(QWidget* parent) = 0;
};

// The real dialogs: QFileDialog, QColorDialog and QMessageBox.
class TQtDialogs : public TDialogs {
public:
  TQtDialogs();

  std::optional<QString> ExecuteOpenDialog(QWidget* parent, const QString& folder) override;
  std::optional<QString> ExecuteSaveDialog(QWidget* parent, const QString& suggested) override;
  std::optional<TColor> ExecuteColorDialog(QWidget* parent, TColor initial) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  TSaveChoice AskToSaveChanges(QWidget* parent, const QString& name) override;
  std::optional<QString> ExecuteImageOpenDialog(QWidget* parent) override;
  std::optional<QString> ExecuteImageSaveDialog(QWidget* parent) override;
  std::optional<QString> ExecuteImportDialog(QWidget* parent) override;
  std::optional<TExportChoice> ExecuteExportDialog(QWidget* parent) override;
  bool ConfirmReplaceFile(QWidget* parent, const QString& path) override;
  TRecoveryChoice AskToRecover(QWidget* parent, const TRecoveryOffer& offer) override;
  bool AskToReread(QWidget* parent, const QString& name) override;
  bool ConfirmReplaceChanged(QWidget* parent, const QString& name) override;
  bool ConfirmReplaceNonPalette(QWidget* parent, const QString& path) override;
  QStringList ExecutePicturesOpenDialog(QWidget* parent) override;
};

} // namespace palvix
