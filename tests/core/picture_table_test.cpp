// The colour tables of indexed pictures, read from their headers: each depth and header kind
// gives exactly the table written, and every damaged or unindexed picture is refused with its
// own message, through the import too, leaving the opened palette as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/file/palette_file.h"
#include "core/formats/format_detect.h"
#include "core/formats/palette_import.h"
#include "core/formats/picture_table.h"
#include "core/palette/palette_editor.h"
#include "tests/core/case_name.h"
#include "tests/core/picture_files.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bmp;
using test::DistinctColours;
using test::PalettePng;
using test::TBmpShape;
using test::TPictureBytes;

// Puts the parts one after another in the order given. A case can so write a PNG chunk by chunk,
// leaving one out or putting it in the wrong place, while each chunk keeps the check sum it was
// built with.
TPictureBytes Joined(std::initializer_list<TPictureBytes> parts) {
  TPictureBytes out;
  for (const TPictureBytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Works on its own copy, so one good picture can serve many cases. The size must not exceed the
// length of the bytes: resize would then append zeros instead of cutting.
TPictureBytes Cut(TPictureBytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Table is what the reader must return, which is not always what the file holds: the 1-bit PNG
// written with 5 colours expects 2.
struct GoodCase {
  const char* What;
  TPictureBytes Bytes;
  std::vector<TColorBytes> Table;
  std::uint32_t Width;
  std::uint32_t Height;
  int Bits;
};

std::string CaseLabel(const GoodCase& c) { return c.What; }

// The height is 3 throughout. The number of colours is given apart from the depth because a PNG
// table may be shorter than the depth reaches: 4 bits could index 16 colours, yet a table of 3
// must come back as 3, not padded.
GoodCase PngCase(const char* what, std::uint32_t width, int bits, int colours) {
  return {what,
          PalettePng(width, 3, bits, DistinctColours(colours)),
          DistinctColours(colours),
          width,
          3,
          bits};
}

// The number of colours must agree with the shape. Where ColoursUsed is left out the table is a
// full one, 2 to the power of Bits (4 bits give 16); where it is set, it is the length itself (5
// at 8 bits gives 5).
GoodCase BmpCase(const char* what, TBmpShape shape, int colours) {
  // A negative height marks rows stored from the top down. The reader must report the size without
  // the sign, so -3 is expected as 3.
  const std::int32_t height = shape.Height < 0 ? -shape.Height : shape.Height;
  return {what,
          Bmp(shape, DistinctColours(colours)),
          DistinctColours(colours),
          static_cast<std::uint32_t>(shape.Width),
          static_cast<std::uint32_t>(height),
          shape.Bits};
}

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases{
      PngCase("PNG 1 bit 2 colours", 9, 1, 2),
      PngCase("PNG 1 bit 1 colour", 9, 1, 1),
      PngCase("PNG 2 bits 4 colours", 7, 2, 4),
      PngCase("PNG 4 bits 16 colours", 5, 4, 16),
      PngCase("PNG 4 bits 3 colours", 5, 4, 3),
      PngCase("PNG 8 bits 256 colours", 4, 8, 256),
      PngCase("PNG 8 bits 1 colour", 4, 8, 1),
      BmpCase("BMP 1 bit", {.Bits = 1}, 2),
      BmpCase("BMP 4 bits", {.Bits = 4}, 16),
      BmpCase("BMP 8 bits", {.Bits = 8}, 256),
      BmpCase("BMP 8 bits 5 colours used", {.Bits = 8, .ColoursUsed = 5}, 5),
      BmpCase("BMP 4 bits 3 colours used", {.Bits = 4, .ColoursUsed = 3}, 3),
      BmpCase("BMP core header 8 bits", {.InfoSize = 12, .Bits = 8}, 256),
      BmpCase("BMP core header 1 bit", {.InfoSize = 12, .Bits = 1}, 2),
      BmpCase("BMP version 4 header", {.InfoSize = 108, .Bits = 8, .ColoursUsed = 20}, 20),
      BmpCase("BMP version 5 header", {.InfoSize = 124, .Bits = 4}, 16),
      BmpCase("BMP top row first", {.Height = -3, .Bits = 8, .ColoursUsed = 7}, 7),
      BmpCase("BMP run length 8 bits", {.Bits = 8, .Compression = 1, .ColoursUsed = 9}, 9),
      BmpCase("BMP run length 4 bits", {.Bits = 4, .Compression = 2}, 16),
  };
  // Chunks before the table are skipped, a damaged ancillary one too (libpng only warns).
  const auto table = DistinctColours(6);
  // A chunk ends with its check sum, so flipping a bit of the last byte spoils the sum and leaves
  // the length, type and data as they were.
  TPictureBytes text = test::PngChunk("tEXt", {'a', 0, 'b'});
  text.back() ^= 1;
  // The table is reached by stepping over gAMA and the spoiled tEXt. The bad sum must not stop the
  // reading here, although the same damage in IHDR or PLTE refuses the file.
  cases.push_back({"PNG with chunks before its table",
                   Joined({test::PngStart(3, 2, 8, 3), test::PngChunk("gAMA", {0, 0, 0xB1, 0x8F}),
                           text, test::PngTable(table), test::PngPixelsAndEnd(3, 2, 8)}),
                   table, 3, 2, 8});
  // A table longer than the depth reaches is cut where libpng cuts it.
  cases.push_back({"PNG 1 bit with a table of 5",
                   Joined({test::PngStart(8, 1, 1, 3), test::PngTable(DistinctColours(5)),
                           test::PngPixelsAndEnd(8, 1, 1)}),
                   DistinctColours(2), 8, 1, 1});
  return cases;
}

class PictureTable : public ::testing::TestWithParam<GoodCase> {};

// Reads each picture through both entry points, the header reader and the table reader, so the two
// cannot come to differ on the table without a failure here.
TEST_P(PictureTable, IsTheTableWritten) {
  const GoodCase& c = GetParam();
  const TPictureHeader header = ReadPictureHeader(c.Bytes);
  EXPECT_EQ(header.Width, c.Width);
  EXPECT_EQ(header.Height, c.Height);
  EXPECT_EQ(header.Bits, c.Bits);
  EXPECT_EQ(header.Table, c.Table);
  EXPECT_EQ(ReadPictureColourTable(c.Bytes).Colors, c.Table);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTable, ::testing::ValuesIn(GoodCases()),
                         test::TCaseNames{});

// A BMP tells how long it must be at least, so a reader can tell one cut short; the pixels begin
// where the header says, or after the table when it says inside it.
TEST(PictureTable, BmpPixelsEnd) {
  // Worked through: the table ends at 14 + 40 + 16 * 4 = 118. A row of 5 points at 4 bits takes 20
  // bits, so 3 bytes, padded to 4; three rows make 12, and the pixels end at 130. Taking the
  // height of -3 with its sign would put the end before the start.
  const TPictureBytes bmp = Bmp({.Width = 5, .Height = -3, .Bits = 4}, DistinctColours(16));
  EXPECT_EQ(ReadPictureHeader(bmp).PixelsEnd, bmp.size());
  TPictureBytes early = bmp;
  // Byte 10 is the low byte of the offset of the pixels in the file header. The offset was 118,
  // with its higher bytes zero, so it now reads 20, a place inside the information header. The end
  // must still be counted from 118.
  early[10] = 20;
  EXPECT_EQ(ReadPictureHeader(early).PixelsEnd, bmp.size());
  // Runs: the end code after the start of the pixels, at least.
  const TPictureBytes runs =
      Bmp({.Bits = 8, .Compression = 1, .ColoursUsed = 4}, DistinctColours(4));
  EXPECT_TRUE(ReadPictureHeader(runs).RunLength);
  // The length of runs does not follow from the width and height, so this is a lower bound: the
  // table ends at 54 + 4 * 4 = 70 and the end code takes 2 bytes more, 72.
  EXPECT_EQ(ReadPictureHeader(runs).PixelsEnd, runs.size());
  EXPECT_FALSE(ReadPictureHeader(bmp).RunLength);
}

// A picture far beyond any that could be decoded here still gives its table: nothing but the
// header and the table is read.
TEST(PictureTable, HugePictureGivesItsTable) {
  const auto table = DistinctColours(17);
  // This is the greatest width and height PNG allows. At one byte a point the pixels would need
  // about 2 to the power of 62 bytes, so a reader that sized a buffer from the header would fail
  // here. The empty IDAT only marks where the search for a table ends; there is no IEND.
  TPictureBytes png = Joined({test::PngStart(0x7FFFFFFF, 0x7FFFFFFF, 8, 3), test::PngTable(table),
                              test::PngChunk("IDAT", {})});
  EXPECT_EQ(ReadPictureColourTable(png).Colors, table);
  // Holds the expected width only. The file itself is built from a small shape, since pixels for
  // this width would take 2 GB.
  TBmpShape shape{.Width = 0x7FFFFFFF, .Height = 1, .Bits = 8, .ColoursUsed = 17};
  TPictureBytes bmp = Bmp({.Bits = 8, .ColoursUsed = 17}, table);
  // Width patched after the pixels were sized for a small picture.
  bmp[18] = 0xFF, bmp[19] = 0xFF, bmp[20] = 0xFF, bmp[21] = 0x7F;
  // Bytes 18 to 21 are the width, low byte first, so they now read 0x7FFFFFFF, still positive as a
  // signed 32-bit number. The file is far too short for such a row, and the header must be read
  // all the same.
  const TPictureHeader header = ReadPictureHeader(bmp);
  EXPECT_EQ(header.Width, static_cast<std::uint32_t>(shape.Width));
  EXPECT_EQ(header.Table, table);
}

// Fault and Message are checked apart: a caller can tell damage from a sound picture without a
// table by the fault, while the message is what a person reads.
struct BadCase {
  const char* What;
  TPictureBytes Bytes;
  TPictureFault Fault;
  const char* Message;
};

std::string CaseLabel(const BadCase& c) { return c.What; }

// Leaves check sums as they are, so a byte changed inside a PNG chunk spoils its sum as well. The
// index must lie within the bytes, as it is not checked.
TPictureBytes WithByte(TPictureBytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

std::vector<BadCase> BadCases() {
  using enum TPictureFault;
  const TPictureBytes png = PalettePng(4, 2, 8, DistinctColours(10));
  // Signature 8, IHDR 25 (its data from 16, its CRC from 29), PLTE at 33 (data from 41, 30
  // bytes, CRC from 71), IDAT at 75.
  const char* cutHeader = "Файл PNG обрывается в заголовке";
  // Expected when the file ends between chunks or within the length of the next one: cut at 33
  // nothing follows IHDR, and at 36 there are 3 of the 4 bytes of a length.
  const char* beforeTable = "Файл PNG обрывается до таблицы цветов (блока «PLTE»)";
  // Expected once PLTE has begun but is not whole. The check sum counts as part of it: cut at 74
  // the 30 bytes of colours are all there and one byte of the sum is missing.
  const char* inTable = "Файл PNG обрывается в блоке «PLTE»";
  // Reaching IDAT settles that there is no table, so a PLTE after it gives the same message as
  // none at all.
  const char* noTable = "Файл PNG повреждён: в нём нет таблицы цветов (блока «PLTE») перед точками";
  // For colour types 2 and 6. Nothing is broken in such a file, so the fault is NotIndexed and not
  // Damaged.
  const char* notIndexed =
      "Изображение не индексированное: в нём нет таблицы цветов, из которой взять палитру";
  // For colour types 0 and 4, told apart from true colour because a grey picture can look indexed
  // to its owner.
  const char* grey = "Изображение в оттенках серого, не индексированное: в нём нет таблицы "
                     "цветов, из которой взять палитру";
  // The cases that cut a table count whole entries only. Cut at 54 + 4 * 6 + 3 = 81, there is room
  // for 6 colours and 3 bytes of a seventh, so the message says 6. After a core header the table
  // starts at 14 + 12 = 26 and an entry takes 3 bytes, so 26 + 3 * 15 + 2 leaves room for 15.
  const TPictureBytes bmp = Bmp({.Bits = 8, .ColoursUsed = 10}, DistinctColours(10));
  // File header 14, information header 40, the table from 54 (10 entries of 4 bytes).
  const char* bmpCutHeader = "Файл BMP обрывается в заголовке";

  // Some cases are wrong in two ways, and their messages fix the order of the checks. Changing
  // byte 12 spoils both the type and the sum of IHDR, and the type is reported. 300 colours are
  // declared where 4 are written, and the limit of 256 is reported, not the lack of room. The
  // header of 2050 bytes does not fit in its file, and its unknown size is reported. Four bytes of
  // the PNG signature are enough for a damaged PNG rather than no picture.
  std::vector<BadCase> cases{
      {"empty",
       {},
       NotPicture,
       "Файл не является изображением PNG или BMP, из которого можно взять палитру"},
      {"text",
       {'G', 'I', 'M', 'P', '\n'},
       NotPicture,
       "Файл не является изображением PNG или BMP, из которого можно взять палитру"},
      {"JPEG",
       {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0},
       NotPicture,
       "Файл не является изображением PNG или BMP, из которого можно взять палитру"},
      {"GIF",
       {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0},
       NotPicture,
       "Файл не является изображением PNG или BMP, из которого можно взять палитру"},
      {"PNG cut in its signature", Cut(png, 4), Damaged, cutHeader},
      {"PNG of its signature alone", Cut(png, 8), Damaged, cutHeader},
      {"PNG cut in IHDR", Cut(png, 20), Damaged, cutHeader},
      {"PNG cut in IHDR's CRC", Cut(png, 32), Damaged, cutHeader},
      {"PNG ending after IHDR", Cut(png, 33), Damaged, beforeTable},
      {"PNG cut in PLTE's length", Cut(png, 36), Damaged, beforeTable},
      {"PNG cut in PLTE's data", Cut(png, 50), Damaged, inTable},
      {"PNG cut in PLTE's CRC", Cut(png, 74), Damaged, inTable},
      {"PNG IHDR CRC wrong", WithByte(png, 30, png[30] ^ 0x40), Damaged,
       "Файл PNG повреждён: контрольная сумма блока «IHDR» не сходится"},
      {"PNG PLTE CRC wrong", WithByte(png, 72, png[72] ^ 1), Damaged,
       "Файл PNG повреждён: контрольная сумма блока «PLTE» не сходится"},
      {"PNG not starting with IHDR", WithByte(png, 12, 'i'), Damaged,
       "Файл PNG повреждён: он начинается не с заголовка (блока «IHDR»)"},
      {"PNG without PLTE", Joined({test::PngStart(4, 2, 8, 3), test::PngPixelsAndEnd(4, 2, 8)}),
       Damaged, noTable},
      {"PNG with PLTE after IDAT",
       Joined({test::PngStart(4, 2, 8, 3), test::PngPixelsAndEnd(4, 2, 8),
               test::PngTable(DistinctColours(3))}),
       Damaged, noTable},
      {"PNG PLTE of 257 colours",
       Joined({test::PngStart(4, 2, 8, 3), test::PngTable(DistinctColours(257)),
               test::PngPixelsAndEnd(4, 2, 8)}),
       Damaged, "Файл PNG повреждён: в таблице цветов 257 цветов, больше 256"},
      {"PNG PLTE of 7 bytes",
       Joined({test::PngStart(4, 2, 8, 3), test::PngChunk("PLTE", TPictureBytes(7, 9)),
               test::PngPixelsAndEnd(4, 2, 8)}),
       Damaged, "Файл PNG повреждён: таблица цветов занимает 7 байт, а каждый цвет — 3 байта"},
      {"PNG empty PLTE",
       Joined({test::PngStart(4, 2, 8, 3), test::PngChunk("PLTE", {}),
               test::PngPixelsAndEnd(4, 2, 8)}),
       Damaged, "Файл PNG повреждён: таблица цветов занимает 0 байт, а каждый цвет — 3 байта"},
      {"PNG chunk longer than the file",
       Joined({test::PngStart(4, 2, 8, 3), test::PngChunk("tEXt", {'a', 0, 'b'})}), Damaged,
       beforeTable},
      {"PNG zero width", Joined({test::PngStart(0, 2, 8, 3), test::PngTable({{1, 2, 3}})}), Damaged,
       "Файл PNG повреждён: размер 0 × 2 точек"},
      {"PNG palette of 16 bits", Joined({test::PngStart(4, 2, 16, 3), test::PngTable({{1, 2, 3}})}),
       Damaged, "Файл PNG повреждён: тип цвета 3 с 16 битами не бывает"},
      {"PNG true colour", Joined({test::PngStart(4, 2, 8, 2), test::PngPixelsAndEnd(4, 2, 24)}),
       NotIndexed, notIndexed},
      {"PNG true colour with alpha",
       Joined({test::PngStart(4, 2, 8, 6), test::PngPixelsAndEnd(4, 2, 32)}), NotIndexed,
       notIndexed},
      {"PNG grey", Joined({test::PngStart(4, 2, 8, 0), test::PngPixelsAndEnd(4, 2, 8)}), NotIndexed,
       grey},
      {"PNG grey 1 bit", Joined({test::PngStart(4, 2, 1, 0), test::PngPixelsAndEnd(4, 2, 1)}),
       NotIndexed, grey},
      {"PNG grey with alpha", Joined({test::PngStart(4, 2, 8, 4), test::PngPixelsAndEnd(4, 2, 16)}),
       NotIndexed, grey},
      {"BMP of its signature alone", Cut(bmp, 2), Damaged, bmpCutHeader},
      {"BMP cut in its file header", Cut(bmp, 13), Damaged, bmpCutHeader},
      {"BMP cut in its information header", Cut(bmp, 41), Damaged, bmpCutHeader},
      {"BMP cut in its table", Cut(bmp, 54 + 4 * 6 + 3), Damaged,
       "Файл BMP обрывается в таблице цветов: объявлено цветов: 10, а места в файле хватает "
       "на 6"},
      {"BMP table running past the end", Cut(Bmp({.Bits = 8}, DistinctColours(40)), 54 + 160 + 1),
       Damaged,
       "Файл BMP обрывается в таблице цветов: объявлено цветов: 256, а места в файле хватает "
       "на 40"},
      {"BMP core header cut in its table",
       Cut(Bmp({.InfoSize = 12, .Bits = 4}, DistinctColours(16)), 26 + 3 * 15 + 2), Damaged,
       "Файл BMP обрывается в таблице цветов: объявлено цветов: 16, а места в файле хватает "
       "на 15"},
      {"BMP 300 colours used", Bmp({.Bits = 8, .ColoursUsed = 300}, DistinctColours(4)), Damaged,
       "Файл BMP повреждён: объявлено цветов: 300, больше 256"},
      {"BMP 24 bits", Bmp({.Bits = 24}, {}), NotIndexed,
       "Изображение BMP с 24 битами на точку не индексированное: в нём нет таблицы цветов, из "
       "которой взять палитру"},
      {"BMP 32 bits", Bmp({.Bits = 32}, {}), NotIndexed,
       "Изображение BMP с 32 битами на точку не индексированное: в нём нет таблицы цветов, из "
       "которой взять палитру"},
      {"BMP 16 bits", Bmp({.Bits = 16}, {}), NotIndexed,
       "Изображение BMP с 16 битами на точку не индексированное: в нём нет таблицы цветов, из "
       "которой взять палитру"},
      {"BMP 2 bits", Bmp({.Bits = 2}, DistinctColours(4)), Damaged,
       "Файл BMP повреждён: такого числа бит на точку не бывает (2)"},
      {"BMP run length of 1 bit", Bmp({.Bits = 1, .Compression = 1}, DistinctColours(2)), Damaged,
       "Файл BMP повреждён: неизвестное сжатие 1 для 1 бит на точку"},
      {"BMP zero height", Bmp({.Height = 0, .Bits = 8}, DistinctColours(256)), Damaged,
       "Файл BMP повреждён: размер 4 × 0 точек"},
      {"BMP two planes", WithByte(bmp, 26, 2), Damaged, "Файл BMP повреждён: плоскостей 2, а не 1"},
      // The input a fuzzer found to make Qt leave rows undecoded: an information header of
      // 2050 bytes, which no version of the format has.
      {"BMP header of 2050 bytes",
       {0x42, 0x4d, 0x5e, 0x57, 0x00, 0x00, 0x00, 0x3a, 0x00, 0x00, 0x28, 0x08, 0x00, 0x00, 0x02,
        0x08, 0x00, 0x00, 0x05, 0x01, 0xfd, 0xf9, 0x01, 0x00, 0x01, 0x00, 0x10, 0x00, 0x76, 0x00,
        0x0f, 0x00, 0x00, 0x00, 0x00, 0x76, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
       Damaged,
       "Файл BMP повреждён: заголовок неизвестного размера (2050 байт)"},
  };
  return cases;
}

class BadPicture : public ::testing::TestWithParam<BadCase> {};

// Catches the error by hand because both its text and its fault are compared. An exception of
// another type is not caught here and fails the test.
TEST_P(BadPicture, IsRefusedWithItsMessage) {
  const BadCase& c = GetParam();
  try {
    ReadPictureColourTable(c.Bytes);
    FAIL() << c.What << ": accepted";
  } catch (const EPictureTableError& error) {
    // Made a string so that the texts are compared; two char pointers would be compared as
    // addresses.
    EXPECT_EQ(std::string(error.what()), c.Message);
    EXPECT_EQ(error.Fault(), c.Fault);
  }
}

// Imported under a picture's name, the file is refused with the picture reader's message where
// its content is taken for a picture (some short ones are taken for text), and the opened
// palette stays as it was.
TEST_P(BadPicture, ImportChangesNothing) {
  const BadCase& c = GetParam();
  // Stays false when detection throws or takes the bytes for another format. The import must fail
  // then too, but with a message this test does not know.
  bool picture = false;
  try {
    picture = DetectFileType(c.Bytes, "png").Format == TPaletteFormat::IndexedImage;
  } catch (const EPaletteFormatError&) {
  }
  test::TempDir dir;
  const std::filesystem::path path = dir / "picture.png";
  // BMP cases are written under the .png name as well, and must still get the BMP message, so the
  // content decides and not the extension.
  test::WriteBytes(path, c.Bytes);
  // Three different marks, so that a write to any of these globals shows, even a copy of one
  // palette over the other. They are set anew for each case and not put back afterwards.
  OpenedPalette.fill(0x123456);
  CurrentPalette.fill(0x654321);
  RawFirst.fill(7);
  try {
    // The refusal may come from reading or from accepting. Both calls stand in the try block, and
    // the case fails only if neither throws.
    AcceptImport(ImportPaletteFile(path));
    FAIL() << c.What << ": accepted";
  } catch (const std::exception& error) {
    if (picture) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
  }
  // ASSERT stops at the first changed colour, so an overwritten palette gives one failure instead
  // of one for each entry.
  for (std::size_t i = 0; i < PaletteSize; ++i) {
    ASSERT_EQ(OpenedPalette[i], TColor{0x123456});
    ASSERT_EQ(CurrentPalette[i], TColor{0x654321});
  }
  EXPECT_EQ(RawFirst[0], 7);
}

// Both tests of BadPicture run over this list, so a case added to BadCases is checked through the
// reader and through the import.
INSTANTIATE_TEST_SUITE_P(Pictures, BadPicture, ::testing::ValuesIn(BadCases()), test::TCaseNames{});

} // namespace
} // namespace palvix
