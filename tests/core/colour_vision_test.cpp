// Colour-vision views against the published matrices, and the fast path for whole pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/color/colour_vision.h"
#include "core/color/palette_codec.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, as published.
constexpr TMatrix Protanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
// Each row makes one output channel from the linear red, green and blue. The first row adds up to
// 1, which keeps white white, but its negative blue factor takes pure blue below zero.
constexpr TMatrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
// The red factor 1.255528 takes pure red above 1, and the -0.078411 under it takes green below 0.
// The clamping cases use both.
constexpr TMatrix Tritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

struct TView {
  TColourVision View;
  const TMatrix* Matrix;
  const char* Name;
};

// The order matters: ClampCase::View is an index into this array, so moving an entry would pair
// those cases with the wrong matrix.
constexpr std::array<TView, 3> Dichromacies{
    {{TColourVision::Protanopia, &Protanopia, "protanopia"},
     {TColourVision::Deuteranopia, &Deuteranopia, "deuteranopia"},
     {TColourVision::Tritanopia, &Tritanopia, "tritanopia"}}};

constexpr std::array<TColourVision, 5> EveryView{
    TColourVision::Normal, TColourVision::Protanopia, TColourVision::Deuteranopia,
    TColourVision::Tritanopia, TColourVision::Achromatopsia};

double Linear(int byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of Linear. Clamping comes first, as the matrices give values outside 0..1, and the
// encoded result then stays within 0..255 and fits a byte.
int Byte(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  return static_cast<int>(
      std::lround(255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055)));
}

// The matrix's output in linear light, before clamping.
std::array<double, 3> Raw(const TMatrix& m, TColorBytes in) {
  // The matrices apply to linear light, so the bytes are decoded first. The result stays unclamped
  // for the clamping cases, which have to see how far it leaves the range.
  const std::array<double, 3> x{Linear(in.R), Linear(in.G), Linear(in.B)};
  std::array<double, 3> out{};
  for (int row = 0; row < 3; ++row)
    out[row] = m[row][0] * x[0] + m[row][1] * x[1] + m[row][2] * x[2];
  return out;
}

// Rounding happens once, after the whole product. Rounding earlier could move a byte by one and
// make the exact comparison fail.
TColorBytes Expected(const TMatrix& m, TColorBytes in) {
  const std::array<double, 3> raw = Raw(m, in);
  return TColorBytes{static_cast<std::uint8_t>(Byte(raw[0])),
                     static_cast<std::uint8_t>(Byte(raw[1])),
                     static_cast<std::uint8_t>(Byte(raw[2]))};
}

TColorBytes Simulated(TColorBytes in, TColourVision view) {
  return ColorToBytes(SimulateColourVision(BytesToColor(in), view));
}

// Comparing colours as text makes a failure print readable numbers such as "255,0,15".
std::string Text(TColorBytes b) {
  return std::to_string(b.R) + "," + std::to_string(b.G) + "," + std::to_string(b.B);
}

// --- Against the published matrices ---

struct ColourCase {
  const char* Name;
  TColorBytes Colour;
};

std::string CaseLabel(const ColourCase& c) { return c.Name; }

class PublishedMatrixCases : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PublishedMatrixCases, GiveTheMatrixProductInLinearLight) {
  const TColorBytes in = GetParam().Colour;
  // One test covers the three dichromacies for its colour. EXPECT lets the others run after a
  // failure, and the name tells which view went wrong.
  for (const TView& v : Dichromacies)
    EXPECT_EQ(Text(Simulated(in, v.View)), Text(Expected(*v.Matrix, in))) << v.Name;
}

TEST_P(PublishedMatrixCases, AchromatopsiaShowsTheLuminanceAsGrey) {
  const TColorBytes in = GetParam().Colour;
  // The luminance is taken in linear light and encoded once. The weights add up to 1, so white
  // stays 255 and a grey keeps its own value.
  const auto y = static_cast<std::uint8_t>(
      Byte(0.2126 * Linear(in.R) + 0.7152 * Linear(in.G) + 0.0722 * Linear(in.B)));
  EXPECT_EQ(Text(Simulated(in, TColourVision::Achromatopsia)), Text({y, y, y}));
}

TEST_P(PublishedMatrixCases, NormalVisionChangesNothing) {
  const TColorBytes in = GetParam().Colour;
  EXPECT_EQ(Simulated(in, TColourVision::Normal), in);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PublishedMatrixCases,
    ::testing::Values(ColourCase{"Black", {0, 0, 0}}, ColourCase{"White", {255, 255, 255}},
                      ColourCase{"MiddleGrey", {128, 128, 128}},
                      ColourCase{"DarkGrey", {40, 40, 40}}, ColourCase{"Red", {255, 0, 0}},
                      ColourCase{"Green", {0, 255, 0}}, ColourCase{"Blue", {0, 0, 255}},
                      ColourCase{"Yellow", {255, 255, 0}}, ColourCase{"Orange", {255, 128, 0}},
                      ColourCase{"Violet", {128, 0, 255}}, ColourCase{"Skin", {224, 172, 105}},
                      ColourCase{"DarkTeal", {0, 96, 100}},
                      ColourCase{"StoredWhite", {248, 252, 248}}),
    test::TCaseNames());

