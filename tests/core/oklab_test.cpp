// Oklab and OkLCH against reference values of the sRGB primaries and white.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/color/oklab.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

struct OklabCase {
  const char* Name;
  TLinearRgb Rgb;
  TOklab Lab;
};

std::string CaseLabel(const OklabCase& c) { return c.Name; }

class OklabReferenceCases : public ::testing::TestWithParam<OklabCase> {};

// The published values carry 7 digits; the published matrices reproduce them to 1e-7.
constexpr double Published = 1e-6;

TEST_P(OklabReferenceCases, MatchThePublishedValues) {
  const OklabCase& c = GetParam();
  const TOklab lab = LinearSrgbToOklab(c.Rgb);
  EXPECT_NEAR(lab.L, c.Lab.L, Published);
  EXPECT_NEAR(lab.a, c.Lab.a, Published);
  EXPECT_NEAR(lab.b, c.Lab.b, Published);
}

TEST_P(OklabReferenceCases, ComeBackThroughTheInverseMatrices) {
  const OklabCase& c = GetParam();
  const TLinearRgb rgb = OklabToLinearSrgb(c.Lab);
  EXPECT_NEAR(rgb.R, c.Rgb.R, Published);
  EXPECT_NEAR(rgb.G, c.Rgb.G, Published);
  EXPECT_NEAR(rgb.B, c.Rgb.B, Published);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, OklabReferenceCases,
    ::testing::Values(OklabCase{"White", {1, 1, 1}, {1.0, 0.0, 0.0}},
                      OklabCase{"Black", {0, 0, 0}, {0.0, 0.0, 0.0}},
                      OklabCase{"Red", {1, 0, 0}, {0.6279554, 0.2248631, 0.1258463}},
                      OklabCase{"Green", {0, 1, 0}, {0.8664396, -0.2338876, 0.1794985}},
                      OklabCase{"Blue", {0, 0, 1}, {0.4520137, -0.0324570, -0.3115281}},
                      OklabCase{"Yellow", {1, 1, 0}, {0.9679827, -0.0713691, 0.1985698}},
                      OklabCase{"Cyan", {0, 1, 1}, {0.9053992, -0.1494439, -0.0393982}},
                      OklabCase{"Magenta", {1, 0, 1}, {0.7016739, 0.2745663, -0.1691561}}),
    test::TCaseNames());

TEST(Oklab, GreysHaveNoChromaAndTheCubeRootOfTheirLightAsL) {
  for (double y : {0.0, 0.001, 0.18, 0.5, 1.0}) {
    const TOklab lab = LinearSrgbToOklab(TLinearRgb{y, y, y});
    EXPECT_NEAR(lab.L, std::cbrt(y), 1e-7) << y;
    EXPECT_NEAR(lab.a, 0.0, 1e-7) << y;
    EXPECT_NEAR(lab.b, 0.0, 1e-7) << y;
  }
}

struct LchCase {
  const char* Name;
  TOklab Lab;
  double C;
  double h; // degrees
};

std::string CaseLabel(const LchCase& c) { return c.Name; }

class OkLchCases : public ::testing::TestWithParam<LchCase> {};

TEST_P(OkLchCases, ArePolarFormsOfAAndB) {
  const LchCase& c = GetParam();
  const TOkLch lch = OklabToOkLch(c.Lab);
  EXPECT_EQ(lch.L, c.Lab.L);
  EXPECT_NEAR(lch.C, c.C, 1e-6);
  EXPECT_NEAR(lch.h, c.h, 1e-5);
  EXPECT_GE(lch.h, 0.0);
  EXPECT_LT(lch.h, 360.0);
  const TOklab back = OkLchToOklab(lch);
  EXPECT_NEAR(back.a, c.Lab.a, 1e-12);
  EXPECT_NEAR(back.b, c.Lab.b, 1e-12);
}

// Hues of the primaries from the values above: atan2(b, a) in degrees, taken into 0..360.
INSTANTIATE_TEST_SUITE_P(
    Colours, OkLchCases,
    ::testing::Values(LchCase{"Red", {0.6279554, 0.2248631, 0.1258463}, 0.2576833, 29.233881},
                      LchCase{"Green", {0.8664396, -0.2338876, 0.1794985}, 0.2948273, 142.495339},
                      LchCase{"Blue", {0.4520137, -0.0324570, -0.3115281}, 0.3132143, 264.052017},
                      LchCase{"Grey", {0.5, 0.0, 0.0}, 0.0, 0.0},
                      LchCase{"NegativeZeroB", {0.5, 0.1, -0.0}, 0.1, 0.0},
                      LchCase{"ATinyBitBelowTheAAxis", {0.5, 0.1, -1e-18}, 0.1, 0.0}),
    test::TCaseNames());

} // namespace
} // namespace palvix
