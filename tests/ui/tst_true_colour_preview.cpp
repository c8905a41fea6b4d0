// The preview of a true-colour picture: remapped to the palette shown with the dithering chosen,
// following every change of the palette (at once when small, from a worker thread when large),
// the pixel under the pointer, marks by click, and the palette PNG it saves.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "core/quantise/nearest_entry.h"
#include "headless/pictures/picture_quantise.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/preview/picture_remapper.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// A gradient with a transparent corner: many colours, so the three ditherings differ.
QImage Gradient(int width, int height, bool transparentCorner = true) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y,
                       transparentCorner && x < 3 && y < 3
                           ? qRgba(250, 250, 250, 40)
                           : qRgb(x * 255 / width, y * 255 / height, (x + 2 * y) * 127 / height));
  return picture;
}

// The picture's indices as RemapPicture gives them for the palette, straight from the core.
QImage DirectRemap(const QImage& picture, const TPaletteColors& palette, TDither dither) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  QImage indices(argb.size(), QImage::Format_Indexed8);
  TNearestEntry nearest(palette);
  RemapPicture(
      TArgbRows{std::span(reinterpret_cast<const std::uint32_t*>(argb.constBits()),
                          static_cast<std::size_t>(argb.sizeInBytes() / 4)),
                argb.width(), argb.height(), argb.bytesPerLine() / 4},
      nearest, dither,
      TIndexRows{std::span(indices.bits(), static_cast<std::size_t>(indices.sizeInBytes())),
                 indices.width(), indices.height(), indices.bytesPerLine()});
  return indices;
}

// Empty when the image's indices are those of `expected`; otherwise the first that differs.
QString IndexMismatch(const QImage& shown, const QImage& expected) {
  if (shown.format() != QImage::Format_Indexed8)
    return QStringLiteral("the preview shows no indices (format %1)").arg(shown.format());
  if (shown.size() != expected.size())
    return QStringLiteral("the sizes differ");
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelIndex(x, y) != expected.pixelIndex(x, y))
        return QStringLiteral("(%1, %2): index %3, expected %4")
            .arg(x)
            .arg(y)
            .arg(shown.pixelIndex(x, y))
            .arg(expected.pixelIndex(x, y));
  return {};
}

QList<QRgb> Colours(const TPaletteColors& palette) {
  QList<QRgb> colours;
  for (TColor colour : palette)
    colours.append(ToQRgb(colour));
  return colours;
}

// Empty when the canvas on screen shows each pixel in its entry's colour of `palette`.
QString ScreenMismatch(TPreviewWindow& preview, const QImage& indices,
                       const TPaletteColors& palette) {
  TPreviewCanvas* canvas = preview.Canvas();
  const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int zoom = canvas->Zoom();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb expected = ToQRgb(palette[indices.pixelIndex(x / zoom, y / zoom)]) & RGB_MASK;
      if ((shown.pixel(x, y) & RGB_MASK) != expected)
        return QStringLiteral("screen pixel (%1, %2)").arg(x).arg(y);
    }
  return {};
}

void HoverAt(TPreviewCanvas* canvas, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
}

QPoint PixelCentre(const TPreviewCanvas* canvas, QPoint pixel) {
  const int zoom = canvas->Zoom();
  return pixel * zoom + QPoint(zoom / 2, zoom / 2);
}

class TTrueColourWindow : public TTestWindow {
public:
  explicit TTrueColourWindow(const QImage& picture, bool openPalette = true) : Source(picture) {
    if (openPalette)
      Open(WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(6)));
    ImagePath = WriteFile(QStringLiteral("photo.png"), Encoded(picture, "png"));
    Preview = OpenPreview(ImagePath);
  }

  TPreviewWindow* OpenPreview(const QString& path) {
    Dialogs.ImageOpenAnswers.push_back(path);
    Form->PreviewAction->trigger();
    const QList<TPreviewWindow*> windows = Form->Previews().Windows();
    if (windows.isEmpty())
      return nullptr;
    if (!QTest::qWaitForWindowExposed(windows.back()))
      qWarning("the preview was not exposed");
    return windows.back();
  }
  // Marks three entries, opens the intensity panel and presses the red up arrow `times` times.
  void PressSpin(int times = 1) {
    for (int entry : {0, 1, 2, 3, 100, 255})
      ClickImage(SwatchCentre(entry));
    Form->Button3->click();
    for (int i = 0; i < times; ++i)
      QTest::mouseClick(Form->UpDown1, Qt::LeftButton, {}, Form->UpDown1->ArrowRect(true).center());
  }
  const QImage& Shown() const { return Preview->Canvas()->Image(); }

  QImage Source;
  QString ImagePath;
  TPreviewWindow* Preview = nullptr;
};

} // namespace

