#include "tests/reliability/monkey_actions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "tests/reliability/file_sites.h"
#include "tests/reliability/monkey_observer.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/about_unit.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"
#include "ui/recovery/recovery_writer.h"
#include "ui/recovery/window_recovery.h"
#include "ui/watch/file_watch.h"

namespace palvix::testing {

namespace {

QString Name(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

QString Point(QPoint at) { return QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()); }

} // namespace

TMonkey::TMonkey(TTestWindow& window, TMonkeyObserver& observer, std::uint32_t seed)
    : window_(window), observer_(observer), random_(seed) {}

void TMonkey::MakeFiles(const QString& folder) {
  const QString opens = folder + QStringLiteral("/open");
  const QString saves = folder + QStringLiteral("/save");
  QDir().mkpath(opens + QStringLiteral("/bad"));
  QDir().mkpath(saves);
  QByteArray red;
  for (int i = 0; i < PaletteSize; ++i)
    red.append("\x00\xF8", 2);
  const std::pair<const char*, QByteArray> palettes[] = {
      {"a.col", PatternPaletteBytes(1)},
      {"b.pl", PatternPaletteBytes(2)},
      {"short.col", PatternPaletteBytes(3).left(100)},
      {"empty.col", {}},
      {"white.col", QByteArray(PaletteFileSize, '\xFF')},
      {"red.col", red},
  };
  for (const auto& [name, bytes] : palettes) {
    const QString path = opens + QLatin1Char('/') + QLatin1String(name);
    WriteAll(path, bytes);
    observer_.GoodFiles.insert(path, bytes);
    openChoices_ << path;
  }
  for (const TBadOpen& bad : MakeBadOpens(opens + QStringLiteral("/bad"))) {
    observer_.BadOpens.insert(bad.Path, bad.Error);
    openChoices_ << bad.Path;
  }

  observer_.SaveFolder = saves;
  for (const char* name : {"out1.col", "out2.pl", "out3.col"})
    saveChoices_ << saves + QLatin1Char('/') + QLatin1String(name);
  // Good targets become files to open once a save has made them.
  openChoices_ << saveChoices_;
  const auto badSave = [&](const QString& path, const char* error) {
    observer_.BadSaves.insert(path, QString::fromUtf8(error));
    saveChoices_ << path;
  };
  QDir().mkpath(saves + QStringLiteral("/folder.col"));
  badSave(saves + QStringLiteral("/folder.col"), "File access denied.");
  ::symlink("loop.col", QFile::encodeName(saves + QStringLiteral("/loop.col")).constData());
  badSave(saves + QStringLiteral("/loop.col"), "I/O error 40.");
  badSave(saves + QStringLiteral("/missing/x.col"), "File not found.");
  badSave(saves + QLatin1Char('/') + QString(300, QLatin1Char('n')), "Invalid filename.");
  struct stat status {};
  if (::stat("/dev/full", &status) == 0 && S_ISCHR(status.st_mode))
    badSave(QStringLiteral("/dev/full"), "Disk full.");

  // Pictures for the preview: three it shows (the photo remapped to the palette), one it refuses.
  const QString images = folder + QStringLiteral("/images");
  QDir().mkpath(images);
  QImage photo(8, 8, QImage::Format_RGB32);
  photo.fill(qRgb(1, 2, 3));
  const QByteArray png = Encoded(AllIndicesImage(), "png");
  const std::pair<const char*, QByteArray> pictures[] = {
      {"sprite.png", png},
      {"tiles.bmp", EightBitBmp(AllIndicesImage(16))},
      {"photo.png", Encoded(photo, "png")},
      {"cut.png", png.left(png.size() / 2)},
  };
  for (const auto& [name, bytes] : pictures) {
    const QString path = images + QLatin1Char('/') + QLatin1String(name);
    WriteAll(path, bytes);
    imageChoices_ << path;
  }
  observer_.GoodImages << imageChoices_[0] << imageChoices_[1] << imageChoices_[2];
  observer_.BadImages.insert(imageChoices_[3],
                             QStringLiteral("Изображение «cut.png» повреждено или обрезано."));
}

int TMonkey::Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

bool TMonkey::Chance(int percent) { return Below(100) < percent; }

bool TMonkey::Possible(TAction action) const {
  const TForm1& form = *window_.Form;
  switch (action) {
  case TAction::ToggleCheckBox:
  case TAction::SpaceOnItem:
    return form.CheckListBox1->count() > 0;
  case TAction::SpinArrow:
  case TAction::SpinKey:
  case TAction::TypeInSpin:
    return form.Panel1->isVisible();
  case TAction::Undo:
    return form.UndoAction->isEnabled();
  case TAction::Redo:
    return form.RedoAction->isEnabled();
  case TAction::OpenPreview:
    // A few at a time: each is a window the checks after every action look at.
    return form.Previews().Windows().size() < 3;
  case TAction::ClickPreview:
  case TAction::ZoomPreview:
  case TAction::ClosePreview:
    return !form.Previews().Windows().isEmpty();
  case TAction::WriteFromOutside:
    return PaletteShown && !FilePath.isEmpty() && form.Watch->WatchedPath() == FilePath;
  case TAction::ClickButton:
    for (const QPushButton* button : std::initializer_list<const QPushButton*>{
             form.Button1, form.Button2, form.Button3, form.Button4, form.Button5}) {
      if (button->isVisible() && button->isEnabled())
        return true;
    }
    return false;
  default:
    return true;
  }
}

TMonkey::TAction TMonkey::Choose() {
  // How often each action comes, in thousandths. Marks and redraws cost the window milliseconds
  // under the sanitizers; cheap gestures keep the stream long enough to reach rare states.
  static const std::pair<TAction, int> table[] = {
      {TAction::ClickImage, 130},
      {TAction::DoubleClickImage, 30},
      {TAction::RightClickImage, 80},
      {TAction::ClickAnywhere, 95},
      {TAction::DoubleClickAnywhere, 30},
      {TAction::RightClickAnywhere, 40},
      {TAction::ClickThroughWindow, 8},
      {TAction::ToggleCheckBox, 100},
      {TAction::SpaceOnItem, 50},
      {TAction::KeyOnList, 50},
      {TAction::SpinArrow, 45},
      {TAction::SpinKey, 25},
      {TAction::TypeInSpin, 20},
      {TAction::Open, 70},
      {TAction::Save, 40},
      {TAction::UndoAll, 20},
      {TAction::Undo, 30},
      {TAction::Redo, 15},
      // True-colour pictures open in previews now, whose actions take a larger share of the
      // stream; closes come a little more often to reach the save on the way out as before.
      {TAction::Close, 25},
      {TAction::PathShown, 40},
      {TAction::About, 2},
      {TAction::ClickButton, 60},
      {TAction::OpenPreview, 6},
      {TAction::ClickPreview, 40},
      {TAction::ZoomPreview, 10},
      {TAction::ClosePreview, 3},
      // Each waits for the window's timers, so they come seldom.
      {TAction::CrashNow, 1},
      {TAction::WriteFromOutside, 3},
  };
  static const int total = [] {
    int sum = 0;
    for (const auto& row : table)
      sum += row.second;
    return sum;
  }();

  for (;;) {
    int pick = Below(total);
    for (const auto& [action, weight] : table) {
      pick -= weight;
      if (pick < 0) {
        if (Possible(action))
          return action;
        break;
      }
    }
  }
}

void TMonkey::QueueColourAnswer() {
  const int kind = Below(100);
  if (kind < 15) {
    window_.Dialogs.ColorAnswers.push_back(std::nullopt);
  } else if (kind < 17) {
    // A swatch of the frame's own colour must still show right.
    window_.Dialogs.ColorAnswers.push_back(0x22AABB);
  } else if (kind < 60) {
    window_.Dialogs.ColorAnswers.push_back(static_cast<TColor>(random_() & 0xFFFFFF));
  }
}

void TMonkey::QueueSaveAnswer() {
  if (Chance(15))
    window_.Dialogs.SaveAnswers.push_back(std::nullopt);
  else if (!FilePath.isEmpty() && Chance(25))
    // Over the file shown, the commonest save of all.
    window_.Dialogs.SaveAnswers.push_back(FilePath);
  else
    window_.Dialogs.SaveAnswers.push_back(
        saveChoices_[Below(static_cast<int>(saveChoices_.size()))]);
  // Asked only when another program changed that file.
  window_.Dialogs.ReplaceChangedAnswers.push_back(Chance(50));
}

void TMonkey::QueueQuestionAnswer() {
  const int kind = Below(100);
  const TSaveChoice choice = kind < 40   ? TSaveChoice::Save
                             : kind < 75 ? TSaveChoice::Discard
                                         : TSaveChoice::Cancel;
  window_.Dialogs.SaveChangesAnswers.push_back(choice);
  if (choice == TSaveChoice::Save)
    QueueSaveAnswer();
}

QString TMonkey::Step() {
  ++step_;
  TAction action = step_ % 64 == 0 ? TAction::RunEventLoop : Choose();
  QueueColourAnswer();
  if (action == TAction::Open || action == TAction::Close)
    QueueQuestionAnswer();
  if (action == TAction::Open) {
    const QString path = openChoices_[Below(static_cast<int>(openChoices_.size()))];
    // Save targets count once a save has made them; until then they are another good file.
    const bool known = observer_.GoodFiles.contains(path) || observer_.BadOpens.contains(path);
    if (Chance(15))
      window_.Dialogs.OpenAnswers.push_back(std::nullopt);
    else
      window_.Dialogs.OpenAnswers.push_back(known ? path : openChoices_.front());
  } else if (action == TAction::OpenPreview) {
    if (Chance(15))
      window_.Dialogs.ImageOpenAnswers.push_back(std::nullopt);
    else
      window_.Dialogs.ImageOpenAnswers.push_back(
          imageChoices_[Below(static_cast<int>(imageChoices_.size()))]);
  } else if (action == TAction::Save) {
    QueueSaveAnswer();
  } else if (action == TAction::WriteFromOutside) {
    window_.Dialogs.RereadAnswers.push_back(Chance(50));
  }
  observer_.BeginAction();
  return Run(action);
}

QString TMonkey::Run(TAction action) {
  TForm1& form = *window_.Form;
  switch (action) {
  case TAction::ClickImage:
    return MouseOnImage(TGesture::Click);
  case TAction::DoubleClickImage:
    return MouseOnImage(TGesture::DoubleClick);
  case TAction::RightClickImage:
    return MouseOnImage(TGesture::RightClick);
  case TAction::ClickAnywhere:
  case TAction::DoubleClickAnywhere:
  case TAction::RightClickAnywhere: {
    const QPoint at(Below(form.centralWidget()->width()), Below(form.centralWidget()->height()));
    const TGesture gesture = action == TAction::ClickAnywhere         ? TGesture::Click
                             : action == TAction::DoubleClickAnywhere ? TGesture::DoubleClick
                                                                      : TGesture::RightClick;
    return MouseAtClient(at, gesture);
  }
  case TAction::ClickThroughWindow:
    return ClickThroughWindow();
  case TAction::ToggleCheckBox:
    return ToggleCheckBox();
  case TAction::SpaceOnItem:
    return SpaceOnItem();
  case TAction::KeyOnList:
    return KeyOnList();
  case TAction::SpinArrow:
    return PressSpinArrow();
  case TAction::SpinKey:
    return PressSpinKey();
  case TAction::TypeInSpin:
    return TypeIntoSpin();
  case TAction::Open:
    form.N2->trigger();
    return QStringLiteral("Открыть");
  case TAction::Save:
    form.N3->trigger();
    return QStringLiteral("Сохранить");
  case TAction::UndoAll:
    form.N6->trigger();
    return QStringLiteral("Отменить все");
  case TAction::Undo:
  case TAction::Redo: {
    // Named before it runs: the caption then names the step it walks.
    QAction* item = action == TAction::Undo ? form.UndoAction : form.RedoAction;
    const QString what = item->text();
    item->trigger();
    return what;
  }
  case TAction::Close:
    return CloseWindow();
  case TAction::PathShown:
    form.N7->trigger();
    return QStringLiteral("Путь к файлу");
  case TAction::About:
    return ShowAbout();
  case TAction::ClickButton:
    return ClickButton();
  case TAction::OpenPreview:
    form.PreviewAction->trigger();
    return QStringLiteral("Просмотр изображения");
  case TAction::ClickPreview:
    return ClickPreview();
  case TAction::ZoomPreview:
    return ZoomPreview();
  case TAction::ClosePreview: {
    const QList<TPreviewWindow*> previews = form.Previews().Windows();
    previews[Below(static_cast<int>(previews.size()))]->close();
    return QStringLiteral("close a preview");
  }
  case TAction::CrashNow:
    return CrashNow();
  case TAction::WriteFromOutside:
    return WriteFromOutside();
  case TAction::RunEventLoop:
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return QStringLiteral("event loop");
  }
  return {};
}

QString TMonkey::MouseOn(QWidget* target, QPoint at, TGesture gesture) {
  // The platform's double click: a whole click, then a press, the double click and a release.
  switch (gesture) {
  case TGesture::Click:
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    break;
  case TGesture::RightClick:
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    break;
  case TGesture::DoubleClick:
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    break;
  }
  static const char* const names[] = {"click", "double click", "right click"};
  // Qt Test sends a null position to the widget's centre.
  const QPoint sent = at.isNull() ? target->rect().center() : at;
  return QStringLiteral("%1 at %2 on %3")
      .arg(QLatin1String(names[static_cast<int>(gesture)]), Point(sent), Name(target));
}

QString TMonkey::MouseAtClient(QPoint at, TGesture gesture) {
  QWidget* client = window_.Form->centralWidget();
  QWidget* target = client->childAt(at);
  if (!target)
    target = client;
  return MouseOn(target, target->mapFrom(client, at), gesture);
}

QString TMonkey::MouseOnImage(TGesture gesture) {
  // Mostly on the swatches, sometimes on the strips beside and under them.
  const QPoint at = Chance(85) ? QPoint(Below(512), Below(128))
                               : QPoint(Chance(50) ? 508 + Below(6) : Below(514), 124 + Below(6));
  return MouseOn(window_.Form->Image1, at, gesture);
}

QString TMonkey::ClickThroughWindow() {
  // The whole road of a real click: the window finds the widget, grabs the mouse and makes
  // double clicks from the timing; Qt Test also lets the event loop run.
  TForm1& form = *window_.Form;
  QWidget* client = form.centralWidget();
  const QPoint at(Below(client->width()), Below(client->height()));
  const QPoint inWindow = client->mapTo(&form, at);
  if (Chance(50)) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inWindow);
    return QStringLiteral("click through the window at ") + Point(at);
  }
  QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, inWindow);
  return QStringLiteral("double click through the window at ") + Point(at);
}

