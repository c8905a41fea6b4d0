// Bringing OkLCH colours inside sRGB by their chroma alone.
#include <gtest/gtest.h>

#include <string>

#include "core/color/srgb_gamut.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

TEST(SrgbGamut, AllowsTheRoundingOfThePublishedMatricesOnly) {
  EXPECT_TRUE(InSrgbGamut({0.0, 0.5, 1.0}));
  EXPECT_TRUE(InSrgbGamut({-3e-7, 1.0, 1.0 + 3e-7}));
  EXPECT_FALSE(InSrgbGamut({-1e-5, 0.5, 0.5}));
  EXPECT_FALSE(InSrgbGamut({0.5, 1.0 + 1e-5, 0.5}));
  EXPECT_FALSE(InSrgbGamut({0.5, 0.5, 1.0 + 1e-5}));
}

struct FitCase {
  const char* Name;
  TOkLch Colour;
};

std::string CaseLabel(const FitCase& c) { return c.Name; }

class FitChromaCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitChromaCases, KeepLightnessAndHueAndTakeTheMostChromaThatFits) {
  const TOkLch in = GetParam().Colour;
  const TOkLch out = FitChromaToSrgb(in);
  EXPECT_EQ(out.L, in.L);
  EXPECT_EQ(out.h, in.h);
  EXPECT_LE(out.C, in.C);
  EXPECT_TRUE(InSrgbGamut(OklabToLinearSrgb(OkLchToOklab(out))));
  if (out.C < in.C) {
    EXPECT_FALSE(InSrgbGamut(OklabToLinearSrgb(OkLchToOklab({in.L, out.C + 1e-6, in.h}))));
  }
  // The same input always gives the same output.
  const TOkLch again = FitChromaToSrgb(in);
  EXPECT_EQ(again.C, out.C);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, FitChromaCases,
    ::testing::Values(FitCase{"InsideStaysAsItIs", {0.6, 0.05, 30.0}},
                      FitCase{"SrgbRedItself", {0.6279554, 0.2576833, 29.233881}},
                      FitCase{"RedTwiceAsVivid", {0.6279554, 0.5153666, 29.233881}},
                      FitCase{"DarkBlueTooVivid", {0.3, 0.4, 264.0}},
                      FitCase{"PaleGreenTooVivid", {0.95, 0.3, 142.0}},
                      FitCase{"WhiteWithChroma", {1.0, 0.1, 90.0}},
                      FitCase{"BlackWithChroma", {0.0, 0.1, 200.0}}),
    test::TCaseNames());

TEST(SrgbGamut, ReducesAnOutsideColourToThePlaceWhereItTouchesTheEdge) {
  const TOkLch fitted = FitChromaToSrgb({0.6279554, 0.5, 29.233881});
  // Red at its own L and hue is on the edge of sRGB, with chroma 0.2577.
  EXPECT_NEAR(fitted.C, 0.2576833, 1e-4);
  // White and black are the tips of the gamut: what chroma fits there does not show.
  const auto shown = [](TOkLch lch) { return LinearToColor(OklabToLinearSrgb(OkLchToOklab(lch))); };
  EXPECT_EQ(shown(FitChromaToSrgb({1.0, 0.1, 90.0})), 0xFFFFFFu);
  EXPECT_EQ(shown(FitChromaToSrgb({0.0, 0.1, 200.0})), 0x000000u);
}

} // namespace
} // namespace palvix
