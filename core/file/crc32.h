// The CRC-32 of ISO 3309 and PNG (polynomial 0xEDB88320, reflected, inverted before and after):
// the check PNG chunks and Palvix's recovery records carry.
#pragma once

#include <cstdint>
#include <span>

namespace palvix {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

} // namespace palvix
