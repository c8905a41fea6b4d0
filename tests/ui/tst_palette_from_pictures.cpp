// Правка › "Палитра из изображения…": the marked entries (all when none is marked) take colours
// made for the pictures, as one step of the history; cancel, unreadable pictures and pictures
// without opaque pixels change nothing.
#include <QAction>
#include <QMenu>
#include <QProgressDialog>
#include <QTest>

#include "core/quantise/palette_making.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/picture_reader.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/commands/palette_from_pictures.h"
#include "ui/commands/palette_history.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Stored colours, none of them in the test palettes below (checked where it matters).
const TColorBytes Ochre{200, 152, 16};
const TColorBytes Teal{16, 148, 136};
const TColorBytes Plum{96, 32, 88};
const TColorBytes Sky{152, 200, 248};

// A true-colour picture of `colours`, colour k on (n - k) × 8 pixels of a row each, so that the
// most used comes first; with `transparent`, a last row of transparent pixels too.
QImage Picture(const QList<TColorBytes>& colours, bool transparent = false) {
  const auto n = static_cast<int>(colours.size());
  QImage picture(8 * n, n + (transparent ? 1 : 0), QImage::Format_ARGB32);
  picture.fill(qRgba(0, 0, 0, 0));
  for (int k = 0; k < n; ++k)
    for (int y = 0; y < n - k; ++y)
      for (int x = 0; x < 8; ++x)
        picture.setPixel(8 * k + x, y, qRgb(colours[k].R, colours[k].G, colours[k].B));
  return picture;
}

// The marked entries' colours as MakePalette makes them for the pictures, as the command must.
TPaletteColors Expected(const QStringList& paths, const TPaletteColors& palette,
                        const QList<int>& marked) {
  TColorHistogram histogram;
  for (const QString& path : paths)
    histogram.AddPicture(ArgbRowsOf(ReadPicture(path)));
  std::array<bool, PaletteSize> kept{};
  if (!marked.isEmpty())
    for (int i = 0; i < PaletteSize; ++i)
      kept[static_cast<std::size_t>(i)] = !marked.contains(i);
  return MakePalette(histogram, palette, kept, PaletteSize).Colors;
}

class TPicturesWindow : public TTestWindow {
public:
  TPicturesWindow() { Open(WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(4))); }

  QString WritePicture(const QString& name, const QImage& picture) {
    return WriteFile(name, Encoded(picture, "png"));
  }
  void Mark(const QList<int>& entries) {
    for (int entry : entries)
      ClickImage(SwatchCentre(entry));
  }
  void Run(const QStringList& paths) {
    Dialogs.PicturesOpenAnswers.push_back(paths);
    Form->PaletteFromPictures->Action->trigger();
  }
  QList<int> Marked() const {
    QList<int> marked;
    for (int i = 0; i < PaletteSize; ++i)
      if (Checked(i))
        marked.append(i);
    return marked;
  }
};

} // namespace

