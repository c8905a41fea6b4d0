// Вид › "Цветовое зрение": the grid and every preview drawn as people with a colour vision
// deficiency see them, the title naming the view; the palette, the list, the tooltips, a saved
// palette and a saved picture keep the stored colours.
#include <QAction>
#include <QActionGroup>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include "core/color/colour_vision.h"
#include "core/view/entry_text.h"
#include "headless/pictures/indexed_image.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/commands/colour_commands.h"
#include "ui/commands/palette_history.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Switches the window between colour vision filters and checks that only what is drawn changes.
// Each row of Views ties a filter to the menu action that sets it and to the text it adds to the
// title; a test triggers the action, works out the filtered palette with Viewed, and compares it
// with the pixels of the grid and of the preview canvas. Stored data is read before the trigger
// and again after it, so a filter leaking into the palette, a colour table, the undo history or a
// saved file shows up.
struct TView {
  TColourVision Vision;
  const char* Action;
  const char16_t* Suffix;
};

// Tests pick rows by position: 0 is the way back to normal, 1 serves the title before a palette is
// open, 2 is the filter of theViewStays. New rows go at the end, and the list of captions in the
// submenu test has to grow with them.
const TView Views[] = {
    {TColourVision::Normal, "NormalVisionAction", u""},
    {TColourVision::Protanopia, "ProtanopiaAction", u" — протанопия"},
    {TColourVision::Deuteranopia, "DeuteranopiaAction", u" — дейтеранопия"},
    {TColourVision::Tritanopia, "TritanopiaAction", u" — тританопия"},
    {TColourVision::Achromatopsia, "AchromatopsiaAction", u" — ахроматопсия"},
};

TPaletteColors Viewed(const TPaletteColors& palette, TColourVision vision) {
  TPaletteColors viewed{};
  for (int i = 0; i < PaletteSize; ++i)
    viewed[i] = SimulateColourVision(palette[i], vision);
  return viewed;
}

// Empty when every pixel of the preview on screen is `colours`' colour of its index.
QString CanvasMismatch(TPreviewCanvas* canvas, const TPaletteColors& colours) {
  const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& indices = canvas->Image();
  const int zoom = canvas->Zoom();
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // Integer division maps a screen pixel back to its picture pixel: at zoom 3, x = 7 reads
      // column 2. It needs a canvas no larger than the picture times the zoom, or `pixelIndex` is
      // asked for a place outside the picture.
      const int index = indices.pixelIndex(x / zoom, y / zoom);
      const QRgb expected = ToQRgb(colours[index]) & RGB_MASK;
      if ((shown.pixel(x, y) & RGB_MASK) != expected)
        return QStringLiteral("pixel (%1, %2), index %3: #%4, expected #%5")
            .arg(x)
            .arg(y)
            .arg(index)
            .arg(shown.pixel(x, y) & RGB_MASK, 6, 16, QLatin1Char('0'))
            .arg(expected, 6, 16, QLatin1Char('0'));
    }
  }
  return {};
}

// Null when no action bears the name; the submenu test checks for that, the other callers use the
// result at once.
QAction* ViewAction(TTestWindow& window, const TView& view) {
  return window.Form->findChild<QAction*>(QString::fromLatin1(view.Action));
}

