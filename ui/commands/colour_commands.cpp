#include "ui/commands/colour_commands.h"

#include "ui/commands/palette_history.h"
#include "ui/dialogs/hue_saturation_dialog.h"
#include "ui/grid/swatch_image.h"
#include "ui/list/check_list.h"
#include "ui/main_palvix.h"
#include "ui/preview/picture_use.h"
#include "ui/preview/preview_set.h"

namespace palvix {

TColourCommands::TColourCommands(TForm1& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("ColourCommands"));
  pictureUse_ = new TPictureUse(form_.Previews());
  // Every step, whichever command made it, redraws the palette it leaves: a preview of the
  // dialog is gone from the window, so its sliders go back to 0 too.
  connect(form_.History, &QUndoStack::indexChanged, this, &TColourCommands::ForgetPreview);
  form_.Image1->SetPixelCountQuery([this](int entry) -> std::optional<std::uint64_t> {
    const auto counts = pictureUse_->Counts();
    if (!counts || entry < 0 || entry >= PaletteSize)
      return std::nullopt;
    return (*counts)[entry];
  });
}

QString TColourCommands::TitleSuffix() const {
  switch (vision_) {
  case TColourVision::Protanopia:
    return QStringLiteral(" — протанопия");
  case TColourVision::Deuteranopia:
    return QStringLiteral(" — дейтеранопия");
  case TColourVision::Tritanopia:
    return QStringLiteral(" — тританопия");
  case TColourVision::Achromatopsia:
    return QStringLiteral(" — ахроматопсия");
  case TColourVision::Normal:
    break;
  }
  return {};
}

// --- Тон и насыщенность ---

void TColourCommands::HueSaturationActionClick() {
  // Made on first use: the window starts without it, and many uses of the editor never open it.
  if (!hueSaturation_)
    hueSaturation_ = new THueSaturationDialog(form_, &form_);
  hueSaturation_->show();
  hueSaturation_->raise();
  hueSaturation_->activateWindow();
}

void TColourCommands::DropPreview() {
  if (hueSaturation_)
    hueSaturation_->DropPreview();
}

void TColourCommands::ForgetPreview() {
  if (hueSaturation_)
    hueSaturation_->Forget();
}

// --- Цветовое зрение ---

void TColourCommands::ShowVision(TColourVision vision) {
  vision_ = vision;
  form_.Image1->SetColourVision(vision);
  form_.Previews().SetColourVision(vision);
  emit visionChanged();
}

void TColourCommands::NormalVisionActionClick() { ShowVision(TColourVision::Normal); }
void TColourCommands::ProtanopiaActionClick() { ShowVision(TColourVision::Protanopia); }
void TColourCommands::DeuteranopiaActionClick() { ShowVision(TColourVision::Deuteranopia); }
void TColourCommands::TritanopiaActionClick() { ShowVision(TColourVision::Tritanopia); }
void TColourCommands::AchromatopsiaActionClick() { ShowVision(TColourVision::Achromatopsia); }

// --- Used and unused entries ---

void TColourCommands::MarkByUse(bool used) {
  if (!PaletteShown)
    return;
  const auto counts = pictureUse_->Counts();
  if (!counts)
    return;
  const TSelection inUse = UsedIndices(*counts);
  TSelection marks{};
  for (int i = 0; i < PaletteSize; ++i)
    marks[i] = inUse[i] == used;
  // A change of the marks as "Выбрать все" makes it: the list, then the frames and the commands.
  SetCheckedEntries(form_.CheckListBox1, marks);
  form_.CheckListBox1ClickCheck();
}

void TColourCommands::SelectUsedActionClick() { MarkByUse(true); }
void TColourCommands::SelectUnusedActionClick() { MarkByUse(false); }

} // namespace palvix
