// Telling formats apart: content first, the extension only between formats the content allows.
#include <gtest/gtest.h>

#include <string>

#include "core/formats/format_detect.h"
#include "core/formats/palette_format_error.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Builds small file contents in memory and checks which palette format DetectFileType names for
// them. Each table row passes through BytesOf into the detector together with an extension, and
// the Format of the answer must match Expected. Binary and Bmp make contents of an exact length,
// because length is evidence here as much as a signature is. A separate test feeds in contents
// that must end in EPaletteFormatError instead of a guess.
struct DetectCase {
  const char* What;
  std::string Content;
  const char* Extension;
  TPaletteFormat Expected;
};

std::string CaseLabel(const DetectCase& c) { return c.What; }

// Converting char to std::uint8_t keeps the bit pattern even where char is signed, so '\x89'
// arrives as 0x89.
std::vector<std::uint8_t> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Binary bytes that are not text: a control byte in every pair.
std::string Binary(std::size_t size) {
  std::string s(size, '\x01');
  // Even positions hold their own low byte and odd ones stay 1, so the bytes run 0, 1, 2, 1, 4, 1
  // and begin with no signature.
  for (std::size_t i = 0; i < size; i += 2)
    s[i] = static_cast<char>(i & 0xFF);
  return s;
}

// Needs a size of 6 to 65,535: six header bytes are written, and only two of them carry the size.
std::string Bmp(std::size_t size) {
  std::string s = Binary(size);
  s[0] = 'B';
  s[1] = 'M';
  // The size goes in low byte first: 300 is 0x012C, so 0x2C is stored before 0x01. Cutting the
  // result to 200 bytes leaves the 300 in place, which makes the recorded size disagree with the
  // real one.
  s[2] = static_cast<char>(size & 0xFF);
  s[3] = static_cast<char>(size >> 8);
  s[4] = s[5] = 0;
  return s;
}

class Detect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detect, TellsTheFormat) {
  const DetectCase& c = GetParam();
  EXPECT_EQ(DetectFileType(BytesOf(c.Content), c.Extension).Format, c.Expected) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Detect,
    ::testing::Values(
        DetectCase{"Palvix by size", Binary(512), "", TPaletteFormat::Palvix},
        DetectCase{"short Palvix", Binary(100), "", TPaletteFormat::Palvix},
        DetectCase{"size beats a wrong extension", Binary(512), "act", TPaletteFormat::Palvix},
        DetectCase{"768-byte table", Binary(768), "", TPaletteFormat::Act},
        DetectCase{"768-byte table named .col", Binary(768), "col", TPaletteFormat::Act},
        DetectCase{"GIMP signature", "GIMP Palette\n1 2 3\n", "pal", TPaletteFormat::Gpl},
        DetectCase{"GIMP after a BOM", "\xEF\xBB\xBFGIMP Palette\r\n", "", TPaletteFormat::Gpl},
        DetectCase{"JASC signature", "JASC-PAL\r\n0100\r\n", "gpl", TPaletteFormat::Jasc},
        DetectCase{"RIFF signature", "RIFF\x04\x04\x00\x00PAL data", "", TPaletteFormat::Riff},
        DetectCase{"RIFF cut in its header", "RIFF\x04", "", TPaletteFormat::Riff},
        DetectCase{"PNG signature", "\x89PNG\r\n\x1A\n....", "col", TPaletteFormat::IndexedImage},
        DetectCase{"BMP recording its own size", Bmp(300), "", TPaletteFormat::IndexedImage},
        DetectCase{"BM that is a Palvix entry", Bmp(300).substr(0, 200), "",
                   TPaletteFormat::Palvix},
        DetectCase{"hex list", "ff0000\n#00FF00\n", "", TPaletteFormat::Hex},
        DetectCase{"hex list after blank lines", "\n\n  ff0000\n", "txt", TPaletteFormat::Hex},
        DetectCase{"Paint.NET colour", "FF102030\n", "", TPaletteFormat::PaintNet},
        DetectCase{"Paint.NET comment", "; palette\nFF102030\n", "hex", TPaletteFormat::PaintNet},
        // The same 14 bytes are a hex list and a Palvix file of 7 colours: the name decides.
        DetectCase{"hex text named .col", "ff0000\n00ff00\n", "col", TPaletteFormat::Palvix},
        DetectCase{"hex text unnamed", "ff0000\n00ff00\n", "", TPaletteFormat::Hex},
        // Nothing fits: the named reader explains.
        DetectCase{"text named .gpl", "hello\n", "gpl", TPaletteFormat::Gpl},
        DetectCase{"text named .pal", "hello\n", "pal", TPaletteFormat::Jasc},
        DetectCase{"binary named .pal", Binary(511), "pal", TPaletteFormat::Riff},
        DetectCase{"769 bytes named .act", Binary(769), "act", TPaletteFormat::Act}),
    test::TCaseNames());

TEST(Detect, RefusesWhatFitsNoFormat) {
  // "hello\n" has 6 bytes, an even number, so being divisible into two-byte entries is not enough
  // for text to pass as Palvix. Binary(769) and Binary(511) also stand in the table above, where
  // the extensions act and pal rescue them.
  for (const auto& [content, extension] :
       std::vector<std::pair<std::string, const char*>>{{"hello\n", ""},
                                                        {"hello!\n", "txt2"},
                                                        {Binary(769), ""},
                                                        {Binary(511), "gpl"},
                                                        {"", "col"}}) {
    EXPECT_THROW(DetectFileType(BytesOf(content), extension), EPaletteFormatError) << content;
  }
}

} // namespace
} // namespace palvix
