// Swatch geometry and the texts that label entries.
#include <gtest/gtest.h>

#include <string>

#include <climits>

#include "core/view/entry_text.h"
#include "core/view/swatch_grid.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

struct HitCase {
  int X;
  int Y;
  int Index;
};

std::string CaseLabel(const HitCase& c) {
  return "x " + std::to_string(c.X) + " y " + std::to_string(c.Y);
}

class CellIndexAtCases : public ::testing::TestWithParam<HitCase> {};

TEST_P(CellIndexAtCases, FindsTheEntry) {
  EXPECT_EQ(CellIndexAt(GetParam().X, GetParam().Y), GetParam().Index);
}

// The expected values fit (x + 2) / 16 + 32 * ((y + 2) / 16) with truncating division. {509, 125}
// gives 31 + 32 * 7 = 255, the last entry. Nothing is clamped at the edges: {511, 0} gives column
// 32 in row 0, the same number as the first entry of the second row, and {513, 129} gives 288.
INSTANTIATE_TEST_SUITE_P(
    Points, CellIndexAtCases,
    ::testing::Values(HitCase{0, 0, 0}, HitCase{13, 13, 0}, HitCase{14, 0, 1}, HitCase{0, 14, 32},
                      HitCase{511, 0, 32}, HitCase{509, 125, 255}, HitCase{0, 127, 256},
                      HitCase{510, 0, 32}, HitCase{509, 0, 31}, HitCase{0, 126, 256},
                      HitCase{513, 129, 288}, HitCase{29, 29, 33},
                      // Truncation toward zero: just left of or above the grid is column/row 0.
                      HitCase{-2, -17, 0}, HitCase{-18, 0, -1}),
    test::TCaseNames());

// The loops stop at 510 by 126 rather than 512 by 128: with the shift of 2 pixels, the last column
// ends at x = 16 * 31 + 13 = 509 and the last row at y = 16 * 7 + 13 = 125.
TEST(CellIndexAt, EveryPixelOfTheGridBelongsToTheShiftedCell) {
  for (int y = 0; y < 126; ++y) {
    for (int x = 0; x < 510; ++x) {
      const int index = CellIndexAt(x, y);
      // ASSERT ends the test before CellRect is given an index outside the grid.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, 256);
      // Column c answers for x from 16c - 2 to 16c + 13.
      const TRect cell = CellRect(index);
      ASSERT_GE(x, cell.Left - 2) << x << "," << y;
      // Right is exclusive, 16c + 16, so Right - 3 is 16c + 13. For entry 1 the bounds are 14 and
      // 29.
      ASSERT_LE(x, cell.Right - 3) << x << "," << y;
      ASSERT_GE(y, cell.Top - 2) << x << "," << y;
      ASSERT_LE(y, cell.Bottom - 3) << x << "," << y;
    }
  }
}

