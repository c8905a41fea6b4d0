// Reading and writing palette files: layout, round trips, short, odd and long files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "tests/core/case_name.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

using RawStore = std::array<std::uint8_t, PaletteSize>;

// Bytes that differ from entry to entry and from pair to pair.
Bytes PatternBytes(std::size_t size, int seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31 + 1);
  }
  return bytes;
}

TColor DecodedPair(std::uint8_t first, std::uint8_t second) {
  return FieldsToColor(DecodeRgb565(static_cast<std::uint16_t>(first << 8 | second)));
}

class PaletteFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    RawFirst.fill(0);
    RawSecond.fill(0);
  }
  // Reads a full 512-byte file so that the raw store holds something to lose.
  TPaletteColors ReadFullFile() {
    WriteBytes(dir / "full.col", PatternBytes(PaletteFileSize, 1));
    return ReadPaletteFile(dir / "full.col");
  }
  TempDir dir;
};

TEST_F(PaletteFileTest, FileOfFFReadsAsNearWhiteAndWritesBackByteForByte) {
  const Bytes ff(PaletteFileSize, 0xFF);
  WriteBytes(dir / "white.col", ff);
  const TPaletteColors colors = ReadPaletteFile(dir / "white.col");
  for (TColor c : colors) {
    EXPECT_EQ(ColorToBytes(c), (TColorBytes{248, 252, 248}));
  }
  WritePaletteFile(dir / "again.pl", colors);
  EXPECT_EQ(ReadBytes(dir / "again.pl"), ff);
}

TEST_F(PaletteFileTest, EveryPatternReadsIntoTheRawStoreAndWritesBackUnchanged) {
  const Bytes bytes = PatternBytes(PaletteFileSize, 5);
  WriteBytes(dir / "pattern.col", bytes);
  const TPaletteColors colors = ReadPaletteFile(dir / "pattern.col");
  for (int i = 0; i < PaletteSize; ++i) {
    EXPECT_EQ(RawFirst[i], bytes[2 * i]);
    EXPECT_EQ(RawSecond[i], bytes[2 * i + 1]);
    EXPECT_EQ(colors[i], DecodedPair(bytes[2 * i], bytes[2 * i + 1]));
  }
  WritePaletteFile(dir / "copy.col", colors);
  EXPECT_EQ(ReadBytes(dir / "copy.col"), bytes);
}

struct WorkedValue {
  TColorBytes Colour;
  std::uint8_t First;
  std::uint8_t Second;
  TColorBytes ReadsBack;
};

TEST_F(PaletteFileTest, WorkedValuesAreStoredInFileOrderAndReadBack) {
  const std::vector<WorkedValue> worked = {
      {{255, 255, 255}, 0xFF, 0xFF, {248, 252, 248}}, {{255, 0, 0}, 0x00, 0xF8, {248, 0, 0}},
      {{0, 255, 0}, 0xE0, 0x07, {0, 252, 0}},         {{0, 0, 255}, 0x1F, 0x00, {0, 0, 248}},
      {{128, 64, 32}, 0x04, 0x82, {128, 64, 32}},     {{200, 100, 50}, 0x26, 0xCB, {200, 100, 48}},
  };
  TPaletteColors palette{};
  for (std::size_t i = 0; i < worked.size(); ++i) {
    palette[i] = BytesToColor(worked[i].Colour);
  }
  WritePaletteFile(dir / "worked.col", palette);
  const Bytes bytes = ReadBytes(dir / "worked.col");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(PaletteFileSize));
  const TPaletteColors back = ReadPaletteFile(dir / "worked.col");
  for (std::size_t i = 0; i < worked.size(); ++i) {
    EXPECT_EQ(bytes[2 * i], worked[i].First) << i;
    EXPECT_EQ(bytes[2 * i + 1], worked[i].Second) << i;
    EXPECT_EQ(ColorToBytes(back[i]), worked[i].ReadsBack) << i;
  }
  for (std::size_t i = worked.size(); i < PaletteSize; ++i) {
    EXPECT_EQ(back[i], 0u);
  }
}

TEST_F(PaletteFileTest, AnyPaletteReadsBackWithItsLowBitsCleared) {
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize; ++i) {
    palette[i] = static_cast<TColor>(i) * 0x010203u + 0x0F0E0Du * static_cast<TColor>(i % 7);
    palette[i] &= 0xFFFFFFu;
  }
  // A name without a palette extension still gets exactly 512 bytes.
  WritePaletteFile(dir / "any.txt", palette);
  EXPECT_EQ(std::filesystem::file_size(dir / "any.txt"),
            static_cast<std::uintmax_t>(PaletteFileSize));
  const TPaletteColors back = ReadPaletteFile(dir / "any.txt");
  for (int i = 0; i < PaletteSize; ++i) {
    EXPECT_EQ(back[i], palette[i] & 0xF8FCF8u) << i;
  }
}

