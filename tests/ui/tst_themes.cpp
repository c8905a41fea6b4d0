// The window under a desktop theme: a dark palette (the colours of qt6ct's "darker" scheme)
// must leave every text readable, measured on the pixels the controls paint, and a theme that
// enlarges the fonts must leave the design font and every caption whole.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "core/view/swatch_grid.h"
#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/focus_frame.h"
#include "ui/grid/swatch_image.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// qt6ct's "darker" colour scheme: light text on dark grey.
QPalette DarkPalette() {
  QPalette palette;
  const QColor white(0xff, 0xff, 0xff);
  palette.setColor(QPalette::WindowText, white);
  palette.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
  palette.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
  palette.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
  palette.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
  palette.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
  palette.setColor(QPalette::Text, white);
  palette.setColor(QPalette::ButtonText, white);
  palette.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
  palette.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
  palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
  palette.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
  return palette;
}

// WCAG's relative luminance of an sRGB colour and the contrast ratio of two colours.
double Luminance(QRgb colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
         0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text on its background, from the pixels of the area it is painted in: the
// background is the area's commonest colour, the text's colour the pixel that stands out most
// (the core of a glyph; its smoothed edges lie between the two).
double TextContrast(const QImage& area) {
  QMap<QRgb, int> counts;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      ++counts[area.pixel(x, y) | 0xff000000u];
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  double best = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    best = std::max(best, Contrast(it.key(), background));
  return best;
}

QImage Photograph(QWidget* widget, QRect area) {
  return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window with a palette open, every entry marked and the intensity panel up with one step
// taken, so that every control shows its text in its enabled state.
struct TShownWindow {
  TShownWindow() {
    window.Open(window.WriteFile(QStringLiteral("p.col"), PatternPaletteBytes()));
    QTest::mouseClick(window.Form->Button1, Qt::LeftButton);
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    // One press on an arrow enables "Применить".
    TSpinBox* red = window.Form->UpDown1;
    QTest::mouseClick(red, Qt::LeftButton, {}, red->ArrowRect(true).center());
  }
  TTestWindow window;
};

} // namespace

class TestThemes : public QObject {
  Q_OBJECT

private slots:
  void init() { QApplication::setPalette(DarkPalette()); }
  void cleanup() {
    QApplication::setPalette(QPalette());
    QApplication::setFont(QFont());
    for (const char* type : {"QPushButton", "QLabel", "QAbstractSpinBox", "QListView"})
      QApplication::setFont(QFont(), type);
  }

  void darkPaletteLeavesTextReadable_data() {
    QTest::addColumn<QString>("control");
    // The list's entries at the start, in the middle and at the end of its first columns.
    for (const char* entry : {"0", "37", "62"})
      QTest::newRow(qPrintable(QStringLiteral("list entry ") + entry))
          << QStringLiteral("CheckListBox1:") + entry;
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5", "UpDown1",
                             "UpDown2", "UpDown3", "LabeledEdit1", "LabeledEdit2", "LabeledEdit3"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }

  void darkPaletteLeavesTextReadable() {
    QFETCH(QString, control);
    TShownWindow shown;
    TTestWindow& window = shown.window;
    QImage area;
    if (control.startsWith(QStringLiteral("CheckListBox1:"))) {
      // The label only: from just right of the check box to the item's end.
      const int entry = control.section(u':', 1).toInt();
      QListWidget* list = window.List();
      const QRect item = list->visualItemRect(list->item(entry));
      const QRect label(window.CheckBoxRect(entry).right() + 2, item.top(),
                        item.right() - window.CheckBoxRect(entry).right() - 2, item.height());
      area = Photograph(list->viewport(), label);
    } else if (auto* box = window.Form->findChild<TSpinBox*>(control)) {
      QLineEdit* edit = box->findChild<QLineEdit*>();
      QVERIFY(edit);
      area = Photograph(edit, edit->rect());
    } else {
      auto* widget = window.Form->findChild<QWidget*>(control);
      QVERIFY(widget);
      QVERIFY(widget->isVisible());
      QVERIFY(widget->isEnabled());
      // Inside the button's frame, whose edge lines are not text.
      area = Photograph(widget, qobject_cast<QPushButton*>(widget)
                                    ? widget->rect().adjusted(3, 3, -3, -3)
                                    : widget->rect());
    }
    const double contrast = TextContrast(area);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(contrast)));
  }

  // The grid's focus frame under the dark palette: on a swatch of any colour, marked or not, one
  // of its rings stands out from the swatch by at least 3 : 1 (WCAG's contrast for focus
  // indicators), neither ring has the mark's colour, and a mark's frame stays whole around it.
  void focusFrameStandsOutOnEveryColour_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("marked");
    for (const QColor& colour :
         {QColor(0, 0, 0), QColor(248, 252, 248), QColor(128, 128, 128), QColor(184, 168, 32),
          QColor(32, 32, 32), QColor(0x12, 0x60, 0x88)})
      for (bool marked : {false, true})
        QTest::newRow(qPrintable(colour.name() + (marked ? QStringLiteral(" marked") : QString())))
            << colour << marked;
  }

  void focusFrameStandsOutOnEveryColour() {
    QFETCH(QColor, colour);
    QFETCH(bool, marked);
    TTestWindow window;
    TPaletteColors palette{};
    palette.fill(BytesToColor({40, 80, 120}));
    palette[33] = BytesToColor({static_cast<std::uint8_t>(colour.red()),
                                static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())});
    window.Open(window.WriteFile(QStringLiteral("f.col"), EncodedPalette(palette)));
    QVERIFY(QTest::qWaitForWindowActive(window.Form.get()));
    window.KeysOnGrid(marked ? QStringLiteral("Down Right Space") : QStringLiteral("Down Right"));
    QVERIFY(window.Form->Image1->FocusFrameShown());

    const QImage shot = window.Swatches();
    const TRect cell = CellRect(33);
    const QRect swatch(cell.Left, cell.Top, SwatchSize, SwatchSize);
    const QRgb outer = shot.pixel(FocusOuterRing(swatch, 1).topLeft());
    const QRgb inner = shot.pixel(FocusInnerRing(swatch, 1).topLeft());
    const QRgb fill = shot.pixel(swatch.center());
    // The colour as stored.
    QCOMPARE(fill & RGB_MASK, ToQRgb(CurrentPalette[33]) & RGB_MASK);
    const double contrast = std::max(Contrast(outer, fill), Contrast(inner, fill));
    QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("contrast %1 : 1").arg(contrast)));
    QVERIFY((outer & RGB_MASK) != (FrameRgb & RGB_MASK));
    QVERIFY((inner & RGB_MASK) != (FrameRgb & RGB_MASK));
    const QRgb edge = (marked ? FrameRgb : ToQRgb(CurrentPalette[33])) & RGB_MASK;
    for (int i = 0; i < SwatchSize; ++i)
      for (const QPoint at :
           {QPoint(swatch.left() + i, swatch.top()), QPoint(swatch.left() + i, swatch.bottom()),
            QPoint(swatch.left(), swatch.top() + i), QPoint(swatch.right(), swatch.top() + i)})
        QCOMPARE(shot.pixel(at) & RGB_MASK, edge);
  }

  void themeFontLeavesDesignFontAndCaptionsWhole_data() {
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"Button1", "Button2", "Button3", "Button4", "Button5", "LabeledEdit1", "LabeledEdit2",
          "LabeledEdit3", "CheckListBox1", "UpDown1", "MainMenu1"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }

  void themeFontLeavesDesignFontAndCaptionsWhole() {
    QFETCH(QString, control);
    TShownWindow shown;
    // What a theme does once the program has started: a larger font for the application and
    // its own for some kinds of control.
    QFont large(QStringLiteral("DejaVu Serif"));
    large.setPointSize(16);
    QApplication::setFont(large);
    for (const char* type : {"QPushButton", "QLabel", "QAbstractSpinBox", "QListView"})
      QApplication::setFont(large, type);
    QCoreApplication::processEvents();

    auto* widget = shown.window.Form->findChild<QWidget*>(control);
    QVERIFY(widget);
    const QFontInfo font(widget->font());
    QCOMPARE(font.pixelSize(), ProgramFont().pixelSize());
    QVERIFY2(!font.family().contains(QStringLiteral("Serif")), qPrintable(font.family()));

    const QFontMetrics metrics(widget->font());
    if (auto* wrapped = qobject_cast<TWrapButton*>(widget)) {
      const QRect caption = wrapped->CaptionRect();
      const QRect needed = metrics.boundingRect(caption, TWrapButton::TextFlags, wrapped->text());
      QVERIFY2(caption.contains(needed), qPrintable(wrapped->text()));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // Fusion's frame and margins take 2 x 4 pixels of the width.
      QVERIFY2(metrics.horizontalAdvance(button->text()) <= button->width() - 8,
               qPrintable(button->text()));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
    }
  }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
