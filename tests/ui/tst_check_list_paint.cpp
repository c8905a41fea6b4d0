// CheckListBox1's own item painting against Qt's standard delegate: the same pixels, for plain,
// checked, selected and disabled items, and for labels scrolled into view; and marks the program
// sets reach the screen.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <optional>

#include "core/view/entry_text.h"
#include "tests/ui/test_window.h"
#include "ui/list/check_list.h"
#include "ui/list/check_list_box.h"
#include "ui/list/glyph_alphabet.h"
#include "ui/program_font.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

TPaletteColors PatternPalette(int seed) {
  const QByteArray bytes = PatternPaletteBytes(seed);
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize; ++i)
    palette[i] = DecodedEntry(bytes, i);
  return palette;
}

int PixelsUnlike(const QImage& image, QRgb background) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixel(x, y) != background ? 1 : 0;
  return count;
}

// Two lists set up as the window sets up CheckListBox1; the second paints with Qt's delegate.
struct TListPair {
  TListPair() {
    host.resize(800, 900);
    for (TCheckListBox*& list : lists) {
      list = new TCheckListBox(&host);
      list->setGeometry(5, list == lists[0] ? 0 : 450, 790, 407);
      SetUpCheckList(list);
    }
    lists[1]->setItemDelegate(new QStyledItemDelegate(lists[1]));
    host.show();
    host.activateWindow();
    if (!QTest::qWaitForWindowActive(&host))
      qWarning("the lists' window did not become active");
  }
  template <class F> void ForBoth(F change) {
    for (TCheckListBox* list : lists)
      change(list);
  }
  // Empty when both lists show the same pixels, each photographed with the keyboard focus if
  // `focused`; otherwise the first difference.
  QString Difference(bool focused) {
    // The lists lay their items out from the event loop; before that they paint none.
    QCoreApplication::processEvents();
    const auto shot = [focused](TCheckListBox* list) {
      if (focused) {
        list->setFocus();
        QCoreApplication::processEvents();
      }
      return list->viewport()->grab().toImage();
    };
    const QImage own = shot(lists[0]);
    const QImage standard = shot(lists[1]);
    if (own.size() != standard.size())
      return QStringLiteral("sizes differ");
    if (PixelsUnlike(own, own.pixel(own.width() - 1, own.height() - 1)) < 5000)
      return QStringLiteral("the labels were not painted");
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x)
        if (own.pixel(x, y) != standard.pixel(x, y))
          return QStringLiteral("(%1, %2): #%3, standard #%4")
              .arg(x)
              .arg(y)
              .arg(own.pixel(x, y), 8, 16, QLatin1Char('0'))
              .arg(standard.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
  }

  QWidget host;
  TCheckListBox* lists[2] = {};
};

} // namespace