TEST_F(PaletteFileTest, SystemColoursAreWrittenAsTheirPlainValues) {
  TPaletteColors palette{};
  palette[0] = 0xFF00000Fu; // clBtnFace
  WritePaletteFile(dir / "system.col", palette);
  EXPECT_EQ(ColorToBytes(ReadPaletteFile(dir / "system.col")[0]), (TColorBytes{240, 240, 240}));
}

// A short file must not show the previous file's colours in the entries it does not reach.
struct ShortFileCase {
  std::size_t Size;
};

std::string CaseLabel(const ShortFileCase& c) { return std::to_string(c.Size) + " bytes"; }

class ShortFileTest : public PaletteFileTest,
                      public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFileTest, EntriesPastTheEndAreBlackAfterAFullFile) {
  ReadFullFile();
  const std::size_t size = GetParam().Size;
  const Bytes bytes = PatternBytes(size, 9);
  WriteBytes(dir / "short.col", bytes);
  const TPaletteColors colors = ReadPaletteFile(dir / "short.col");
  const std::size_t reached = size / 2;
  for (std::size_t i = 0; i < PaletteSize; ++i) {
    if (i < reached) {
      EXPECT_EQ(colors[i], DecodedPair(bytes[2 * i], bytes[2 * i + 1])) << i;
      EXPECT_EQ(RawFirst[i], bytes[2 * i]) << i;
    } else {
      EXPECT_EQ(colors[i], 0u) << i;
      EXPECT_EQ(RawFirst[i], 0) << i;
      EXPECT_EQ(RawSecond[i], 0) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EvenLengths, ShortFileTest,
                         ::testing::Values(ShortFileCase{0}, ShortFileCase{2}, ShortFileCase{100},
                                           ShortFileCase{510}),
                         test::TCaseNames());

constexpr const char* NotAPaletteText = "Это не файл палитры: длина больше 512 байт";

// A failed read leaves the raw store and the result of the previous read as they were.
struct RefusedFileCase {
  std::size_t Size;
  int Code;
  const char* Text;
};

std::string CaseLabel(const RefusedFileCase& c) { return std::to_string(c.Size) + " bytes"; }

class RefusedFileTest : public PaletteFileTest,
                        public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, FailsWithItsCodeAndChangesNothing) {
  ReadFullFile();
  const RawStore first = RawFirst;
  const RawStore second = RawSecond;
  const RefusedFileCase c = GetParam();
  WriteBytes(dir / "bad.col", PatternBytes(c.Size, 3));
  try {
    ReadPaletteFile(dir / "bad.col");
    ADD_FAILURE() << "a " << c.Size << "-byte file was read";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, c.Code);
    EXPECT_STREQ(e.what(), c.Text);
  }
  EXPECT_EQ(RawFirst, first);
  EXPECT_EQ(RawSecond, second);
}

INSTANTIATE_TEST_SUITE_P(OddLengths, RefusedFileTest,
                         ::testing::Values(RefusedFileCase{1, 100, "Read beyond end of file"},
                                           RefusedFileCase{101, 100, "Read beyond end of file"},
                                           RefusedFileCase{511, 100, "Read beyond end of file"}),
                         test::TCaseNames());

INSTANTIATE_TEST_SUITE_P(
    LongerThanAPalette, RefusedFileTest,
    ::testing::Values(RefusedFileCase{513, NotAPaletteFileCode, NotAPaletteText},
                      RefusedFileCase{514, NotAPaletteFileCode, NotAPaletteText},
                      RefusedFileCase{768, NotAPaletteFileCode, NotAPaletteText}),
    test::TCaseNames());

// Bytes this process has read through read() so far, from /proc/self/io.
bool ReadCharCount(long long& count) {
#ifdef _WIN32
  // Under Wine the file exists, but counts Wine's own reads as well.
  (void)count;
  return false;
#else
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") {
      count = value;
      return true;
    }
  }
  return false;
#endif
}

TEST_F(PaletteFileTest, AHugeFileIsRefusedAfterReadingAtMost513Bytes) {
  const auto path = dir / "huge.col";
  WriteBytes(path, {});
  // 4 GiB, sparse: nothing is written, reading it all would still take seconds.
  std::filesystem::resize_file(path, 4ULL << 30);
  long long before = 0;
  long long after = 0;
  long long overhead = 0;
  const bool counted = ReadCharCount(overhead) && ReadCharCount(before);
  // Two reads of the counter file in a row: the difference is the cost of reading it.
  overhead = before - overhead;
  try {
    ReadPaletteFile(path);
    ADD_FAILURE() << "a 4 GiB file was read";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, NotAPaletteFileCode);
  }
  if (!counted || !ReadCharCount(after)) {
    GTEST_SKIP() << "/proc/self/io is not available to count the bytes read";
  }
  EXPECT_LE(after - before - overhead, 513);
}

} // namespace
} // namespace palvix
