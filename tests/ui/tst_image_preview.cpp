// The image preview: a picture in the colours the main window shows, following every command,
// the pixel under the pointer, marks by click, refusals and the PNG it saves.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "headless/pictures/indexed_image.h"
#include "headless/pictures/qt_color.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

QList<QRgb> Colours(const TPaletteColors& palette) {
  QList<QRgb> colours;
  for (TColor colour : palette)
    colours.append(ToQRgb(colour));
  return colours;
}

// Empty when every pixel of the canvas on screen is the colour `colours` gives its index.
QString ShownMismatch(TPreviewWindow& preview, const QImage& indices, const QList<QRgb>& colours) {
  TPreviewCanvas* canvas = preview.Canvas();
  const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int zoom = canvas->Zoom();
  if (shown.size() != indices.size() * zoom)
    return QStringLiteral("the canvas is %1 x %2 at zoom %3")
        .arg(shown.width())
        .arg(shown.height())
        .arg(zoom);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const int index = indices.pixelIndex(x / zoom, y / zoom);
      const QRgb expected = colours[index] & RGB_MASK;
      const QRgb actual = shown.pixel(x, y) & RGB_MASK;
      if (actual != expected)
        return QStringLiteral("screen pixel (%1, %2), index %3: #%4, expected #%5")
            .arg(x)
            .arg(y)
            .arg(index)
            .arg(actual, 6, 16, QLatin1Char('0'))
            .arg(expected, 6, 16, QLatin1Char('0'));
    }
  }
  return {};
}

void PressArrow(TSpinBox* box, bool up) {
  QTest::mouseClick(box, Qt::LeftButton, {}, box->ArrowRect(up).center());
}

// A mouse move over the canvas. Sent to the canvas itself: the offscreen platform gives a moved
// pointer to whichever window it finds first at that place, and the main window overlaps.
void HoverAt(TPreviewCanvas* canvas, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
}

QPoint PixelCentre(const TPreviewCanvas* canvas, QPoint pixel) {
  const int zoom = canvas->Zoom();
  return pixel * zoom + QPoint(zoom / 2, zoom / 2);
}

// A main window with a palette open and a preview of a picture that uses every index.
class TPreviewFixture : public TTestWindow {
public:
  explicit TPreviewFixture(bool openPalette = true, const char* format = "png", int tableSize = 256)
      : Indices(AllIndicesImage(tableSize)) {
    if (openPalette)
      Open(WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(8)));
    ImagePath =
        WriteFile(QStringLiteral("sprite.") + QLatin1String(format),
                  qstrcmp(format, "bmp") == 0 ? EightBitBmp(Indices) : Encoded(Indices, format));
    Preview = OpenPreview(ImagePath);
  }

  TPreviewWindow* OpenPreview(const QString& path) {
    const qsizetype before = Form->Previews().Windows().size();
    Dialogs.ImageOpenAnswers.push_back(path);
    Form->PreviewAction->trigger();
    const QList<TPreviewWindow*> windows = Form->Previews().Windows();
    if (windows.size() != before + 1)
      return nullptr;
    if (!QTest::qWaitForWindowExposed(windows.back()))
      qWarning("the preview was not exposed");
    return windows.back();
  }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void ClickPixel(QPoint pixel) {
    QTest::mouseClick(Preview->Canvas(), Qt::LeftButton, {}, PixelCentre(Preview->Canvas(), pixel));
  }
  // Marks three entries, opens the intensity panel and presses the red up arrow twice.
  void PressSpin() {
    for (int entry : {3, 77, 200})
      ClickImage(SwatchCentre(entry));
    Click(Form->Button3);
    PressArrow(Form->UpDown1, true);
    PressArrow(Form->UpDown1, true);
  }

  QImage Indices;
  QString ImagePath;
  TPreviewWindow* Preview = nullptr;
};

} // namespace

