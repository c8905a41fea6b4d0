// The main window as a native Wayland client: it is shown, draws a palette and takes a click.
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "tests/ui/test_window.h"

using namespace palvix;
using namespace palvix::testing;

class TestWayland : public QObject {
  Q_OBJECT

private slots:
  void windowRunsOnWayland() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    TTestWindow window;
    QVERIFY(window.Form->windowHandle()->isExposed());
    const QByteArray bytes = PatternPaletteBytes(7);
    window.Open(window.WriteFile(QStringLiteral("p.col"), bytes));
    QVERIFY(window.Dialogs.Errors.empty());
    const QImage swatches = window.Swatches();
    for (int entry : {0, 100, 255}) {
      const QRgb rgb = ToQRgb(DecodedEntry(bytes, entry));
      QCOMPARE(SwatchMismatch(swatches, entry, rgb), QString());
    }
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QCOMPARE(window.CheckedCount(), PaletteSize);
  }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
