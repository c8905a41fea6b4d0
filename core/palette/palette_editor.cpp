#include "core/palette/palette_editor.h"

#include "core/color/adjust_byte.h"
#include "core/file/palette_file.h"

namespace palvix {

TPaletteColors CurrentPalette{};
TPaletteColors OpenedPalette{};
TPaletteColors WorkPalette{};

void OpenPalette(const std::filesystem::path& path) {
  // Read into a local first: a failed read must leave both palettes as they were.
  const TPaletteColors opened = ReadPaletteFile(path);
  OpenedPalette = opened;
  CurrentPalette = OpenedPalette;
}

void SavePalette(const std::filesystem::path& path) { WritePaletteFile(path, CurrentPalette); }

void SetEntry(int index, TColor colour) {
  if (index >= 0 && index < PaletteSize) {
    CurrentPalette[index] = colour;
  }
}

void SetSelected(const TSelection& selection, TColor colour) {
  for (int i = 0; i < PaletteSize; ++i) {
    if (selection[i]) {
      CurrentPalette[i] = colour;
    }
  }
}

void UndoAll() { CurrentPalette = OpenedPalette; }

void BeginAdjust() { WorkPalette = CurrentPalette; }

void AdjustChannel(TChannel channel, int percent, const TSelection& selection) {
  for (int i = 0; i < PaletteSize; ++i) {
    if (!selection[i]) {
      continue;
    }
    TColorBytes bytes = ColorToBytes(WorkPalette[i]);
    // Always measured from the unadjusted entry, so +10 % then +20 % gives +20 %.
    const TColorBytes base = ColorToBytes(CurrentPalette[i]);
    switch (channel) {
    case TChannel::Red:
      bytes.R = AdjustByte(base.R, percent);
      break;
    case TChannel::Green:
      bytes.G = AdjustByte(base.G, percent);
      break;
    case TChannel::Blue:
      bytes.B = AdjustByte(base.B, percent);
      break;
    }
    WorkPalette[i] = BytesToColor(bytes);
  }
}

void Apply() { CurrentPalette = WorkPalette; }

} // namespace palvix
