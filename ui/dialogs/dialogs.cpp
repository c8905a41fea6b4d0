#include "ui/dialogs/dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <string>

#include "headless/pictures/qt_color.h"
#include "ui/app_title.h"
#include "ui/dialogs/file_filters.h"

namespace palvix {

namespace {

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// Every kind of picture the preview and "Палитра из изображения…" read.
QString PicturesFilter() {
  return QStringLiteral("изображения (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff)");
}

void RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

} // namespace

TQtDialogs::TQtDialogs() {
  // Custom colour A is preset once; colours the user adds stay for the rest of the run.
  static const bool preset = [] {
    QColorDialog::setCustomColor(0, QColor(0x10, 0x10, 0x10));
    return true;
  }();
  (void)preset;
}

std::optional<QString> TQtDialogs::ExecuteOpenDialog(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QString(), folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name that does not exist is accepted here and fails at the read with "File not found".
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt reads the patterns from the last brackets; hiding them leaves the caption as it reads.
  dialog.setNameFilter(OpenPaletteFilter());
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  return RunFileDialog(dialog);
}

std::optional<QString> TQtDialogs::ExecuteSaveDialog(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(SavePaletteFilters());
  dialog.setDefaultSuffix(QStringLiteral("col"));
  // A slip of the mouse must not replace another palette without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!suggested.isEmpty())
    dialog.selectFile(suggested);
  return RunFileDialog(dialog);
}

std::optional<TColor> TQtDialogs::ExecuteColorDialog(QWidget* parent, TColor initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
  if (!chosen.isValid())
    return std::nullopt;
  return FromQColor(chosen);
}

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::NoIcon, text);
}

void TQtDialogs::ShowError(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::Critical, text);
}

TSaveChoice TQtDialogs::AskToSaveChanges(QWidget* parent, const QString& name) {
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                  QStringLiteral("Сохранить изменения в палитре «%1»?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Qt words Discard by desktop ("Discard" is "Отклонить", GNOME's "Close without Saving");
  // its macOS wording "Don't Save", translated "Не сохранять", says what the button does.
  box.button(QMessageBox::Discard)
      ->setText(QCoreApplication::translate("QCocoaTheme", "Don't Save"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
  case QMessageBox::Save:
    return TSaveChoice::Save;
  case QMessageBox::Discard:
    return TSaveChoice::Discard;
  default:
    return TSaveChoice::Cancel;
  }
}

std::optional<QString> TQtDialogs::ExecuteImportDialog(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Импорт палитры"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(ImportFilters());
  return RunFileDialog(dialog);
}

std::optional<TExportChoice> TQtDialogs::ExecuteExportDialog(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Экспорт палитры"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const std::vector<TExportFilter> filters = ExportFilters();
  QStringList texts;
  for (const TExportFilter& filter : filters)
    texts << filter.Text;
  dialog.setNameFilters(texts);
  // The window asks before replacing, so the question comes once and the tests can answer it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  std::optional<QString> path = RunFileDialog(dialog);
  if (!path)
    return std::nullopt;
  const TPaletteFileType& type = *filters[static_cast<std::size_t>(std::max<qsizetype>(
                                              0, texts.indexOf(dialog.selectedNameFilter())))]
                                      .Type;
  // The suffix of the filter chosen last, which a fixed default suffix would not follow.
  if (QFileInfo(*path).suffix().isEmpty())
    *path += QLatin1Char('.') + QString::fromUtf8(type.Extension.data(),
                                                  static_cast<qsizetype>(type.Extension.size()));
  return TExportChoice{*path, ExportFormatFor(*path, type)};
}

bool TQtDialogs::ConfirmReplaceFile(QWidget* parent, const QString& path) {
  QMessageBox box(
      QMessageBox::Question, ApplicationTitle(),
      QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(QFileInfo(path).fileName()),
      QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> TQtDialogs::ExecuteImageOpenDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({PicturesFilter(), QStringLiteral("все файлы (*)")});
  return RunFileDialog(dialog);
}

std::optional<QString> TQtDialogs::ExecuteImageSaveDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("изображение PNG (*.png)"));
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  return RunFileDialog(dialog);
}

TRecoveryChoice TQtDialogs::AskToRecover(QWidget* parent, const TRecoveryOffer& offer) {
  QString text = QStringLiteral("Восстановить несохранённые изменения палитры «%1» от %2?")
                     .arg(offer.Name,
                          offer.SavedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
  if (offer.FileChangedSince)
    text += QStringLiteral("\nФайл на диске изменён после этого.");
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, parent);
  QPushButton* recover = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
  QPushButton* remove = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
  box.setDefaultButton(recover);
  // Esc keeps the copy: nothing is lost by putting the question off.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == recover)
    return TRecoveryChoice::Recover;
  return box.clickedButton() == remove ? TRecoveryChoice::Delete : TRecoveryChoice::Later;
}

bool TQtDialogs::AskToReread(QWidget* parent, const QString& name) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                  QStringLiteral("Файл «%1» изменён другой программой. Перечитать?").arg(name),
                  QMessageBox::NoButton, parent);
  QPushButton* reread = box.addButton(QStringLiteral("Перечитать"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QStringLiteral("Оставить"), QMessageBox::RejectRole);
  box.setDefaultButton(reread);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == reread;
}

bool TQtDialogs::ConfirmReplaceChanged(QWidget* parent, const QString& name) {
  QMessageBox box(
      QMessageBox::Warning, ApplicationTitle(),
      QStringLiteral("Файл «%1» изменён другой программой после открытия. Заменить его?").arg(name),
      QMessageBox::Yes | QMessageBox::No, parent);
  // The other program's work is at stake: replacing it takes a deliberate choice.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool TQtDialogs::ConfirmReplaceNonPalette(QWidget* parent, const QString& path) {
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                  QStringLiteral("Файл «%1» — не палитра Palvix (.col, .pl).\n"
                                 "Заменить его палитрой Palvix в 512 байт? Его содержимое будет "
                                 "потеряно.")
                      .arg(QFileInfo(path).fileName()),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // What is lost is another program's file: only a deliberate answer replaces it.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QStringList TQtDialogs::ExecutePicturesOpenDialog(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Палитра из изображения"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({PicturesFilter(), QStringLiteral("все файлы (*)")});
  if (dialog.exec() != QDialog::Accepted)
    return {};
  return dialog.selectedFiles();
}

} // namespace palvix
