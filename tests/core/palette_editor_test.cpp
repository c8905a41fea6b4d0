// The three palettes and the editing operations on them.
#include <gtest/gtest.h>

#include "core/color/adjust_byte.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "core/palette/palette_editor.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::TempDir;
using test::WriteBytes;

constexpr TColor Rgb(int r, int g, int b) {
  return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

TSelection Select(std::initializer_list<int> entries) {
  TSelection selection{};
  for (int i : entries) {
    selection[i] = true;
  }
  return selection;
}

TPaletteColors Distinct() {
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize; ++i) {
    palette[i] = Rgb(i, 255 - i, (i * 3) % 256);
  }
  return palette;
}

class PaletteEditor : public ::testing::Test {
protected:
  void SetUp() override {
    OpenedPalette = Distinct();
    CurrentPalette = Distinct();
    WorkPalette = TPaletteColors{};
  }
  TempDir dir;
};

TEST_F(PaletteEditor, OpenReplacesTheOpenedAndCurrentPalettesButNotTheWorkPalette) {
  WorkPalette[0] = Rgb(1, 2, 3);
  WriteBytes(dir / "white.col", Bytes(PaletteFileSize, 0xFF));
  OpenPalette(dir / "white.col");
  for (int i = 0; i < PaletteSize; ++i) {
    EXPECT_EQ(OpenedPalette[i], Rgb(248, 252, 248));
  }
  EXPECT_EQ(CurrentPalette, OpenedPalette);
  EXPECT_EQ(WorkPalette[0], Rgb(1, 2, 3));
}

TEST_F(PaletteEditor, AFailedOpenChangesNoPalette) {
  CurrentPalette[3] = Rgb(9, 9, 9);
  const TPaletteColors opened = OpenedPalette;
  const TPaletteColors current = CurrentPalette;
  WriteBytes(dir / "odd.col", Bytes(301, 0xFF));
  WriteBytes(dir / "long.col", Bytes(768, 0xFF));
  for (const char* name : {"odd.col", "long.col", "missing.col"}) {
    EXPECT_THROW(OpenPalette(dir / name), EInOutError) << name;
    EXPECT_EQ(OpenedPalette, opened) << name;
    EXPECT_EQ(CurrentPalette, current) << name;
  }
}

TEST_F(PaletteEditor, SaveWritesTheCurrentPaletteWithoutAnUnappliedAdjustment) {
  BeginAdjust();
  AdjustChannel(TChannel::Red, 50, Select({100, 200}));
  SavePalette(dir / "saved.col");
  const TPaletteColors saved = ReadPaletteFile(dir / "saved.col");
  for (int i = 0; i < PaletteSize; ++i) {
    EXPECT_EQ(saved[i], CurrentPalette[i] & 0xF8FCF8u) << i;
  }
  EXPECT_NE(saved[100], WorkPalette[100] & 0xF8FCF8u);
}

TEST_F(PaletteEditor, AFailedSaveChangesNoPalette) {
  const TPaletteColors current = CurrentPalette;
  EXPECT_THROW(SavePalette(dir / "missing" / "x.col"), EInOutError);
  EXPECT_EQ(CurrentPalette, current);
}

TEST_F(PaletteEditor, SetEntryChangesOneEntryAndIgnoresIndicesOutsideThePalette) {
  TPaletteColors expected = CurrentPalette;
  SetEntry(255, Rgb(1, 2, 3));
  expected[255] = Rgb(1, 2, 3);
  SetEntry(256, Rgb(4, 5, 6));
  SetEntry(-1, Rgb(4, 5, 6));
  EXPECT_EQ(CurrentPalette, expected);
  EXPECT_EQ(OpenedPalette, Distinct());
}

TEST_F(PaletteEditor, SetSelectedPaintsOnlyTheSelection) {
  SetSelected(Select({0, 17, 255}), Rgb(10, 20, 30));
  const TPaletteColors distinct = Distinct();
  for (int i = 0; i < PaletteSize; ++i) {
    const bool selected = i == 0 || i == 17 || i == 255;
    EXPECT_EQ(CurrentPalette[i], selected ? Rgb(10, 20, 30) : distinct[i]) << i;
  }
  SetSelected(TSelection{}, Rgb(0, 0, 0));
  EXPECT_EQ(CurrentPalette[1], distinct[1]);
}

