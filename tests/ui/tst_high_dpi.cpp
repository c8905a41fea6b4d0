// The window at the device pixel ratio QT_SCALE_FACTOR gives (CTest runs it at 1, 1.25, 1.5 and
// 2): swatches and frames in the screen's own pixels, clicks on the entry under them, the focus
// frame, sharp preview pixels, the about picture and the icon at the screen's resolution, and
// captions whole.
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cmath>

#include "core/view/swatch_grid.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/about_unit.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/focus_frame.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Checks the window, pixel by pixel, at the scale the environment sets, falling back to 1 when the
// variable is missing or not a number. The helpers turn logical grid coordinates into device pixel
// rectangles, grab widgets as images and report the first differing pixel as text, empty for a
// match. The fixture reads the scale once, confirms that a real window has it, and the tests then
// derive their expected geometry from it. Image coordinates are device pixels throughout, while
// mouse positions and widget sizes are logical ones.
qreal ScaleFactor() {
  bool ok = false;
  const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? factor : 1.0;
}

// A logical coordinate's device pixel edge at `ratio`.
int DeviceEdge(int logical, qreal ratio) { return qRound(logical * ratio); }

// Each edge is rounded by itself, so neighbouring cells meet without gap or overlap. The 1 is
// taken off because this QRect constructor includes its bottom right corner: at 1.25 entry 33 runs
// from 16 to 32 logically and covers device pixels 20 to 39.
QRect DeviceCell(int entry, qreal ratio) {
  const TRect cell = CellRect(entry);
  return QRect(QPoint(DeviceEdge(cell.Left, ratio), DeviceEdge(cell.Top, ratio)),
               QPoint(DeviceEdge(cell.Right, ratio) - 1, DeviceEdge(cell.Bottom, ratio) - 1));
}

// Lines are whole device pixels: 1 at ratio 1 and 1.25, 2 at 1.5 and 2. The lower bound keeps a
// line from vanishing at very small ratios.
int LineWidth(qreal ratio) { return std::max(1, qRound(ratio)); }

// The mask removes the alpha byte and the padding keeps six digits, so qRgb(0, 16, 96) reads
// #001060.
QString Hex(QRgb colour) {
  return QStringLiteral("#%1").arg(colour & RGB_MASK, 6, 16, QLatin1Char('0'));
}

// Empty when every device pixel of the entry's block is the colour, with a frame `line` pixels
// wide in the frame colour when `framed`; otherwise the first pixel that differs.
QString BlockMismatch(const QImage& shot, int entry, qreal ratio, QRgb colour, bool framed) {
  const QRect block = DeviceCell(entry, ratio);
  // What remains after taking the line off all four sides. For device pixels 20 to 39 and a line
  // of 1 that is 21 to 38; everything else in the block belongs to the frame.
  const QRect inside =
      block.adjusted(LineWidth(ratio), LineWidth(ratio), -LineWidth(ratio), -LineWidth(ratio));
  for (int y = block.top(); y <= block.bottom(); ++y)
    for (int x = block.left(); x <= block.right(); ++x) {
      const QRgb expected = (framed && !inside.contains(x, y)) ? FrameRgb : colour;
      // QImage::pixel counts real pixels and ignores the image's device pixel ratio, so the block
      // must already be in device pixels.
      const QRgb actual = shot.pixel(x, y);
      if ((actual & RGB_MASK) != (expected & RGB_MASK))
        return QStringLiteral("entry %1, device pixel (%2, %3): %4, expected %5")
            .arg(entry)
            .arg(x)
            .arg(y)
            .arg(Hex(actual), Hex(expected));
    }
  return {};
}

