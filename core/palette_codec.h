// Colour values and the RGB565 words stored in palette files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace palvix {

// 0x00BBGGRR: red in the low byte. Values with top byte 0xFF are system colours
// (the display element's index in the low byte), which ColorToRGB maps to plain RGB.
using TColor = std::uint32_t;

struct TColorBytes {
  std::uint8_t R;
  std::uint8_t G;
  std::uint8_t B;
  friend bool operator==(const TColorBytes&, const TColorBytes&) = default;
};

struct TRgb565Fields {
  std::uint8_t R5; // 0..31
  std::uint8_t G6; // 0..63
  std::uint8_t B5; // 0..31
  friend bool operator==(const TRgb565Fields&, const TRgb565Fields&) = default;
};

inline constexpr int PaletteSize = 256;
inline constexpr int PaletteFileSize = 2 * PaletteSize;

using TPaletteColors = std::array<TColor, PaletteSize>;

// Maps a system colour (top byte 0xFF, index in the low byte) to its plain RGB
// value; plain colours come back unchanged.
TColor ColorToRGB(TColor c);

// W is an entry's two stored bytes as (first << 8) | second.
TRgb565Fields DecodeRgb565(std::uint16_t W);
TColor FieldsToColor(TRgb565Fields f);
TColorBytes ColorToBytes(TColor c);
TColor BytesToColor(TColorBytes b);
std::uint16_t EncodeRgb565(TColorBytes b);

// The raw bytes of the last successful read: RawFirst[i] and RawSecond[i] are
// the first and second stored byte of entry i.
extern std::array<std::uint8_t, PaletteSize> RawFirst;
extern std::array<std::uint8_t, PaletteSize> RawSecond;

// Error codes beyond the operating system's, as the file runtime numbers them.
inline constexpr int ReadBeyondEndCode = 100;
inline constexpr int DiskFullCode = 101;
inline constexpr int InvalidNumericInputCode = 106;
// A file longer than 512 bytes: some other program's palette, not ours.
inline constexpr int NotAPaletteFileCode = 1000;

// The text shown for an input/output error code: "File not found", "I/O error 40", ...
std::string InOutErrorText(int code);

class EInOutError : public std::runtime_error {
public:
  explicit EInOutError(int code) : std::runtime_error(InOutErrorText(code)), ErrorCode(code) {}
  // A system error without a code of its own, shown by its number even where that number is
  // also one of the codes above (EIO is 5, ENETUNREACH 101 on Linux).
  EInOutError(int code, const std::string& text) : std::runtime_error(text), ErrorCode(code) {}
  int ErrorCode;
};

// Reads a palette file. Entries the file does not reach are black. A file of odd
// length or longer than 512 bytes is refused. Throws EInOutError and then leaves
// RawFirst/RawSecond untouched.
TPaletteColors ReadPaletteFile(const std::filesystem::path& path);

// Writes the 512-byte file. The previous file survives any failure: the data
// goes to a temporary file beside it that is renamed over it once on disk. A
// symbolic link is written through; the replaced file keeps its permission bits.
void WritePaletteFile(const std::filesystem::path& path, const TPaletteColors& palette);

} // namespace palvix
