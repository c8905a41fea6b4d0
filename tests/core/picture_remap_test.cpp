// Remapping pictures to palette indices, with and without dithering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color/palette_codec.h"
#include "core/quantise/picture_remap.h"
#include "tests/core/case_name.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

using test::Argb;
using test::TIndices;
using test::TPicture;

int BruteNearest(const std::vector<TColor>& palette, TColorBytes c) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const TColorBytes e = ColorToBytes(palette[i]);
    const int d = (e.R - c.R) * (e.R - c.R) + (e.G - c.G) * (e.G - c.G) + (e.B - c.B) * (e.B - c.B);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::vector<TColor> RandomPalette(int size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<TColor> palette;
  for (int i = 0; i < size; ++i)
    palette.push_back(random() & 0xFFFFFF);
  return palette;
}

TIndices Remap(const TPicture& picture, const std::vector<TColor>& palette, TDither dither) {
  TNearestEntry nearest(palette);
  TIndices indices(picture.Width(), picture.Height());
  RemapPicture(picture.Rows(), nearest, dither, indices.Rows());
  return indices;
}

TEST(RemapPicture, WithoutDitheringEachPixelGetsItsNearestEntry) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const TPicture picture = test::RandomPicture(97, 61, seed, 30);
    for (int size : {1, 5, 256}) {
      const std::vector<TColor> palette = RandomPalette(size, seed * 7 + size);
      const TIndices indices = Remap(picture, palette, TDither::None);
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
          const std::uint32_t argb = picture.At(x, y);
          const int want = (argb >> 24) < 128 ? 0 : BruteNearest(palette, test::BytesOfArgb(argb));
          ASSERT_EQ(indices.At(x, y), want)
              << "seed " << seed << " size " << size << " at " << x << ',' << y;
        }
      }
      EXPECT_TRUE(indices.PaddingKept());
    }
  }
}

TEST(RemapPicture, RunsOfOneColourAndAlphaChangesKeepTheirEntries) {
  // The same colour with another alpha, and a transparent pixel of an opaque pixel's colour.
  TPicture picture(6, 1);
  picture.At(0, 0) = Argb(200, 10, 10);
  picture.At(1, 0) = Argb(200, 10, 10, 128);
  picture.At(2, 0) = Argb(200, 10, 10, 127);
  picture.At(3, 0) = Argb(200, 10, 10);
  picture.At(4, 0) = Argb(0, 0, 250);
  picture.At(5, 0) = Argb(0, 0, 250);
  const std::vector<TColor> palette = {BytesToColor({0, 0, 0}), BytesToColor({255, 0, 0}),
                                       BytesToColor({0, 0, 255})};
  const TIndices indices = Remap(picture, palette, TDither::None);
  const int want[6] = {1, 1, 0, 1, 2, 2};
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(indices.At(x, 0), want[x]) << x;
}

struct DitherCase {
  const char* Name;
  TDither Dither;
};

std::string CaseLabel(const DitherCase& c) { return c.Name; }

class RemapDithers : public ::testing::TestWithParam<DitherCase> {};

TEST_P(RemapDithers, IndicesStayInThePaletteAndTransparentPixelsGetEntryZero) {
  const TDither dither = GetParam().Dither;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const TPicture picture = test::RandomPicture(83, 45, seed, 40);
    for (int size : {1, 2, 7, 256}) {
      const std::vector<TColor> palette = RandomPalette(size, seed * 13 + size);
      const TIndices indices = Remap(picture, palette, dither);
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
          ASSERT_LT(indices.At(x, y), size);
          if ((picture.At(x, y) >> 24) < 128) {
            ASSERT_EQ(indices.At(x, y), 0);
          }
        }
      }
      EXPECT_TRUE(indices.PaddingKept());
    }
  }
}

TEST_P(RemapDithers, SamePixelsGiveTheSameIndicesWithAFreshOrAUsedSearch) {
  const TDither dither = GetParam().Dither;
  const TPicture first = test::RandomPicture(64, 40, 5, 20);
  const TPicture second = test::RandomPicture(64, 40, 6, 20);
  const std::vector<TColor> palette = RandomPalette(256, 9);
  TNearestEntry used(palette);
  TIndices scratch(64, 40);
  RemapPicture(first.Rows(), used, dither, scratch.Rows());
  TIndices again(64, 40);
  RemapPicture(second.Rows(), used, dither, again.Rows());
  const TIndices fresh = Remap(second, palette, dither);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(again.At(x, y), fresh.At(x, y)) << x << ',' << y;
  }
}

