// The timed about box: a picture, then for three seconds the program's name, version and comment.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace palvix {

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  // Controls, in the order of the form's design.
  QFrame* Panel1 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;
  QLabel* Image1 = nullptr;
  QTimer* Timer1 = nullptr;

  // Handlers.
  void FormCreate();
  void OKButtonClick();
  void Timer1Timer();
};

// The newest about box. Earlier ones stay alive, but only this one is ever closed by a timer.
extern TAboutBox* AboutBox;
// Timer ticks since the newest box was created, counted by the timers of all boxes alike.
extern int AboutTicks;

// Creates a new about box, owned by the application until it quits, and shows it without
// blocking the main window.
void OpenAboutBox();

} // namespace palvix
