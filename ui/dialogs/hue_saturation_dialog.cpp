/*
 * Lets the user shift hue, saturation and lightness of the marked entries and see the result
 * before keeping it. A slider passes its value to its spin box, and the box's change runs
 * ShowPreview, which adjusts WorkPalette and has the host draw it. Applying computes the
 * adjustment again inside host_.ChangePalette, while resetting or closing draws CurrentPalette
 * again. previewing_ records whether an unapplied adjustment is on show, and ZeroSliders brings
 * the controls back to rest without starting another preview.
 */
#include "ui/dialogs/hue_saturation_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/color/hue_saturation.h"
#include "core/palette/palette_editor.h"
#include "ui/commands/palette_editor_host.h"
#include "ui/dialogs/error_guard.h"
#include "ui/program_font.h"

namespace palvix {

namespace {

struct TRowText {
  const char* Name;    // of the slider and the spin box, which add "Slider" and "Spin"
  QString Caption;     // with its accelerator
  QString SliderName;  // what screen readers call the slider
  QString SpinName;    // and the box
  QString Description; // of both
  QString Suffix;
  // The range runs from -Limit to Limit, so 0, no change, sits in the middle of the slider.
  int Limit;
  int PageStep;
};

} // namespace

const QString THueSaturationDialog::StepName = QStringLiteral("Тон и насыщенность");

THueSaturationDialog::THueSaturationDialog(TPaletteEditorHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
  setObjectName(QStringLiteral("HueSaturationDialog"));
  setWindowTitle(QStringLiteral("Тон и насыщенность"));
  // The main window's font is not passed on to a window of its own.
  setFont(ProgramFont());
  // Closing this dialog does not count as closing the program's last window, so it cannot make Qt
  // quit.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAccessibleName(QStringLiteral("Тон и насыщенность"));
  setAccessibleDescription(
      QStringLiteral("Тон, насыщенность и светлота отмеченных цветов с предпросмотром."));

  const TRowText rows[] = {
      {"Hue", QStringLiteral("&Тон:"), QStringLiteral("Тон"), QStringLiteral("Тон в градусах"),
       QStringLiteral("Поворот тона отмеченных цветов, от −180 до 180 градусов."),
       QStringLiteral("°"), MaxHueShift, 15},
      {"Saturation", QStringLiteral("&Насыщенность:"), QStringLiteral("Насыщенность"),
       QStringLiteral("Насыщенность в процентах"),
       QStringLiteral("Насыщенность отмеченных цветов, от −100 (серые) до 100 процентов."),
       QStringLiteral(" %"), MaxSaturationPercent, 10},
      {"Lightness", QStringLiteral("&Светлота:"), QStringLiteral("Светлота"),
       QStringLiteral("Светлота в процентах"),
       QStringLiteral("Светлота отмеченных цветов, от −100 (чёрный) до 100 (белый) процентов."),
       QStringLiteral(" %"), MaxLightnessPercent, 10},
  };
  // These two arrays must keep the order of rows: the loop stores the controls of row i through
  // entry i, and a swap would feed, say, the saturation value to the hue.
  QSlider** sliders[] = {&HueSlider, &SaturationSlider, &LightnessSlider};
  QSpinBox** spins[] = {&HueSpin, &SaturationSpin, &LightnessSpin};

  auto* grid = new QGridLayout;
  for (int row = 0; row < 3; ++row) {
    const TRowText& text = rows[row];
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(text.Name) + QStringLiteral("Slider"));
    slider->setRange(-text.Limit, text.Limit);
    // Page Up and Page Down move the hue by 15 degrees and the other two by 10 percent.
    slider->setPageStep(text.PageStep);
    slider->setMinimumWidth(240);
    slider->setAccessibleName(text.SliderName);
    slider->setAccessibleDescription(text.Description);
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(text.Name) + QStringLiteral("Spin"));
    spin->setRange(-text.Limit, text.Limit);
    spin->setSuffix(text.Suffix);
    spin->setAccessibleName(text.SpinName);
    spin->setAccessibleDescription(text.Description);
    auto* label = new QLabel(text.Caption, this);
    label->setObjectName(QString::fromLatin1(text.Name) + QStringLiteral("Label"));
    // The caption's accelerator moves the focus to the box, where a number can be typed.
    label->setBuddy(spin);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(spin, row, 2);
    *sliders[row] = slider;
    *spins[row] = spin;

    // Each moves the other; the box alone starts the preview, so one move redraws once.
    connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    // The circle ends by itself because setValue emits nothing for an unchanged value: a slider
    // moved to 30 sets the box to 30, and the box's call back finds the slider already there.
    connect(spin, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    connect(spin, &QSpinBox::valueChanged, this, [this] { Guarded([this] { ShowPreview(); }); });
  }