class TestImagePreview : public QObject {
  Q_OBJECT

private slots:
  // Every pixel shows its entry's colour after open, a spin press and "Сброс", from each of the
  // indexed formats; a BMP with a short table shows the palette's colours beyond it too.
  void everyPixelShowsItsEntry_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tableSize");
    QTest::newRow("PNG with a palette") << QByteArray("png") << 256;
    QTest::newRow("8-bit BMP, 16 colours of its own") << QByteArray("bmp") << 16;
    QTest::newRow("8-bit BMP, 256 colours") << QByteArray("bmp") << 256;
    QTest::newRow("TIFF with a palette") << QByteArray("tiff") << 256;
  }
  void everyPixelShowsItsEntry() {
    QFETCH(QByteArray, format);
    QFETCH(int, tableSize);
    if (!QImageWriter::supportedImageFormats().contains(format))
      QSKIP("Qt's image plugins for this format are not installed");
    TPreviewFixture window(true, format.constData(), tableSize);
    QVERIFY(window.Preview);
    QCOMPARE(window.Preview->windowTitle(), QStringLiteral("Просмотр — sprite.") + format);
    QVERIFY(window.Preview->Canvas()->Image().colorCount() == 256);
    const uchar* pixels = window.Preview->Canvas()->Image().constBits();

    QString mismatch = ShownMismatch(*window.Preview, window.Indices, Colours(CurrentPalette));
    QVERIFY2(mismatch.isEmpty(), qPrintable("after open: " + mismatch));

    window.PressSpin();
    QVERIFY(WorkPalette != CurrentPalette);
    mismatch = ShownMismatch(*window.Preview, window.Indices, Colours(WorkPalette));
    QVERIFY2(mismatch.isEmpty(), qPrintable("after a spin press: " + mismatch));

    window.Click(window.Form->Button5);
    mismatch = ShownMismatch(*window.Preview, window.Indices, Colours(CurrentPalette));
    QVERIFY2(mismatch.isEmpty(), qPrintable("after Сброс: " + mismatch));
    // The recolours changed the table only: the pixels were never copied.
    QCOMPARE(window.Preview->Canvas()->Image().constBits(), pixels);
  }

  // Before any palette is shown the picture has its own colours, black beyond its table; the
  // first palette shown then recolours it.
  void ownColoursUntilAPaletteIsShown() {
    TPreviewFixture window(false, "bmp", 16);
    QVERIFY(window.Preview);
    QList<QRgb> own = OwnColours(16);
    own.resize(256, qRgb(0, 0, 0));
    QString mismatch = ShownMismatch(*window.Preview, window.Indices, own);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(3)));
    mismatch = ShownMismatch(*window.Preview, window.Indices, Colours(CurrentPalette));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // The preview takes the palette the swatches show after each command.
  void followsEveryCommand_data() {
    QTest::addColumn<QString>("command");
    for (const char* command :
         {"Применить", "Единый цвет", "двойной щелчок", "Отменить все", "Открыть другую", "Сброс"})
      QTest::newRow(command) << QString::fromUtf8(command);
  }
  void followsEveryCommand() {
    QFETCH(QString, command);
    TPreviewFixture window;
    QVERIFY(window.Preview);
    const TPaletteColors opened = CurrentPalette;
    TForm1& form = *window.Form;
    const TColor chosen = BytesToColor({10, 220, 30});
    TPaletteColors expected{};
    if (command == "Применить") {
      window.PressSpin();
      window.Click(form.Button4);
      expected = WorkPalette;
    } else if (command == "Единый цвет") {
      for (int entry : {0, 255})
        window.ClickImage(TTestWindow::SwatchCentre(entry));
      window.Dialogs.ColorAnswers.push_back(chosen);
      window.Click(form.Button2);
      expected = CurrentPalette;
      QCOMPARE(expected[255], chosen);
    } else if (command == "двойной щелчок") {
      window.Dialogs.ColorAnswers.push_back(chosen);
      window.DoubleClickImage(TTestWindow::SwatchCentre(40));
      expected = CurrentPalette;
      QCOMPARE(expected[40], chosen);
    } else if (command == "Отменить все") {
      window.Dialogs.ColorAnswers.push_back(chosen);
      window.DoubleClickImage(TTestWindow::SwatchCentre(40));
      form.N6->trigger();
      expected = opened;
    } else if (command == "Отменить" || command == "Повторить") {
      window.Dialogs.ColorAnswers.push_back(chosen);
      window.DoubleClickImage(TTestWindow::SwatchCentre(40));
      const TPaletteColors recoloured = CurrentPalette;
      form.UndoAction->trigger();
      expected = opened;
      if (command == "Повторить") {
        form.RedoAction->trigger();
        expected = recoloured;
      }
      QVERIFY(CurrentPalette == expected);
    } else if (command == "Открыть другую") {
      window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(5)));
      expected = CurrentPalette;
    } else {
      window.PressSpin();
      window.Click(form.Button5);
      expected = CurrentPalette;
    }
    QVERIFY(expected != opened || command == "Отменить все" || command == "Сброс" ||
            command == "Отменить");
    QCOMPARE(window.Preview->Canvas()->Image().colorTable(), Colours(expected));
    const QString mismatch = ShownMismatch(*window.Preview, window.Indices, Colours(expected));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // A left click on a pixel toggles its entry's mark, with the frame and the buttons, at every
  // zoom.
  void clickTogglesTheEntry_data() {
    QTest::addColumn<int>("zoom");
    for (int zoom = TPreviewCanvas::MinZoom; zoom <= TPreviewCanvas::MaxZoom; ++zoom)
      QTest::newRow(qPrintable(QStringLiteral("%1x").arg(zoom))) << zoom;
  }
  void clickTogglesTheEntry() {
    QFETCH(int, zoom);
    TPreviewFixture window;
    QVERIFY(window.Preview);
    window.Preview->SetZoom(zoom);
    QCOMPARE(window.Preview->Canvas()->Zoom(), zoom);
    TPreviewCanvas* canvas = window.Preview->Canvas();
    // The corners of two pixels as well as their centres belong to them.
    const QPoint first(5, 2);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, first * zoom + QPoint(zoom - 1, zoom - 1));
    const int firstEntry = 16 * 2 + 5;
    QVERIFY(window.Checked(firstEntry));
    QCOMPARE(window.CheckedCount(), 1);
    QVERIFY(!window.Form->Button2->isEnabled());
    const QPoint second(15, 15);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, second * zoom);
    QVERIFY(window.Checked(255));
    QVERIFY(window.Form->Button2->isEnabled() && window.Form->Button3->isEnabled());
    const QImage swatches = window.Swatches();
    for (int entry : {firstEntry, 255}) {
      const QString mismatch =
          SwatchMismatch(swatches, entry, ToQRgb(CurrentPalette[entry]), FrameRgb);
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    // A second click takes the mark and its frame away again.
    window.ClickPixel(first);
    QVERIFY(!window.Checked(firstEntry));
    QCOMPARE(window.CheckedCount(), 1);
    const QString mismatch =
        SwatchMismatch(window.Swatches(), firstEntry, ToQRgb(CurrentPalette[firstEntry]));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(!window.Form->Button2->isEnabled());
  }

  // A press on one pixel and a release on another is no click; nor is a right click.
  void notAClick() {
    TPreviewFixture window;
    QVERIFY(window.Preview);
    TPreviewCanvas* canvas = window.Preview->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, PixelCentre(canvas, {1, 1}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, PixelCentre(canvas, {2, 1}));
    QTest::mouseClick(canvas, Qt::RightButton, {}, PixelCentre(canvas, {3, 1}));
    QCOMPARE(window.CheckedCount(), 0);
    window.ClickPixel({1, 1});
    QCOMPARE(window.CheckedCount(), 1);
  }

  // Before a palette is shown there is nothing to mark.
  void noMarkBeforeAPalette() {
    TPreviewFixture window(false);
    QVERIFY(window.Preview);
    window.ClickPixel({4, 4});
    QCOMPARE(window.List()->count(), 0);
    QVERIFY(window.Dialogs.Errors.empty());
  }

  // The line under the picture names the pixel under the pointer, its index and the colour the
  // preview shows for it, and follows a recolour.
  void statusLine() {
    TPreviewFixture window;
    QVERIFY(window.Preview);
    TPreviewCanvas* canvas = window.Preview->Canvas();
    QCOMPARE(window.Preview->StatusText(), QString());
    const auto expected = [](QPoint pixel, TColor colour) {
      const TColorBytes b = ColorToBytes(colour);
      return QStringLiteral("%1, %2: №%3; %4 %5 %6")
          .arg(pixel.x())
          .arg(pixel.y())
          .arg(16 * pixel.y() + pixel.x())
          .arg(b.R)
          .arg(b.G)
          .arg(b.B);
    };
    for (const QPoint pixel : {QPoint(0, 0), QPoint(7, 4), QPoint(15, 15)}) {
      HoverAt(canvas, PixelCentre(canvas, pixel));
      QCOMPARE(window.Preview->StatusText(),
               expected(pixel, CurrentPalette[16 * pixel.y() + pixel.x()]));
    }
    QCOMPARE(window.Preview->StatusText(), QStringLiteral("15, 15: №255; %1 %2 %3")
                                               .arg(ColorToBytes(CurrentPalette[255]).R)
                                               .arg(ColorToBytes(CurrentPalette[255]).G)
                                               .arg(ColorToBytes(CurrentPalette[255]).B));
    // Pointer on entry 200, which the spin press recolours.
    HoverAt(canvas, PixelCentre(canvas, {8, 12}));
    window.PressSpin();
    QCOMPARE(window.Preview->StatusText(), expected({8, 12}, WorkPalette[200]));
    QVERIFY(WorkPalette[200] != CurrentPalette[200]);
    // Off the picture, and out of the window, the line is empty.
    HoverAt(canvas, QPoint(canvas->width(), 3));
    QCOMPARE(window.Preview->StatusText(), QString());
    HoverAt(canvas, PixelCentre(canvas, {1, 1}));
    QVERIFY(!window.Preview->StatusText().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    QCOMPARE(window.Preview->StatusText(), QString());
  }

  // Pictures the preview cannot show are refused with the error box, and no window opens.
  // (True-colour pictures open, remapped to the palette: tst_true_colour_preview.)
  void refusesWhatItCannotShow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString tooBig = QStringLiteral(
        "Изображение «%1» слишком велико (%2 точек): просмотр открывает изображения не больше "
        "16384 × 16384 точек и 256 МиБ.");
    QImage big(64, 64, QImage::Format_Indexed8);
    big.setColorTable(OwnColours(256));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        big.setPixel(x, y, static_cast<uint>((x * 131 + y * 71 + x * y) & 0xFF));
    const QByteArray png = Encoded(big, "png");

    QTest::newRow("truncated PNG")
        << png.left(png.size() / 2) << "cut.png"
        << QStringLiteral("Изображение «cut.png» повреждено или обрезано.");
    QTest::newRow("PNG without its pixels")
        << png.left(png.indexOf("IDAT") - 4) << "head.png"
        << QStringLiteral("Изображение «head.png» повреждено или обрезано.");
    const QByteArray bmp = EightBitBmp(AllIndicesImage());
    QTest::newRow("BMP cut short")
        << bmp.left(bmp.size() - 100) << "cut.bmp"
        << QStringLiteral("Изображение «cut.bmp» повреждено или обрезано.");
    // The formats named depend on the image plug-ins installed: the message's start, then the
    // formats every installation reads.
    QTest::newRow("empty file") << QByteArray() << "empty.png"
                                << QStringLiteral("Файл «empty.png» не является изображением ");
    QTest::newRow("text") << QByteArray("not a picture at all\n") << "notes.bmp"
                          << QStringLiteral("Файл «notes.bmp» не является изображением ");
    QTest::newRow("PNG header claiming 20000 x 20000")
        << PngClaimingSize(20000, 20000) << "huge.png" << tooBig.arg("huge.png", "20000 × 20000");
    QTest::newRow("PNG header one pixel too wide")
        << PngClaimingSize(16385, 1) << "wide.png" << tooBig.arg("wide.png", "16385 × 1");
    QTest::newRow("BMP header claiming 20000 x 20")
        << BmpClaimingSize(20000, 20) << "huge.bmp" << tooBig.arg("huge.bmp", "20000 × 20");
  }
  void refusesWhatItCannotShow() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TPreviewFixture window;
    QVERIFY(window.Preview);
    QVERIFY(window.Dialogs.Errors.empty());
    QVERIFY(!window.OpenPreview(window.WriteFile(name, bytes)));
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    const QString shown = window.Dialogs.Errors.front().Text;
    if (message.endsWith(QLatin1Char(' '))) {
      QVERIFY2(shown.startsWith(message), qPrintable(shown));
      QVERIFY2(shown.contains(QStringLiteral("PNG, JPEG, BMP, GIF")), qPrintable(shown));
    } else {
      QCOMPARE(shown, message);
    }
    QCOMPARE(window.Form->Previews().Windows().size(), qsizetype{1});
  }

  void refusesAMissingFile() {
    TPreviewFixture window;
    QVERIFY(!window.OpenPreview(window.PathFor(QStringLiteral("gone.png"))));
    QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.Errors.front().Text, QStringLiteral("Файл «gone.png» не найден."));
    window.Form->PreviewAction->trigger();
    QCOMPARE(window.Dialogs.Unanswered, 1);
    QCOMPARE(window.Form->Previews().Windows().size(), qsizetype{1});
  }

  // The saved PNG holds the same indices and the palette shown as its table.
  void savesIndexedPng() {
    TPreviewFixture window;
    QVERIFY(window.Preview);
    window.PressSpin();
    const QString path = window.PathFor(QStringLiteral("recoloured.png"));
    window.Dialogs.ImageSaveAnswers.push_back(path);
    window.Preview->SaveImageAction->trigger();
    QVERIFY(window.Dialogs.Errors.empty());

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    QCOMPARE(saved.format(), QImage::Format_Indexed8);
    QCOMPARE(saved.size(), window.Indices.size());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        QCOMPARE(saved.pixelIndex(x, y), window.Indices.pixelIndex(x, y));
    QCOMPARE(saved.colorTable(), Colours(WorkPalette));
    // Eight bits a pixel: the PNG header's bit depth and colour type (palette).
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(26);
    QCOMPARE(head.mid(24, 2), QByteArray("\x08\x03", 2));
  }

  // A save replaces the file it was pointed at only when it succeeds; a cancelled one writes
  // nothing.
  void saveFailuresLoseNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder")
        << "missing/x.png" << QStringLiteral("Не удалось создать файл «x.png».");
    QTest::newRow("a folder") << "folder.png"
                              << QStringLiteral("Не удалось создать файл «folder.png».");
    QTest::newRow("cancelled") << QString() << QString();
  }
  void saveFailuresLoseNothing() {
    QFETCH(QString, target);
    QFETCH(QString, message);
    TPreviewFixture window;
    QVERIFY(window.Preview);
    QDir folder(window.PathFor(QString()));
    QVERIFY(folder.mkdir(QStringLiteral("folder.png")));
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (target.isEmpty())
      window.Dialogs.ImageSaveAnswers.push_back(std::nullopt);
    else
      window.Dialogs.ImageSaveAnswers.push_back(window.PathFor(target));
    window.Preview->SaveImageAction->trigger();
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(window.PathFor(QStringLiteral("folder.png"))).isEmpty());
    if (message.isEmpty()) {
      QVERIFY(window.Dialogs.Errors.empty());
    } else {
      QCOMPARE(window.Dialogs.Errors.size(), std::size_t{1});
      QCOMPARE(window.Dialogs.Errors.front().Text, message);
    }
  }

  void replacesAnExistingFile() {
    TPreviewFixture window;
    QVERIFY(window.Preview);
    const QString path = window.WriteFile(QStringLiteral("old.png"), QByteArray("old bytes"));
    window.Dialogs.ImageSaveAnswers.push_back(path);
    window.Preview->SaveImageAction->trigger();
    QVERIFY(window.Dialogs.Errors.empty());
    const QImage saved(path);
    QCOMPARE(saved.colorTable(), Colours(CurrentPalette));
  }

  // Ctrl++, Ctrl+−, Ctrl+0 and Ctrl with the wheel zoom from 1x to 16x and no further.
  void zoomKeysAndWheel() {
    TPreviewFixture window;
    QVERIFY(window.Preview);
    TPreviewWindow& preview = *window.Preview;
    QApplication::setActiveWindow(&preview);
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    preview.SetZoom(1);
    QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 2);
    QTest::keyClick(&preview, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 3);
    QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 2);
    for (int i = 0; i < 20; ++i)
      preview.ZoomInAction->trigger();
    QCOMPARE(preview.Canvas()->Zoom(), TPreviewCanvas::MaxZoom);
    QVERIFY(!preview.ZoomInAction->isEnabled());
    for (int i = 0; i < 20; ++i)
      preview.ZoomOutAction->trigger();
    QCOMPARE(preview.Canvas()->Zoom(), TPreviewCanvas::MinZoom);

    // Ctrl+0: the largest zoom at which the 16 x 16 picture fits the window.
    preview.resize(400, 300);
    QTest::keyClick(&preview, Qt::Key_0, Qt::ControlModifier);
    const QSize room = preview.Area()->maximumViewportSize();
    const int fit = std::min({room.width() / 16, room.height() / 16, 16});
    QCOMPARE(preview.Canvas()->Zoom(), fit);
    QVERIFY(preview.Canvas()->width() <= room.width());

    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
      QWidget* viewport = preview.Area()->viewport();
      const QPoint at = viewport->rect().center();
      QWheelEvent event(at, viewport->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                        modifiers, Qt::NoScrollPhase, false);
      QApplication::sendEvent(preview.Canvas(), &event);
    };
    preview.SetZoom(4);
    wheel(120, Qt::ControlModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 5);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 3);
    wheel(120, Qt::NoModifier);
    QCOMPARE(preview.Canvas()->Zoom(), 3);
    // Beside a small picture the wheel reaches the scroll area's viewport itself.
    QWidget* viewport = preview.Area()->viewport();
    QWheelEvent beside(QPointF(1, 1), viewport->mapToGlobal(QPointF(1, 1)), {}, QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &beside);
    QCOMPARE(preview.Canvas()->Zoom(), 4);
  }

  // Several previews follow the palette together; closing the main window closes them all.
  void severalPreviewsCloseWithTheWindow() {
    TPreviewFixture window;
    TPreviewWindow* second = window.OpenPreview(window.ImagePath);
    QVERIFY(window.Preview && second && second != window.Preview);
    window.PressSpin();
    for (TPreviewWindow* preview : window.Form->Previews().Windows())
      QCOMPARE(preview->Canvas()->Image().colorTable(), Colours(WorkPalette));
    // One closed by the user is gone; the palette goes on to the other.
    window.Preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.Form->Previews().Windows(), QList<TPreviewWindow*>{second});
    window.Click(window.Form->Button5);
    QCOMPARE(second->Canvas()->Image().colorTable(), Colours(CurrentPalette));

    window.Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.Form->Previews().Windows().isEmpty());
  }

  // A picture larger than the window scrolls.
  void largePictureScrolls() {
    TTestWindow window;
    QImage wide(1200, 900, QImage::Format_Indexed8);
    wide.setColorTable(OwnColours(256));
    wide.fill(7);
    const QString path = window.WriteFile(QStringLiteral("wide.png"), Encoded(wide, "png"));
    window.Dialogs.ImageOpenAnswers.push_back(path);
    window.Form->PreviewAction->trigger();
    QCOMPARE(window.Form->Previews().Windows().size(), qsizetype{1});
    TPreviewWindow& preview = *window.Form->Previews().Windows().front();
    preview.resize(300, 200);
    preview.SetZoom(2);
    QCoreApplication::processEvents();
    QVERIFY(preview.Area()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(preview.Area()->verticalScrollBar()->maximum() > 0);
  }
};

QTEST_MAIN(TestImagePreview)
#include "tst_image_preview.moc"