// A left click at a point with a fraction, as the platform delivers a device pixel's position.
void ClickAt(QWidget* widget, QPointF at) {
  const QPointF global = widget->mapToGlobal(at);
  // The last two button arguments differ between the events: the button is held during the press
  // and already up in the release's state.
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Sent directly because QTest's mouse functions take whole logical points. The call returns
  // after the widget has handled the event, so callers can check the marks at once.
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// The grab has the widget's device resolution; the fixed format gives every shot the same pixel
// layout, without transparency.
QImage Shot(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHighDpi : public QObject {
  Q_OBJECT

private:
  // Set once in initTestCase and read by the tests after it; QtTest runs all slots on the same
  // object.
  qreal ratio_ = 1.0;

private slots:
  // If the window's ratio is not the requested one, for instance because the screen adds its own,
  // this fails and QtTest runs none of the other tests, whose expected geometry would be wrong.
  void initTestCase() {
    ratio_ = ScaleFactor();
    TTestWindow window;
    QVERIFY(qFuzzyCompare(window.Form->devicePixelRatioF(), ratio_));
  }

  void swatchesAreSolidBlocksWithFrames() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(4);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    // Listed in ascending order, as MarkedEntries returns them, since the comparison minds the
    // order. The list takes in both ends of the grid and two neighbours, whose frames touch.
    const QList<int> marked{0, 33, 100, 254, 255};
    for (int entry : marked)
      window.ClickImage(TTestWindow::SwatchCentre(entry));
    QCOMPARE(window.MarkedEntries(), marked);

    const QImage& surface = window.Form->Image1->Surface();
    QVERIFY(qFuzzyCompare(surface.devicePixelRatio(), ratio_));
    // The surface is 514 logical pixels wide, 2 more than the 32 columns of 16, and a broken pixel
    // is rounded up: 642.5 becomes 643 at 1.25.
    QCOMPARE(surface.width(), static_cast<int>(std::ceil(514 * ratio_)));
    const QImage shot = Shot(window.Form->Image1);
    // Guards the loop below, which reads device pixels up to the far edge of entry 255.
    QVERIFY(shot.width() >= DeviceEdge(512, ratio_) && shot.height() >= DeviceEdge(128, ratio_));
    for (int entry = 0; entry < 256; ++entry) {
      const QRgb colour = ToQRgb(DecodedEntry(bytes, entry));
      QString mismatch = BlockMismatch(shot, entry, ratio_, colour, marked.contains(entry));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
      // The surface holds what the screen shows.
      mismatch = BlockMismatch(surface, entry, ratio_, colour, marked.contains(entry));
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
  }

  // Every device pixel wholly inside the area that answers for an entry (its square, 2 logical
  // pixels early) picks that entry.
  void clicksLandOnTheEntryUnderThem_data() {
    QTest::addColumn<int>("entry");
    // Entry 0 touches the top and left edges, 17 only the top; there the 2 early pixels would lie
    // outside the widget and are cut off.
    for (int entry : {0, 17, 45, 130, 255})
      QTest::newRow(qPrintable(QStringLiteral("entry %1").arg(entry))) << entry;
  }

  void clicksLandOnTheEntryUnderThem() {
    QFETCH(int, entry);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes()));
    const TRect cell = CellRect(entry);
    // Keeps only pixels whose both edges lie within the range. For entry 45 at 1.25 the columns go
    // from 206 to 222 logically, 257.5 to 277.5 in device pixels, which leaves 258 to 276.
    const auto devicePixels = [this](int from, int to) {
      QList<int> pixels;
      for (int x = static_cast<int>(std::ceil(from * ratio_)); x + 1 <= to * ratio_; ++x)
        pixels << x;
      return pixels;
    };
    const QList<int> columns = devicePixels(std::max(0, cell.Left - 2), cell.Right - 2);
    const QList<int> rows = devicePixels(std::max(0, cell.Top - 2), cell.Bottom - 2);
    // Entry 0 at ratio 1 is the smallest case, with pixels 0 to 13 each way. The check also keeps
    // the divisor below from being zero.
    QVERIFY(columns.size() >= 14 && rows.size() >= 14);
    for (int i = 0; i < columns.size(); ++i) {
      const int x = columns[i];
      // Walks the area's diagonal, from first row to last, even when the counts differ: with 16
      // columns and 14 rows, column index 8 takes row index 8 * 13 / 15 = 6.
      const int y = rows[i * (rows.size() - 1) / (columns.size() - 1)];
      // Half a pixel is added to hit the device pixel's centre before going back to logical units:
      // column 258 at 1.25 becomes 206.8.
      ClickAt(window.Form->Image1, QPointF((x + 0.5) / ratio_, (y + 0.5) / ratio_));
      QVERIFY2(window.MarkedEntries() == QList<int>{entry},
               qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
      // The same click again clears the mark, so each step starts from an unmarked grid. Events
      // sent this way are not joined into a double click.
      ClickAt(window.Form->Image1, QPointF((x + 0.5) / ratio_, (y + 0.5) / ratio_));
      QVERIFY(window.MarkedEntries().isEmpty());
    }
    // Through the platform, at the swatch's centre.
    window.ClickImage(TTestWindow::SwatchCentre(entry));
    QCOMPARE(window.MarkedEntries(), QList<int>{entry});
  }

  void focusFrameIsDrawnInDevicePixels() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(5);
    window.Open(window.WriteFile(QStringLiteral("a.col"), bytes));
    // A widget has the keyboard focus only in an active window, and the focus frame needs that
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    // From entry 0 the keys go to 32, then 33, and mark it, so the mark's frame and both focus
    // rings share one swatch.
    window.KeysOnGrid(QStringLiteral("Down Right Space"));
    QVERIFY(window.Form->Image1->FocusFrameShown());
    const QImage shot = Shot(window.Form->Image1);
    const QRect block = DeviceCell(33, ratio_);
    const int line = LineWidth(ratio_);
    const QRect outer = FocusOuterRing(block, line);
    const QRect inner = FocusInnerRing(block, line);
    const QRgb colour = ToQRgb(DecodedEntry(bytes, 33));
    for (int y = block.top(); y <= block.bottom(); ++y)
      for (int x = block.left(); x <= block.right(); ++x) {
        QRgb expected = colour;
        // The tests go from the outside inwards, and each looks only at its ring's inner edge, so
        // their order matters. At ratio 1 the columns from 16 on are frame, black, white, then the
        // entry's colour.
        if (!block.adjusted(line, line, -line, -line).contains(x, y))
          expected = FrameRgb;
        else if (!outer.adjusted(line, line, -line, -line).contains(x, y))
          expected = qRgb(0, 0, 0);
        else if (!inner.adjusted(line, line, -line, -line).contains(x, y))
          expected = qRgb(255, 255, 255);
        QVERIFY2((shot.pixel(x, y) & RGB_MASK) == (expected & RGB_MASK),
                 qPrintable(QStringLiteral("device pixel (%1, %2): %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(Hex(shot.pixel(x, y)), Hex(expected))));
      }
    // The rings are on the screen only: the surface, read back for frames, has the mark alone.
    const QString mismatch =
        BlockMismatch(window.Form->Image1->Surface(), 33, ratio_, colour, true);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Each device pixel shows one of the colours of the picture pixels it lies on, never a blend.
  void previewPixelsStaySharp_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("1x") << 1;
    QTest::newRow("3x") << 3;
  }

  void previewPixelsStaySharp() {
    QFETCH(int, zoom);
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(6)));
    const QImage indices = AllIndicesImage();
    const QString path = window.WriteFile(QStringLiteral("p.png"), Encoded(indices, "png"));
    window.Form->OpenPreview(path);
    QCOMPARE(window.Form->Previews().Windows().size(), 1);
    TPreviewWindow* preview = window.Form->Previews().Windows().constFirst();
    preview->SetZoom(zoom);
    // Only the canvas is grabbed, so its pixel (0, 0) is the picture's corner and no part of the
    // window around it gets in.
    const QImage shot = Shot(preview->Canvas());
    const qreal scale = zoom * ratio_;
    // The picture is 16 pixels wide, so at zoom 3 and ratio 1.25 the canvas must give 16 * 3.75 =
    // 60 device pixels.
    QCOMPARE(shot.width(), qRound(16 * scale));
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        // Collects the picture pixels between this device pixel's two edges. At scale 1.25 device
        // pixel 3 spans 2.4 to 3.2, so the colours of pixels 2 and 3 both pass, but no mix of
        // them. The limit of 15 is for the last pixel, whose far edge is at 16. Colours come from
        // the open palette; the picture supplies only indices.
        QSet<QRgb> allowed;
        for (int py = static_cast<int>(y / scale);
             py <= std::min(15, static_cast<int>((y + 1) / scale)); ++py)
          for (int px = static_cast<int>(x / scale);
               px <= std::min(15, static_cast<int>((x + 1) / scale)); ++px)
            allowed.insert(ToQRgb(CurrentPalette[indices.pixelIndex(px, py)]) & RGB_MASK);
        QVERIFY2(allowed.contains(shot.pixel(x, y) & RGB_MASK),
                 qPrintable(QStringLiteral("device pixel (%1, %2): %3")
                                .arg(x)
                                .arg(y)
                                .arg(Hex(shot.pixel(x, y)))));
      }
  }

  // Drawn from the larger picture where there is one, not enlarged from the smaller: the files'
  // own pixels, which the label reduces to the screen's.
  void aboutPictureHasTheScreensResolution() {
    TAboutBox box;
    const QPixmap picture = box.Image1->pixmap();
    // Pictures exist for whole ratios, so 1.25 and 1.5 both expect the double one.
    const qreal wholeRatio = std::ceil(ratio_);
    QCOMPARE(picture.devicePixelRatio(), wholeRatio);
    // The logical size stays the same whichever file is used; at ratio 2 it stands for 600 by 300
    // real pixels.
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(300, 150));
    const QString file = wholeRatio > 1 ? QStringLiteral(":/palvix/about@2x.jpg")
                                        : QStringLiteral(":/palvix/about.jpg");
    // Equal pixel for pixel to the file itself, which a scaled picture would not be.
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32),
             QImage(file).convertToFormat(QImage::Format_RGB32));
  }

  void iconHasTwiceItsSize() {
    const QIcon icon(QStringLiteral(":/palvix/palvix.png"));
    const qreal wholeRatio = std::ceil(ratio_);
    // The size asked for is logical, with the ratio given apart from it, so the result has 64 by
    // 64 pixels at ratio 2. QIcon finds the @2x file by its name.
    const QPixmap shown = icon.pixmap(QSize(32, 32), wholeRatio);
    QCOMPARE(shown.size(), QSize(32, 32) * wholeRatio);
    const QString file = wholeRatio > 1 ? QStringLiteral(":/palvix/palvix@2x.png")
                                        : QStringLiteral(":/palvix/palvix.png");
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32),
             QImage(file).convertToFormat(QImage::Format_RGB32));
  }

  void captionsStayWhole_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5", "LabeledEdit1",
                             "LabeledEdit2", "LabeledEdit3"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }

  void captionsStayWhole() {
    QFETCH(QString, control);
    TTestWindow window;
    auto* widget = window.Form->findChild<QWidget*>(control);
    // findChild gives null when no widget has this object name; stopping here keeps the font from
    // being read through it.
    QVERIFY(widget);
    const QFontMetrics metrics(widget->font());
    if (auto* wrapped = qobject_cast<TWrapButton*>(widget)) {
      // A wrapped caption is measured as a block, with the flags the button class provides. The
      // bounding rectangle grows past the given one when the text does not fit, and then contains
      // fails.
      const QRect caption = wrapped->CaptionRect();
      QVERIFY(
          caption.contains(metrics.boundingRect(caption, TWrapButton::TextFlags, wrapped->text())));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // 8 logical pixels of the width are kept free for the button's edges, so a button 75 wide
      // passes with a caption of up to 67.
      QVERIFY2(metrics.horizontalAdvance(button->text()) <= button->width() - 8,
               qPrintable(button->text()));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      // A label has no such margin taken off; its text may fill the whole width.
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
    }
  }
};

// QT_SCALE_FACTOR is read when the application object is created in this main, so it has to be in
// the environment before the program starts; a test slot would set it too late.
QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
