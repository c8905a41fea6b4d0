/*
 * Converts a recovery record, which is a palette, the path of its file and a save time, to bytes
 * and back. The bytes are a magic, a little-endian header, the palette, the path and a CRC-32 of
 * all before it. EncodeRecoveryRecord refuses a record that breaks the rules on path and time with
 * std::invalid_argument; DecodeRecoveryRecord holds the bytes to the same rules and throws
 * ERecoveryRecordError, whose fault tells a foreign file, a newer version and a damaged record
 * apart.
 */
#include "core/recovery/recovery_record.h"

#include <algorithm>
#include <cstring>

#include "core/color/palette_codec.h"
#include "core/file/crc32.h"
#include "core/formats/palvix_format.h"

namespace palvix {

namespace {

using TBytes = std::span<const std::uint8_t>;

// Offsets DecodeRecoveryRecord reads at. EncodeRecoveryRecord uses none of them and only appends
// fields in this order, so a change to a field's size or place has to be made in both.
constexpr std::size_t VersionAt = 8;
constexpr std::size_t TimeAt = 10;
constexpr std::size_t PathLengthAt = 18;
constexpr std::size_t PaletteAt = 22;
constexpr std::size_t PathAt = PaletteAt + PaletteFileSize;

[[noreturn]] void Damaged(const std::string& detail) {
  throw ERecoveryRecordError(TRecoveryFault::Damaged, "файл восстановления повреждён: " + detail);
}

// Starts from the last byte, the most significant: 34 12 gives 0x1234. The caller makes sure that
// `size` bytes exist at `at`.
std::uint64_t ReadLe(TBytes bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

void AppendLe(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

#ifdef _WIN32
// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(TBytes bytes) {
  // Each turn takes one character. The lead byte sets how many bytes follow and the range of the
  // first of them, which is where the bad forms show: E0 80 would be overlong, ED A0 a surrogate,
  // F4 90 past U+10FFFF.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t lead = bytes[i];
    int more = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    // The lead byte and `more` further ones must still be there; a character cut off at the end
    // fails.
    if (bytes.size() - i <= static_cast<std::size_t>(more))
      return false;
    for (int k = 1; k <= more; ++k) {
      const std::uint8_t next = bytes[i + static_cast<std::size_t>(k)];
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
        return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}
#endif

// The path as the record stores it: the bytes POSIX systems name files by; Windows names are
// UTF-16, stored as UTF-8.
std::string PathBytes(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.native();
#endif
}

std::filesystem::path PathFromBytes(TBytes bytes) {
#ifdef _WIN32
  // Checked before the conversion, so that bad bytes are reported as a damaged record like the
  // other faults.
  if (!IsUtf8(bytes))
    Damaged("путь к файлу не в UTF-8");
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
#else
  return std::filesystem::path(std::string(bytes.begin(), bytes.end()));
#endif
}

} // namespace

// The palette is kept in its file form, which RecoveredColors reads back. Path and time are not
// checked until the record is encoded.
TRecoveryRecord MakeRecoveryRecord(const TPaletteColors& palette, const std::filesystem::path& path,
                                   std::int64_t savedAt) {
  return {WritePalvixPalette(palette), path, savedAt};
}

TPaletteColors RecoveredColors(const TRecoveryRecord& record) {
  const TPaletteEntries entries = ReadPalvixPalette(record.Palette);
  TPaletteColors colours{};
  for (int i = 0; i < PaletteSize; ++i)
    colours[i] = BytesToColor(entries.Colors[static_cast<std::size_t>(i)]);
  return colours;
}

std::vector<std::uint8_t> EncodeRecoveryRecord(const TRecoveryRecord& record) {
  const std::string path = PathBytes(record.Path);
  // An empty path is allowed and stored with length 0; any other has to be absolute, as decoding
  // demands too.
  if (!path.empty() && !record.Path.is_absolute())
    throw std::invalid_argument("a recovery record names its file by its full path");
  if (path.find('\0') != std::string::npos || path.size() > RecoveryPathLimit)
    throw std::invalid_argument("the path cannot be stored in a recovery record");
  if (record.SavedAt < 0 || record.SavedAt > RecoveryTimeLimit)
    throw std::invalid_argument("the recovery record's time is outside its range");

  std::vector<std::uint8_t> out(RecoveryMagic.begin(), RecoveryMagic.end());
  out.reserve(RecoveryRecordFixedSize + path.size());
  AppendLe(out, RecoveryFormatVersion, 2);
  AppendLe(out, static_cast<std::uint64_t>(record.SavedAt), 8);
  AppendLe(out, path.size(), 4);
  out.insert(out.end(), record.Palette.begin(), record.Palette.end());
  out.insert(out.end(), path.begin(), path.end());
  // The checksum is computed before its own four bytes are appended, so it covers everything from
  // the magic to the path's end.
  AppendLe(out, Crc32(out), 4);
  return out;
}

TRecoveryRecord DecodeRecoveryRecord(TBytes bytes) {
  // A file cut inside the magic is a damaged record; one that starts otherwise is none at all.
  const std::size_t magicSeen = std::min(bytes.size(), RecoveryMagic.size());
  if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicSeen),
                  RecoveryMagic.begin()))
    throw ERecoveryRecordError(TRecoveryFault::NotRecord, "это не файл восстановления Palvix");
  // Empty input also ends here, since no bytes match the magic's start trivially.
  if (bytes.size() < VersionAt + 2)
    Damaged("в нём " + std::to_string(bytes.size()) + " байт, он обрезан в заголовке");

