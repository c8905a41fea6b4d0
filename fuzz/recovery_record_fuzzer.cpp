// Feeds any bytes to the reader of recovery records: it gives a record that writes back to exactly
// the same bytes, or refuses with a message and the fault the bytes show; no one-byte change of a
// record it accepts is accepted too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/recovery/recovery_record.h"
#include "fuzz/fuzz_check.h"

using palvix::fuzz::Require;

namespace {

bool Accepted(std::span<const std::uint8_t> bytes) {
  try {
    palvix::DecodeRecoveryRecord(bytes);
    return true;
  } catch (const palvix::ERecoveryRecordError&) {
    return false;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::size_t magicSeen = std::min(size, palvix::RecoveryMagic.size());
  const bool magic =
      std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicSeen),
                 palvix::RecoveryMagic.begin());
  palvix::TRecoveryRecord record;
  try {
    record = palvix::DecodeRecoveryRecord(bytes);
  } catch (const palvix::ERecoveryRecordError& error) {
    Require(!std::string(error.what()).empty(), "a refusal without a message");
    Require((error.Fault() == palvix::TRecoveryFault::NotRecord) == !magic,
            "a foreign file told apart by anything but its magic");
    const bool newer =
        magic && size >= 10 && (data[8] | data[9] << 8) > palvix::RecoveryFormatVersion;
    Require((error.Fault() == palvix::TRecoveryFault::NewerVersion) == newer,
            "a newer version told apart by anything but its version");
    return 0;
  }
  Require(magic && size >= palvix::RecoveryRecordFixedSize && size <= palvix::RecoveryRecordLimit,
          "a record of an impossible length");
  Require(record.Path.empty() || record.Path.is_absolute(), "a relative path accepted");
  Require(record.SavedAt >= 0 && record.SavedAt <= palvix::RecoveryTimeLimit,
          "a time out of range accepted");
  const std::vector<std::uint8_t> again = palvix::EncodeRecoveryRecord(record);
  Require(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()),
          "a record that does not write back to its own bytes");

  // The check sum sees any one changed byte; a few places, chosen by the input.
  std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
  for (std::size_t k = 0; k < 8; ++k) {
    const std::size_t at = (k * 131 + changed[k % size]) % size;
    const std::uint8_t flip = static_cast<std::uint8_t>(1u << (k % 8));
    changed[at] ^= flip;
    Require(!Accepted(changed), "a record with a changed byte accepted");
    changed[at] ^= flip;
  }
  return 0;
}
