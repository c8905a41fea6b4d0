// Hue, saturation and lightness changed in OkLCH and rounded to stored colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/color/hue_saturation.h"
#include "core/color/nearest_stored.h"
#include "core/color/oklab.h"
#include "core/color/srgb_gamut.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Checks AdjustHueSaturationLightness, which takes a colour, a hue shift in degrees and two
// percentages and must return a stored colour. Some tests demand exact equality, many of them over
// the full list of 65,536 stored colours built here. The others convert input and result with Lch
// and compare lightness, chroma and hue within tolerances, because the result has been rounded to
// the coarse stored grid. Table-driven suites cover hue, clamping, saturation inside and outside
// the sRGB gamut, and lightness.
std::vector<TColor> EveryStoredColour() {
  std::vector<TColor> colours;
  colours.reserve(65536);
  // The counter is wider than the 16-bit words it produces; a std::uint16_t would wrap from 65535
  // to 0 and the loop would never end.
  for (unsigned word = 0; word < 65536; ++word)
    colours.push_back(FieldsToColor(DecodeRgb565(static_cast<std::uint16_t>(word))));
  return colours;
}

// Passes through linear light and Oklab to lightness, chroma and hue in degrees. For a grey the
// chroma is close to 0 and the hue means nothing, so compare hues only for coloured inputs.
TOkLch Lch(TColor colour) { return OklabToOkLch(LinearSrgbToOklab(ColorToLinear(colour))); }

// The difference of two hues in degrees, -180..180.
double HueDifference(double to, double from) { return std::remainder(to - from, 360.0); }

// Used in failure messages. std::to_string prints each channel as a number, where streaming a
// std::uint8_t directly would print a character.
std::string Bytes(TColor colour) {
  const TColorBytes b = ColorToBytes(colour);
  return std::to_string(b.R) + "," + std::to_string(b.G) + "," + std::to_string(b.B);
}

// The brightest stored colour is not 255, 255, 255: five bits reach 31 * 8 = 248 and six bits
// reach 63 * 4 = 252.
const TColor StoredWhite = BytesToColor({248, 252, 248});
const TColor Black = BytesToColor({0, 0, 0});

// The trip to OkLCH and back must not push any stored colour to a neighbour. ASSERT stops at the
// first failure, which avoids thousands of messages.
TEST(HueSaturationLightness, NoChangeReturnsEveryStoredColourAsItIs) {
  for (const TColor colour : EveryStoredColour())
    ASSERT_EQ(AdjustHueSaturationLightness(colour, 0, 0, 0), colour) << Bytes(colour);
}

TEST(HueSaturationLightness, NoChangeRoundsOtherColoursToStoredOnes) {
  // None of these is a stored colour, so returning the input unchanged when all three settings are
  // 0 would fail here.
  for (const TColorBytes bytes : {TColorBytes{255, 255, 255}, TColorBytes{1, 2, 3},
                                  TColorBytes{127, 129, 250}, TColorBytes{13, 200, 77}}) {
    const TColor colour = BytesToColor(bytes);
    EXPECT_EQ(AdjustHueSaturationLightness(colour, 0, 0, 0), NearestStored(colour))
        << Bytes(colour);
  }
}

// --- Hue ---

struct HueCase {
  const char* Name;
  TColorBytes Colour;
  // Degrees; negative values turn the other way.
  int Shift;
};

std::string CaseLabel(const HueCase& c) { return c.Name; }

class HueTurnCases : public ::testing::TestWithParam<HueCase> {};

TEST_P(HueTurnCases, TurnTheHueAndKeepTheLightness) {
  const HueCase& c = GetParam();
  const TColor colour = BytesToColor(c.Colour);
  const TColor turned = AdjustHueSaturationLightness(colour, c.Shift, 0, 0);
  const TOkLch before = Lch(colour);
  // The target hue may lie outside one turn, which HueDifference folds away: with 320 before and a
  // shift of 70 the target is 390, and a result of 30 differs from it by 0. Chroma is not
  // compared, since the new hue may have less room for it in sRGB.
  const TOkLch after = Lch(turned);
  // Within what rounding to 5 and 6 bits a channel moves a hue of these colours.
  EXPECT_NEAR(HueDifference(after.h, before.h + c.Shift), 0.0, 3.0) << Bytes(turned);
  EXPECT_NEAR(after.L, before.L, 0.015) << Bytes(turned);
}

