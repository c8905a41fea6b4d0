// The colour conversions and the RGB565 file word.
#include <gtest/gtest.h>

#include <string>

#include "core/color/palette_codec.h"
#include "core/color/system_colors.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

struct WorkedValue {
  TColorBytes Colour;
  std::uint16_t W;
  TColorBytes ReadsBack;
};

std::string CaseLabel(const WorkedValue& c) {
  return "R" + std::to_string(c.Colour.R) + " G" + std::to_string(c.Colour.G) + " B" +
         std::to_string(c.Colour.B);
}

class WorkedValues : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(WorkedValues, EncodeAndDecode) {
  const WorkedValue v = GetParam();
  EXPECT_EQ(EncodeRgb565(v.Colour), v.W);
  EXPECT_EQ(ColorToBytes(FieldsToColor(DecodeRgb565(v.W))), v.ReadsBack);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedValues,
                         ::testing::Values(WorkedValue{{255, 255, 255}, 0xFFFF, {248, 252, 248}},
                                           WorkedValue{{255, 0, 0}, 0x00F8, {248, 0, 0}},
                                           WorkedValue{{0, 255, 0}, 0xE007, {0, 252, 0}},
                                           WorkedValue{{0, 0, 255}, 0x1F00, {0, 0, 248}},
                                           WorkedValue{{128, 64, 32}, 0x0482, {128, 64, 32}},
                                           WorkedValue{{200, 100, 50}, 0x26CB, {200, 100, 48}}),
                         test::TCaseNames());

// Each bit of W, from bit 15 down, as the byte layout names it: first byte G2 G1 G0 B4..B0,
// second byte R4..R0 G5 G4 G3.
struct WordBit {
  int Bit;
  TRgb565Fields Fields;
};

std::string CaseLabel(const WordBit& c) { return "bit " + std::to_string(c.Bit); }

class WordBits : public ::testing::TestWithParam<WordBit> {};

TEST_P(WordBits, LandInTheirField) {
  const WordBit b = GetParam();
  EXPECT_EQ(DecodeRgb565(static_cast<std::uint16_t>(1u << b.Bit)), b.Fields);
}

INSTANTIATE_TEST_SUITE_P(Layout, WordBits,
                         ::testing::Values(WordBit{15, {0, 4, 0}}, WordBit{14, {0, 2, 0}},
                                           WordBit{13, {0, 1, 0}}, WordBit{12, {0, 0, 16}},
                                           WordBit{11, {0, 0, 8}}, WordBit{10, {0, 0, 4}},
                                           WordBit{9, {0, 0, 2}}, WordBit{8, {0, 0, 1}},
                                           WordBit{7, {16, 0, 0}}, WordBit{6, {8, 0, 0}},
                                           WordBit{5, {4, 0, 0}}, WordBit{4, {2, 0, 0}},
                                           WordBit{3, {1, 0, 0}}, WordBit{2, {0, 32, 0}},
                                           WordBit{1, {0, 16, 0}}, WordBit{0, {0, 8, 0}}),
                         test::TCaseNames());

TEST(Codec, EncodingADecodedWordGivesTheWordBack) {
  for (unsigned w = 0; w <= 0xFFFF; ++w) {
    const auto word = static_cast<std::uint16_t>(w);
    ASSERT_EQ(EncodeRgb565(ColorToBytes(FieldsToColor(DecodeRgb565(word)))), word) << w;
  }
}

TEST(Codec, DecodingAnEncodedColourClearsTheLowBits) {
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b : {0, 3, 7, 8, 130, 255}) {
        const TColorBytes colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b)};
        const TColorBytes expected{static_cast<std::uint8_t>(r & 0xF8),
                                   static_cast<std::uint8_t>(g & 0xFC),
                                   static_cast<std::uint8_t>(b & 0xF8)};
        ASSERT_EQ(ColorToBytes(FieldsToColor(DecodeRgb565(EncodeRgb565(colour)))), expected);
      }
    }
  }
}

TEST(Codec, ColourLayoutIsRedInTheLowByte) {
  EXPECT_EQ(BytesToColor({0x12, 0x34, 0x56}), 0x563412u);
  EXPECT_EQ(ColorToBytes(0x563412u), (TColorBytes{0x12, 0x34, 0x56}));
  EXPECT_EQ(FieldsToColor({31, 63, 31}), 0xF8FCF8u);
}

struct SystemColourCase {
  TColor In;
  TColor Out;
};

std::string CaseLabel(const SystemColourCase& c) { return "colour " + test::Hex(c.In, 8); }

class SystemColours : public ::testing::TestWithParam<SystemColourCase> {};

TEST_P(SystemColours, MapToPlainRgb) { EXPECT_EQ(ColorToRGB(GetParam().In), GetParam().Out); }

INSTANTIATE_TEST_SUITE_P(
    Table, SystemColours,
    ::testing::Values(SystemColourCase{0x000000u, 0x000000u}, // plain colours pass unchanged
                      SystemColourCase{0xFFFFFFu, 0xFFFFFFu},
                      SystemColourCase{0x123456u, 0x123456u},
                      SystemColourCase{0x01000005u, 0x01000005u}, // not a system colour
                      SystemColourCase{0xFF00000Fu, 0xF0F0F0u},   // clBtnFace
                      SystemColourCase{0xFF000005u, 0xFFFFFFu},   // clWindow
                      SystemColourCase{0xFF000008u, 0x000000u},   // clWindowText
                      SystemColourCase{0xFF00000Du, 0xD77800u},   // clHighlight
                      SystemColourCase{0xFF000018u, 0xE1FFFFu},   // clInfoBk
                      SystemColourCase{0xFF00001Eu, 0xF0F0F0u},   // clMenuBar
                      SystemColourCase{0xFF00001Fu, 0x000000u},   // beyond the known elements
                      SystemColourCase{0xFF0000FFu, 0x000000u}),
    test::TCaseNames());

TEST(Codec, SystemColoursSplitIntoTheirPlainBytes) {
  EXPECT_EQ(ColorToBytes(0xFF00000Fu), (TColorBytes{240, 240, 240}));
  EXPECT_EQ(EncodeRgb565(ColorToBytes(0xFF000005u)), 0xFFFF);
}

} // namespace
} // namespace palvix
