// The header of a palette PNG or BMP at the start of a device, read without moving it.
#pragma once

#include <optional>

#include "core/formats/picture_table.h"

class QIODevice;

namespace palvix {

// Nothing for a device that holds neither a PNG nor a BMP; EPictureTableError for one whose
// table cannot be read. Reads no further than the table, and never more than the import's 4 MiB.
std::optional<TPictureHeader> PeekPictureHeader(QIODevice& device);

} // namespace palvix
