// The dialogs and message boxes the main window uses, behind one small interface so that
// tests can answer them without opening a modal window.
#pragma once

#include <QString>
#include <optional>

#include "core/palette_codec.h"

class QWidget;

namespace palvix {

class TDialogs {
public:
  virtual ~TDialogs() = default;

  // OpenDialog1: the chosen file's full path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteOpenDialog(QWidget* parent) = 0;
  // SaveDialog1: the chosen file's full path, or nothing when the user cancels.
  virtual std::optional<QString> ExecuteSaveDialog(QWidget* parent) = 0;
  // ColorDialog1 opened on `initial`: the confirmed colour, or nothing when cancelled.
  virtual std::optional<TColor> ExecuteColorDialog(QWidget* parent, TColor initial) = 0;
  // A plain message box captioned with the application title.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The error box: critical icon, one OK button, the application title as caption.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
};

// The real dialogs: QFileDialog, QColorDialog and QMessageBox.
class TQtDialogs : public TDialogs {
public:
  TQtDialogs();

  std::optional<QString> ExecuteOpenDialog(QWidget* parent) override;
  std::optional<QString> ExecuteSaveDialog(QWidget* parent) override;
  std::optional<TColor> ExecuteColorDialog(QWidget* parent, TColor initial) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
};

} // namespace palvix
