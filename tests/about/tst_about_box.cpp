// The about box: its layout, its texts and the timed sequence shared by every box. The tests call
// Timer1Timer() themselves instead of waiting for the one-second timer.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include "ui/about_unit.h"

using palvix::AboutBox;
using palvix::AboutTicks;
using palvix::TAboutBox;

namespace {

TAboutBox* OpenBox() {
  palvix::OpenAboutBox();
  return AboutBox;
}

void Tick(TAboutBox* box, int times) {
  for (int i = 0; i < times; ++i)
    box->Timer1Timer();
}

// The panel's own shown state, which stays readable while the box itself is hidden.
bool PanelUp(const TAboutBox* box) { return !box->Panel1->isHidden(); }

int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

} // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup();

  void windowSettings();
  void controlsAtStart();
  void panelTexts_data();
  void panelTexts();
  void textsAreWhole_data();
  void textsAreWhole();
  void tickSequence_data();
  void tickSequence();
  void timerRunsTheTickHandler();
  void closingHidesAndKeepsCounting();
  void eachOpenMakesANewModelessBox();
  void hiddenBoxTakesStepsOnItsOwnPanel();
  void secondBoxWithinSixSecondsLeavesFirstOnScreen();
  void okButtonClosesTheNewestBox();
  void panelCoversThePicture();
  void mainWindowClosesWhileBoxShows();
};

void AboutBoxTest::cleanup() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(window))
      delete window;
  QVERIFY(AboutBox == nullptr);
}

void AboutBoxTest::windowSettings() {
  TAboutBox* box = OpenBox();
  QCOMPARE(box->windowTitle(), QStringLiteral("About program"));
  QCOMPARE(box->size(), QSize(292, 153));
  QCOMPARE(box->minimumSize(), box->maximumSize());
  QVERIFY(!box->isModal());
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(box->font().pixelSize(), 11);
  QVERIFY(QFontInfo(box->font()).fixedPitch());
  const QPoint screenCentre = box->screen()->availableGeometry().center();
  QVERIFY((box->geometry().center() - screenCentre).manhattanLength() <= 2);
}

void AboutBoxTest::controlsAtStart() {
  AboutTicks = 99;
  TAboutBox* box = OpenBox();
  QCOMPARE(AboutTicks, 0);

  QVERIFY(box->Panel1->isHidden());
  QCOMPARE(box->Panel1->geometry(), box->rect());
  QCOMPARE(box->Image1->geometry(), box->rect());
  QVERIFY(box->Image1->hasScaledContents());
  QCOMPARE(box->Image1->pixmap().size(), QSize(300, 150));

  QVERIFY(box->OKButton->isHidden());
  QVERIFY(box->OKButton->isDefault());
  QCOMPARE(box->OKButton->text(), QStringLiteral("OK"));
  QCOMPARE(box->OKButton->geometry(), QRect(116, 116, 75, 25));

  QVERIFY(box->Timer1->isActive());
  QCOMPARE(box->Timer1->interval(), 1000);

  QCOMPARE(box->ProductName->pos(), QPoint(8, 8));
  QCOMPARE(box->Version->pos(), QPoint(8, 32));
  QCOMPARE(box->Comments->geometry(), QRect(8, 56, 281, 33));
  QCOMPARE(box->Copyright->geometry(), QRect(8, 96, 233, 13));
  for (const QLabel* label : {box->ProductName, box->Version, box->Comments, box->Copyright})
    QCOMPARE(label->parentWidget(), box->Panel1);
}

void AboutBoxTest::panelTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::newRow("name") << "ProductName" << QStringLiteral("Название:Panvix");
  QTest::newRow("version") << "Version" << QStringLiteral("Версия:1.0");
  QTest::newRow("comment") << "Comments"
                           << QStringLiteral("Комментарий:  \"Сделано в Тарвиле\" (Orvendi)");
}

void AboutBoxTest::panelTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  const TAboutBox* box = OpenBox();
  const auto* label = box->Panel1->findChild<QLabel*>(name);
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), text);
}

void AboutBoxTest::textsAreWhole_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("maxLines");
  QTest::newRow("name") << "ProductName" << 1;
  QTest::newRow("version") << "Version" << 1;
  QTest::newRow("comment") << "Comments" << 2;
  QTest::newRow("copyright") << "Copyright" << 1;
}

void AboutBoxTest::textsAreWhole() {
  QFETCH(QString, name);
  QFETCH(int, maxLines);
  const TAboutBox* box = OpenBox();
  const auto* label = box->Panel1->findChild<QLabel*>(name);
  QVERIFY(label != nullptr);
  QVERIFY(!label->text().isEmpty());
  QVERIFY(box->Panel1->rect().contains(label->geometry()));

  // Lay the text out as the label does and make sure nothing falls outside it.
  const QFontMetrics metrics(label->font());
  const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, label->width(), 1000), flags, label->text());
  QVERIFY2(needed.width() <= label->width(), qPrintable(label->text()));
  QVERIFY2(needed.height() <= label->height(), qPrintable(label->text()));
  QVERIFY(needed.height() / metrics.height() <= maxLines);
}

void AboutBoxTest::tickSequence_data() {
  QTest::addColumn<int>("ticks");
  QTest::addColumn<bool>("panelUp");
  QTest::addColumn<bool>("boxShown");
  QTest::newRow("0 s: the picture") << 0 << false << true;
  QTest::newRow("1 s: the picture") << 1 << false << true;
  QTest::newRow("2 s: the panel") << 2 << true << true;
  QTest::newRow("3 s: the panel") << 3 << true << true;
  QTest::newRow("4 s: the panel") << 4 << true << true;
  QTest::newRow("5 s: the picture again") << 5 << false << true;
  QTest::newRow("6 s: closed") << 6 << false << false;
  QTest::newRow("7 s: stays closed") << 7 << false << false;
  QTest::newRow("9 s: stays closed") << 9 << false << false;
}

