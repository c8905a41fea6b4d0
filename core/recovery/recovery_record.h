// A recovery record: the copy of an unsaved palette a window keeps on disk, so that a crash loses
// nothing, as bytes. All numbers little-endian:
//
//   offset  size  field
//        0     8  magic "PLVXRCVR"
//        8     2  format version (RecoveryFormatVersion)
//       10     8  when the copy was made: milliseconds since 1970-01-01 UTC, signed
//       18     4  N, the length of the path in bytes (0: a palette never saved)
//       22   512  the palette, exactly as Save writes it
//      534     N  the file's full path: the system's bytes on POSIX, UTF-8 on Windows
//    534+N     4  CRC-32 of everything before it
//
// A record is exactly 538 + N bytes. The version comes right after the magic, so a later layout
// is told apart before anything else is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color/color_types.h"

namespace palvix {

inline constexpr std::uint16_t RecoveryFormatVersion = 1;
inline constexpr std::array<std::uint8_t, 8> RecoveryMagic = {'P', 'L', 'V', 'X',
                                                              'R', 'C', 'V', 'R'};
// The record without its path; the shortest record there is.
inline constexpr std::size_t RecoveryRecordFixedSize = 22 + PaletteFileSize + 4;
// Windows allows paths of 32,767 UTF-16 units, at most three UTF-8 bytes each.
inline constexpr std::size_t RecoveryPathLimit = std::size_t{1} << 17;
inline constexpr std::size_t RecoveryRecordLimit = RecoveryRecordFixedSize + RecoveryPathLimit;
// The copy's time must be a date people write: 1970 to the end of 9999.
inline constexpr std::int64_t RecoveryTimeLimit = 253402300799999;

struct TRecoveryRecord {
  std::array<std::uint8_t, PaletteFileSize> Palette{};
  // Empty for a palette that was never saved; otherwise absolute.
  std::filesystem::path Path;
  std::int64_t SavedAt = 0; // milliseconds since 1970-01-01 UTC
  friend bool operator==(const TRecoveryRecord&, const TRecoveryRecord&) = default;
};

enum class TRecoveryFault {
  NotRecord,    // the bytes are no recovery record at all
  Damaged,      // a record, but cut short, changed or contradicting itself
  NewerVersion, // a record of a format version this program does not know
};

// Why a record was refused; what() is the user's text, in Russian.
class ERecoveryRecordError : public std::runtime_error {
public:
  ERecoveryRecordError(TRecoveryFault fault, const std::string& text)
      : std::runtime_error(text), fault_(fault) {}
  TRecoveryFault Fault() const { return fault_; }

private:
  TRecoveryFault fault_;
};

// The record of a palette as the window holds it.
TRecoveryRecord MakeRecoveryRecord(const TPaletteColors& palette, const std::filesystem::path& path,
                                   std::int64_t savedAt);
// The record's palette as Open would decode it from the same bytes.
TPaletteColors RecoveredColors(const TRecoveryRecord& record);

// The record's bytes. A relative path, a path with a NUL or over RecoveryPathLimit, or a time
// outside 0..RecoveryTimeLimit is a fault of the caller: std::invalid_argument.
std::vector<std::uint8_t> EncodeRecoveryRecord(const TRecoveryRecord& record);
// Reads a whole record, checking every field; raises ERecoveryRecordError. Every record it
// accepts encodes back to exactly `bytes`.
TRecoveryRecord DecodeRecoveryRecord(std::span<const std::uint8_t> bytes);

} // namespace palvix