QString TMonkey::ToggleCheckBox() {
  const int entry = Below(window_.List()->count());
  window_.ClickCheckBox(entry);
  return QStringLiteral("check box of item %1").arg(entry);
}

QString TMonkey::SpaceOnItem() {
  QListWidget* list = window_.List();
  const int entry = Below(list->count());
  list->scrollToItem(list->item(entry));
  // A click on the text selects the item; the space bar then toggles its mark.
  const QRect item = list->visualItemRect(list->item(entry));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(item.right() - 3, item.center().y()));
  QTest::keyClick(list, Qt::Key_Space);
  return QStringLiteral("space bar on item %1").arg(entry);
}

QString TMonkey::KeyOnList() {
  static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Up,  Qt::Key_Down,
                                 Qt::Key_Home,  Qt::Key_End, Qt::Key_PageDown};
  const Qt::Key key = keys[Below(6)];
  QTest::keyClick(window_.List(), key);
  return QStringLiteral("key %1 on the list").arg(key, 0, 16);
}

namespace {

TSpinBox* Box(TForm1& form, int index) {
  return index == 0 ? form.UpDown1 : index == 1 ? form.UpDown2 : form.UpDown3;
}

} // namespace

QString TMonkey::PressSpinArrow() {
  TSpinBox* box = Box(*window_.Form, Below(3));
  const bool up = Chance(55);
  QTest::mouseClick(box, Qt::LeftButton, {}, box->ArrowRect(up).center());
  return QStringLiteral("%1 arrow of %2").arg(up ? "up" : "down", box->objectName());
}

