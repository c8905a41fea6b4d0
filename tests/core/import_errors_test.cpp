// Files that are no palette, or damaged ones: each refused with a message that says what is
// wrong (and on which line), and the opened palette left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "core/formats/palette_format_error.h"
#include "core/formats/palette_import.h"
#include "core/palette/palette_editor.h"
#include "tests/core/case_name.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::TempDir;
using test::WriteBytes;

// What names the case in failure messages as well as in its label. Content is a std::string
// because the binary cases hold zero bytes and have a length of their own. Message is compared
// whole, so a changed word or dash in a message fails its case.
struct BadCase {
  const char* What;
  const char* FileName;
  std::string Content;
  const char* Message;
};

std::string CaseLabel(const BadCase& c) { return c.What; }

// Copies by iterators, so zero bytes inside the string reach the file; going through a C string
// would stop at the first one.
Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The declared count and the colours really present are separate, so that they can disagree. Each
// colour takes four bytes: its index, 20, 30 and 0.
std::string RiffPalette(int declared, int present) {
  // The length 2 is given because the literal starts with a zero byte and would otherwise make an
  // empty string. The count follows low byte first: 300 is 0x012C and is written as 2C 01.
  std::string data = std::string("\x00\x03", 2) + static_cast<char>(declared & 0xFF) +
                     static_cast<char>(declared >> 8);
  for (int i = 0; i < present; ++i)
    data += std::string{static_cast<char>(i), 20, 30, 0};
  // Writes a size as four bytes, low byte first. The upper two are fixed at zero, so sizes must
  // stay below 65536; 300 colours would need only 1204 bytes of data.
  const auto u32 = [](std::size_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), 0, 0};
  };
  // The outer size leaves out its own first 8 bytes: 12 covers "PAL ", "data" and the inner size.
  // With 16 colours the data is 4 + 64 = 68 bytes, the outer size 80 and the whole file 88.
  // Colours start at byte 24.
  return "RIFF" + u32(12 + data.size()) + "PAL data" + u32(data.size()) + data;
}

// Makes a 772-byte table: 768 colour bytes, the count with its high byte first (300 becomes 01 2C,
// the reverse of the RIFF order), and two zero bytes.
std::string ActWithCount(int count) {
  return std::string(768, '\x10') + static_cast<char>(count >> 8) +
         static_cast<char>(count & 0xFF) + std::string(2, '\0');
}

