// Recovery records: the bytes of each field where the layout puts them, every good record read
// back as written, and every damaged, foreign or newer one refused with its own message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/file/crc32.h"
#include "core/recovery/recovery_record.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

using TBytes = std::vector<std::uint8_t>;

// A full path on the system the tests run on.
std::filesystem::path FullPath(const std::u8string& tail) {
#ifdef _WIN32
  // The drive is needed: on Windows a path that starts with a bare slash is not absolute, and a
  // record refuses a path that is not full.
  return std::filesystem::path(u8"C:\\палитры\\" + tail);
#else
  return std::filesystem::path(u8"/палитры/" + tail);
#endif
}

// Neighbouring bytes differ, so a palette stored one byte off does not compare equal. The values
// wrap after 255: byte 300 holds 44.
std::array<std::uint8_t, PaletteFileSize> Ramp() {
  std::array<std::uint8_t, PaletteFileSize> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// Writes the lowest byte first: 10 in 4 bytes is 0A 00 00 00. Bits above the given size are
// dropped, size may be at most 8, and the place must already exist in the bytes.
void PutLe(TBytes& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts from the last byte, which is the highest: for 01 02 the value goes from 2 to 2 * 256 + 1
// = 513.
std::uint64_t GetLe(const TBytes& bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// A record whose check sum fits its bytes again after they were changed.
TBytes Resealed(TBytes bytes) {
  // The sum covers everything before its own 4 bytes, so there must be at least 4. Without
  // resealing, a changed field would be refused for its sum and the check meant by the case would
  // not be reached.
  const std::size_t body = bytes.size() - 4;
  PutLe(bytes, body, Crc32(std::span(bytes).first(body)), 4);
  return bytes;
}

// The offsets add up as 8 for the magic, 2 for the version, 8 for the time and 4 for the path's
// length, so the palette is at 22. Its 512 bytes end at 534, where the path starts, and the sum
// follows the path. The first part is left out on Windows, where this path has no drive and could
// not be encoded.
TEST(RecoveryRecordLayout, FieldsWhereTheLayoutPutsThem) {
#ifndef _WIN32
  const TRecoveryRecord record{Ramp(), std::filesystem::path("/p/sea.col"), 1700000000000};
  const TBytes bytes = EncodeRecoveryRecord(record);
  ASSERT_EQ(bytes.size(), 538u + 10u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "PLVXRCVR");
  EXPECT_EQ(GetLe(bytes, 8, 2), 1u);
  EXPECT_EQ(GetLe(bytes, 10, 8), 1700000000000u);
  EXPECT_EQ(GetLe(bytes, 18, 4), 10u);
  EXPECT_TRUE(std::equal(record.Palette.begin(), record.Palette.end(), bytes.begin() + 22));
  EXPECT_EQ(std::string(bytes.begin() + 534, bytes.begin() + 544), "/p/sea.col");
  // zlib's crc32 of the 544 bytes before it.
  EXPECT_EQ(GetLe(bytes, 544, 4), 0xA496833Du);
#endif
  // With no path the sum moves up to 534, directly behind the palette: 534 + 4 = 538 bytes.
  const TBytes blank = EncodeRecoveryRecord(TRecoveryRecord{});
  ASSERT_EQ(blank.size(), RecoveryRecordFixedSize);
  EXPECT_EQ(GetLe(blank, 534, 4), 0x45B44266u);
}

TEST(RecoveryRecordLayout, ColoursAsOpenDecodesThem) {
  TPaletteColors colours{};
  // The mask keeps the top 5, 6 and 5 bits of the three channels, so these colours pass through
  // the file's form unchanged. For i = 9 the product is 0x091B2D and the colour 0x081828.
  for (int i = 0; i < PaletteSize; ++i)
    colours[i] = static_cast<TColor>(i * 0x010305) & 0xF8FCF8;
  const TRecoveryRecord record = MakeRecoveryRecord(colours, {}, 5);
  EXPECT_EQ(RecoveredColors(DecodeRecoveryRecord(EncodeRecoveryRecord(record))), colours);
  // Colours a file cannot hold come back as the file would give them.
  colours[7] = 0x00030303;
  // Each channel of 3 lies wholly in the bits that are dropped, so the colour comes back as 0. The
  // record is not encoded here: the loss is already there between making it and reading its
  // colours.
  EXPECT_EQ(RecoveredColors(MakeRecoveryRecord(colours, {}, 5))[7], 0u);
}

struct GoodCase {
  const char* What;
  TRecoveryRecord Record;
};

std::string CaseLabel(const GoodCase& c) { return c.What; }

// Takes in both ends of the time range, 0 and RecoveryTimeLimit, which is itself still allowed. An
// empty path stands for a palette never saved.
std::vector<GoodCase> GoodCases() {
  std::array<std::uint8_t, PaletteFileSize> white{};
  white.fill(0xFF);
  std::vector<GoodCase> cases{
      {"never saved at 1970", {Ramp(), {}, 0}},
      {"with its path", {Ramp(), FullPath(u8"sea.col"), 1765800300000}},
      {"white at the end of 9999", {white, FullPath(u8"море.pl"), RecoveryTimeLimit}},
      {"a path of 4000 bytes", {Ramp(), FullPath(std::u8string(4000, u8'n')), 1}},
  };
#ifndef _WIN32
  // A POSIX name need not be text; the record keeps its bytes.
  cases.push_back({"a name that is not UTF-8",
                   {Ramp(), std::filesystem::path(std::string("/x/\xFF\xFE.col")), 77}});
#endif
  return cases;
}

class RecoveryRecordGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(RecoveryRecordGood, ReadsBackAsWritten) {
  const TRecoveryRecord& record = GetParam().Record;
  const TBytes bytes = EncodeRecoveryRecord(record);
  const TRecoveryRecord back = DecodeRecoveryRecord(bytes);
  EXPECT_EQ(back, record);
  // Encoding again also catches a difference that comparing the records would miss.
  EXPECT_EQ(EncodeRecoveryRecord(back), bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, RecoveryRecordGood, ::testing::ValuesIn(GoodCases()),
                         test::TCaseNames{});

// Bytes is a function, so a record is built when its test runs. If the encoder throws, that one
// case fails and the list of cases is still made. Message is a part of the text, not the whole.
struct BadCase {
  const char* What;
  std::function<TBytes()> Bytes;
  TRecoveryFault Fault;
  const char* Message;
};

std::string CaseLabel(const BadCase& c) { return c.What; }

TBytes Good() { return EncodeRecoveryRecord({Ramp(), FullPath(u8"sea.col"), 1765800300000}); }

// Leaves the old sum in place. Cases refused before the sum is checked use this alone; those meant
// for a later check wrap it in Resealed.
TBytes Changed(const std::function<void(TBytes&)>& change) {
  TBytes bytes = Good();
  change(bytes);
  return bytes;
}

// The encoder refuses such paths, so the path is put by hand into a record without one. The length
// must be set before resealing, since the sum covers it. For "sea.col" the record grows from 538
// to 545 bytes and the sum moves to 541.
TBytes WithPath(const std::string& path) {
  TBytes bytes = EncodeRecoveryRecord({Ramp(), {}, 9});
  bytes.insert(bytes.begin() + 534, path.begin(), path.end());
  PutLe(bytes, 18, path.size(), 4);
  return Resealed(bytes);
}

const char* const Bad = "файл восстановления повреждён: ";

std::vector<BadCase> BadCases() {
  using F = TRecoveryFault;
  // The cases fix the order of the checks. The version comes before the size and the sum, so a
  // newer record is named as such even when cut short. The limit on the path's length comes before
  // the comparison with the file's size, and both come before the sum. Time and path are judged
  // last, which is why those cases are resealed.
  return {
      {"empty", [] { return TBytes{}; }, F::Damaged, "в нём 0 байт"},
      {"cut in the magic",
       [] {
         return TBytes{'P', 'L', 'V', 'X'};
       },
       F::Damaged, "в нём 4 байт"},
      {"cut in the version", [] { return Changed([](TBytes& b) { b.resize(9); }); }, F::Damaged,
       "обрезан в заголовке"},
      {"a GIMP palette",
       [] {
         const std::string text = "GIMP Palette\nName: sea\n#\n";
         return TBytes(text.begin(), text.end());
       },
       F::NotRecord, "это не файл восстановления Palvix"},
      {"a palette file",
       [] {
         const auto palette = Ramp();
         return TBytes(palette.begin(), palette.end());
       },
       F::NotRecord, "это не файл восстановления Palvix"},
      {"version 2", [] { return Changed([](TBytes& b) { PutLe(b, 8, 2, 2); }); }, F::NewerVersion,
       "версии 2 записан более новой версией Palvix (эта читает версию 1)"},
      {"version 65535 in a short file",
       [] {
         // Twelve bytes end inside the time, yet the version at 8 and 9 can still be read.
         TBytes bytes = Good();
         bytes.resize(12);
         PutLe(bytes, 8, 0xFFFF, 2);
         return bytes;
       },
       F::NewerVersion, "версии 65535"},
      {"version 0", [] { return Resealed(Changed([](TBytes& b) { PutLe(b, 8, 0, 2); })); },
       F::Damaged, "версии формата 0 не бывает"},
      {"shorter than any record",
       [] {
         TBytes bytes = EncodeRecoveryRecord({});
         bytes.pop_back();
         return bytes;
       },
       F::Damaged, "в нём 537 байт, а в самой короткой записи 538"},
      {"cut in the path", [] { return Changed([](TBytes& b) { b.resize(b.size() - 5); }); },
       F::Damaged, ": он обрезан"},
      {"a byte after its end", [] { return Changed([](TBytes& b) { b.push_back(0); }); },
       F::Damaged, "а по заголовку"},
      {"a path longer than the limit",
       [] { return Changed([](TBytes& b) { PutLe(b, 18, 0xFFFFFFFF, 4); }); }, F::Damaged,
       "длина пути 4294967295 байт больше предела 131072"},
      {"a palette byte changed", [] { return Changed([](TBytes& b) { b[300] ^= 0x10; }); },
       F::Damaged, "контрольная сумма не сходится"},
      {"the check sum changed", [] { return Changed([](TBytes& b) { b.back() ^= 1; }); },
       F::Damaged, "контрольная сумма не сходится"},
      {"a time before 1970",
       [] { return Resealed(Changed([](TBytes& b) { PutLe(b, 10, ~std::uint64_t{0}, 8); })); },
       F::Damaged, "время копии"},
      {"a time after 9999",
       [] { return Resealed(Changed([](TBytes& b) { PutLe(b, 10, RecoveryTimeLimit + 1, 8); })); },
       F::Damaged, "время копии"},
      {"a NUL in the path", [] { return WithPath(std::string("/a\0b.col", 8)); }, F::Damaged,
       "нулевой байт"},
      {"a relative path", [] { return WithPath("sea.col"); }, F::Damaged, "путь к файлу не полный"},
  };
}

class RecoveryRecordBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(RecoveryRecordBad, IsRefusedWithItsMessage) {
  const BadCase& c = GetParam();
  try {
    DecodeRecoveryRecord(c.Bytes());
    FAIL() << "accepted";
  } catch (const ERecoveryRecordError& error) {
    EXPECT_EQ(error.Fault(), c.Fault);
    const std::string text = error.what();
    EXPECT_NE(text.find(c.Message), std::string::npos) << text;
    if (c.Fault == TRecoveryFault::Damaged) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // text begins with the prefix.
      EXPECT_EQ(text.rfind(Bad, 0), 0u) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecoveryRecordBad, ::testing::ValuesIn(BadCases()),
                         test::TCaseNames{});

struct UnwritableCase {
  const char* What;
  TRecoveryRecord Record;
};

std::string CaseLabel(const UnwritableCase& c) { return c.What; }

class RecoveryRecordUnwritable : public ::testing::TestWithParam<UnwritableCase> {};

// The encoder keeps the same limits as the decoder but throws std::invalid_argument, so a wrong
// call is not mistaken for a damaged file.
TEST_P(RecoveryRecordUnwritable, IsTheCallersFault) {
  EXPECT_THROW(EncodeRecoveryRecord(GetParam().Record), std::invalid_argument);
}

// FullPath puts its folder before RecoveryPathLimit letters, so the last path is over the limit by
// the length of that folder.
INSTANTIATE_TEST_SUITE_P(
    Records, RecoveryRecordUnwritable,
    ::testing::Values(UnwritableCase{"relative path", {{}, std::filesystem::path("sea.col"), 0}},
                      UnwritableCase{"time before 1970", {{}, {}, -1}},
                      UnwritableCase{"time after 9999", {{}, {}, RecoveryTimeLimit + 1}},
                      UnwritableCase{"path over the limit",
                                     {{}, FullPath(std::u8string(RecoveryPathLimit, u8'n')), 0}}),
    test::TCaseNames{});

} // namespace
} // namespace palvix