// Sends the help event straight to the image, so no hover delay is involved and the handler has
// run when sendEvent returns. The event can live on the stack because sendEvent, unlike postEvent,
// takes no ownership. An empty string means no tip is visible.
QString ToolTipAt(TSwatchImage* image, int entry) {
  const QPoint at = TTestWindow::SwatchCentre(entry);
  QHelpEvent event(QEvent::ToolTip, at, image->mapToGlobal(at));
  QCoreApplication::sendEvent(image, &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestColourVision : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseProgramFont(); }

  // Вид › Цветовое зрение is a submenu of five exclusive items, "Обычное" checked at start.
  void submenuOfExclusiveViews() {
    TTestWindow window;
    auto* submenu = window.Form->N5->findChild<QMenu*>(QStringLiteral("ColourVisionMenu"));
    QVERIFY(submenu);
    QCOMPARE(submenu->menuAction()->text(), QStringLiteral("&Цветовое зрение"));
    QStringList captions;
    for (const QAction* item : submenu->actions())
      captions << item->text().remove(u'&');
    QCOMPARE(captions, (QStringList{QStringLiteral("Обычное"), QStringLiteral("Протанопия"),
                                    QStringLiteral("Дейтеранопия"), QStringLiteral("Тританопия"),
                                    QStringLiteral("Ахроматопсия")}));
    for (const TView& view : Views) {
      QAction* action = ViewAction(window, view);
      QVERIFY2(action && action->isCheckable() && action->isEnabled(), view.Action);
      QCOMPARE(action->isChecked(), view.Vision == TColourVision::Normal);
      // The exclusive group is what unchecks the old view when another is triggered; without it
      // two items could be checked at once.
      QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
    }
    // Before any palette the title is the program's name with the view.
    ViewAction(window, Views[1])->trigger();
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix — протанопия"));
    ViewAction(window, Views[0])->trigger();
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix"));
  }

  // Each view redraws the grid and a preview through its filter and names itself in the title;
  // the list, the tooltips, the pictures' own colours and the saved bytes stay the stored ones.
  void eachViewRedrawsAndSavesNothingNew_data() {
    QTest::addColumn<int>("view");
    for (int i = 0; i < static_cast<int>(std::size(Views)); ++i)
      QTest::newRow(Views[i].Action) << i;
  }
  void eachViewRedrawsAndSavesNothingNew() {
    QFETCH(int, view);
    // A reference into Views, not a copy: the check of the ticked item below compares addresses to
    // find the chosen row.
    const TView& chosen = Views[view];
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(4);
    window.Open(window.WriteFile(QStringLiteral("sea.col"), bytes));
    const TPaletteColors palette = CurrentPalette;
    // Opened before the view changes, so this preview has to be redrawn in place; theViewStays
    // opens one afterwards.
    TPreviewWindow* preview = window.OpenPreview(QStringLiteral("sprite.png"), AllIndicesImage());
    QVERIFY(preview);
    const QList<QRgb> pictureTable = preview->Canvas()->Image().colorTable();
    const QStringList labels = [&] {
      QStringList all;
      for (int i = 0; i < PaletteSize; ++i)
        all << window.List()->item(i)->text();
      return all;
    }();

    ViewAction(window, chosen)->trigger();
    const TPaletteColors viewed = Viewed(palette, chosen.Vision);
    // Guards the comparisons that follow: a filter that changed no colour would let a window that
    // ignores it pass.
    if (chosen.Vision != TColourVision::Normal)
      QVERIFY(viewed != palette);
    QVERIFY2(GridMismatch(window.Swatches(), viewed).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), viewed)));
    QVERIFY2(CanvasMismatch(preview->Canvas(), viewed).isEmpty(),
             qPrintable(CanvasMismatch(preview->Canvas(), viewed)));
    QCOMPARE(window.Form->windowTitle(),
             QStringLiteral("Palvix sea.col") + QString::fromUtf16(chosen.Suffix));
    for (const TView& other : Views)
      QCOMPARE(ViewAction(window, other)->isChecked(), &other == &chosen);

    QVERIFY(CurrentPalette == palette);
    for (int i = 0; i < PaletteSize; ++i)
      QCOMPARE(window.List()->item(i)->text(), labels[i]);
    // The picture keeps its own table even as the canvas shows filtered palette colours, so the
    // filter belongs to drawing and must not be written into the image.
    QCOMPARE(preview->Canvas()->Image().colorTable(), pictureTable);
    QCOMPARE(window.Form->Image1->ShownColour(12), std::optional(palette[12]));
    QCOMPARE(ToolTipAt(window.Form->Image1, 12),
             QString::fromStdString(SwatchToolTip(12, palette[12], 1)));
    // A view is no edit, so it leaves nothing to undo.
    QCOMPARE(window.Form->History->count(), 0);

    const QString saved = window.PathFor(QStringLiteral("saved.col"));
    window.Dialogs.SaveAnswers.push_back(saved);
    window.Form->N3->trigger();
    QCOMPARE(ReadAll(saved), bytes);
    const QString picture = window.PathFor(QStringLiteral("saved.png"));
    window.Dialogs.ImageSaveAnswers.push_back(picture);
    preview->SaveImageAction->trigger();
    QCOMPARE(ReadIndexedImage(picture).colorTable(), pictureTable);

    // Back to normal: the stored colours again, and the title without the view.
    ViewAction(window, Views[0])->trigger();
    QVERIFY2(GridMismatch(window.Swatches(), palette).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), palette)));
    QVERIFY2(CanvasMismatch(preview->Canvas(), palette).isEmpty(),
             qPrintable(CanvasMismatch(preview->Canvas(), palette)));
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix sea.col"));
  }

  // The view stays through what the window does next: a recolour, the marks' frames, another
  // preview, the full path in the title.
  void theViewStays() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(4)));
    ViewAction(window, Views[2])->trigger();
    const TColor chosen = BytesToColor({248, 0, 0});
    window.Dialogs.ColorAnswers.push_back(chosen);
    window.DoubleClickImage(TTestWindow::SwatchCentre(40));
    QCOMPARE(CurrentPalette[40], chosen);
    window.ClickImage(TTestWindow::SwatchCentre(41));
    const QImage grid = window.Swatches();
    // Taken after the recolour, so the expected value of entry 40 is the filtered new colour and
    // not the pattern's.
    const TPaletteColors viewed = Viewed(CurrentPalette, TColourVision::Deuteranopia);
    for (int i = 0; i < PaletteSize; ++i) {
      // The frame goes through the filter like the swatch it surrounds, so its expected colour is
      // filtered too. 41 is the one entry clicked once; 40, though double-clicked, must be left
      // without a frame.
      const std::optional<QRgb> frame =
          i == 41 ? std::optional(ToQRgb(
                        SimulateColourVision(SelectionFrameColor, TColourVision::Deuteranopia)))
                  : std::nullopt;
      const QString mismatch = SwatchMismatch(grid, i, ToQRgb(viewed[i]), frame);
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    TPreviewWindow* preview = window.OpenPreview(QStringLiteral("late.png"), AllIndicesImage());
    QVERIFY(preview);
    QVERIFY2(CanvasMismatch(preview->Canvas(), viewed).isEmpty(),
             qPrintable(CanvasMismatch(preview->Canvas(), viewed)));
    window.Form->N7->trigger();
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix ") +
                                             window.PathFor(QStringLiteral("sea.col")) +
                                             QStringLiteral(" — дейтеранопия"));
  }
};

// Q_OBJECT sits in a .cpp here, so the moc include after this line is needed, or the class lacks
// its meta-object code and does not link.
QTEST_MAIN(TestColourVision)
#include "tst_colour_vision.moc"