class TestCheckListPaint : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  void paintsAsTheStandardDelegate_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("plain") << 0 << QList<int>{} << -1 << true << false;
    QTest::newRow("checked") << 1 << QList<int>{0, 5, 31, 32, 100, 185} << -1 << true << false;
    QTest::newRow("all checked") << 2 << QList<int>{-1} << -1 << true << false;
    QTest::newRow("current item, focused") << 3 << QList<int>{4, 7} << 7 << true << false;
    QTest::newRow("disabled") << 4 << QList<int>{1, 2} << -1 << false << false;
    QTest::newRow("scrolled right") << 5 << QList<int>{200, 255} << -1 << true << true;
  }

  void paintsAsTheStandardDelegate() {
    QFETCH(int, seed);
    QFETCH(QList<int>, checked);
    QFETCH(int, current);
    QFETCH(bool, enabled);
    QFETCH(bool, scrolled);
    TListPair pair;
    pair.ForBoth([&](TCheckListBox* list) {
      FillCheckList(list, PatternPalette(seed));
      TSelection marks{};
      for (int entry : checked) {
        if (entry < 0)
          marks.fill(true);
        else
          marks[entry] = true;
      }
      SetCheckedEntries(list, marks);
      if (current >= 0)
        list->setCurrentRow(current);
      list->setEnabled(enabled);
      if (scrolled)
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    });
    const QString difference = pair.Difference(current >= 0);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

// What the screen shows of a widget: its window's surface, not a fresh rendering.
QImage OnScreen(QWidget* widget) {
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  const QPixmap shot = widget->screen()->grabWindow(widget->window()->winId(), at.x(), at.y(),
                                                    widget->width(), widget->height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// A font on this machine that has every character of the labels, but that the list's delegate
// cannot put them together in (it kerns some pair of them).
std::optional<QFont> FontLeftToTheStyle() {
  const QString alphabet = QStringLiteral("0123456789; №");
  const QString label = QString::fromStdString(EntryLabel(0, 0));
  for (const QString& family : QFontDatabase::families()) {
    QFont font = ProgramFont();
    font.setFamilies({family});
    const QRawFont raw = QRawFont::fromFont(font);
    if (QFontInfo(font).family() != family ||
        !std::all_of(alphabet.begin(), alphabet.end(),
                     [&](QChar c) { return raw.supportsCharacter(c); }))
      continue;
    QGlyphRun run;
    qreal width = 0;
    if (!TGlyphAlphabet(font, alphabet).Compose(label, &run, &width))
      return font;
  }
  return std::nullopt;
}

QString FirstDifference(const QImage& shown, const QImage& fresh) {
  if (shown.size() != fresh.size())
    return QStringLiteral("sizes differ");
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != fresh.pixel(x, y))
        return QStringLiteral("(%1, %2) on screen #%3, painted afresh #%4")
            .arg(x)
            .arg(y)
            .arg(shown.pixel(x, y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
            .arg(fresh.pixel(x, y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
  return {};
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }
}

class TestCheckListRepaint : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  // The list painted three ways: the program's font, where the list's own delegate puts labels
  // together from glyphs and draws each check box from a picture holding the box above it; right
  // to left, where the style paints every item; and a font whose labels the delegate cannot put
  // together (kerning, a glyph from another font), which leaves the items to the style too, as
  // on a machine whose fonts differ from the design's.
  void marksReachTheScreen_data() {
    QTest::addColumn<QString>("painting");
    QTest::newRow("program font") << QString();
    QTest::newRow("right to left") << QStringLiteral("right to left");
    QTest::newRow("font left to the style") << QStringLiteral("font left to the style");
  }

  // Marks the program sets reach the screen, item by item and all at once, although the list
  // does not lay itself out again for them; so does the current item as it moves. Each item is
  // taller than its row of the grid (its check box reaches into the row below), so a repaint of
  // one item must also repaint what the item above draws there.
  void marksReachTheScreen() {
    QFETCH(QString, painting);
    QWidget host;
    host.resize(800, 420);
    auto* list = new TCheckListBox(&host);
    list->setGeometry(5, 5, 790, 407);
    if (painting == QLatin1String("right to left"))
      list->setLayoutDirection(Qt::RightToLeft);
    if (painting == QLatin1String("font left to the style")) {
      const std::optional<QFont> font = FontLeftToTheStyle();
      if (!font)
        QSKIP("every installed font shapes the labels' characters one by one");
      list->setFont(*font);
      qInfo("the font: %s", qPrintable(QFontInfo(*font).family()));
    }
    SetUpCheckList(list);
    FillCheckList(list, PatternPalette(6));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    Settle();
    // Taller than its row, or there is no overlap to get wrong.
    QVERIFY(list->visualItemRect(list->item(40)).height() > list->gridSize().height());

    TSelection marks{};
    // Empty when the screen shows what a repaint of the whole list paints, otherwise the step
    // and the first pixel that differs.
    const auto check = [&](const char* step) {
      Settle();
      const QImage shown = OnScreen(list);
      const QImage fresh = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QString difference = FirstDifference(shown, fresh);
      return difference.isEmpty() ? difference
                                  : QLatin1String(step) + QStringLiteral(": ") + difference;
    };
    marks.fill(true);
    SetCheckedEntries(list, marks);
    QCOMPARE(check("all marked"), QString());
    {
      const QSignalBlocker blocker(list);
      list->item(40)->setCheckState(Qt::Unchecked);
    }
    QCOMPARE(check("one unmarked"), QString());
    marks.fill(false);
    marks[3] = true;
    SetCheckedEntries(list, marks);
    QCOMPARE(check("one left marked"), QString());
    // Labels changed in place, with the marks cleared and set again as a spin press does: every
    // item, then a few (the list repaints those alone), then none.
    TPaletteColors palette = PatternPalette(7);
    const auto redraw = [&](const char* step) {
      {
        const TCheckListBox::TItemsBatch batch(list);
        FillCheckList(list, palette);
        SetCheckedEntries(list, marks);
      }
      return check(step);
    };
    marks.fill(true);
    QCOMPARE(redraw("every label new, all marked"), QString());
    palette[40] ^= 0x00F8F8F8;
    marks[41] = false;
    palette[100] ^= 0x000000F8;
    QCOMPARE(redraw("two labels and a mark"), QString());
    QCOMPARE(redraw("nothing changed"), QString());
    // Qt repaints the items the current item leaves and reaches.
    list->setCurrentRow(40);
    QCOMPARE(check("current item"), QString());
    list->setCurrentRow(41);
    QCOMPARE(check("current item moved down"), QString());
    list->setCurrentRow(39);
    QCOMPARE(check("current item moved up"), QString());
  }

  // A redraw leaves the list as new items would: each entry's label, nothing marked, current or
  // selected, the first column in view.
  void refillIsLikeNewItems() {
    QWidget host;
    host.resize(800, 420);
    auto* list = new TCheckListBox(&host);
    list->setGeometry(5, 5, 790, 407);
    SetUpCheckList(list);
    FillCheckList(list, PatternPalette(1));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    TSelection marks{};
    marks[7] = marks[200] = true;
    SetCheckedEntries(list, marks);
    list->setCurrentRow(7);
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    QVERIFY(list->horizontalScrollBar()->value() > 0);

    const TPaletteColors palette = PatternPalette(2);
    FillCheckList(list, palette);
    QCOMPARE(list->count(), PaletteSize);
    for (int i = 0; i < PaletteSize; ++i) {
      QCOMPARE(list->item(i)->text(), QString::fromStdString(EntryLabel(i, palette[i])));
      QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
    }
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
  }
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TestCheckListPaint paint;
  TestCheckListRepaint repaint;
  return QTest::qExec(&paint, argc, argv) | QTest::qExec(&repaint, argc, argv);
}
#include "tst_check_list_paint.moc"
