// The sRGB transfer function and the 8-bit channels on either side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/color/srgb_transfer.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// The curve as IEC 61966-2-1 writes it, apart from the code under test.
double Decode(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encode(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

struct ByteCase {
  int Byte;
  double Linear; // from the published curve, to 10 digits
};

std::string CaseLabel(const ByteCase& c) { return "Byte " + std::to_string(c.Byte); }

class ByteToLinearCases : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteToLinearCases, FollowTheCurveOnBothOfItsPieces) {
  const ByteCase& c = GetParam();
  EXPECT_NEAR(ByteToLinear(static_cast<std::uint8_t>(c.Byte)), c.Linear, 1e-10);
  EXPECT_EQ(LinearToByte(c.Linear), c.Byte);
}

INSTANTIATE_TEST_SUITE_P(Values, ByteToLinearCases,
                         ::testing::Values(ByteCase{0, 0.0},
                                           // 10 / 255 is below 0.04045: the straight piece.
                                           ByteCase{10, 0.0030352698},
                                           // 11 / 255 is above it: the power piece.
                                           ByteCase{11, 0.0033465358}, ByteCase{128, 0.2158605001},
                                           ByteCase{188, 0.5028864580}, ByteCase{255, 1.0}),
                         test::TCaseNames());

TEST(SrgbTransfer, EveryByteMatchesTheCurveAndComesBack) {
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    EXPECT_DOUBLE_EQ(ByteToLinear(byte), Decode(v / 255.0)) << v;
    EXPECT_EQ(LinearToByte(ByteToLinear(byte)), v);
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(v / 255.0)), v / 255.0, 1e-12) << v;
  }
}

TEST(SrgbTransfer, LinearToByteRoundsToTheNearestEncodedByte) {
  // A sweep finer than the smallest step between bytes, against rounding the encoded value.
  constexpr int Steps = 200000;
  for (int i = 0; i <= Steps; ++i) {
    const double linear = static_cast<double>(i) / Steps;
    EXPECT_EQ(LinearToByte(linear), std::lround(255.0 * Encode(linear))) << linear;
  }
}

TEST(SrgbTransfer, HalfwayBetweenTwoBytesGoesUp) {
  for (int k = 0; k < 255; ++k) {
    const double midpoint = Decode((k + 0.5) / 255.0);
    EXPECT_EQ(LinearToByte(std::nextafter(midpoint, 0.0)), k);
    EXPECT_EQ(LinearToByte(midpoint), k + 1);
  }
}

TEST(SrgbTransfer, LinearToByteClampsOutOfRangeValues) {
  EXPECT_EQ(LinearToByte(-0.25), 0);
  EXPECT_EQ(LinearToByte(-0.0), 0);
  EXPECT_EQ(LinearToByte(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(LinearToByte(std::nextafter(1.0, 0.0)), 255);
  EXPECT_EQ(LinearToByte(1.0000001), 255);
  EXPECT_EQ(LinearToByte(std::numeric_limits<double>::infinity()), 255);
}

} // namespace
} // namespace palvix