class TestPaletteFromPictures : public QObject {
  Q_OBJECT

private slots:
  void enabledOnceAPaletteIsShown() {
    TTestWindow window;
    QAction* action = window.Form->PaletteFromPictures->Action;
    QCOMPARE(action->text(), QStringLiteral("Палитра из &изображения…"));
    QVERIFY(!action->statusTip().isEmpty());
    QVERIFY(window.Form->N4->actions().contains(action));
    QVERIFY(!action->isEnabled());
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(1)));
    QVERIFY(action->isEnabled());
  }

  // Only the marked entries change: they take the picture's colours, most used first, then
  // black; the others keep theirs, the marks stay, and it is one step of the history.
  void onlyMarkedEntriesChange() {
    TPicturesWindow window;
    const QList<int> marked{10, 11, 12, 40, 41, 200};
    window.Mark(marked);
    const TPaletteColors before = CurrentPalette;
    for (int i = 0; i < PaletteSize; ++i)
      for (TColorBytes colour : {Ochre, Teal, Plum})
        QVERIFY(marked.contains(i) || ColorToBytes(before[i]) != colour);
    const QString path =
        window.WritePicture(QStringLiteral("three.png"), Picture({Ochre, Teal, Plum}, true));
    window.Run({path});
    QVERIFY(window.Dialogs.Errors.empty());

    TPaletteColors expected = before;
    expected[10] = BytesToColor(Ochre);
    expected[11] = BytesToColor(Teal);
    expected[12] = BytesToColor(Plum);
    expected[40] = expected[41] = expected[200] = 0;
    QVERIFY(CurrentPalette == expected);
    QVERIFY(CurrentPalette == Expected({path}, before, marked));
    QCOMPARE(window.Marked(), marked);
    const QString mismatch = GridMismatch(window.Swatches(), expected, marked);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // One step, named, that undo and redo walk.
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(window.Form->UndoAction->text(), QStringLiteral("Отменить «Палитра из изображения»"));
    window.Form->UndoAction->trigger();
    QVERIFY(CurrentPalette == before);
    window.Form->RedoAction->trigger();
    QVERIFY(CurrentPalette == expected);
  }

  // With nothing marked every entry is made: the picture's colours, then black.
  void noneMarkedMakesAll256() {
    TPicturesWindow window;
    const TPaletteColors before = CurrentPalette;
    const QString path = window.WritePicture(QStringLiteral("two.png"), Picture({Sky, Plum}));
    window.Run({path});
    QVERIFY(window.Dialogs.Errors.empty());
    TPaletteColors expected{};
    expected[0] = BytesToColor(Sky);
    expected[1] = BytesToColor(Plum);
    QVERIFY(CurrentPalette == expected);
    QVERIFY(CurrentPalette == Expected({path}, before, {}));
    QCOMPARE(window.Marked(), QList<int>{});
    QCOMPARE(window.Form->History->count(), 1);
  }

  // Several pictures make one palette together, from one histogram; on a photo-like picture the
  // unmarked entries serve its pixels too.
  void severalPicturesTogether() {
    TPicturesWindow window;
    QList<int> marked;
    for (int i = 64; i < 192; ++i)
      marked.append(i);
    window.Form->Button1->click();
    for (int i = 0; i < PaletteSize; ++i)
      if (!marked.contains(i))
        window.ClickImage(TTestWindow::SwatchCentre(i));
    QCOMPARE(window.Marked(), marked);
    QImage noise(90, 70, QImage::Format_ARGB32);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x)
        noise.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (y * 53) & 255));
    const TPaletteColors before = CurrentPalette;
    const QStringList paths{
        window.WritePicture(QStringLiteral("noise.png"), noise),
        window.WritePicture(QStringLiteral("four.png"), Picture({Ochre, Teal, Plum, Sky}))};
    window.Run(paths);
    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(CurrentPalette == Expected(paths, before, marked));
    QVERIFY(CurrentPalette != Expected({paths[0]}, before, marked));
    for (int i = 0; i < PaletteSize; ++i)
      QVERIFY(marked.contains(i) || CurrentPalette[i] == before[i]);
  }

  // "Отмена" in the progress dialog leaves the palette, the marks and the history as they were.
  void cancelChangesNothing() {
    TPicturesWindow window;
    window.Mark({3, 4, 5});
    const TPaletteColors before = CurrentPalette;
    const QString path = window.WritePicture(QStringLiteral("two.png"), Picture({Sky, Plum}));
    int started = 0;
    QObject::connect(window.Form->PaletteFromPictures, &TPaletteFromPictures::workStarted,
                     [&started](QProgressDialog* progress) {
                       ++started;
                       progress->cancel();
                     });
    window.Run({path});
    QCOMPARE(started, 1);
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
    QCOMPARE(window.Marked(), (QList<int>{3, 4, 5}));
    QVERIFY(window.Dialogs.Errors.empty());
    // The next run goes through.
    QObject::disconnect(window.Form->PaletteFromPictures, nullptr, nullptr, nullptr);
    window.Run({path});
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(ColorToBytes(CurrentPalette[3]), Sky);
  }

  // A cancelled file dialog does nothing at all.
  void cancelledDialog() {
    TPicturesWindow window;
    const TPaletteColors before = CurrentPalette;
    window.Form->PaletteFromPictures->Action->trigger();
    QCOMPARE(window.Dialogs.Unanswered, 1);
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
  }

  // A picture that cannot be read among good ones: the error box names it, nothing changes.
  void unreadablePictureChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray png = Encoded(Picture({Ochre, Teal}), "png");
    QTest::newRow("cut short") << png.left(png.size() / 2)
                               << QStringLiteral("Изображение «bad.png» повреждено или обрезано.");
    QTest::newRow("not a picture") << QByteArray("a list of colours\n")
                                   << QStringLiteral("Файл «bad.png» не является изображением ");
  }
  void unreadablePictureChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TPicturesWindow window;
    window.Mark({7, 8});
    const TPaletteColors before = CurrentPalette;
    const QString good = window.WritePicture(QStringLiteral("good.png"), Picture({Sky}));
    window.Run({good, window.WriteFile(QStringLiteral("bad.png"), bytes)});
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    QVERIFY2(window.Dialogs.Errors.front().Text.startsWith(message),
             qPrintable(window.Dialogs.Errors.front().Text));
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
    QCOMPARE(window.Marked(), (QList<int>{7, 8}));
  }

  void missingPictureChangesNothing() {
    TPicturesWindow window;
    const TPaletteColors before = CurrentPalette;
    window.Run({window.PathFor(QStringLiteral("gone.png"))});
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.Errors.front().Text, QStringLiteral("Файл «gone.png» не найден."));
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
  }

  // Pictures with no opaque pixel give no colours: told, and nothing changes.
  void noOpaquePixels() {
    TPicturesWindow window;
    const TPaletteColors before = CurrentPalette;
    QImage clear(5, 5, QImage::Format_ARGB32);
    clear.fill(qRgba(200, 10, 10, 90));
    window.Run({window.WritePicture(QStringLiteral("clear.png"), clear)});
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    QVERIFY(window.Dialogs.Errors.front().Text.contains(QStringLiteral("непрозрачной")));
    QVERIFY(CurrentPalette == before);
    QCOMPARE(window.Form->History->count(), 0);
  }

  // An unapplied intensity preview goes first, as the palette tools drop it; the kept entries
  // are the palette as it was before the preview.
  void dropsAnUnappliedPreview() {
    TPicturesWindow window;
    window.Mark({20, 21, 22});
    window.Form->Button3->click();
    QTest::mouseClick(window.Form->UpDown1, Qt::LeftButton, {},
                      window.Form->UpDown1->ArrowRect(true).center());
    QVERIFY(WorkPalette != CurrentPalette);
    const TPaletteColors before = CurrentPalette;
    window.Run({window.WritePicture(QStringLiteral("one.png"), Picture({Teal}))});
    QVERIFY(window.Form->Panel1->isHidden());
    TPaletteColors expected = before;
    expected[20] = BytesToColor(Teal);
    expected[21] = expected[22] = 0;
    QVERIFY(CurrentPalette == expected);
  }

  // Pictures of more than a megapixel in all show the progress at once; smaller ones only if
  // the work goes on.
  void largePicturesShowTheirProgress() {
    TPicturesWindow window;
    QImage large(1100, 1000, QImage::Format_ARGB32);
    large.fill(qRgb(16, 148, 136));
    const QStringList paths{window.WritePicture(QStringLiteral("large.png"), large)};
    const QStringList small{window.WritePicture(QStringLiteral("small.png"), Picture({Sky}))};
    QList<int> durations;
    QObject::connect(window.Form->PaletteFromPictures, &TPaletteFromPictures::workStarted,
                     [&durations](QProgressDialog* progress) {
                       durations.append(progress->minimumDuration());
                       QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
                     });
    window.Run(paths);
    window.Run(small);
    QCOMPARE(durations, (QList<int>{0, TPaletteFromPictures::ShowProgressAfterMs}));
    QVERIFY(window.Dialogs.Errors.empty());
    QCOMPARE(ColorToBytes(CurrentPalette[0]), Sky);
  }
};

QTEST_MAIN(TestPaletteFromPictures)
#include "tst_palette_from_pictures.moc"