// --- Clamping ---

struct ClampCase {
  const char* Name;
  TColorBytes Colour;
  int View; // index into Dichromacies
  int Channel;
  int Clamped; // 0 or 255
};

std::string CaseLabel(const ClampCase& c) { return c.Name; }

class ClampingCases : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampingCases, ClampTheChannelTheMatrixTakesOutOfRange) {
  const ClampCase& c = GetParam();
  const TView& v = Dichromacies[c.View];
  // The product is worked out again before the channel is checked. An output of 0 or 255 alone
  // wouldn't show that clamping took place, since an in-range value can round to the same byte.
  const double raw = Raw(*v.Matrix, c.Colour)[c.Channel];
  // The case is a clamping one: the product itself is outside 0..1.
  ASSERT_TRUE(c.Clamped == 0 ? raw < 0.0 : raw > 1.0) << raw;
  const TColorBytes out = Simulated(c.Colour, v.View);
  const std::array<int, 3> channels{out.R, out.G, out.B};
  EXPECT_EQ(channels[c.Channel], c.Clamped);
  EXPECT_EQ(Text(out), Text(Expected(*v.Matrix, c.Colour)));
}

// Traced through the matrices: blue under protanopia gives red -0.204868 and so 0; green gives red
// 1.052583 and so 255. Magenta under tritanopia gives red 1.255528 - 0.178779 = 1.076749, still
// above 1.
INSTANTIATE_TEST_SUITE_P(
    Colours, ClampingCases,
    ::testing::Values(ClampCase{"BlueLosesRedUnderProtanopia", {0, 0, 255}, 0, 0, 0},
                      ClampCase{"GreenOverflowsRedUnderProtanopia", {0, 255, 0}, 0, 0, 255},
                      ClampCase{"BlueLosesRedUnderDeuteranopia", {0, 0, 255}, 1, 0, 0},
                      ClampCase{"RedOverflowsUnderTritanopia", {255, 0, 0}, 2, 0, 255},
                      ClampCase{"RedLosesGreenUnderTritanopia", {255, 0, 0}, 2, 1, 0},
                      ClampCase{"MagentaOverflowsRedUnderTritanopia", {255, 0, 255}, 2, 0, 255}),
    test::TCaseNames());

// --- Greys ---

TEST(ColourVision, GreysStayTheSameGrey) {
  // Each matrix row sums to 1 within 1e-6, too little to move any byte.
  for (int v = 0; v < 256; ++v) {
    // The loop counts in int because a byte can't reach 256 and the loop would never end.
    const auto byte = static_cast<std::uint8_t>(v);
    const TColorBytes grey{byte, byte, byte};
    for (const TView& view : Dichromacies)
      EXPECT_EQ(Text(Simulated(grey, view.View)), Text(grey)) << view.Name;
    EXPECT_EQ(Text(Simulated(grey, TColourVision::Achromatopsia)), Text(grey));
  }
}

TEST(ColourVision, NormalVisionReturnsEvenASystemColourAsItIs) {
  // The value has bits set above its 24 colour bits. Taking it apart into three bytes and joining
  // them again would lose those, so Normal has to hand the argument back whole.
  EXPECT_EQ(SimulateColourVision(0xFF00000Fu, TColourVision::Normal), 0xFF00000Fu);
}

// --- Whole pictures ---

std::uint32_t ToArgb(TColor colour, std::uint32_t alpha) {
  // Going through the bytes keeps this independent of the channel order inside TColor. alpha must
  // be below 256, since the shift drops any higher bits.
  const TColorBytes b = ColorToBytes(colour);
  return alpha << 24 | static_cast<std::uint32_t>(b.R) << 16 |
         static_cast<std::uint32_t>(b.G) << 8 | b.B;
}

std::string ViewName(TColourVision view) { return std::to_string(static_cast<int>(view)); }