TEST_F(PaletteEditor, UndoAllReturnsToTheOpenedPaletteAndKeepsTheWorkPalette) {
  SetEntry(4, 0);
  BeginAdjust();
  AdjustChannel(TChannel::Blue, 20, Select({5}));
  const TPaletteColors work = WorkPalette;
  UndoAll();
  EXPECT_EQ(CurrentPalette, OpenedPalette);
  EXPECT_EQ(WorkPalette, work);
}

TEST_F(PaletteEditor, AdjustmentsAreMeasuredFromTheCurrentPalette) {
  CurrentPalette[0] = Rgb(100, 100, 100);
  BeginAdjust();
  AdjustChannel(TChannel::Red, 10, Select({0}));
  AdjustChannel(TChannel::Red, 20, Select({0}));
  EXPECT_EQ(WorkPalette[0], Rgb(120, 100, 100));
  EXPECT_EQ(CurrentPalette[0], Rgb(100, 100, 100));
}

TEST_F(PaletteEditor, AdjustmentsOfDifferentChannelsAccumulateAndPercentZeroUndoesOne) {
  CurrentPalette[7] = Rgb(100, 200, 50);
  BeginAdjust();
  const TSelection selection = Select({7});
  AdjustChannel(TChannel::Red, 10, selection);
  AdjustChannel(TChannel::Green, -10, selection);
  AdjustChannel(TChannel::Blue, 100, selection);
  EXPECT_EQ(WorkPalette[7], Rgb(110, 180, 100));
  AdjustChannel(TChannel::Red, 0, selection);
  EXPECT_EQ(WorkPalette[7], Rgb(100, 180, 100));
}

TEST_F(PaletteEditor, AdjustChannelTouchesOnlySelectedEntries) {
  BeginAdjust();
  WorkPalette[1] = Rgb(1, 1, 1);
  AdjustChannel(TChannel::Green, 50, TSelection{});
  EXPECT_EQ(WorkPalette[1], Rgb(1, 1, 1));
  AdjustChannel(TChannel::Green, -50, Select({2}));
  EXPECT_EQ(WorkPalette[1], Rgb(1, 1, 1));
  const TColorBytes base = ColorToBytes(CurrentPalette[2]);
  EXPECT_EQ(ColorToBytes(WorkPalette[2]), (TColorBytes{base.R, AdjustByte(base.G, -50), base.B}));
}

TEST_F(PaletteEditor, BrighteningSaturatesInsteadOfWrappingToDark) {
  CurrentPalette[0] = Rgb(200, 248, 10);
  BeginAdjust();
  AdjustChannel(TChannel::Red, 50, Select({0}));
  AdjustChannel(TChannel::Green, 4, Select({0}));
  AdjustChannel(TChannel::Blue, -300, Select({0}));
  EXPECT_EQ(WorkPalette[0], Rgb(255, 255, 0));
}

TEST_F(PaletteEditor, ApplyMakesTheAdjustmentCurrentAndTheNextIsMeasuredFromIt) {
  CurrentPalette[0] = Rgb(100, 0, 0);
  BeginAdjust();
  AdjustChannel(TChannel::Red, 10, Select({0}));
  Apply();
  EXPECT_EQ(CurrentPalette, WorkPalette);
  AdjustChannel(TChannel::Red, 10, Select({0}));
  EXPECT_EQ(WorkPalette[0], Rgb(121, 0, 0));
}

TEST_F(PaletteEditor, AdjustChannelUsesThePlainValueOfSystemColours) {
  CurrentPalette[0] = 0xFF00000Fu; // clBtnFace, 240 240 240
  BeginAdjust();
  AdjustChannel(TChannel::Red, -50, Select({0}));
  EXPECT_EQ(WorkPalette[0], Rgb(120, 240, 240));
}

} // namespace
} // namespace palvix