void AboutBoxTest::tickSequence() {
  QFETCH(int, ticks);
  QFETCH(bool, panelUp);
  QFETCH(bool, boxShown);
  TAboutBox* box = OpenBox();
  Tick(box, ticks);
  QCOMPARE(AboutTicks, ticks);
  QCOMPARE(PanelUp(box), panelUp);
  QCOMPARE(box->isVisible(), boxShown);
  QCOMPARE(box->Panel1->isVisible(), panelUp && boxShown);
}

void AboutBoxTest::timerRunsTheTickHandler() {
  const TAboutBox* box = OpenBox();
  // The timer's own signal, as it is sent when the second has passed.
  QVERIFY(QMetaObject::invokeMethod(box->Timer1, "timeout"));
  QVERIFY(QMetaObject::invokeMethod(box->Timer1, "timeout"));
  QCOMPARE(AboutTicks, 2);
  QVERIFY(PanelUp(box));
}

void AboutBoxTest::closingHidesAndKeepsCounting() {
  QPointer<TAboutBox> box = OpenBox();
  box->close();
  QVERIFY(!box.isNull());
  QVERIFY(box->isHidden());
  QCOMPARE(AboutBox, box.data());
  QVERIFY(box->Timer1->isActive());
  Tick(box, 8);
  QCOMPARE(AboutTicks, 8);
  QVERIFY(box->isHidden());
}

void AboutBoxTest::eachOpenMakesANewModelessBox() {
  TAboutBox* first = OpenBox();
  Tick(first, 6);
  QVERIFY(first->isHidden());

  TAboutBox* second = OpenBox();
  QVERIFY(second != first);
  QCOMPARE(AboutBox, second);
  QCOMPARE(AboutTicks, 0);
  QVERIFY(second->isVisible());
  QVERIFY(!second->isModal());
  // The earlier box lives on, hidden.
  QCOMPARE(QApplication::topLevelWidgets().count(first), 1);
  QVERIFY(first->isHidden());
}

void AboutBoxTest::hiddenBoxTakesStepsOnItsOwnPanel() {
  TAboutBox* first = OpenBox();
  Tick(first, 6);
  TAboutBox* second = OpenBox();

  // The hidden box's timer counts too, and the show step lands on its own panel.
  Tick(first, 2);
  QCOMPARE(AboutTicks, 2);
  QVERIFY(PanelUp(first));
  QVERIFY(!PanelUp(second));

  Tick(second, 3);
  QCOMPARE(AboutTicks, 5);
  QVERIFY(!PanelUp(second));
  QVERIFY(PanelUp(first));

  // Whichever timer takes the close step, it closes the newest box.
  Tick(first, 1);
  QVERIFY(second->isHidden());
  QVERIFY(first->isHidden());
}

void AboutBoxTest::secondBoxWithinSixSecondsLeavesFirstOnScreen() {
  TAboutBox* first = OpenBox();
  Tick(first, 3);
  TAboutBox* second = OpenBox();
  QCOMPARE(AboutTicks, 0);

  // Both timers run now, so the count runs at twice the pace.
  for (int pass = 0; pass < 3; ++pass) {
    first->Timer1Timer();
    second->Timer1Timer();
  }
  QCOMPARE(AboutTicks, 6);
  QVERIFY(second->isHidden());
  QVERIFY(first->isVisible());

  // Nothing closes the first box any more.
  for (int pass = 0; pass < 30; ++pass) {
    first->Timer1Timer();
    second->Timer1Timer();
  }
  QVERIFY(first->isVisible());
}

void AboutBoxTest::okButtonClosesTheNewestBox() {
  TAboutBox* first = OpenBox();
  TAboutBox* second = OpenBox();
  first->OKButton->click();
  QVERIFY(second->isHidden());
  QVERIFY(first->isVisible());
}

void AboutBoxTest::panelCoversThePicture() {
  TAboutBox* box = OpenBox();
  const QImage picture = box->grab().toImage();
  // A real picture, not a plain box.
  QVERIFY(DistinctColours(picture) > 100);

  Tick(box, 2);
  const QImage panel = box->grab().toImage();
  QVERIFY(panel != picture);
  // A corner away from every label shows the panel's own colour.
  const QPoint corner(box->width() - 4, box->height() - 4);
  QCOMPARE(panel.pixelColor(corner * panel.devicePixelRatio()),
           box->Panel1->palette().color(QPalette::Window));

  const QByteArray shotPath = qgetenv("PALVIX_ABOUT_SCREENSHOT");
  if (!shotPath.isEmpty())
    QVERIFY(panel.save(QString::fromLocal8Bit(shotPath)));

  Tick(box, 3);
  QCOMPARE(box->grab().toImage(), picture);
}

void AboutBoxTest::mainWindowClosesWhileBoxShows() {
  QWidget mainWindow;
  mainWindow.show();
  QPointer<TAboutBox> box = OpenBox();
  QVERIFY(box->isVisible());

  QTimer::singleShot(0, &mainWindow, &QWidget::close);
  // Only a safety net should the showing box keep the program alive; it is not a time limit.
  bool stillRunning = false;
  QTimer safetyNet;
  safetyNet.setSingleShot(true);
  connect(&safetyNet, &QTimer::timeout, [&stillRunning] {
    stillRunning = true;
    QCoreApplication::quit();
  });
  safetyNet.start(60000);
  QApplication::exec();

  QVERIFY(!stillRunning);
  // The box belonged to the application and went with it.
  QVERIFY(box.isNull());
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