// Each pixel against SimulateColourVision of its colour, alpha untouched, for the whole span (a
// picture) and a short one (a few lines); the filter also transforms in place.
void ExpectFilterMatchesEachColour(const std::vector<TColor>& colours) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(colours.size());
  // The factor 37 is odd, so the alphas run through all 256 values before repeating: 0, 37, 74 and
  // so on, with pixel 7 at 259 % 256 = 3. Neighbouring pixels differ in alpha, so one taken from
  // the wrong pixel shows up.
  for (std::size_t i = 0; i < colours.size(); ++i)
    pixels.push_back(ToArgb(colours[i], static_cast<std::uint32_t>(i * 37 % 256)));
  for (const TColourVision view : EveryView) {
    const TColourVisionFilter filter(view);
    // The list must hold at least 1000 colours, as the second span starts at the same place and
    // would run past the end of a shorter one.
    for (const std::size_t length : {pixels.size(), std::size_t{1000}}) {
      const std::span<const std::uint32_t> from(pixels.data(), length);
      std::vector<std::uint32_t> out(length);
      filter.ApplyToArgb(from, out);
      // The in-place run works on a copy, because the source pixels are needed unchanged for the
      // other views and for the alpha comparison below.
      std::vector<std::uint32_t> inPlace(from.begin(), from.end());
      filter.ApplyToArgb(inPlace, inPlace);
      for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t expected =
            ToArgb(SimulateColourVision(colours[i], view), pixels[i] >> 24);
        ASSERT_EQ(out[i], expected) << "view " << ViewName(view) << ", pixel " << i;
        ASSERT_EQ(inPlace[i], expected) << "view " << ViewName(view) << ", pixel " << i;
        // The filter's call for a single colour is checked as well, so its two ways in can't drift
        // apart.
        ASSERT_EQ(filter.Apply(colours[i]), SimulateColourVision(colours[i], view));
      }
    }
  }
}

TEST(ColourVisionFilter, GivesEachStoredColourAsTheSingleColourDoes) {
  std::vector<TColor> colours;
  // The counter is wider than the 16-bit word: a uint16_t would wrap to 0 after 65535 and never
  // end the loop.
  for (unsigned word = 0; word < 65536; ++word)
    colours.push_back(FieldsToColor(DecodeRgb565(static_cast<std::uint16_t>(word))));
  ExpectFilterMatchesEachColour(colours);
}

TEST(ColourVisionFilter, GivesAnyColourAsTheSingleColourDoes) {
  // A fixed seed gives the same colours on each run, so a failing pixel number can be found again.
  // The mask keeps the 24 colour bits and leaves the top byte zero.
  std::mt19937 random(20090601);
  std::vector<TColor> colours;
  for (int i = 0; i < 65536; ++i)
    colours.push_back(random() & 0xFFFFFFu);
  ExpectFilterMatchesEachColour(colours);
}

TEST(ColourVisionFilter, GivesRepeatedColoursWithTheirOwnAlpha) {
  // A picture of a palette: few colours, many times over, as the filter's cache sees them.
  std::mt19937 random(1291);
  std::vector<TColor> palette;
  for (int i = 0; i < 300; ++i)
    palette.push_back(random() & 0xFFFFFFu);
  std::vector<TColor> colours;
  // With 50000 draws from 300 entries a colour comes up about 166 times on average, and mostly
  // with different alphas. A filter that remembered the alpha together with the colour would fail
  // here.
  for (int i = 0; i < 50000; ++i)
    colours.push_back(palette[random() % palette.size()]);
  ExpectFilterMatchesEachColour(colours);
}

TEST(ColourVisionFilter, TakesAnotherViewByAssignment) {
  TColourVisionFilter filter(TColourVision::Normal);
  // The filter starts as Normal, so a result left over from that state would return red unchanged.
  filter = TColourVisionFilter(TColourVision::Tritanopia);
  EXPECT_EQ(filter.View(), TColourVision::Tritanopia);
  const TColor red = BytesToColor({255, 0, 0});
  EXPECT_EQ(filter.Apply(red), SimulateColourVision(red, TColourVision::Tritanopia));
  // Makes sure that the comparison above isn't met by doing nothing. Red does change in this view:
  // the factor 0.004733 lifts blue from 0 to 15, while red clamps to 255 and green to 0.
  EXPECT_NE(filter.Apply(red), red);
}

TEST(ColourVisionFilter, StopsAtTheShorterOfTheTwoSpans) {
  const TColourVisionFilter filter(TColourVision::Achromatopsia);
  const std::vector<std::uint32_t> from{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  // One element fewer than the source. The filler value differs from both expected results, so an
  // element the filter never wrote would be noticed.
  std::vector<std::uint32_t> to(2, 0x12345678u);
  filter.ApplyToArgb(from, to);
  EXPECT_EQ(
      to[0],
      ToArgb(SimulateColourVision(BytesToColor({255, 0, 0}), TColourVision::Achromatopsia), 0xFF));
  EXPECT_EQ(
      to[1],
      ToArgb(SimulateColourVision(BytesToColor({0, 255, 0}), TColourVision::Achromatopsia), 0xFF));
}

} // namespace
} // namespace palvix
