// The monkey: random user actions on the main window, drawn from a seeded generator so that
// any failure can be replayed.
#pragma once

#include <QPoint>
#include <QStringList>
#include <cstdint>
#include <random>

class QWidget;

namespace palvix::testing {

class TMonkeyObserver;
class TTestWindow;
enum class TGesture;

class TMonkey {
public:
  TMonkey(TTestWindow& window, TMonkeyObserver& observer, std::uint32_t seed);

  // Makes the palettes, bad inputs and save targets that the dialogs answer with, in `folder`.
  void MakeFiles(const QString& folder);
  // Queues the dialogs' answers, tells the observer, does one random action and says what.
  QString Step();

private:
  enum class TAction {
    ClickImage,
    DoubleClickImage,
    RightClickImage,
    ClickAnywhere,
    DoubleClickAnywhere,
    RightClickAnywhere,
    ClickThroughWindow,
    ToggleCheckBox,
    SpaceOnItem,
    KeyOnList,
    SpinArrow,
    SpinKey,
    TypeInSpin,
    Open,
    Save,
    UndoAll,
    Undo,
    Redo,
    Close,
    PathShown,
    About,
    ClickButton,
    OpenPreview,
    ClickPreview,
    ZoomPreview,
    ClosePreview,
    CrashNow,
    WriteFromOutside,
    RunEventLoop,
  };

  TAction Choose();
  bool Possible(TAction action) const;
  QString Run(TAction action);

  int Below(int n);
  bool Chance(int percent);
  void QueueColourAnswer();
  void QueueSaveAnswer();
  // The answer to "Сохранить изменения…?", for the actions that may ask it.
  void QueueQuestionAnswer();
  QString MouseOn(QWidget* target, QPoint at, TGesture gesture);
  QString MouseAtClient(QPoint at, TGesture gesture);
  QString MouseOnImage(TGesture gesture);
  QString PressSpinArrow();
  QString PressSpinKey();
  QString TypeIntoSpin();
  QString ToggleCheckBox();
  QString SpaceOnItem();
  QString KeyOnList();
  QString OpenSomething();
  QString SaveSomewhere();
  QString ClickButton();
  QString ClickThroughWindow();
  QString ShowAbout();
  QString CloseWindow();
  QString ClickPreview();
  QString ZoomPreview();
  // The window torn down without closing, as a crash takes it, and a new one started from the
  // recovery copies, answering Восстановить.
  QString CrashNow();
  // Another program writes the file shown, in place or by a rename over it.
  QString WriteFromOutside();

  TTestWindow& window_;
  TMonkeyObserver& observer_;
  std::mt19937 random_;
  int step_ = 0;
  // In a fixed order, so that a seed always makes the same choices.
  QStringList openChoices_;
  QStringList saveChoices_;
  QStringList imageChoices_;
};

} // namespace palvix::testing
