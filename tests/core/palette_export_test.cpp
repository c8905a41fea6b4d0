// Taking palettes out: the exact bytes of each format, and round trips that give the same
// 512 bytes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "core/formats/format_detect.h"
#include "core/formats/palette_export.h"
#include "core/formats/palette_import.h"
#include "core/palette/palette_editor.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// White and 200, 100, 50, which Save stores as 248, 252, 248 and 200, 100, 48; then black.
TPaletteColors TwoColours() {
  TPaletteColors palette{};
  palette[0] = BytesToColor({255, 255, 255});
  palette[1] = BytesToColor({200, 100, 50});
  return palette;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ExportFormats, GimpPaletteIsTheStrictForm) {
  const std::string text = Text(EncodePalette(TwoColours(), TPaletteFormat::Gpl, "sea"));
  EXPECT_TRUE(text.starts_with("GIMP Palette\nName: sea\nColumns: 16\n#\n"
                               "248 252 248\tIndex 0\n"
                               "200 100  48\tIndex 1\n"
                               "  0   0   0\tIndex 2\n"))
      << text.substr(0, 120);
  EXPECT_TRUE(text.ends_with("  0   0   0\tIndex 255\n"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + 256);
}

TEST(ExportFormats, JascPaletteHasCrlfAndCount) {
  const std::string text = Text(EncodePalette(TwoColours(), TPaletteFormat::Jasc, "sea"));
  EXPECT_TRUE(
      text.starts_with("JASC-PAL\r\n0100\r\n256\r\n248 252 248\r\n200 100 48\r\n0 0 0\r\n"));
  EXPECT_EQ(text.size(), std::string("JASC-PAL\r\n0100\r\n256\r\n").size() + 13 + 12 + 254 * 7);
}

TEST(ExportFormats, RiffPaletteLayout) {
  const Bytes bytes = EncodePalette(TwoColours(), TPaletteFormat::Riff, "sea");
  ASSERT_EQ(bytes.size(), 12u + 8u + 4u + 1024u);
  const Bytes header{'R', 'I', 'F', 'F', 0x10, 0x04, 0, 0, 'P',  'A',  'L',  ' ',
                     'd', 'a', 't', 'a', 0x04, 0x04, 0, 0, 0x00, 0x03, 0x00, 0x01};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 24), header);
  EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 32),
            (Bytes{248, 252, 248, 0, 200, 100, 48, 0}));
}

TEST(ExportFormats, ActIs768Bytes) {
  const Bytes bytes = EncodePalette(TwoColours(), TPaletteFormat::Act, "sea");
  ASSERT_EQ(bytes.size(), 768u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{248, 252, 248, 200, 100, 48, 0, 0, 0}));
}

TEST(ExportFormats, HexListIsLowerCaseWithoutHash) {
  const std::string text = Text(EncodePalette(TwoColours(), TPaletteFormat::Hex, "sea"));
  EXPECT_TRUE(text.starts_with("f8fcf8\nc86430\n000000\n"));
  EXPECT_EQ(text.size(), 256u * 7);
}

// A palette whose 512 bytes cover every bit of the words.
Bytes PatternColFile() {
  Bytes bytes(PaletteFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 11 + (i >> 8));
  return bytes;
}

class RoundTrip : public ::testing::TestWithParam<const char*> {};

// .col -> the type -> .col, through the files and the functions the window and the converter use.
TEST_P(RoundTrip, GivesTheSame512Bytes) {
  const TPaletteFileType& type = *FileTypeNamed(GetParam());
  TempDir dir;
  WriteBytes(dir / "in.col", PatternColFile());
  OpenPalette(dir / "in.col");
  const std::filesystem::path out = dir / ("out." + std::string(type.Extension));
  ExportPalette(out, CurrentPalette, type.Format);
  const Bytes exported = ReadBytes(out);
  EXPECT_EQ(DetectFileType(exported, "").Format, type.Format);

  CurrentPalette.fill(0);
  AcceptImport(ImportPaletteFile(out));
  SavePalette(dir / "back.col");
  EXPECT_EQ(ReadBytes(dir / "back.col"), PatternColFile());
  EXPECT_EQ(test::FolderNames(dir.Path()),
            (std::vector<std::string>{"back.col", "in.col", out.filename().string()}));
}

INSTANTIATE_TEST_SUITE_P(EveryWritableType, RoundTrip,
                         ::testing::Values("col", "pl", "gpl", "jasc", "riff", "act", "hex"));

// After an import the raw store holds what Save would write, as after opening that file.
TEST(AcceptImport, FillsThePalettesAndTheRawStore) {
  TImportResult result;
  result.Colors[3] = BytesToColor({200, 100, 48});
  AcceptImport(result);
  EXPECT_EQ(OpenedPalette, result.Colors);
  EXPECT_EQ(CurrentPalette, result.Colors);
  EXPECT_EQ(RawFirst[3], 0x26);
  EXPECT_EQ(RawSecond[3], 0xCB);
  EXPECT_EQ(RawFirst[0], 0);
}

TEST(ExportPalette, ReplacesAFileAndFailsLikeSave) {
  TempDir dir;
  WriteBytes(dir / "old.hex", Bytes{'x'});
  ExportPalette(dir / "old.hex", TwoColours(), TPaletteFormat::Hex);
  EXPECT_EQ(ReadBytes(dir / "old.hex").size(), 256u * 7);
  EXPECT_EQ(test::FolderNames(dir.Path()), std::vector<std::string>{"old.hex"});
  // The same error Save raises for the same place, whichever the system reports.
  const std::filesystem::path nowhere = dir / "no-folder" / "x.gpl";
  const auto failure = [](const std::function<void()>& write) {
    try {
      write();
    } catch (const EInOutError& error) {
      return std::make_pair(error.ErrorCode, std::string(error.what()));
    }
    return std::make_pair(0, std::string("written"));
  };
  const auto exported = failure([&] { ExportPalette(nowhere, TwoColours(), TPaletteFormat::Gpl); });
  EXPECT_NE(exported.first, 0);
  EXPECT_EQ(exported, failure([&] { WritePaletteFile(nowhere, TwoColours()); }));
}

} // namespace
} // namespace palvix