INSTANTIATE_TEST_SUITE_P(Colours, HueTurnCases,
                         ::testing::Values(HueCase{"RedAFewDegrees", {200, 60, 64}, 10},
                                           HueCase{"RedToOrange", {200, 60, 64}, 30},
                                           HueCase{"RedToYellowGreen", {200, 60, 64}, 90},
                                           HueCase{"RedToViolet", {200, 60, 64}, -90},
                                           HueCase{"RedHalfTurn", {200, 60, 64}, 180},
                                           HueCase{"BlueToPurple", {64, 80, 200}, 40},
                                           HueCase{"BlueBack", {64, 80, 200}, -30},
                                           HueCase{"GreenToCyan", {40, 160, 64}, 50},
                                           HueCase{"PurpleAcrossZero", {160, 60, 180}, 70}),
                         test::TCaseNames());

// Both calls aim at the same angle, but the arithmetic may differ in its last digits. Running all
// stored colours shows that no such difference tips the rounding.
TEST(HueSaturationLightness, HalfATurnEitherWayIsTheSame) {
  for (const TColor colour : EveryStoredColour())
    ASSERT_EQ(AdjustHueSaturationLightness(colour, 180, 0, 0),
              AdjustHueSaturationLightness(colour, -180, 0, 0))
        << Bytes(colour);
}

TEST(HueSaturationLightness, GreysHaveNoHueToTurn) {
  // The last colour is stored white, whose green is 4 above the other channels. It therefore has a
  // trace of chroma, and even so a turn of 120 degrees must round back to it.
  for (const TColorBytes bytes : {TColorBytes{0, 0, 0}, TColorBytes{96, 96, 96},
                                  TColorBytes{128, 128, 128}, TColorBytes{248, 252, 248}}) {
    const TColor grey = BytesToColor(bytes);
    EXPECT_EQ(AdjustHueSaturationLightness(grey, 120, 0, 0), grey) << Bytes(grey);
  }
}

// --- Values outside the ranges ---

struct ClampCase {
  const char* Name;
  int Hue, Saturation, Lightness;
  // The same three settings brought into range by hand: hue to -180..180, saturation and lightness
  // to -100..100.
  int ClampedHue, ClampedSaturation, ClampedLightness;
};

std::string CaseLabel(const ClampCase& c) { return c.Name; }

class ClampCases : public ::testing::TestWithParam<ClampCase> {};

// Both sides come from the function under test, so this shows only that a value past the end acts
// like the end itself. Whether the ends give the right colours is left to the other tests.
TEST_P(ClampCases, ActAsTheNearestEndOfTheirRange) {
  const ClampCase& c = GetParam();
  for (const TColorBytes bytes : {TColorBytes{200, 60, 64}, TColorBytes{64, 80, 200}}) {
    const TColor colour = BytesToColor(bytes);
    EXPECT_EQ(
        AdjustHueSaturationLightness(colour, c.Hue, c.Saturation, c.Lightness),
        AdjustHueSaturationLightness(colour, c.ClampedHue, c.ClampedSaturation, c.ClampedLightness))
        << Bytes(colour);
  }
}

// A full turn is not a no-change: 360 is clamped to 180 like any value past the end.
INSTANTIATE_TEST_SUITE_P(Values, ClampCases,
                         ::testing::Values(ClampCase{"HueFullTurn", 360, 0, 0, 180, 0, 0},
                                           ClampCase{"HueFarBelow", -1000, 0, 0, -180, 0, 0},
                                           ClampCase{"SaturationAbove", 0, 250, 0, 0, 100, 0},
                                           ClampCase{"SaturationBelow", 0, -101, 0, 0, -100, 0},
                                           ClampCase{"LightnessAbove", 0, 0, 101, 0, 0, 100},
                                           ClampCase{"LightnessBelow", 0, 0, -500, 0, 0, -100},
                                           ClampCase{"AllAtOnce", 181, 300, -300, 180, 100, -100}),
                         test::TCaseNames());

// --- Saturation ---

// What -100 % saturation must give, worked out here apart from the code under test: the grey of
// the colour's Oklab L has linear light L³, which is encoded, rounded to 8 bits and stored. No
// stored colour comes within 2e-6 of a byte of a tie, so the two roundings cannot disagree.
TColor StoredGreyOfLightness(double L) {
  const double linear = L * L * L;
  // The sRGB encoding has a straight piece near black and a power curve above it. For L = 0.5 the
  // linear light is 0.125, the curve gives about 0.3886, and 255 times that rounds to byte 99.
  const double encoded =
      linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  // L must lie in 0..1; beyond that the rounded value could pass 255 and wrap in the cast.
  const auto byte = static_cast<std::uint8_t>(std::lround(255.0 * encoded));
  return NearestStored(BytesToColor({byte, byte, byte}));
}