class TestTrueColourPreview : public QObject {
  Q_OBJECT

private slots:
  // The pixels are those of RemapPicture with the palette shown, for each dithering chosen in
  // Вид; the menu's items are exclusive, "Без дизеринга" first.
  void pixelsAreADirectRemap_data() {
    QTest::addColumn<int>("dither");
    QTest::newRow("Без дизеринга") << static_cast<int>(TDither::None);
    QTest::newRow("Флойд — Стейнберг") << static_cast<int>(TDither::FloydSteinberg);
    QTest::newRow("Упорядоченный") << static_cast<int>(TDither::Ordered);
  }
  void pixelsAreADirectRemap() {
    QFETCH(int, dither);
    TTrueColourWindow window(Gradient(48, 40));
    TPreviewWindow* preview = window.Preview;
    QVERIFY(preview && preview->IsTrueColour());
    QVERIFY(preview->NoDitherAction->isChecked());
    QCOMPARE(preview->NoDitherAction->text(), QStringLiteral("Без дизеринга"));
    QCOMPARE(preview->FloydSteinbergAction->text(), QStringLiteral("Флойд — Стейнберг"));
    QCOMPARE(preview->OrderedDitherAction->text(), QStringLiteral("Упорядоченный"));
    QAction* item = dither == 1   ? preview->FloydSteinbergAction
                    : dither == 2 ? preview->OrderedDitherAction
                                  : preview->NoDitherAction;
    QCOMPARE(QString::fromUtf8(QTest::currentDataTag()), item->text());
    item->trigger();
    QVERIFY(item->isChecked());
    for (QAction* other :
         {preview->NoDitherAction, preview->FloydSteinbergAction, preview->OrderedDitherAction})
      QCOMPARE(other->isChecked(), other == item);
    const QImage expected =
        DirectRemap(window.Source, CurrentPalette, static_cast<TDither>(dither));
    QString mismatch = IndexMismatch(window.Shown(), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.Shown().colorTable(), Colours(CurrentPalette));
    mismatch = ScreenMismatch(*preview, expected, CurrentPalette);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The ditherings are not the same picture.
    if (dither != 0)
      QVERIFY(
          !IndexMismatch(window.Shown(), DirectRemap(window.Source, CurrentPalette, TDither::None))
               .isEmpty());
  }

  // A spin press, "Применить", undo and redo: the picture is remapped to each palette shown.
  void followsThePalette() {
    TTrueColourWindow window(Gradient(40, 30));
    QVERIFY(window.Preview);
    window.Preview->FloydSteinbergAction->trigger();
    const TPaletteColors opened = CurrentPalette;
    const auto expectShows = [&](const TPaletteColors& palette, const char* after) {
      const QString mismatch = IndexMismatch(
          window.Shown(), DirectRemap(window.Source, palette, TDither::FloydSteinberg));
      QVERIFY2(mismatch.isEmpty(), qPrintable(QString::fromLatin1(after) + ": " + mismatch));
      QCOMPARE(window.Shown().colorTable(), Colours(palette));
    };
    window.PressSpin(3);
    QVERIFY(WorkPalette != CurrentPalette);
    expectShows(WorkPalette, "spin presses");
    const TPaletteColors pressed = WorkPalette;
    window.Form->Button4->click();
    QVERIFY(CurrentPalette == pressed);
    expectShows(CurrentPalette, "Применить");
    window.Form->UndoAction->trigger();
    QVERIFY(CurrentPalette == opened);
    expectShows(opened, "undo");
    window.Form->RedoAction->trigger();
    expectShows(pressed, "redo");
  }

