// Round trips of the colour codec for any stored word and any colour.
#include <cstddef>
#include <cstdint>

#include "core/color/palette_codec.h"
#include "core/color/system_colors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/rgb565_model.h"

namespace {

using palvix::fuzz::Require;

// Decoding a stored word and encoding the colour gives the word back.
void CheckWord(std::uint16_t W) {
  const palvix::TRgb565Fields fields = palvix::DecodeRgb565(W);
  Require(fields.R5 < 32 && fields.G6 < 64 && fields.B5 < 32, "decoded field out of range");
  const palvix::TColor colour = palvix::FieldsToColor(fields);
  Require(colour == palvix::fuzz::ModelColor(static_cast<std::uint8_t>(W >> 8),
                                             static_cast<std::uint8_t>(W & 0xFF)),
          "word decoded wrongly");
  Require(palvix::EncodeRgb565(palvix::ColorToBytes(colour)) == W, "decode then encode lost bits");
}

// Encoding a colour and decoding the word clears only the bits the format
// cannot hold: three of red and blue, two of green.
void CheckBytes(palvix::TColorBytes bytes) {
  const palvix::TColor colour = palvix::BytesToColor(bytes);
  const palvix::TColor packed =
      palvix::TColor{bytes.R} | palvix::TColor{bytes.G} << 8 | palvix::TColor{bytes.B} << 16;
  Require(colour == packed, "bytes packed wrongly");
  Require(palvix::ColorToBytes(colour) == bytes, "bytes to colour and back differ");
  const palvix::TColor decoded =
      palvix::FieldsToColor(palvix::DecodeRgb565(palvix::EncodeRgb565(bytes)));
  Require(decoded == (colour & ~palvix::fuzz::LostBits), "encode then decode changed high bits");
}

// Any 32-bit value, system colours included, splits into the bytes of its plain
// RGB value; a plain colour is its own RGB value.
void CheckColour(palvix::TColor colour) {
  const palvix::TColor rgb = palvix::ColorToRGB(colour);
  if ((colour >> 24) == 0) {
    Require(rgb == colour, "a plain colour was mapped");
  }
  if ((colour >> 24) == 0xFF) {
    Require((rgb >> 24) == 0, "a system colour did not map to plain RGB");
  }
  const palvix::TColorBytes bytes = palvix::ColorToBytes(colour);
  Require(palvix::BytesToColor(bytes) == (rgb & 0xFFFFFF), "colour split wrongly");
}

} // namespace

// The input is read three ways: as stored words, as R, G, B byte triples and as
// 32-bit colours.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    CheckWord(static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]));
  }
  for (std::size_t i = 0; i + 2 < size; i += 3) {
    CheckBytes({data[i], data[i + 1], data[i + 2]});
  }
  for (std::size_t i = 0; i + 3 < size; i += 4) {
    CheckColour(palvix::TColor{data[i]} | palvix::TColor{data[i + 1]} << 8 |
                palvix::TColor{data[i + 2]} << 16 | palvix::TColor{data[i + 3]} << 24);
  }
  return 0;
}