// Only L goes into the expected value, so colours of different hue but equal lightness must end in
// the same grey.
TEST(HueSaturationLightness, NoSaturationGivesTheStoredGreyOfTheSameLightness) {
  for (const TColor colour : EveryStoredColour())
    ASSERT_EQ(AdjustHueSaturationLightness(colour, 0, -100, 0),
              StoredGreyOfLightness(Lch(colour).L))
        << Bytes(colour);
}

struct SaturationCase {
  const char* Name;
  TColorBytes Colour;
  // Percent change of chroma: 50 asks for 1.5 times the chroma, -40 for 0.6 times.
  int Saturation;
};

std::string CaseLabel(const SaturationCase& c) { return c.Name; }

class ChromaScaleCases : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(ChromaScaleCases, ScaleChromaInsideTheGamut) {
  const SaturationCase& c = GetParam();
  const TColor colour = BytesToColor(c.Colour);
  const TOkLch before = Lch(colour);
  const TOkLch after = Lch(AdjustHueSaturationLightness(colour, 0, c.Saturation, 0));
  // Divides by the original chroma, so a grey must not be put in this table.
  EXPECT_NEAR(after.C / before.C, 1.0 + c.Saturation / 100.0, 0.1);
  EXPECT_NEAR(after.L, before.L, 0.015);
  EXPECT_NEAR(HueDifference(after.h, before.h), 0.0, 4.0);
}

// The scaled chroma of a colour listed here has to fit into sRGB. One that does not fit comes back
// with less than was asked and belongs in OutOfGamutCases.
INSTANTIATE_TEST_SUITE_P(Colours, ChromaScaleCases,
                         ::testing::Values(SaturationCase{"MutedBrownMore", {160, 120, 96}, 50},
                                           SaturationCase{"MutedBrownLess", {160, 120, 96}, -50},
                                           SaturationCase{"SlateBlueMore", {96, 112, 160}, 60},
                                           SaturationCase{"RedLess", {200, 60, 64}, -30},
                                           SaturationCase{"GreenLess", {40, 160, 64}, -40}),
                         test::TCaseNames());

class OutOfGamutCases : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(OutOfGamutCases, KeepHueAndLightnessAndLoseOnlyTheChromaThatDoesNotFit) {
  const SaturationCase& c = GetParam();
  const TColor colour = BytesToColor(c.Colour);
  const TOkLch before = Lch(colour);
  // The change asked for leaves sRGB, so this case tests the fitting.
  const TOkLch asked{before.L, before.C * (1.0 + c.Saturation / 100.0), before.h};
  ASSERT_FALSE(InSrgbGamut(OklabToLinearSrgb(OkLchToOklab(asked))));

  const TOkLch after = Lch(AdjustHueSaturationLightness(colour, 0, c.Saturation, 0));
  // The hue limit is tighter than the 4 degrees above: at high chroma a rounding step of the same
  // size turns the hue by a smaller angle.
  EXPECT_NEAR(HueDifference(after.h, before.h), 0.0, 1.5);
  EXPECT_NEAR(after.L, before.L, 0.01);
  // The fitting may withhold the increase but must not take away chroma the colour already had;
  // 0.01 allows for rounding. For a colour already at the edge, such as VividRed, before and after
  // are nearly equal.
  EXPECT_GE(after.C, before.C - 0.01);
  EXPECT_LT(after.C, asked.C);
}

INSTANTIATE_TEST_SUITE_P(Colours, OutOfGamutCases,
                         ::testing::Values(SaturationCase{"VividRed", {248, 0, 0}, 100},
                                           SaturationCase{"DullRed", {200, 60, 64}, 100},
                                           SaturationCase{"Blue", {64, 80, 200}, 100},
                                           SaturationCase{"Green", {40, 160, 64}, 80},
                                           SaturationCase{"Yellow", {240, 220, 40}, 100}),
                         test::TCaseNames());

// Green and blue are already 0, so more chroma at this hue and lightness would need negative
// light. The fitted result must round to the very colour it started from.
TEST(HueSaturationLightness, MoreSaturationCannotChangeAColourOnTheEdgeOfTheGamut) {
  const TColor red = BytesToColor({248, 0, 0});
  EXPECT_EQ(AdjustHueSaturationLightness(red, 0, 100, 0), red);
}