  // A picture too large to remap at once: each change recolours the old indices at once, the
  // remap follows from the worker, only the latest palette's is shown, and the GUI thread never
  // waits for it.
  void largePictureCatchesUp() {
    TTrueColourWindow window(Gradient(320, 260));
    QVERIFY(window.Preview);
    QVERIFY(qint64{320} * 260 > TPictureRemapper::LivePixels);
    TPictureRemapper* remapper = window.Preview->Remapper();
    // Opened in the palette shown, before anything was painted.
    QString mismatch =
        IndexMismatch(window.Shown(), DirectRemap(window.Source, CurrentPalette, TDither::None));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(!remapper->Busy());

    QSignalSpy delivered(remapper, &TPictureRemapper::remapped);
    window.PressSpin(4);
    // Four palettes asked for with no event handled between them: one remap runs, the rest wait
    // for the latest.
    QVERIFY(remapper->Busy());
    QCOMPARE(window.Shown().colorTable(), Colours(WorkPalette));
    QTRY_VERIFY_WITH_TIMEOUT(!remapper->Busy(), 60000);
    QCOMPARE(delivered.count(), 1);
    mismatch =
        IndexMismatch(window.Shown(), DirectRemap(window.Source, WorkPalette, TDither::None));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(window.Shown().colorTable(), Colours(WorkPalette));

    // A change of dithering goes the same way.
    window.Preview->OrderedDitherAction->trigger();
    QVERIFY(remapper->Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!remapper->Busy(), 60000);
    mismatch =
        IndexMismatch(window.Shown(), DirectRemap(window.Source, WorkPalette, TDither::Ordered));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Saving while a remap is on its way writes the indices of the palette shown now.
  void savingWaitsForTheLatestRemap() {
    TTrueColourWindow window(Gradient(320, 260, false));
    QVERIFY(window.Preview);
    window.PressSpin(2);
    QVERIFY(window.Preview->Remapper()->Busy());
    const QString path = window.PathFor(QStringLiteral("saved.png"));
    window.Dialogs.ImageSaveAnswers.push_back(path);
    window.Preview->SaveImageAction->trigger();
    QVERIFY(window.Dialogs.Errors.empty());
    const QImage saved(path);
    QString mismatch = IndexMismatch(saved, DirectRemap(window.Source, WorkPalette, TDither::None));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(saved.colorTable(), Colours(WorkPalette));
  }

  // The line under the picture names the remapped pixel's entry and colour; a click marks that
  // entry.
  void statusAndClickToMark() {
    TTrueColourWindow window(Gradient(48, 40));
    QVERIFY(window.Preview);
    TPreviewCanvas* canvas = window.Preview->Canvas();
    window.Preview->SetZoom(3);
    const QImage indices = DirectRemap(window.Source, CurrentPalette, TDither::None);
    for (const QPoint pixel : {QPoint(10, 5), QPoint(47, 39), QPoint(0, 0)}) {
      HoverAt(canvas, PixelCentre(canvas, pixel));
      const int index = indices.pixelIndex(pixel);
      const TColorBytes b = ColorToBytes(CurrentPalette[index]);
      QCOMPARE(window.Preview->StatusText(), QStringLiteral("%1, %2: №%3; %4 %5 %6")
                                                 .arg(pixel.x())
                                                 .arg(pixel.y())
                                                 .arg(index)
                                                 .arg(b.R)
                                                 .arg(b.G)
                                                 .arg(b.B));
    }
    // A transparent pixel is entry 0.
    QCOMPARE(indices.pixelIndex(0, 0), 0);
    const QPoint pixel(30, 20);
    const int entry = indices.pixelIndex(pixel);
    QVERIFY(!window.Checked(entry));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, PixelCentre(canvas, pixel));
    QVERIFY(window.Checked(entry));
    QCOMPARE(window.CheckedCount(), 1);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, PixelCentre(canvas, pixel));
    QCOMPARE(window.CheckedCount(), 0);
  }

  // The saved PNG: 8 bits a pixel, the indices shown with their dithering, the palette as its
  // table, entry 0 transparent when the picture has transparent pixels and only then.
  void savesTheRemappedPicture_data() {
    QTest::addColumn<bool>("transparent");
    QTest::newRow("with transparent pixels") << true;
    QTest::newRow("opaque") << false;
  }
  void savesTheRemappedPicture() {
    QFETCH(bool, transparent);
    TTrueColourWindow window(Gradient(48, 40, transparent));
    QVERIFY(window.Preview);
    window.Preview->FloydSteinbergAction->trigger();
    window.PressSpin();
    const QString path = window.PathFor(QStringLiteral("saved.png"));
    window.Dialogs.ImageSaveAnswers.push_back(path);
    window.Preview->SaveImageAction->trigger();
    QVERIFY(window.Dialogs.Errors.empty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.mid(24, 2), QByteArray("\x08\x03", 2));
    QCOMPARE(bytes.contains("tRNS"), transparent);
    const QImage saved = QImage::fromData(bytes, "png");
    QCOMPARE(saved.format(), QImage::Format_Indexed8);
    const QString mismatch =
        IndexMismatch(saved, DirectRemap(window.Source, WorkPalette, TDither::FloydSteinberg));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QList<QRgb> table = Colours(WorkPalette);
    if (transparent)
      table[0] &= RGB_MASK;
    QCOMPARE(saved.colorTable(), table);
    // What the preview shows keeps entry 0's colour.
    QCOMPARE(window.Shown().color(0), ToQRgb(WorkPalette[0]));
  }

  // JPEG, GIF, grey and true-colour PNGs and 24-bit BMPs open, remapped.
  void opensEveryTrueColourFormat_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    const QImage gradient = Gradient(24, 20, false);
    QImage grey(16, 12, QImage::Format_Grayscale8);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x)
        grey.setPixel(x, y, qRgb(x * 16, x * 16, x * 16));
    QTest::newRow("true-colour PNG") << Encoded(gradient, "png") << "rgb.png";
    QTest::newRow("grey PNG") << Encoded(grey, "png") << "grey.png";
    QTest::newRow("JPEG") << Encoded(gradient, "jpg") << "photo.jpg";
    QTest::newRow("24-bit BMP") << Encoded(gradient.convertToFormat(QImage::Format_RGB888), "bmp")
                                << "photo.bmp";
    QTest::newRow("GIF") << TinyGif() << "anim.gif";
  }
  void opensEveryTrueColourFormat() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    TTrueColourWindow window(Gradient(8, 8));
    const QString path = window.WriteFile(name, bytes);
    TPreviewWindow* preview = window.OpenPreview(path);
    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(preview && preview != window.Preview && preview->IsTrueColour());
    const QImage source = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QString mismatch = IndexMismatch(preview->Canvas()->Image(),
                                           DirectRemap(source, CurrentPalette, TDither::None));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // Before a palette is shown the picture has its own colours and nothing to mark or save; the
  // first palette shown remaps it.
  void ownColoursUntilAPaletteIsShown() {
    TTrueColourWindow window(Gradient(48, 40), false);
    QVERIFY(window.Preview);
    TPreviewCanvas* canvas = window.Preview->Canvas();
    QCOMPARE(window.Shown(), window.Source);
    QVERIFY(!window.Preview->SaveImageAction->isEnabled());
    HoverAt(canvas, PixelCentre(canvas, {20, 10}));
    const QRgb own = window.Source.pixel(20, 10);
    QCOMPARE(window.Preview->StatusText(),
             QStringLiteral("20, 10: %1 %2 %3").arg(qRed(own)).arg(qGreen(own)).arg(qBlue(own)));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, PixelCentre(canvas, {20, 10}));
    QVERIFY(window.Dialogs.Errors.empty());

    window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(2)));
    const QString mismatch =
        IndexMismatch(window.Shown(), DirectRemap(window.Source, CurrentPalette, TDither::None));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(window.Preview->SaveImageAction->isEnabled());
    QVERIFY(window.Preview->StatusText().contains(QStringLiteral("№")));
  }

  // An indexed picture keeps its own indices and has no dithering to choose.
  void indexedPicturesHaveNoDithering() {
    TTrueColourWindow window(Gradient(8, 8));
    TPreviewWindow* indexed = window.OpenPreview(
        window.WriteFile(QStringLiteral("sprite.png"), Encoded(AllIndicesImage(), "png")));
    QVERIFY(indexed && !indexed->IsTrueColour());
    QVERIFY(!indexed->NoDitherAction && !indexed->FloydSteinbergAction);
    QVERIFY(indexed->findChildren<QAction*>(QStringLiteral("OrderedDitherAction")).isEmpty());
  }
};

QTEST_MAIN(TestTrueColourPreview)
#include "tst_true_colour_preview.moc"