  const auto makeButton = [this](const QString& text, const char* name, const QString& about) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleDescription(about);
    return button;
  };
  ApplyButton = makeButton(QStringLiteral("&Применить"), "ApplyButton",
                           QStringLiteral("Оставляет предпросмотр: один шаг истории."));
  ResetButton = makeButton(QStringLiteral("С&брос"), "ResetButton",
                           QStringLiteral("Отменяет предпросмотр и ставит ползунки на 0."));
  CloseButton = makeButton(QStringLiteral("&Закрыть"), "CloseButton",
                           QStringLiteral("Закрывает окно, отменив предпросмотр."));
  ApplyButton->setDefault(true);
  // There is nothing to apply yet; ShowPreview enables the button and ZeroSliders disables it
  // again.
  ApplyButton->setEnabled(false);
  connect(ApplyButton, &QPushButton::clicked, this,
          [this] { Guarded([this] { ApplyButtonClick(); }); });
  connect(ResetButton, &QPushButton::clicked, this,
          [this] { Guarded([this] { ResetButtonClick(); }); });
  // reject is virtual, so this reaches the override below and the preview is dropped here too.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ApplyButton);
  buttons->addWidget(ResetButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The dialog stays at its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

template <class Handler> void THueSaturationDialog::Guarded(Handler handler) {
  RunGuarded(host_.Dialogs(), this, handler);
}

void THueSaturationDialog::ShowPreview() {
  // The intensity panel's path: the marked entries of WorkPalette from CurrentPalette, shown with
  // the marks kept.
  const TSelection marks = host_.Marks();
  // The flag is still false while the host drops the other preview, so a call back into this
  // dialog's DropPreview would return at once and leave the value just moved in place.
  if (!previewing_) {
    // One live preview at a time: both are made in WorkPalette.
    host_.DropPreview();
    previewing_ = true;
  }
  // Starts afresh for every preview, so shifts do not add up: hue moved to 20 and then to 30 shows
  // a turn of 30, not 50.
  BeginAdjust();
  AdjustHueSaturation(HueSpin->value(), SaturationSpin->value(), LightnessSpin->value(), marks);
  host_.RedrawWithMarks(WorkPalette, marks);
  ApplyButton->setEnabled(true);
}

// Turns the preview into a step of the history. The flag is cleared before the palette changes, so
// a DropPreview called during the change finds nothing to undo.
void THueSaturationDialog::ApplyButtonClick() {
  if (!previewing_)
    return;
  const TSelection marks = host_.Marks();
  previewing_ = false;
  // Read before ZeroSliders, which would leave 0 in all three.
  const int hue = HueSpin->value();
  const int saturation = SaturationSpin->value();
  const int lightness = LightnessSpin->value();
  ZeroSliders();
  // Made again from the sliders: WorkPalette is shared with the intensity panel. The marks stay,
  // so that a second turn can follow on the same entries.
  host_.ChangePalette(StepName, [&] {
    BeginAdjust();
    AdjustHueSaturation(hue, saturation, lightness, marks);
    Apply();
    host_.RedrawWithMarks(CurrentPalette, marks);
  });
}

// DropPreview does nothing without a preview, so the controls are then zeroed directly. They can
// be off 0 in that state if host_.DropPreview threw in ShowPreview before the flag was set.
void THueSaturationDialog::ResetButtonClick() {
  if (previewing_)
    DropPreview();
  else
    ZeroSliders();
}

// The preview was made in WorkPalette, so drawing CurrentPalette is enough to undo it. The flag
// and sliders are settled first and stay so even if the redraw throws.
void THueSaturationDialog::DropPreview() {
  if (!previewing_)
    return;
  previewing_ = false;
  ZeroSliders();
  host_.RedrawWithMarks(CurrentPalette, host_.Marks());
}

void THueSaturationDialog::Forget() {
  previewing_ = false;
  ZeroSliders();
}

// With signals on, setting a box to 0 would run ShowPreview and start a new preview. Blocking them
// also cuts the link between box and slider, which is why both are set here.
void THueSaturationDialog::ZeroSliders() {
  for (QSpinBox* spin : {HueSpin, SaturationSpin, LightnessSpin}) {
    const QSignalBlocker blocker(spin);
    spin->setValue(0);
  }
  for (QSlider* slider : {HueSlider, SaturationSlider, LightnessSlider}) {
    const QSignalBlocker blocker(slider);
    slider->setValue(0);
  }
  ApplyButton->setEnabled(false);
}

void THueSaturationDialog::reject() {
  Guarded([this] { DropPreview(); });
  // DropPreview returns early when nothing is previewed, so the controls are zeroed here in any
  // case; QDialog::reject only hides the dialog, and they would otherwise keep their values for
  // the next showing.
  ZeroSliders();
  QDialog::reject();
}

} // namespace palvix