QString TMonkey::PressSpinKey() {
  TSpinBox* box = Box(*window_.Form, Below(3));
  const bool up = Chance(55);
  QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
  return QStringLiteral("%1 key in %2").arg(up ? "Up" : "Down", box->objectName());
}

QString TMonkey::TypeIntoSpin() {
  TSpinBox* box = Box(*window_.Form, Below(3));
  static const char* const texts[] = {"5",  "37", "-12", "100", "-100", "150", "-999", "0",
                                      "+7", "x1", "abc", " 3",  "",     "-",   "12a",  "0x10"};
  const QString text = QString::fromLatin1(texts[Below(16)]);
  auto* edit = box->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  // Most numbers are confirmed at once; the rest when the box loses the focus.
  const bool confirmed = Chance(60);
  if (confirmed)
    QTest::keyClick(edit, Qt::Key_Return);
  return QStringLiteral("typed \"%1\"%2 in %3")
      .arg(text, confirmed ? " and Enter" : "", box->objectName());
}

QString TMonkey::ClickButton() {
  TForm1& form = *window_.Form;
  QList<QPushButton*> live;
  for (QPushButton* button : {form.Button1, form.Button2, static_cast<QPushButton*>(form.Button3),
                              form.Button4, form.Button5}) {
    if (button->isVisible() && button->isEnabled())
      live << button;
  }
  QPushButton* button = live[Below(static_cast<int>(live.size()))];
  QTest::mouseClick(button, Qt::LeftButton);
  return button->objectName();
}

