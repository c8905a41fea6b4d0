// Whole-file reads and writes on the operating system, with its failures turned into
// EInOutError codes. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/file/io_error_code.h"

namespace palvix::file_access {

// Reads the start of a regular file into buffer, stopping at its end or when the buffer is
// full, and returns the number of bytes read. Anything but a regular file is refused.
std::size_t ReadFileStart(const std::filesystem::path& path, std::span<std::uint8_t> buffer);

// Replaces the file's contents so that a failure leaves the previous contents intact: the
// data goes to a temporary file beside it, is flushed and renamed over it. Symbolic links are
// written through. A file is never written in place: where no temporary file can be made
// beside it, or the new file could not keep the old one's owner and group, the write is
// refused ("File access denied") and the file left as it was. Devices and FIFOs, which hold no
// contents to keep, are written directly.
// Not QSaveFile, which does the same: the core has no Qt, and a failure must come out as an
// EInOutError with the file runtime's code and text, where QSaveFile gives only its own message.
void WriteFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> data);

} // namespace palvix::file_access
