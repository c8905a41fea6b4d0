// Правка › "Тон и насыщенность…": a non-modal dialog whose sliders preview the marked entries
// live in the grid, the list and the previews, "Применить" as one step of the history, "Сброс",
// Escape and the close button dropping the preview, one live preview at a time.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

#include "core/color/hue_saturation.h"
#include "core/view/entry_text.h"
#include "tests/ui/preview_images.h"
#include "tests/ui/test_window.h"
#include "ui/commands/colour_commands.h"
#include "ui/commands/palette_history.h"
#include "ui/commands/palette_tool_actions.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/dialogs/hue_saturation_dialog.h"
#include "ui/grid/swatch_image.h"
#include "ui/preview/preview_canvas.h"
#include "ui/preview/preview_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// Entries of PatternPaletteBytes(3) with a clear hue, which any turn changes.
const QList<int> Marked = {5, 6, 40, 131, 200};

QList<QRgb> Colours(const TPaletteColors& palette) {
  QList<QRgb> colours;
  for (TColor colour : palette)
    colours.append(ToQRgb(colour));
  return colours;
}

// The palette as the preview should show it: the marked entries adjusted, the others as they are.
TPaletteColors Adjusted(const TPaletteColors& palette, int hue, int saturation, int lightness) {
  TPaletteColors adjusted = palette;
  for (int i : Marked)
    adjusted[i] = AdjustHueSaturationLightness(palette[i], hue, saturation, lightness);
  return adjusted;
}

// A window with a palette, the entries above marked, a preview of a picture of every index, and
// the dialog open.
class THueWindow : public TTestWindow {
public:
  THueWindow() {
    Open(WriteFile(QStringLiteral("ramp.col"), PatternPaletteBytes(3)));
    Opened = CurrentPalette;
    Preview = OpenPreview(QStringLiteral("sprite.png"), AllIndicesImage());
    Form->activateWindow();
    for (int entry : Marked)
      ClickImage(SwatchCentre(entry));
    Form->ColourCommands->HueSaturationAction->trigger();
    Dialog = Form->ColourCommands->HueSaturationDialog();
  }

  // Empty when the grid, the list and the preview all show `palette`, the marks framed.
  QString ShownMismatch(const TPaletteColors& palette) const {
    const QString grid = GridMismatch(Swatches(), palette, Marked);
    if (!grid.isEmpty())
      return QStringLiteral("grid: ") + grid;
    for (int i = 0; i < PaletteSize; ++i) {
      const QString label = QString::fromStdString(EntryLabel(i, palette[i]));
      if (List()->item(i)->text() != label)
        return QStringLiteral("list: %1, expected %2").arg(List()->item(i)->text(), label);
    }
    if (Preview->Canvas()->Image().colorTable() != Colours(palette))
      return QStringLiteral("the preview's colours differ");
    return {};
  }

  TPaletteColors Opened{};
  TPreviewWindow* Preview = nullptr;
  THueSaturationDialog* Dialog = nullptr;
};

} // namespace