QString TMonkey::CloseWindow() {
  TForm1& form = *window_.Form;
  QString how;
  observer_.BeginClose();
  const int way = Below(3);
  if (way == 0) {
    form.close();
    how = QStringLiteral("close");
  } else if (way == 1 || QApplication::activeWindow() != &form) {
    form.ExitAction->trigger();
    how = QStringLiteral("Выход");
  } else {
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_Q));
    how = QStringLiteral("Ctrl+Q");
  }
  const bool closed = form.isHidden();
  observer_.OnClose(closed);
  if (closed) {
    // Where the process would end, the monkey starts the same window again and goes on.
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
      qWarning("the main window did not come back");
  }
  return how + (closed ? QStringLiteral(", closed") : QStringLiteral(", kept"));
}

QString TMonkey::ClickPreview() {
  const QList<TPreviewWindow*> previews = window_.Form->Previews().Windows();
  TPreviewCanvas* canvas = previews[Below(static_cast<int>(previews.size()))]->Canvas();
  // Anywhere on the zoomed picture, corners of its pixels included.
  const QPoint at(Below(canvas->width()), Below(canvas->height()));
  const bool right = Chance(10);
  QTest::mouseClick(canvas, right ? Qt::RightButton : Qt::LeftButton, {}, at);
  return QStringLiteral("%1 at %2 on a preview at %3x")
      .arg(right ? "right click" : "click", Point(at))
      .arg(canvas->Zoom());
}