TEST(CellIndexAt, ExtremeCoordinatesDoNotOverflow) {
  // INT_MAX lies in row 2^27, and 2^27 * 32 entries no longer fit an int, so the result is
  // expected to stop at the limit.
  EXPECT_EQ(CellIndexAt(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(CellIndexAt(INT_MIN, INT_MIN), INT_MIN);
  // This is (INT_MAX + 2) / 16 written without overflow: (1073741823 + 1) / 8 = 134217728.
  EXPECT_EQ(CellIndexAt(INT_MAX, 0), (INT_MAX / 2 + 1) / 8);
}

struct RectCase {
  int Index;
  TRect Rect;
  TPoint Sample;
};

std::string CaseLabel(const RectCase& c) { return "entry " + std::to_string(c.Index); }

class CellRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(CellRects, PlaceTheEntry) {
  EXPECT_EQ(CellRect(GetParam().Index), GetParam().Rect);
  EXPECT_EQ(SamplePoint(GetParam().Index), GetParam().Sample);
}

// The column is index % 32 and the row index / 32: entry 255 is column 31, row 7, so its corner is
// (496, 112). The sample point lies 4 pixels in from that corner.
INSTANTIATE_TEST_SUITE_P(Entries, CellRects,
                         ::testing::Values(RectCase{0, {0, 0, 16, 16}, {4, 4}},
                                           RectCase{1, {16, 0, 32, 16}, {20, 4}},
                                           RectCase{31, {496, 0, 512, 16}, {500, 4}},
                                           RectCase{32, {0, 16, 16, 32}, {4, 20}},
                                           RectCase{255, {496, 112, 512, 128}, {500, 116}}),
                         test::TCaseNames());

TEST(CellRect, EveryEntryIsFoundAtItsSamplePoint) {
  for (int i = 0; i < 256; ++i) {
    const TPoint p = SamplePoint(i);
    EXPECT_EQ(CellIndexAt(p.X, p.Y), i);
  }
}

struct LabelCase {
  int Index;
  TColor Colour;
  const char* Label;
  const char* Stored;
};

std::string CaseLabel(const LabelCase& c) {
  return "entry " + std::to_string(c.Index) + " colour " + test::Hex(c.Colour, 6);
}

class EntryTexts : public ::testing::TestWithParam<LabelCase> {};

TEST_P(EntryTexts, LabelAndStoredValue) {
  const LabelCase c = GetParam();
  EXPECT_EQ(EntryLabel(c.Index, c.Colour), c.Label);
  EXPECT_EQ(StoredValueMessage(c.Index, c.Colour), c.Stored);
}

// Red is the low byte of the colour. The message packs the colour to 5-6-5 bits and prints the low
// byte first: for 0x3264C8, 200 >> 3 = 25, 100 >> 2 = 25 and 50 >> 3 = 6 make 0xCB26, printed
// 26CB. 0x0000FF gives 00F8 just like 0x0000F8, while its label still says 255.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryTexts,
    ::testing::Values(LabelCase{5, 0x0000F8, "№5; 248 0 0", "№5,HEX значение в файле: 00F8"},
                      LabelCase{7, 0x0000FF, "№7; 255 0 0", "№7,HEX значение в файле: 00F8"},
                      LabelCase{0, 0x000000, "№0; 0 0 0", "№0,HEX значение в файле: 0000"},
                      LabelCase{255, 0xF8FCF8, "№255; 248 252 248",
                                "№255,HEX значение в файле: FFFF"},
                      LabelCase{12, 0x3264C8, "№12; 200 100 50", "№12,HEX значение в файле: 26CB"},
                      LabelCase{3, 0x1F00, "№3; 0 31 0", "№3,HEX значение в файле: E000"},
                      LabelCase{9, 0xFF00000F, "№9; 240 240 240", "№9,HEX значение в файле: 9EF7"}),
    test::TCaseNames());

// ToolTip is Name followed by the packed value with its high byte first: CB26 where
// StoredValueMessage prints 26CB.
struct SwatchTextCase {
  int Index;
  TColor Colour;
  const char* Name;
  const char* ToolTip;
};

std::string CaseLabel(const SwatchTextCase& c) {
  return "entry " + std::to_string(c.Index) + " colour " + test::Hex(c.Colour, 6);
}

class SwatchTexts : public ::testing::TestWithParam<SwatchTextCase> {};

TEST_P(SwatchTexts, NameAndToolTip) {
  const SwatchTextCase c = GetParam();
  EXPECT_EQ(SwatchName(c.Index, c.Colour), c.Name);
  EXPECT_EQ(SwatchToolTip(c.Index, c.Colour), c.ToolTip);
}

// The tooltip's value is the right-click message's: the same four digits for the same colour.
INSTANTIATE_TEST_SUITE_P(
    Entries, SwatchTexts,
    ::testing::Values(
        SwatchTextCase{12, 0x0000F8, "№12: 248, 0, 0", "№12: 248, 0, 0 — F800"},
        SwatchTextCase{0, 0x000000, "№0: 0, 0, 0", "№0: 0, 0, 0 — 0000"},
        SwatchTextCase{255, 0xF8FCF8, "№255: 248, 252, 248", "№255: 248, 252, 248 — FFFF"},
        SwatchTextCase{3, 0x3264C8, "№3: 200, 100, 50", "№3: 200, 100, 50 — CB26"},
        SwatchTextCase{9, 0xFF00000F, "№9: 240, 240, 240", "№9: 240, 240, 240 — F79E"}),
    test::TCaseNames());

// The sign takes three bytes in UTF-8, hence substr(0, 3). Written as escapes, the expected bytes
// do not depend on how this source is encoded.
TEST(EntryTexts, BeginWithTheNumeroSign) {
  EXPECT_EQ(EntryLabel(1, 0).substr(0, 3), "\xE2\x84\x96");
  EXPECT_EQ(StoredValueMessage(1, 0).substr(0, 3), "\xE2\x84\x96");
}

} // namespace
} // namespace palvix
