// Whether a picture file is cut short where Qt's decoder would not say so: it gives a BMP's
// missing rows, a JPEG's missing blocks and a GIF's missing pixels as if they were there.
#pragma once

#include <cstdint>
#include <span>

namespace palvix {

// A BMP shorter than its header says it is (only the header is needed; a header no version of BMP
// has, or a damaged indexed one, cannot say, and counts as cut short), a JPEG without an end
// marker after its first scan, a GIF whose first picture's data does not end: true. Any other
// file, and anything it cannot tell, false. `fileSize` is the whole file's length; for a JPEG or
// a GIF `bytes` must be the whole file.
bool IsPictureCutShort(std::span<const std::uint8_t> bytes, std::uint64_t fileSize);

} // namespace palvix