  // The version is judged before size and checksum, so that a newer record is reported as newer
  // even if its layout differs from this one.
  const auto version = static_cast<std::uint16_t>(ReadLe(bytes, VersionAt, 2));
  if (version > RecoveryFormatVersion)
    throw ERecoveryRecordError(TRecoveryFault::NewerVersion,
                               "файл восстановления версии " + std::to_string(version) +
                                   " записан более новой версией Palvix (эта читает версию " +
                                   std::to_string(RecoveryFormatVersion) + ")");
  if (version == 0)
    Damaged("версии формата 0 не бывает");
  // From here on the header, the palette and the checksum are known to fit, so the fixed offsets
  // can be read.
  if (bytes.size() < RecoveryRecordFixedSize)
    Damaged("в нём " + std::to_string(bytes.size()) + " байт, а в самой короткой записи " +
            std::to_string(RecoveryRecordFixedSize));

  const std::uint64_t pathLength = ReadLe(bytes, PathLengthAt, 4);
  if (pathLength > RecoveryPathLimit)
    Damaged("длина пути " + std::to_string(pathLength) + " байт больше предела " +
            std::to_string(RecoveryPathLimit));
  // The length has been held to its limit first, so a wild value from the file does not get into
  // this sum. The size must match exactly: extra bytes are refused as well as missing ones.
  const std::size_t expected = RecoveryRecordFixedSize + static_cast<std::size_t>(pathLength);
  if (bytes.size() != expected)
    Damaged("в нём " + std::to_string(bytes.size()) + " байт, а по заголовку " +
            std::to_string(expected) + (bytes.size() < expected ? ": он обрезан" : ""));
  const std::size_t checked = expected - 4;
  if (Crc32(bytes.first(checked)) != ReadLe(bytes, checked, 4))
    Damaged("контрольная сумма не сходится");

  // A stored value with the top bit set turns negative in the cast and is refused by the first
  // test.
  const auto savedAt = static_cast<std::int64_t>(ReadLe(bytes, TimeAt, 8));
  if (savedAt < 0 || savedAt > RecoveryTimeLimit)
    Damaged("время копии вне 1970–9999 годов");
  const TBytes pathBytes = bytes.subspan(PathAt, static_cast<std::size_t>(pathLength));
  if (std::find(pathBytes.begin(), pathBytes.end(), std::uint8_t{0}) != pathBytes.end())
    Damaged("в пути к файлу нулевой байт");

  TRecoveryRecord record;
  std::memcpy(record.Palette.data(), bytes.data() + PaletteAt, PaletteFileSize);
  record.Path = PathFromBytes(pathBytes);
  // Whether a path is absolute is decided by the rules of the system this runs on.
  if (!record.Path.empty() && !record.Path.is_absolute())
    Damaged("путь к файлу не полный");
  record.SavedAt = savedAt;
  return record;
}

} // namespace palvix