class TestHueSaturation : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    UseProgramFont();
    // The entries chosen all change with a turn, so a preview that shows nothing is seen.
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("ramp.col"), PatternPaletteBytes(3)));
    for (int i : Marked)
      QVERIFY2(AdjustHueSaturationLightness(CurrentPalette[i], 15, 0, 0) != CurrentPalette[i],
               qPrintable(QString::number(i)));
  }

  // Enabled with two or more marks, as the intensity panel's button is; Ctrl+U.
  void enabledWithTwoMarks() {
    TTestWindow window;
    QAction* action = window.Form->ColourCommands->HueSaturationAction;
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    QVERIFY(!action->isEnabled());
    window.Open(window.WriteFile(QStringLiteral("a.col"), PatternPaletteBytes(3)));
    QVERIFY(!action->isEnabled());
    window.ClickImage(TTestWindow::SwatchCentre(5));
    QVERIFY(!action->isEnabled());
    window.ClickImage(TTestWindow::SwatchCentre(6));
    QVERIFY(action->isEnabled());
    QCOMPARE(action->isEnabled(), window.Form->Button3->isEnabled());
    window.ClickImage(TTestWindow::SwatchCentre(6));
    QVERIFY(!action->isEnabled());
  }

  void dialogIsNonModalWithNamedControls() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Тон и насыщенность"));
    const struct {
      const char* Slider;
      const char* Spin;
      int Limit;
      const char16_t* Name;
    } rows[] = {{"HueSlider", "HueSpin", 180, u"Тон"},
                {"SaturationSlider", "SaturationSpin", 100, u"Насыщенность"},
                {"LightnessSlider", "LightnessSpin", 100, u"Светлота"}};
    for (const auto& row : rows) {
      auto* slider = dialog->findChild<QSlider*>(QString::fromLatin1(row.Slider));
      auto* spin = dialog->findChild<QSpinBox*>(QString::fromLatin1(row.Spin));
      QVERIFY2(slider && spin, row.Slider);
      QCOMPARE(slider->minimum(), -row.Limit);
      QCOMPARE(slider->maximum(), row.Limit);
      QCOMPARE(spin->minimum(), -row.Limit);
      QCOMPARE(spin->maximum(), row.Limit);
      QCOMPARE(slider->value(), 0);
      QCOMPARE(spin->value(), 0);
      QCOMPARE(slider->accessibleName(), QString::fromUtf16(row.Name));
      QVERIFY(spin->accessibleName().startsWith(QString::fromUtf16(row.Name)));
      QVERIFY(!spin->accessibleDescription().isEmpty());
      // The caption's accelerator reaches the box.
      bool labelled = false;
      for (const QLabel* label : dialog->findChildren<QLabel*>())
        labelled |= label->buddy() == spin &&
                    label->text().remove(u'&').startsWith(QString::fromUtf16(row.Name));
      QVERIFY2(labelled, row.Spin);
    }
    for (const char* name : {"ApplyButton", "ResetButton", "CloseButton"})
      QVERIFY2(dialog->findChild<QPushButton*>(QString::fromLatin1(name)), name);
    QVERIFY(!dialog->ApplyButton->isEnabled());
    // The main window stays usable: a mark there is made while the dialog is open.
    window.ClickImage(TTestWindow::SwatchCentre(100));
    QVERIFY(window.Checked(100));
  }

  // Each slider moves its box and each box its slider, and every move redraws once.
  void slidersAndBoxesMoveTogether() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    QSignalSpy redraws(window.Form.get(), &TForm1::paletteShown);
    QTest::keyClick(dialog->HueSlider, Qt::Key_PageUp);
    QCOMPARE(dialog->HueSlider->value(), 15);
    QCOMPARE(dialog->HueSpin->value(), 15);
    QCOMPARE(redraws.count(), 1);
    QTest::keyClick(dialog->SaturationSpin, Qt::Key_Down);
    QCOMPARE(dialog->SaturationSpin->value(), -1);
    QCOMPARE(dialog->SaturationSlider->value(), -1);
    QCOMPARE(redraws.count(), 2);
    dialog->LightnessSpin->selectAll();
    QTest::keyClicks(dialog->LightnessSpin, QStringLiteral("25"));
    QCOMPARE(dialog->LightnessSlider->value(), 25);
    // "2", then "25".
    QCOMPARE(redraws.count(), 4);
    QVERIFY2(window.ShownMismatch(Adjusted(window.Opened, 15, -1, 25)).isEmpty(),
             qPrintable(window.ShownMismatch(Adjusted(window.Opened, 15, -1, 25))));
  }

  // The grid, the list and the preview show the result while the sliders move; the palette, the
  // history and what Save writes stay as they were.
  void livePreview_data() {
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("lightness");
    QTest::newRow("hue +30") << 30 << 0 << 0;
    QTest::newRow("hue -180") << -180 << 0 << 0;
    QTest::newRow("greys") << 0 << -100 << 0;
    QTest::newRow("all three") << 45 << 40 << -30;
    QTest::newRow("white") << 0 << 0 << 100;
  }
  void livePreview() {
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, lightness);
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    dialog->HueSlider->setValue(hue);
    dialog->SaturationSlider->setValue(saturation);
    dialog->LightnessSlider->setValue(lightness);
    QVERIFY(dialog->Previewing());
    QVERIFY(dialog->ApplyButton->isEnabled());
    const TPaletteColors expected = Adjusted(window.Opened, hue, saturation, lightness);
    QVERIFY(expected != window.Opened);
    const QString mismatch = window.ShownMismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(CurrentPalette == window.Opened);
    QCOMPARE(window.Form->History->count(), 0);
    QCOMPARE(window.MarkedEntries(), Marked);

    const QString saved = window.PathFor(QStringLiteral("saved.col"));
    window.Dialogs.SaveAnswers.push_back(saved);
    window.Form->N3->trigger();
    QCOMPARE(ReadAll(saved), PatternPaletteBytes(3));
  }

  // "Применить" keeps the preview as one step, "Тон и насыщенность", with the marks kept and the
  // sliders back at 0; Отменить and Повторить walk it.
  void applyAndUndo() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    TForm1& form = *window.Form;
    dialog->HueSlider->setValue(30);
    dialog->SaturationSlider->setValue(20);
    const TPaletteColors expected = Adjusted(window.Opened, 30, 20, 0);
    QTest::mouseClick(dialog->ApplyButton, Qt::LeftButton);
    QVERIFY(CurrentPalette == expected);
    QCOMPARE(form.History->count(), 1);
    QCOMPARE(form.UndoAction->text(), QStringLiteral("&Отменить «Тон и насыщенность»"));
    QVERIFY(!dialog->Previewing());
    QVERIFY(!dialog->ApplyButton->isEnabled());
    QCOMPARE(dialog->HueSlider->value(), 0);
    QCOMPARE(dialog->SaturationSpin->value(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(window.MarkedEntries(), Marked);
    QVERIFY2(window.ShownMismatch(expected).isEmpty(), qPrintable(window.ShownMismatch(expected)));

    // The next turn starts from the applied palette.
    dialog->HueSlider->setValue(-30);
    const TPaletteColors turnedBack = Adjusted(expected, -30, 0, 0);
    QVERIFY2(window.ShownMismatch(turnedBack).isEmpty(),
             qPrintable(window.ShownMismatch(turnedBack)));

    // Undo drops that unapplied preview first, then walks the step back.
    form.UndoAction->trigger();
    QVERIFY(!dialog->Previewing());
    QCOMPARE(dialog->HueSpin->value(), 0);
    QVERIFY(CurrentPalette == window.Opened);
    QVERIFY2(window.ShownMismatch(window.Opened).isEmpty(),
             qPrintable(window.ShownMismatch(window.Opened)));
    form.RedoAction->trigger();
    QVERIFY(CurrentPalette == expected);
    QVERIFY2(window.ShownMismatch(expected).isEmpty(), qPrintable(window.ShownMismatch(expected)));
  }

  // "Сброс" drops the preview and keeps the dialog; Escape and "Закрыть" drop it and close the
  // dialog. The sliders go back to 0 and no step is made.
  void resetAndEscape_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Сброс") << QStringLiteral("reset");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("Закрыть") << QStringLiteral("close");
  }
  void resetAndEscape() {
    QFETCH(QString, how);
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    dialog->HueSlider->setValue(90);
    dialog->LightnessSlider->setValue(-50);
    QVERIFY(window.ShownMismatch(window.Opened) != QString());
    if (how == "reset")
      QTest::mouseClick(dialog->ResetButton, Qt::LeftButton);
    else if (how == "escape")
      QTest::keyClick(dialog->HueSlider, Qt::Key_Escape);
    else
      QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
    QCOMPARE(dialog->isVisible(), how == "reset");
    QVERIFY(!dialog->Previewing());
    QVERIFY(!dialog->ApplyButton->isEnabled());
    for (const QSlider* slider :
         {dialog->HueSlider, dialog->SaturationSlider, dialog->LightnessSlider})
      QCOMPARE(slider->value(), 0);
    for (const QSpinBox* spin : {dialog->HueSpin, dialog->SaturationSpin, dialog->LightnessSpin})
      QCOMPARE(spin->value(), 0);
    QVERIFY(CurrentPalette == window.Opened);
    QCOMPARE(window.Form->History->count(), 0);
    QCOMPARE(window.MarkedEntries(), Marked);
    QVERIFY2(window.ShownMismatch(window.Opened).isEmpty(),
             qPrintable(window.ShownMismatch(window.Opened)));
    // "Применить" now has nothing to keep.
    QTest::mouseClick(dialog->ApplyButton, Qt::LeftButton);
    QCOMPARE(window.Form->History->count(), 0);
  }

  // The dialog and the intensity panel both preview in WorkPalette: starting one drops the other.
  void oneLivePreviewAtATime() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    TForm1& form = *window.Form;
    dialog->HueSlider->setValue(60);
    QVERIFY(dialog->Previewing());

    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QVERIFY(form.Panel1->isVisible());
    QVERIFY(!dialog->Previewing());
    QCOMPARE(dialog->HueSlider->value(), 0);
    QVERIFY2(window.ShownMismatch(window.Opened).isEmpty(),
             qPrintable(window.ShownMismatch(window.Opened)));
    QTest::mouseClick(form.UpDown1, Qt::LeftButton, {}, form.UpDown1->ArrowRect(true).center());
    QCOMPARE(form.UpDown1->value(), 1);
    QVERIFY(window.ShownMismatch(window.Opened) != QString());

    dialog->HueSlider->setValue(60);
    QVERIFY(!form.Panel1->isVisible());
    QCOMPARE(window.MarkedEntries(), Marked);
    const TPaletteColors turned = Adjusted(window.Opened, 60, 0, 0);
    QVERIFY2(window.ShownMismatch(turned).isEmpty(), qPrintable(window.ShownMismatch(turned)));
    QTest::mouseClick(dialog->ApplyButton, Qt::LeftButton);
    QVERIFY(CurrentPalette == turned);
    QCOMPARE(form.History->count(), 1);
  }

  // A palette tool changes the palette the preview was made from: the preview goes first.
  void aToolDropsThePreview() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    dialog->HueSlider->setValue(120);
    window.Form->PaletteTools->SortAction->trigger();
    QVERIFY(!dialog->Previewing());
    QCOMPARE(dialog->HueSpin->value(), 0);
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(window.Form->UndoAction->text(), QStringLiteral("&Отменить «Сортировать по яркости»"));
    // Sorted from the opened colours, not from the turned ones.
    QVERIFY(
        std::is_permutation(CurrentPalette.begin(), CurrentPalette.end(), window.Opened.begin()));
  }

  // Any other step redraws the palette it leaves, without the preview: the sliders go to 0.
  void otherStepsForgetThePreview_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"Единый цвет", "двойной щелчок", "Отменить все"})
      QTest::newRow(command) << QString::fromUtf8(command);
  }
  void otherStepsForgetThePreview() {
    QFETCH(QString, command);
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    TForm1& form = *window.Form;
    const TColor chosen = BytesToColor({248, 0, 0});
    if (command == "Отменить все") {
      window.Dialogs.ColorAnswers.push_back(chosen);
      QTest::mouseClick(form.Button2, Qt::LeftButton);
      for (int entry : Marked)
        window.ClickImage(TTestWindow::SwatchCentre(entry));
    }
    dialog->SaturationSlider->setValue(-100);
    QVERIFY(dialog->Previewing());
    window.Dialogs.ColorAnswers.push_back(chosen);
    if (command == "Единый цвет")
      QTest::mouseClick(form.Button2, Qt::LeftButton);
    else if (command == "двойной щелчок")
      window.DoubleClickImage(TTestWindow::SwatchCentre(100));
    else
      form.N6->trigger();
    QVERIFY(!dialog->Previewing());
    QCOMPARE(dialog->SaturationSlider->value(), 0);
    QCOMPARE(dialog->SaturationSpin->value(), 0);
    QVERIFY(!dialog->ApplyButton->isEnabled());
    QVERIFY2(GridMismatch(window.Swatches(), CurrentPalette).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), CurrentPalette)));
    if (command == "Отменить все")
      QVERIFY(CurrentPalette == window.Opened);
    else
      QCOMPARE(CurrentPalette[command == "Единый цвет" ? Marked[0] : 100], chosen);
  }

  // Opening another palette leaves no preview standing and the sliders at 0.
  void anotherPaletteForgetsThePreview() {
    THueWindow window;
    THueSaturationDialog* dialog = window.Dialog;
    dialog->HueSlider->setValue(-90);
    window.Open(window.WriteFile(QStringLiteral("b.col"), PatternPaletteBytes(9)));
    QCOMPARE(DecodedEntry(PatternPaletteBytes(9), 7), CurrentPalette[7]);
    QVERIFY(!dialog->Previewing());
    QCOMPARE(dialog->HueSlider->value(), 0);
    QVERIFY(!dialog->ApplyButton->isEnabled());
    QVERIFY2(GridMismatch(window.Swatches(), CurrentPalette).isEmpty(),
             qPrintable(GridMismatch(window.Swatches(), CurrentPalette)));
  }
};

QTEST_MAIN(TestHueSaturation)
#include "tst_hue_saturation.moc"
