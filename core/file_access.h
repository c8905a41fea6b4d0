// Whole-file reads and writes on the operating system, with its failures turned into
// EInOutError codes. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/palette_codec.h"

namespace palvix::file_access {

// The input/output error code for an operating-system error number.
int InOutErrorCodeFromErrno(int error);

// The error to raise for an operating-system error number: its code and text, or
// "I/O error N" with the system's own number when no code stands for it.
EInOutError InOutErrorFromErrno(int error);

// Reads the start of a regular file into buffer, stopping at its end or when the buffer is
// full, and returns the number of bytes read. Anything but a regular file is refused.
std::size_t ReadFileStart(const std::filesystem::path& path, std::span<std::uint8_t> buffer);

// Replaces the file's contents so that a failure leaves the previous contents intact: the
// data goes to a temporary file beside it, is flushed and renamed over it. Symbolic links are
// written through. Targets that are not regular files, and files in folders that do not let
// a file be made, are written in place.
void WriteFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> data);

} // namespace palvix::file_access