// --- Lightness ---

struct LightnessCase {
  const char* Name;
  TColorBytes Colour;
  // LightnessStepCases reads only Lightness and passes 0 for the other two, so a hue or saturation
  // set in its table has no effect.
  int Hue, Saturation, Lightness;
};

std::string CaseLabel(const LightnessCase& c) { return c.Name; }

class LightnessEndCases : public ::testing::TestWithParam<LightnessCase> {};

TEST_P(LightnessEndCases, GiveStoredWhiteOrBlack) {
  const LightnessCase& c = GetParam();
  const TColor result =
      AdjustHueSaturationLightness(BytesToColor(c.Colour), c.Hue, c.Saturation, c.Lightness);
  // The sign alone picks the expected end, so a row with Lightness 0 would be compared with black.
  // The rows that also set hue or saturation show that these do not tint the ends.
  EXPECT_EQ(result, c.Lightness > 0 ? StoredWhite : Black) << Bytes(result);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, LightnessEndCases,
    ::testing::Values(LightnessCase{"BlackToWhite", {0, 0, 0}, 0, 0, 100},
                      LightnessCase{"RedToWhite", {248, 0, 0}, 0, 0, 100},
                      LightnessCase{"BlueToWhite", {0, 0, 248}, 0, 0, 100},
                      LightnessCase{"SaturatedGreenToWhite", {40, 160, 64}, 0, 100, 100},
                      LightnessCase{"TurnedYellowToWhite", {240, 220, 40}, -120, 50, 100},
                      LightnessCase{"WhiteToBlack", {248, 252, 248}, 0, 0, -100},
                      LightnessCase{"RedToBlack", {248, 0, 0}, 0, 0, -100},
                      LightnessCase{"SaturatedBlueToBlack", {0, 0, 248}, 0, 100, -100},
                      LightnessCase{"TurnedGreyToBlack", {128, 128, 128}, 90, 0, -100}),
    test::TCaseNames());

TEST(HueSaturationLightness, EveryColourAtFullLightnessIsWhiteAndAtNoneBlack) {
  const std::vector<TColor> colours = EveryStoredColour();
  // Takes every 61st colour, 1,075 in all. The step is odd, so the low bits of the stored word run
  // through all their values instead of repeating a few.
  for (std::size_t i = 0; i < colours.size(); i += 61) {
    EXPECT_EQ(AdjustHueSaturationLightness(colours[i], 0, 0, 100), StoredWhite)
        << Bytes(colours[i]);
    EXPECT_EQ(AdjustHueSaturationLightness(colours[i], 0, 0, -100), Black) << Bytes(colours[i]);
  }
}

class LightnessStepCases : public ::testing::TestWithParam<LightnessCase> {};

TEST_P(LightnessStepCases, MoveLTowardsWhiteOrBlackByThatShare) {
  const LightnessCase& c = GetParam();
  const TColor colour = BytesToColor(c.Colour);
  const double before = Lch(colour).L;
  const double share = c.Lightness / 100.0;
  // A positive share covers part of the way to L = 1, a negative one part of the way to 0. With L
  // = 0.6, a lightness of 50 gives 0.6 + 0.4 * 0.5 = 0.8, and -50 gives 0.6 * 0.5 = 0.3. At 100
  // and -100 the formula reaches 1 and 0, in line with the white and black tests above.
  const double expected = share > 0 ? before + (1.0 - before) * share : before * (1.0 + share);
  const TColor result = AdjustHueSaturationLightness(colour, 0, 0, c.Lightness);
  EXPECT_NEAR(Lch(result).L, expected, 0.015) << Bytes(result);
}

// Black starts at L = 0, so 50 must bring it to about 0.5. That is half in perceived lightness,
// not half of the byte range.
INSTANTIATE_TEST_SUITE_P(Colours, LightnessStepCases,
                         ::testing::Values(LightnessCase{"BlackHalfway", {0, 0, 0}, 0, 0, 50},
                                           LightnessCase{
                                               "WhiteHalfway", {248, 252, 248}, 0, 0, -50},
                                           LightnessCase{"RedLighter", {200, 60, 64}, 0, 0, 50},
                                           LightnessCase{"RedDarker", {200, 60, 64}, 0, 0, -50},
                                           LightnessCase{"BlueLighter", {64, 80, 200}, 0, 0, 25},
                                           LightnessCase{"GreyDarker", {128, 128, 128}, 0, 0, -25}),
                         test::TCaseNames());

} // namespace
} // namespace palvix