QString TMonkey::ZoomPreview() {
  const QList<TPreviewWindow*> previews = window_.Form->Previews().Windows();
  TPreviewWindow* preview = previews[Below(static_cast<int>(previews.size()))];
  QAction* const actions[] = {preview->ZoomInAction, preview->ZoomOutAction, preview->FitAction};
  QAction* action = actions[Below(3)];
  action->trigger();
  return action->objectName() + QStringLiteral(" on a preview");
}

namespace {

// Runs the event loop until `done`, as a person waits for the screen; false after ten seconds.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.hasExpired(10000))
      return false;
    QTest::qWait(5);
  }
  return true;
}

} // namespace

QString TMonkey::CrashNow() {
  // The copy of the last step is on disk within the writer's delay; a crash inside that delay
  // would lose that step, which is the delay's stated price and not what this checks.
  TRecoveryWriter& writer = window_.Form->Recovery->Writer();
  if (!WaitUntil([&writer] { return writer.Idle(); }))
    qWarning("the recovery copy was not written");
  const QString record = writer.RecordPath();
  window_.StartAnew();
  observer_.Attach();
  window_.Dialogs.RecoverAnswers.push_back(TRecoveryChoice::Recover);
  window_.Form->Recovery->OfferEarlierWork();
  observer_.OnRestart(record);
  QApplication::setActiveWindow(window_.Form.get());
  if (!QTest::qWaitForWindowActive(window_.Form.get()))
    qWarning("the new window did not become active");
  return QStringLiteral("crash now");
}

QString TMonkey::WriteFromOutside() {
  const QString path = FilePath;
  QByteArray bytes = PatternPaletteBytes(100 + Below(1000));
  // Something the file does not hold already, or nobody would notice a change.
  if (bytes == ReadAll(path))
    bytes[0] = static_cast<char>(bytes[0] ^ 0x40);
  const TFileWatch& watch = *window_.Form->Watch;
  const int seen = watch.ChangesSeen();
  const bool byRename = Chance(50);
  if (byRename) {
    WriteAll(path + QStringLiteral(".other"), bytes);
    ::rename(QFile::encodeName(path + QStringLiteral(".other")).constData(),
             QFile::encodeName(path).constData());
  } else {
    WriteAll(path, bytes);
  }
  if (!WaitUntil([&watch, seen] { return watch.ChangesSeen() > seen; }))
    qWarning("the window did not see the change of %s", qPrintable(path));
  observer_.OnOutsideWrite(path, bytes);
  return QStringLiteral("another program %1 %2")
      .arg(byRename ? "renamed a file over" : "wrote", path);
}

QString TMonkey::ShowAbout() {
  window_.Form->N9->trigger();
  // The user closes the box again; it is no part of the main window.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<TAboutBox*>(widget))
      delete widget;
  }
  return QStringLiteral("Версия");
}

} // namespace palvix::testing