class BadImport : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadImport, IsRefusedWithItsMessageAndChangesNothing) {
  const BadCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path path = dir / c.FileName;
  WriteBytes(path, BytesOf(c.Content));
  // The three globals get distinct marks before the import, so a write to one of the checked
  // entries shows up below. They are shared by the whole test program and are not put back
  // afterwards.
  OpenedPalette.fill(0x123456);
  CurrentPalette.fill(0x654321);
  RawFirst.fill(7);
  try {
    // The import runs inside the call to AcceptImport, so when reading throws, AcceptImport is
    // never entered. A refusal from either of them is caught here.
    AcceptImport(ImportPaletteFile(path));
    // FAIL returns from the test, so an accepted file is reported once and the checks of the
    // globals are skipped.
    FAIL() << c.What << ": accepted";
  } catch (const std::exception& error) {
    // The handler takes std::exception because the table mixes format errors with the file
    // reader's own errors, and only the text is compared.
    EXPECT_EQ(std::string(error.what()), c.Message) << c.What;
  }
  EXPECT_EQ(OpenedPalette[0], 0x123456u);
  EXPECT_EQ(CurrentPalette[255], 0x654321u);
  EXPECT_EQ(RawFirst[0], 7);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImport,
    ::testing::Values(
        BadCase{"empty file", "empty.gpl", "", "Файл пуст"},
        BadCase{"text that is no palette", "notes", "shopping list: milk, eggs\n",
                "Файл не похож ни на одну известную палитру"},
        BadCase{"text named as Paint.NET", "notes.txt", "shopping list: milk, eggs\n",
                "Строка 1: «shopping list: milk, egg…» — не цвет вида AARRGGBB"},
        BadCase{"text named as GIMP", "notes.gpl", "milk\neggs\n",
                "Строка 1: нет заголовка «GIMP Palette»"},
        BadCase{"GIMP header only", "empty.gpl", "GIMP Palette\nName: Empty\nColumns: 4\n#\n",
                "В файле нет ни одного цвета"},
        BadCase{"JASC header only", "empty.pal", "JASC-PAL\r\n0100\r\n",
                "Файл обрывается: нет строки с числом цветов"},
        BadCase{"JASC with fewer colours than declared", "short.pal", "JASC-PAL\n0100\n16\n1 2 3\n",
                "Файл обрывается: объявлено цветов: 16, а строк с цветами: 1"},
        BadCase{"JASC count that is no number", "count.pal", "JASC-PAL\n0100\nmany\n1 2 3\n",
                "Строка 3: «many» — не число цветов"},
        BadCase{"value above 255", "big.gpl", "GIMP Palette\n0 0 0\n1 2 3\n# red\n300 0 0 Red\n",
                "Строка 5: значение 300 больше 255"},
        BadCase{"negative value", "negative.pal", "JASC-PAL\n0100\n2\n0 0 0\n0 -4 0\n",
                "Строка 5: значение -4 меньше 0"},
        BadCase{"value far above 255", "huge.gpl", "GIMP Palette\n99999999999999999999 0 0\n",
                "Строка 2: значение 99999999999999999999 больше 255"},
        BadCase{"non-number", "word.gpl", "GIMP Palette\r\n12 abc 7\r\n",
                "Строка 2: «abc» — не число"},
        BadCase{"two values", "two.gpl", "GIMP Palette\n12 34\n",
                "Строка 2: нужны три значения — красный, зелёный и синий, а их 2"},
        BadCase{"RIFF cut short in its header", "cut.pal", "RIFF\x10\x00",
                "Файл RIFF обрывается в заголовке"},
        BadCase{"RIFF cut short in its colours", "cut.pal", RiffPalette(16, 16).substr(0, 30),
                "Файл RIFF обрывается: объявлено цветов: 16, а места в файле хватает на 1"},
        BadCase{"RIFF whose count overruns the file", "over.pal", RiffPalette(300, 16),
                "Файл RIFF обрывается: объявлено цветов: 300, а места в файле хватает на 16"},
        BadCase{"RIFF without colours", "none.pal", RiffPalette(0, 0),
                "В файле нет ни одного цвета"},
        BadCase{"769-byte act", "table.act", std::string(769, '\x20'),
                "Таблица цветов ACT занимает 768 или 772 байта, а этот файл — 769 байт"},
        BadCase{"772-byte act counting no colours", "table.act", ActWithCount(0),
                "В таблице ACT указано цветов: 0, а их бывает от 1 до 256"},
        BadCase{"772-byte act counting too many", "table.act", ActWithCount(300),
                "В таблице ACT указано цветов: 300, а их бывает от 1 до 256"},
        BadCase{"hex line of 5 digits", "list.hex", "ff0000\nfffff\n",
                "Строка 2: «fffff» — не цвет вида RRGGBB"},
        BadCase{"Paint.NET line of 6 digits", "list.txt", "; colours\nFF102030\n102030\n",
                "Строка 3: «102030» — не цвет вида AARRGGBB"},
        // A damaged Palvix file is told as Open tells it: the same reader reads it.
        BadCase{"odd Palvix file", "odd.col", std::string(511, '\x01'), "Read beyond end of file"},
        BadCase{"long Palvix file", "long.col", std::string(600, '\x01'),
                "Это не файл палитры: длина больше 512 байт"}),
    test::TCaseNames());

// A 64 MiB file is refused by its size: a sparse file costs no disk, and the read never starts.
TEST(BadImport, RefusesA64MiBFileBeforeReadingIt) {
  TempDir dir;
  const std::filesystem::path path = dir / "huge.gpl";
  // The file starts as a well-formed palette with one colour, so its beginning gives no other
  // reason to refuse it.
  WriteBytes(path, BytesOf("GIMP Palette\n0 0 0\n"));
  // 64u << 20 is 67108864 bytes; growing a file this way fills the added part with zeros.
  std::filesystem::resize_file(path, 64u << 20);
  try {
    ImportPaletteFile(path);
    FAIL() << "accepted";
  } catch (const EPaletteFormatError& error) {
    EXPECT_STREQ(error.what(), "Файл больше 4 МиБ: это не палитра");
  }
}

TEST(BadImport, JustUnderTheLimitIsRead) {
  TempDir dir;
  const std::filesystem::path path = dir / "long.hex";
  // The colour line takes 7 bytes, so together with these newlines the file is exactly
  // MaxImportFileSize long. A file of that very size must still be accepted, and its run of empty
  // lines must not count as bad colours.
  std::string text(MaxImportFileSize - 7, '\n');
  WriteBytes(path, BytesOf("102030\n" + text));
  // The hex digits 10, 20 and 30 are 16, 32 and 48 in red, green and blue order.
  EXPECT_EQ(ImportPaletteFile(path).Colors[0], BytesToColor({16, 32, 48}));
}

TEST(BadImport, AMissingFileGivesOpensMessage) {
  TempDir dir;
  try {
    ImportPaletteFile(dir / "missing.gpl");
    FAIL() << "accepted";
  } catch (const EInOutError& error) {
    // A missing file must surface as EInOutError with its code, not as a format error; another
    // exception type would leave the test uncaught and fail it.
    EXPECT_EQ(error.ErrorCode, 2);
    EXPECT_STREQ(error.what(), "File not found");
  }
}

} // namespace
} // namespace palvix
