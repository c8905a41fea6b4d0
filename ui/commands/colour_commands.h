// The commands that show and shape colour as people see it: Правка › "Тон и насыщенность…", the
// views of Вид › "Цветовое зрение", and Правка's marks of the entries the open pictures use or
// leave unused. Their items, keys and enabled states are rows of the command table.
#pragma once

#include <QObject>
#include <QString>

#include "core/color/colour_vision.h"

class QAction;

namespace palvix {

class TForm1;
class THueSaturationDialog;
class TPictureUse;

// Owned by the window; the actions belong to the menus, the dialog to the window.
class TColourCommands : public QObject {
  Q_OBJECT

public:
  // Made once the window's grid and previews are: it draws the grid through the view and adds
  // the pictures' pixels to the swatches' tooltips.
  explicit TColourCommands(TForm1& form);

  // Made by the command table.
  QAction* HueSaturationAction = nullptr;
  QAction* SelectUsedAction = nullptr;
  QAction* SelectUnusedAction = nullptr;
  QAction* NormalVisionAction = nullptr;
  QAction* ProtanopiaAction = nullptr;
  QAction* DeuteranopiaAction = nullptr;
  QAction* TritanopiaAction = nullptr;
  QAction* AchromatopsiaAction = nullptr;

  // Handlers. They may throw; the table's connections run them through the error guard.
  void HueSaturationActionClick();
  void SelectUsedActionClick();
  void SelectUnusedActionClick();
  void NormalVisionActionClick();
  void ProtanopiaActionClick();
  void DeuteranopiaActionClick();
  void TritanopiaActionClick();
  void AchromatopsiaActionClick();

  // How the grid and the previews show colours now.
  TColourVision Vision() const { return vision_; }
  // What the window's title ends in: " — протанопия", or nothing for the normal view.
  QString TitleSuffix() const;

  // The dialog, once "Тон и насыщенность…" has opened it.
  THueSaturationDialog* HueSaturationDialog() const { return hueSaturation_; }
  // An unapplied preview of the dialog goes, as its "Сброс" drops it.
  void DropPreview();
  // The palette the dialog's preview was made from has been replaced, and the window shows the
  // new one: after every step of the history and when another palette is opened.
  void ForgetPreview();

signals:
  // After every change of the view: the window's title and the menu follow it.
  void visionChanged();

private:
  void ShowVision(TColourVision vision);
  void MarkByUse(bool used);

  TForm1& form_;
  TColourVision vision_ = TColourVision::Normal;
  THueSaturationDialog* hueSaturation_ = nullptr;
  TPictureUse* pictureUse_ = nullptr;
};

} // namespace palvix