TEST_P(RemapDithers, RefuseIndicesOfAnotherSizeAndWriteNothing) {
  const TPicture picture = test::RandomPicture(10, 4, 1);
  TNearestEntry nearest(RandomPalette(4, 1));
  for (const auto& [width, height] : {std::pair{9, 4}, std::pair{10, 5}, std::pair{0, 0}}) {
    TIndices indices(width, height);
    EXPECT_THROW(RemapPicture(picture.Rows(), nearest, GetParam().Dither, indices.Rows()),
                 std::invalid_argument);
    EXPECT_TRUE(indices.PaddingKept());
  }
  TIndices indices(10, 4);
  TIndexRows shortRows = indices.Rows();
  shortRows.Indices = shortRows.Indices.first(shortRows.Indices.size() - 6);
  EXPECT_THROW(RemapPicture(picture.Rows(), nearest, GetParam().Dither, shortRows),
               std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Dithers, RemapDithers,
                         ::testing::Values(DitherCase{"None", TDither::None},
                                           DitherCase{"FloydSteinberg", TDither::FloydSteinberg},
                                           DitherCase{"Ordered", TDither::Ordered}),
                         test::TCaseNames());

class ExactDithers : public ::testing::TestWithParam<DitherCase> {};

// With every pixel an entry's colour there is no error to pass on.
TEST_P(ExactDithers, PictureOfEntryColoursComesBackExactly) {
  const std::vector<TColorBytes> colours = test::DistinctStoredColors(200, 3);
  std::vector<TColor> palette;
  for (const TColorBytes& c : colours)
    palette.push_back(BytesToColor(c));
  std::mt19937 random(4);
  TPicture picture(71, 53);
  for (int y = 0; y < 53; ++y) {
    for (int x = 0; x < 71; ++x)
      picture.At(x, y) = Argb(colours[random() % 200]);
  }
  const TIndices indices = Remap(picture, palette, GetParam().Dither);
  for (int y = 0; y < 53; ++y) {
    for (int x = 0; x < 71; ++x)
      ASSERT_EQ(Argb(colours[indices.At(x, y)]), picture.At(x, y)) << x << ',' << y;
  }
}

TEST_P(ExactDithers, OnePixel) {
  TPicture picture(1, 1, 0);
  picture.At(0, 0) = Argb(90, 200, 30);
  const std::vector<TColor> palette = {BytesToColor({0, 0, 0}), BytesToColor({88, 200, 32}),
                                       BytesToColor({255, 255, 255})};
  EXPECT_EQ(Remap(picture, palette, GetParam().Dither).At(0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Dithers, ExactDithers,
                         ::testing::Values(DitherCase{"None", TDither::None},
                                           DitherCase{"FloydSteinberg", TDither::FloydSteinberg}),
                         test::TCaseNames());

// A palette of six levels per channel, 51 apart from 0 to 255, and a flat colour between them.
struct FlatCase {
  const char* Name;
  TDither Dither;
  TColorBytes Flat;
  int Tolerance; // in hundredths of a level, of the mean of each channel
};

std::string CaseLabel(const FlatCase& c) { return c.Name; }

class FlatAreas : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatAreas, KeepTheirMeanColour) {
  const FlatCase& c = GetParam();
  std::vector<TColor> palette;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b)
        palette.push_back(
            BytesToColor({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                          static_cast<std::uint8_t>(b * 51)}));
    }
  }
  const int size = 64;
  TPicture picture(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      picture.At(x, y) = Argb(c.Flat);
  }
  const TIndices indices = Remap(picture, palette, c.Dither);
  long long sums[3] = {0, 0, 0};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const TColorBytes e = ColorToBytes(palette[indices.At(x, y)]);
      sums[0] += e.R;
      sums[1] += e.G;
      sums[2] += e.B;
    }
  }
  const int flat[3] = {c.Flat.R, c.Flat.G, c.Flat.B};
  for (int k = 0; k < 3; ++k) {
    const long long meanHundredths = sums[k] * 100 / (size * size);
    EXPECT_LE(std::llabs(meanHundredths - flat[k] * 100), c.Tolerance)
        << "channel " << k << " mean " << meanHundredths / 100.0;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Means, FlatAreas,
    ::testing::Values(
        FlatCase{"FloydSteinbergBetweenLevels", TDither::FloydSteinberg, {100, 30, 170}, 50},
        FlatCase{"FloydSteinbergNearBlack", TDither::FloydSteinberg, {5, 3, 1}, 50},
        FlatCase{"FloydSteinbergNearWhite", TDither::FloydSteinberg, {250, 245, 236}, 50},
        FlatCase{"OrderedBetweenLevels", TDither::Ordered, {100, 30, 170}, 150},
        FlatCase{"OrderedQuarterWay", TDither::Ordered, {12, 60, 132}, 150}),
    test::TCaseNames());

} // namespace
} // namespace palvix
