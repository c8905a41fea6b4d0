// Reading other programs' palettes: each format told by its content and read, with real
// palettes from MyPaint among them, and the import rule applied to what was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color/nearest_stored.h"
#include "core/formats/format_detect.h"
#include "core/formats/palette_import.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Index counts from zero in the order the reader returns the colours. It may lie past the last
// palette entry: the file of 896 colours is checked at index 256, which does not reach the
// imported palette.
struct KnownEntry {
  std::size_t Index;
  TColorBytes Colour;
};

// Count is the number of colours in the file, not the number imported, and Entries is a sample
// rather than the whole list. Known colours are the file's values before rounding, so white stands
// here as 255, 255, 255 although the palette will hold 248, 252, 248.
struct FixtureCase {
  const char* File;
  TPaletteFormat Format;
  std::size_t Count;
  const char* Name; // as the import shows it: the file's own name, else its stem
  std::vector<KnownEntry> Entries;
};

std::string CaseLabel(const FixtureCase& c) { return c.File; }

std::filesystem::path DataFile(const char* name) {
  return std::filesystem::path(PALVIX_TEST_DATA_DIR) / name;
}

class PaletteFixture : public ::testing::TestWithParam<FixtureCase> {};

// Takes the import apart first, detection and then reading, and afterwards lets ImportPaletteFile
// do it all from the path. The colours read in the first half are the expectation for the second.
TEST_P(PaletteFixture, IsToldAndRead) {
  const FixtureCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = ReadImportFile(DataFile(c.File));
  // Content alone tells the format; the extension is not needed.
  ASSERT_EQ(DetectFileType(bytes, "").Format, c.Format);
  // The file's own extension must not change the answer the content gave.
  ASSERT_EQ(DetectFileType(bytes, LowerExtension(c.File)).Format, c.Format);
  const TPaletteEntries entries = FileTypeOf(c.Format).Read(bytes);
  // A mismatch has to stop the test here, because the loops below index Colors by positions that
  // exist only when Count is right.
  ASSERT_EQ(entries.Colors.size(), c.Count);
  for (const KnownEntry& known : c.Entries)
    EXPECT_EQ(entries.Colors[known.Index], known.Colour) << "entry " << known.Index;

  const TImportResult result = ImportPaletteFile(DataFile(c.File));
  EXPECT_EQ(result.Name, c.Name);
  // Only a file longer than the palette loses colours: 896 - 256 = 640, while 77 colours give 0.
  EXPECT_EQ(result.Dropped, c.Count > 256 ? static_cast<int>(c.Count) - 256 : 0);
  for (std::size_t i = 0; i < PaletteSize; ++i) {
    // Each colour is rounded to its nearest stored one, and entries past the file's end are black.
    // The Tango file's first colour 252, 233, 79 becomes 248, 232, 80, and its entries 27 to 255
    // are 0. The test on i also keeps the read inside entries.Colors.
    const TColor expected = i < c.Count ? NearestStored(BytesToColor(entries.Colors[i])) : 0;
    ASSERT_EQ(result.Colors[i], expected) << "entry " << i;
  }
}

const TColorBytes Black{0, 0, 0};
const TColorBytes Olive{128, 128, 0};

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteFixture,
    ::testing::Values(
        FixtureCase{"gimp-style.gpl",
                    TPaletteFormat::Gpl,
                    16,
                    "Sixteen",
                    {{0, Black}, {9, {255, 0, 0}}, {15, {255, 255, 255}}}},
        FixtureCase{"aseprite-rgba.gpl",
                    TPaletteFormat::Gpl,
                    8,
                    "aseprite-rgba",
                    {{1, {128, 0, 0}}, {7, {192, 192, 192}}}},
        FixtureCase{"bom-crlf.gpl", TPaletteFormat::Gpl, 4, "Windows", {{3, Olive}}},
        FixtureCase{"jasc-crlf.pal",
                    TPaletteFormat::Jasc,
                    16,
                    "jasc-crlf",
                    {{7, {192, 192, 192}}, {15, {255, 255, 255}}}},
        FixtureCase{
            "jasc-lf-alpha.pal", TPaletteFormat::Jasc, 4, "jasc-lf-alpha", {{2, {0, 128, 0}}}},
        FixtureCase{"riff.pal", TPaletteFormat::Riff, 16, "riff", {{12, {0, 0, 255}}}},
        FixtureCase{"table-768.act",
                    TPaletteFormat::Act,
                    256,
                    "table-768",
                    {{0, {0, 255, 14}}, {100, {100, 155, 66}}, {255, {255, 0, 249}}}},
        FixtureCase{
            "table-772.act", TPaletteFormat::Act, 20, "table-772", {{16, Black}, {19, Olive}}},
        FixtureCase{
            "paint-net.txt", TPaletteFormat::PaintNet, 16, "paint-net", {{13, {255, 0, 255}}}},
        FixtureCase{"lospec.hex",
                    TPaletteFormat::Hex,
                    16,
                    "lospec",
                    {{3, Olive}, {8, {128, 128, 128}}, {14, {0, 255, 255}}}},
        FixtureCase{"mypaint-MyPaint_Default.gpl",
                    TPaletteFormat::Gpl,
                    77,
                    "MyPaint Default",
                    {{0, Black}}},
        FixtureCase{"mypaint-Tango_Palette.gpl",
                    TPaletteFormat::Gpl,
                    27,
                    "Tango Icon Theme Palette",
                    {{0, {252, 233, 79}}}},
        FixtureCase{"mypaint-Watercolor.gpl",
                    TPaletteFormat::Gpl,
                    24,
                    "Watercolor (tigert)",
                    {{0, {214, 194, 72}}}},
        FixtureCase{
            "mypaint-Zenburn.gpl", TPaletteFormat::Gpl, 14, "Zenburn", {{0, {240, 223, 175}}}},
        // 896 colours: the first 256 come in, the user hears of the 640 others.
        FixtureCase{"mypaint-All_color_choice.gpl",
                    TPaletteFormat::Gpl,
                    896,
                    "All Color choice",
                    {{0, {255, 0, 0}}, {255, Black}, {256, {255, 255, 255}}}}),
    test::TCaseNames());

TEST(DroppedColours, AreCountedInTheWarning) {
  const TImportResult result = ImportPaletteFile(DataFile("mypaint-All_color_choice.gpl"));
  EXPECT_EQ(DroppedColoursMessage(result),
            "В файле 896 цветов: взяты первые 256, остальные 640 отброшены.");
  // Sixteen colours fit whole, and then the message is empty rather than a sentence about zero
  // colours.
  EXPECT_EQ(DroppedColoursMessage(ImportPaletteFile(DataFile("riff.pal"))), "");
}

} // namespace
} // namespace palvix
