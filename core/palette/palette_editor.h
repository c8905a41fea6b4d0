// The palettes held in memory and the editing operations on them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/color/palette_codec.h"

namespace palvix {

// The palette being edited: every edit lands here and Save writes it.
extern TPaletteColors CurrentPalette;
// The palette as decoded by the last successful Open; "undo all" returns to it.
extern TPaletteColors OpenedPalette;
// Scratch palette of the intensity panel's live preview.
extern TPaletteColors WorkPalette;

// true for each entry the user has marked.
using TSelection = std::array<bool, PaletteSize>;

enum class TChannel { Red, Green, Blue };

// Reads the file into OpenedPalette and CurrentPalette; on failure throws and
// changes neither.
void OpenPalette(const std::filesystem::path& path);
// Writes CurrentPalette; changes that exist only in WorkPalette are not written.
void SavePalette(const std::filesystem::path& path);

// Indices outside 0..255 change nothing.
void SetEntry(int index, TColor colour);
void SetSelected(const TSelection& selection, TColor colour);
void UndoAll();
void BeginAdjust();
// Recomputes one channel of every selected entry of WorkPalette, always from
// that entry's value in CurrentPalette.
void AdjustChannel(TChannel channel, int percent, const TSelection& selection);
void Apply();

} // namespace palvix
