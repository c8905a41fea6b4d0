// Dialogs for the benchmarks: no command measured here opens one, so any call is a fault in the
// benchmark itself and stops it.
#pragma once

#include <QtGlobal>

#include "ui/dialogs/dialogs.h"

namespace palvix::bench {

// Every override hands a label, or the text or name it was given, to Unexpected, which ends the
// process through qFatal. A benchmark therefore stops at once with the reason instead of waiting
// for an answer nobody will give. The values returned after such a call are never reached and only
// satisfy the signatures.
class TSilentDialogs : public TDialogs {
public:
  std::optional<QString> ExecuteOpenDialog(QWidget*, const QString&) override {
    return Unexpected("open");
  }
  std::optional<QString> ExecuteSaveDialog(QWidget*, const QString&) override {
    return Unexpected("save");
  }
  std::optional<TColor> ExecuteColorDialog(QWidget*, TColor) override {
    Unexpected("colour");
    return std::nullopt;
  }
  // The message text itself becomes the reason, so the abort shows what the program wanted to say.
  void ShowMessage(QWidget*, const QString& text) override { Unexpected(qPrintable(text)); }
  void ShowError(QWidget*, const QString& text) override { Unexpected(qPrintable(text)); }
  TSaveChoice AskToSaveChanges(QWidget*, const QString& name) override {
    Unexpected(qPrintable(name));
    return TSaveChoice::Cancel;
  }
  std::optional<QString> ExecuteImageOpenDialog(QWidget*) override {
    return Unexpected("image open");
  }
  std::optional<QString> ExecuteImageSaveDialog(QWidget*) override {
    return Unexpected("image save");
  }
  std::optional<QString> ExecuteImportDialog(QWidget*) override { return Unexpected("import"); }
  std::optional<TExportChoice> ExecuteExportDialog(QWidget*) override {
    Unexpected("export");
    return std::nullopt;
  }
  bool ConfirmReplaceFile(QWidget*, const QString& path) override {
    Unexpected(qPrintable(path));
    return false;
  }
  TRecoveryChoice AskToRecover(QWidget*, const TRecoveryOffer& offer) override {
    Unexpected(qPrintable(offer.Name));
    return TRecoveryChoice::Later;
  }
  bool AskToReread(QWidget*, const QString& name) override {
    Unexpected(qPrintable(name));
    return false;
  }
  bool ConfirmReplaceChanged(QWidget*, const QString& name) override {
    Unexpected(qPrintable(name));
    return false;
  }
  bool ConfirmReplaceNonPalette(QWidget*, const QString& path) override {
    Unexpected(qPrintable(path));
    return false;
  }
  QStringList ExecutePicturesOpenDialog(QWidget*) override {
    Unexpected("pictures open");
    return {};
  }

private:
  // The declared return type lets the overrides that yield an optional QString return the call
  // directly; the others call it and then return a value of their own type. The reason is passed
  // as an argument to %s, so a percent sign in a path or message is printed as it is.
  [[noreturn]] static std::optional<QString> Unexpected(const char* what) {
    qFatal("benchmark opened a dialog: %s", what);
  }
};

} // namespace palvix::bench
