// The palette formats Palvix reads and writes, as one table: detection, import, export, the
// command line and the file dialogs all go through its rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/color_types.h"

namespace palvix {

enum class TPaletteFormat {
  Palvix,      // .col, .pl: 256 RGB565 words
  Gpl,         // GIMP palette text
  Jasc,        // JASC-PAL text (Paint Shop Pro)
  Riff,        // Microsoft RIFF palette
  Act,         // Adobe colour table
  PaintNet,    // Paint.NET's AARRGGBB lines (read only)
  Hex,         // RRGGBB lines
  IndexedImage // an indexed picture's colour table (read only)
};

// The colours of a file in its own order and precision, before they become a palette.
struct TPaletteEntries {
  std::vector<TColorBytes> Colors;
  std::string Name; // the palette's own name, when the file gives one
};

// How plainly a file's content says it is in a format, weakest first.
enum class TContentMatch {
  None,
  Size,     // only its length fits (a binary table), which text can match by chance
  Content,  // its first colour line reads as the format's
  Signature // it begins with the format's own mark
};

// What a format's sniffer looks at.
struct TFormatContent {
  std::span<const std::uint8_t> Bytes;
  bool IsText = false;   // no control characters but tabs and line ends
  std::string_view Text; // the bytes without a UTF-8 byte order mark
};

// One file type: a format under one extension. The Palvix format has two rows (.col and .pl),
// as Save offers two; the .pal extension has two rows (JASC and RIFF), told apart by content.
struct TPaletteFileType {
  TPaletteFormat Format;
  std::string_view TypeName;   // --export-type's name; empty for a type that is only read
  std::string_view Extension;  // lower case, without its dot
  std::string_view FilterName; // what the file dialogs call it, before "(*.ext)"
  bool IsText;                 // its files are text, so never read as one of the binary tables
  bool ToldBySize;             // a bare table of colours, known only by its length
  TContentMatch (*Sniff)(const TFormatContent& content);
  TPaletteEntries (*Read)(std::span<const std::uint8_t> bytes);
  // Stored colours (what Open would show) and the palette's name to bytes; null for a type
  // that is only read.
  std::vector<std::uint8_t> (*Write)(std::span<const TColorBytes> colors, std::string_view name);
};

// Every type, in the order detection prefers them and the dialogs list them.
std::span<const TPaletteFileType> PaletteFileTypes();

// The type --export-type names, the first type written under an extension (.pal is JASC,
// which more programs read), or nullptr.
const TPaletteFileType* FileTypeNamed(std::string_view typeName);
const TPaletteFileType* WrittenTypeForExtension(std::string_view extension);
// The first row of a format.
const TPaletteFileType& FileTypeOf(TPaletteFormat format);

// The extension in lower case without its dot: "gpl" for "Sea.GPL", "" for none.
std::string LowerExtension(const std::filesystem::path& path);

} // namespace palvix
