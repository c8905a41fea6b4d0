// Правка › "Выбрать используемые" and "Выбрать неиспользуемые": the entries the pictures open in
// previews use, marked as a click marks them; and the pixels of those pictures in the swatches'
// tooltips.
#include <QAction>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "core/view/entry_text.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/commands/colour_commands.h"
#include "ui/commands/palette_history.h"
#include "ui/commands/palette_tool_actions.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// A picture `width` pixels wide holding `indices` row by row, with a table of its own colours.
// An odd width leaves padding at the end of each row, which must not count.
QImage IndexPicture(int width, const QList<int>& indices) {
  const int height = static_cast<int>(indices.size()) / width;
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(OwnColours(256));
  image.fill(0);
  for (int i = 0; i < indices.size(); ++i)
    image.setPixel(i % width, i / width, static_cast<uint>(indices[i]));
  return image;
}

// Five wide and three high: entries 3, 4, 17, 128, 200 and 255, 4 six times, 3 three times.
const QList<int> Sprite = {4, 4, 4, 17, 3, 200, 4, 4, 3, 255, 128, 4, 3, 17, 17};
const QList<int> SpriteEntries = {3, 4, 17, 128, 200, 255};
// Another picture: 0 is used only here.
const QList<int> Other = {0, 4, 9, 9};
const QList<int> OtherEntries = {0, 4, 9};

QList<int> AllBut(const QList<int>& entries) {
  QList<int> others;
  for (int i = 0; i < PaletteSize; ++i)
    if (!entries.contains(i))
      others << i;
  return others;
}

QString ToolTipAt(TSwatchImage* image, int entry) {
  const QPoint at = TTestWindow::SwatchCentre(entry);
  QHelpEvent event(QEvent::ToolTip, at, image->mapToGlobal(at));
  QCoreApplication::sendEvent(image, &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestPictureUse : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  // Exactly the entries some pixel uses, or the others; marks only, with their frames and the
  // buttons that follow them, and no step of the history.
  void usedAndUnusedMarks() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(2)));
    QVERIFY(window.OpenPreview(QStringLiteral("sprite.png"), IndexPicture(5, Sprite)));
    TColourCommands& colour = *window.Form->ColourCommands;
    window.ClickImage(TTestWindow::SwatchCentre(100));

    colour.SelectUsedAction->trigger();
    QCOMPARE(window.MarkedEntries(), SpriteEntries);
    QVERIFY2(GridMismatch(window.Swatches(), CurrentPalette, SpriteEntries).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), CurrentPalette, SpriteEntries)));
    QVERIFY(window.Form->Button2->isEnabled());
    QVERIFY(window.Form->Button3->isEnabled());
    QVERIFY(window.Form->PaletteTools->RampAction->isEnabled());

    colour.SelectUnusedAction->trigger();
    QCOMPARE(window.MarkedEntries(), AllBut(SpriteEntries));
    QVERIFY2(GridMismatch(window.Swatches(), CurrentPalette, AllBut(SpriteEntries)).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), CurrentPalette, AllBut(SpriteEntries))));

    QCOMPARE(window.Form->History->count(), 0);
    QVERIFY(!window.Form->UndoAction->isEnabled());
    QVERIFY(window.Form->History->isClean());
  }

  // With several previews, an entry is used when any of their pictures uses it; a closed preview
  // counts no more.
  void everyOpenPictureCounts() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(2)));
    TPreviewWindow* sprite =
        window.OpenPreview(QStringLiteral("sprite.png"), IndexPicture(5, Sprite));
    QVERIFY(window.OpenPreview(QStringLiteral("other.png"), IndexPicture(2, Other)));
    TColourCommands& colour = *window.Form->ColourCommands;
    colour.SelectUsedAction->trigger();
    QCOMPARE(window.MarkedEntries(), (QList<int>{0, 3, 4, 9, 17, 128, 200, 255}));

    sprite->close();
    QTRY_COMPARE(window.Form->Previews().Windows().size(), 1);
    colour.SelectUsedAction->trigger();
    QCOMPARE(window.MarkedEntries(), OtherEntries);
    colour.SelectUnusedAction->trigger();
    QCOMPARE(window.MarkedEntries(), AllBut(OtherEntries));
  }

  // Without a preview, and without a palette to mark, both are disabled.
  void disabledWithoutAPreview() {
    TTestWindow window;
    TColourCommands& colour = *window.Form->ColourCommands;
    const auto enabled = [&] {
      return colour.SelectUsedAction->isEnabled() && colour.SelectUnusedAction->isEnabled();
    };
    const auto disabled = [&] {
      return !colour.SelectUsedAction->isEnabled() && !colour.SelectUnusedAction->isEnabled();
    };
    QVERIFY(disabled());
    TPreviewWindow* preview =
        window.OpenPreview(QStringLiteral("sprite.png"), IndexPicture(5, Sprite));
    QVERIFY(preview);
    QVERIFY(disabled());
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(2)));
    QVERIFY(enabled());
    preview->close();
    QTRY_VERIFY(disabled());
    // The handler itself marks nothing without a picture.
    colour.SelectUnusedActionClick();
    QVERIFY(window.MarkedEntries().isEmpty());
  }

  // A swatch's tooltip adds how many pixels of the open pictures hold the entry, only while a
  // picture is open.
  void toolTipCountsPixels() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(2)));
    TSwatchImage* image = window.Form->Image1;
    const auto tip = [&](int entry, std::optional<std::uint64_t> pixels) {
      return QString::fromStdString(pixels ? SwatchToolTip(entry, CurrentPalette[entry], *pixels)
                                           : SwatchToolTip(entry, CurrentPalette[entry]));
    };
    QCOMPARE(ToolTipAt(image, 4), tip(4, std::nullopt));
    TPreviewWindow* sprite =
        window.OpenPreview(QStringLiteral("sprite.png"), IndexPicture(5, Sprite));
    QVERIFY(sprite);
    QCOMPARE(ToolTipAt(image, 4), tip(4, 6));
    QVERIFY(ToolTipAt(image, 4).endsWith(QStringLiteral("6\u00A0пикселей")));
    QCOMPARE(ToolTipAt(image, 3), tip(3, 3));
    QCOMPARE(ToolTipAt(image, 0), tip(0, 0));
    QVERIFY(window.OpenPreview(QStringLiteral("other.png"), IndexPicture(2, Other)));
    QCOMPARE(ToolTipAt(image, 4), tip(4, 7));
    QCOMPARE(ToolTipAt(image, 9), tip(9, 2));
    QCOMPARE(ToolTipAt(image, 0), tip(0, 1));
    for (TPreviewWindow* preview : window.Form->Previews().Windows())
      preview->close();
    QTRY_VERIFY(window.Form->Previews().Windows().isEmpty());
    QCOMPARE(ToolTipAt(image, 4), tip(4, std::nullopt));
  }
};

QTEST_MAIN(TestPictureUse)
#include "tst_picture_use.moc"
