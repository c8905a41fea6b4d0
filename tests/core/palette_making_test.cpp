// Palettes made for pictures: stored, distinct colours around the kept entries, exact for
// pictures of few stored colours, the same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color/nearest_stored.h"
#include "core/color/palette_codec.h"
#include "core/quantise/palette_making.h"
#include "core/quantise/picture_remap.h"
#include "tests/core/case_name.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

using test::Argb;
using test::TIndices;
using test::TPicture;

// A stored colour has red and blue in steps of 8 and green in steps of 4, so the highest levels
// are 248, 252 and 248. For example 96, 200, 40 is stored, while 13, 13, 13 is not, since 13 % 8 =
// 5.
bool IsStored(TColor colour) {
  const TColorBytes c = ColorToBytes(colour);
  return c.R % 8 == 0 && c.G % 4 == 0 && c.B % 8 == 0;
}

// All pictures are counted into one histogram, so a palette made from it serves them together. The
// pictures are only borrowed for the call.
TColorHistogram HistogramOf(const std::vector<const TPicture*>& pictures) {
  TColorHistogram histogram;
  for (const TPicture* picture : pictures)
    histogram.AddPicture(picture->Rows());
  return histogram;
}

// Every index in the result is a position in the palette passed in, so a test gets the shown
// colour back as palette[index]. The order of that palette therefore matters to the callers.
TIndices Remap(const TPicture& picture, std::span<const TColor> palette, TDither dither) {
  TNearestEntry nearest(palette);
  TIndices indices(picture.Width(), picture.Height());
  RemapPicture(picture.Rows(), nearest, dither, indices.Rows());
  return indices;
}

// Blobs of noise around random centres, with a smooth gradient behind them: many colours, few
// of them stored, and clusters a palette should find.
TPicture StructuredPicture(int width, int height, std::uint32_t seed, int blobs) {
  // The standard fixes the sequence of mt19937 for a given seed, and the code takes its raw values
  // without a distribution, so a seed gives the same picture with every standard library.
  std::mt19937 random(seed);
  std::vector<TColorBytes> centres;
  for (int i = 0; i < blobs; ++i) {
    // One draw supplies all three channels, a byte each. There must be at least one blob, as the
    // centre is later chosen modulo the number of centres.
    const std::uint32_t v = random();
    centres.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                       static_cast<std::uint8_t>(v >> 16)});
  }
  TPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = random();
      // The two lowest bits send about a quarter of the pixels to the gradient. The rest of the
      // same draw picks the centre and the jitter, so each pixel costs exactly one draw.
      if (v % 4 == 0) {
        picture.At(x, y) =
            Argb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height));
        continue;
      }
      const TColorBytes c = centres[(v >> 2) % centres.size()];
      // Three bits of the draw give 0 to 7, shifted to -3 to +4 around the centre's level. The
      // clamp is needed near the ends: level 1 with jitter -3 would be -2, and 254 with +4 would
      // be 258, neither of which fits a byte.
      const auto jitter = [&](int level, int shift) {
        return std::clamp(level + static_cast<int>((v >> shift) & 7) - 3, 0, 255);
      };
      picture.At(x, y) = Argb(jitter(c.R, 12), jitter(c.G, 16), jitter(c.B, 20));
    }
  }
  return picture;
}

// --- Made colours on many pictures ---

struct MakingCase {
  const char* Name;
  std::uint32_t Seed;
  int Count;
  int Fixed;       // kept stored colours, of which the first few also appear in the picture
  // Used for the random pictures only; a structured picture ignores it.
  int Transparent; // share of 256
  bool Structured;
};

std::string CaseLabel(const MakingCase& c) { return c.Name; }

class MakingCases : public ::testing::TestWithParam<MakingCase> {};

// Checks the promises that hold for any picture: made colours are stored, none occurs twice, and
// none repeats a fixed colour, which would waste an entry.
TEST_P(MakingCases, MadeColoursAreStoredDistinctAndNoneIsFixed) {
  const MakingCase& c = GetParam();
  // The structured picture has 400 centres, more than the 256 colours a palette can hold, so
  // colours must be shared between clusters even in the largest case.
  const TPicture picture = c.Structured ? StructuredPicture(120, 90, c.Seed, 400)
                                        : test::RandomPicture(60, 40, c.Seed, c.Transparent);
  std::vector<TColor> fixed;
  // The offset keeps the fixed colours on a different seed from the picture, and still repeatable.
  for (const TColorBytes& colour : test::DistinctStoredColors(c.Fixed, c.Seed + 50))
    fixed.push_back(BytesToColor(colour));
  const TColorHistogram histogram = HistogramOf({&picture});
  const std::vector<TColor> made = MakeColors(histogram, c.Count, fixed);
  // Pictures of thousands of colours fill every slot asked for.
  EXPECT_EQ(static_cast<int>(made.size()), c.Count);
  std::set<TColor> seen;
  for (TColor colour : made) {
    EXPECT_TRUE(IsStored(colour)) << test::Hex(colour, 6);
    // insert reports false in second when the colour is already in the set, which is how a repeat
    // is found.
    EXPECT_TRUE(seen.insert(colour).second) << "twice: " << test::Hex(colour, 6);
    EXPECT_EQ(std::find(fixed.begin(), fixed.end(), colour), fixed.end())
        << "fixed: " << test::Hex(colour, 6);
  }
}

// Count and Fixed together may not exceed 256, or MakeColors throws. NoiseAroundFixed (200 + 56)
// and BlobsAroundFixed (250 + 6) sit exactly on that limit.
INSTANTIATE_TEST_SUITE_P(Pictures, MakingCases,
                         ::testing::Values(MakingCase{"Noise256", 1, 256, 0, 0, false},
                                           MakingCase{"NoiseWithTransparency16", 2, 16, 0, 100,
                                                      false},
                                           MakingCase{"NoiseOneColour", 3, 1, 0, 0, false},
                                           MakingCase{"NoiseAroundFixed", 4, 200, 56, 0, false},
                                           MakingCase{"Blobs256", 5, 256, 0, 0, true},
                                           MakingCase{"Blobs64", 6, 64, 0, 0, true},
                                           MakingCase{"BlobsAroundFixed", 7, 250, 6, 0, true},
                                           MakingCase{"BlobsMostlyFixed", 8, 30, 200, 0, true}),
                         test::TCaseNames());

// Blobs give every colour pixels to serve: none is left unused.
class StructuredMakingCases : public ::testing::TestWithParam<MakingCase> {};

// Joins fixed and made colours into one palette, maps the picture with it and marks each index
// that occurs. A made colour that is nowhere the nearest entry would stay unmarked and fail.
TEST_P(StructuredMakingCases, EveryMadeColourServesPixels) {
  const MakingCase& c = GetParam();
  const TPicture picture = StructuredPicture(120, 90, c.Seed, 400);
  std::vector<TColor> palette;
  for (const TColorBytes& colour : test::DistinctStoredColors(c.Fixed, c.Seed + 50))
    palette.push_back(BytesToColor(colour));
  // Taken before the made colours are appended, so indices from here on are the made ones.
  const std::size_t first = palette.size();
  const std::vector<TColor> made = MakeColors(HistogramOf({&picture}), c.Count, palette);
  palette.insert(palette.end(), made.begin(), made.end());
  // Without dithering a pixel takes the entry nearest to its own colour. Spread error could bring
  // in an entry that no pixel needs by itself and hide an unused colour.
  const TIndices indices = Remap(picture, palette, TDither::None);
  std::vector<bool> used(palette.size());
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      used[indices.At(x, y)] = true;
  }
  // The fixed colours below first are skipped: they were chosen without regard to the picture and
  // may well serve no pixel.
  for (std::size_t k = first; k < palette.size(); ++k)
    EXPECT_TRUE(used[k]) << "made colour " << k - first << " serves no pixel";
}

// The seeds, counts and picture size match the structured cases above, so both suites examine the
// same made colours.
INSTANTIATE_TEST_SUITE_P(Pictures, StructuredMakingCases,
                         ::testing::Values(MakingCase{"Blobs256", 5, 256, 0, 0, true},
                                           MakingCase{"Blobs64", 6, 64, 0, 0, true},
                                           MakingCase{"BlobsAroundFixed", 7, 250, 6, 0, true},
                                           MakingCase{"BlobsMostlyFixed", 8, 30, 200, 0, true}),
                         test::TCaseNames());

// --- Exact pictures ---

struct ExactCase {
  const char* Name;
  TDither Dither;
};

std::string CaseLabel(const ExactCase& c) { return c.Name; }

class FewStoredColours : public ::testing::TestWithParam<ExactCase> {};

// 200 stored colours, in runs and single pixels, over two pictures.
TEST_P(FewStoredColours, ComeBackExactly) {
  // The first picture draws from colours 0 to 99 and the second from 100 to 199. Neither holds all
  // 200, so a palette that took only one of them into account could not be exact.
  const std::vector<TColorBytes> colours = test::DistinctStoredColors(200, 11);
  std::mt19937 random(12);
  TPicture first(80, 50);
  TPicture second(33, 21);
  for (TPicture* picture : {&first, &second}) {
    for (int y = 0; y < picture->Height(); ++y) {
      for (int x = 0; x < picture->Width(); ++x)
        picture->At(x, y) = Argb(colours[(picture == &first ? 0 : 100) + random() % 100]);
    }
  }
  // 200 is an exact fit and 256 leaves room to spare. Both must give 200 colours, which also
  // relies on the fixed seed bringing up every colour at least once.
  for (int count : {200, 256}) {
    const std::vector<TColor> made = MakeColors(HistogramOf({&first, &second}), count, {});
    EXPECT_EQ(made.size(), 200u);
    for (const TPicture* picture : {&first, &second}) {
      // Dithering must make no difference here: every pixel finds its exact colour in the palette,
      // so there is no error to pass on to its neighbours.
      const TIndices indices = Remap(*picture, made, GetParam().Dither);
      for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x)
          ASSERT_EQ(Argb(ColorToBytes(made[indices.At(x, y)])), picture->At(x, y))
              << count << " colours, at " << x << ',' << y;
      }
    }
  }
}

// Kept entries among the picture's colours are not made again, and the palette still holds every
// colour of the picture.
TEST_P(FewStoredColours, ComeBackExactlyAroundKeptEntries) {
  const std::vector<TColorBytes> colours = test::DistinctStoredColors(200, 13);
  std::mt19937 random(14);
  TPicture picture(70, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 70; ++x)
      picture.At(x, y) = Argb(colours[random() % 200]);
  }
  TPaletteColors palette{};
  std::array<bool, PaletteSize> kept{};
  // The first 20 colours go to entries 0, 3, 6 and so on up to 57, so the made colours have to be
  // placed in the gaps between kept entries.
  for (int i = 0; i < 20; ++i) {
    palette[static_cast<std::size_t>(i * 3)] = BytesToColor(colours[static_cast<std::size_t>(i)]);
    kept[static_cast<std::size_t>(i * 3)] = true;
  }
  const TMadePalette made = MakePalette(HistogramOf({&picture}), palette, kept, PaletteSize);
  // 200 colours less the 20 already kept. The 236 free entries could hold more, so a higher number
  // would mean that a kept colour was made again.
  EXPECT_EQ(made.Made, 180);
  const TIndices indices = Remap(picture, made.Colors, GetParam().Dither);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 70; ++x)
      ASSERT_EQ(Argb(ColorToBytes(made.Colors[indices.At(x, y)])), picture.At(x, y))
          << x << ',' << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Dithers, FewStoredColours,
                         ::testing::Values(ExactCase{"None", TDither::None},
                                           ExactCase{"FloydSteinberg", TDither::FloydSteinberg}),
                         test::TCaseNames());

// --- Kept entries ---

TEST(MakePalette, KeptEntriesStayAndServeTheirPixels) {
  const TPicture noise = StructuredPicture(100, 80, 21, 300);
  TPicture picture(100, 100);
  for (int y = 0; y < 100; ++y) {
    // The top 80 rows are noise. Below them the left half is exactly the colour of entries 5 and
    // 77 and the right half that of entry 200, which gives the kept entries pixels of their own.
    for (int x = 0; x < 100; ++x)
      picture.At(x, y) = y < 80 ? noise.At(x, y) : x < 50 ? Argb(96, 200, 40) : Argb(13, 13, 13);
  }
  TPaletteColors palette{};
  // The filler is not a stored colour (0x12 is 18, and 18 % 8 = 2), so an entry that was neither
  // kept nor replaced fails the IsStored check below.
  for (int i = 0; i < PaletteSize; ++i)
    palette[static_cast<std::size_t>(i)] = 0x123456;
  std::array<bool, PaletteSize> kept{};
  // A stored colour, the same again, and one a file could not hold: all stay byte for byte.
  palette[5] = BytesToColor({96, 200, 40});
  palette[77] = BytesToColor({96, 200, 40});
  palette[200] = BytesToColor({13, 13, 13});
  kept[5] = kept[77] = kept[200] = true;
  const TMadePalette made = MakePalette(HistogramOf({&picture}), palette, kept, PaletteSize);
  // 256 entries less the three kept. The two equal kept entries each take up a place.
  EXPECT_EQ(made.Made, 253);
  EXPECT_EQ(made.Colors[5], palette[5]);
  EXPECT_EQ(made.Colors[77], palette[77]);
  EXPECT_EQ(made.Colors[200], palette[200]);
  // Kept entries are left out because entry 200 is not stored and entry 77 equals entry 5. In the
  // others, that kept colour must not appear a third time.
  for (int i = 0; i < PaletteSize; ++i) {
    if (!kept[static_cast<std::size_t>(i)]) {
      EXPECT_NE(made.Colors[static_cast<std::size_t>(i)], palette[5]) << i;
      EXPECT_TRUE(IsStored(made.Colors[static_cast<std::size_t>(i)])) << i;
    }
  }
  const TIndices indices = Remap(picture, made.Colors, TDither::None);
  // Entries 5 and 77 are equal, and the lower index wins.
  EXPECT_EQ(indices.At(10, 90), 5);
  // Entry 200 matches these pixels exactly, and no made colour can, since 13, 13, 13 is not
  // stored.
  EXPECT_EQ(indices.At(60, 90), 200);
}

TEST(MakePalette, OnlyTheFirstEntriesAreMadeAndTheRestStay) {
  const TPicture picture = StructuredPicture(60, 60, 22, 100);
  TPaletteColors palette{};
  // A ramp of greys gives every entry its own value, so an entry that was moved or overwritten
  // shows up in the comparison.
  for (int i = 0; i < PaletteSize; ++i)
    palette[static_cast<std::size_t>(i)] = static_cast<TColor>(i * 0x010101);
  std::array<bool, PaletteSize> kept{};
  kept[3] = true;
  kept[20] = true; // beyond the entries in use: not a fixed colour, and left alone
  const TMadePalette made = MakePalette(HistogramOf({&picture}), palette, kept, 16);
  // 16 entries in use less kept entry 3. Entry 20 is kept too but lies outside the range, so it
  // does not reduce the number.
  EXPECT_EQ(made.Made, 15);
  EXPECT_EQ(made.Colors[3], palette[3]);
  // Beyond the count MakePalette leaves entries as they were, kept or not. MakePaletteOfCount
  // differs here: it turns those that are not kept black.
  for (int i = 16; i < PaletteSize; ++i)
    EXPECT_EQ(made.Colors[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(i)]) << i;
}

// --- A palette of N colours, as the command line makes one ---

struct CountCase {
  const char* Name;
  int Count;
  std::vector<std::pair<int, TColorBytes>> Kept; // entry, its colour in the base palette
  std::vector<TColorBytes> PictureColours;       // each on fewer pixels than the one before
  std::vector<TColorBytes> Made;                 // the made colours, in index order
};

std::string CaseLabel(const CountCase& c) { return c.Name; }

class PaletteOfCount : public ::testing::TestWithParam<CountCase> {};

// Kept entries stay wherever they are, the entries below the count that are not kept take the
// made colours in order and then black, and everything else is black.
TEST_P(PaletteOfCount, KeepsMakesAndBlacksOutTheRightEntries) {
  const CountCase& c = GetParam();
  // Colour k of n on (n - k) × 10 pixels: most used first, as MakeColors orders them.
  std::vector<std::uint32_t> pixels;
  // Three colours get 30, 20 and 10 pixels in a picture 60 wide and one high. The clear
  // differences leave no ties, so the order of the made colours is certain.
  const std::size_t n = c.PictureColours.size();
  for (std::size_t k = 0; k < n; ++k)
    pixels.insert(pixels.end(), (n - k) * 10, Argb(c.PictureColours[k]));
  TPicture picture(static_cast<int>(pixels.size()), 1);
  for (std::size_t x = 0; x < pixels.size(); ++x)
    picture.At(static_cast<int>(x), 0) = pixels[x];
  TPaletteColors base{};
  // The filler is neither black nor in any picture of the table, so an entry that should have been
  // blacked out but was left alone is noticed.
  for (int i = 0; i < PaletteSize; ++i)
    base[static_cast<std::size_t>(i)] = BytesToColor({88, 44, 200});
  std::array<bool, PaletteSize> kept{};
  for (const auto& [entry, colour] : c.Kept) {
    base[static_cast<std::size_t>(entry)] = BytesToColor(colour);
    kept[static_cast<std::size_t>(entry)] = true;
  }
  const TMadePalette made = MakePaletteOfCount(HistogramOf({&picture}), base, kept, c.Count);
  EXPECT_EQ(made.Made, static_cast<int>(c.Made.size()));
  // next moves on only when a free entry takes a made colour. With Green kept at entry 1 of 4 and
  // Red and Blue made, the expected palette is Red, Green, Blue, black, and black from there on.
  std::size_t next = 0;
  for (int i = 0; i < PaletteSize; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    TColor expected = 0;
    // Kept is tested first, so a kept entry uses up no made colour and is expected to stay even
    // above the count.
    if (kept[entry])
      expected = base[entry];
    else if (i < c.Count && next < c.Made.size())
      expected = BytesToColor(c.Made[next++]);
    EXPECT_EQ(made.Colors[entry], expected) << "entry " << i;
  }
}

// These are all stored colours, so they come back unrounded and the table can compare them
// exactly.
constexpr TColorBytes Red{248, 0, 0};
constexpr TColorBytes Green{0, 252, 0};
constexpr TColorBytes Blue{0, 0, 248};
constexpr TColorBytes Grey{128, 128, 128};
constexpr TColorBytes Pink{248, 128, 200};

// The count limits entries, not made colours. With entries 0 and 1 both kept and a count of 2
// nothing can be made, and Blue gets no entry. With Green kept at entry 200 and a count of 3, only
// Red and Blue are made and entry 2 ends up black.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteOfCount,
    ::testing::Values(
        CountCase{"one colour", 1, {}, {Green}, {Green}},
        CountCase{"fewer colours than entries", 4, {}, {Red, Green, Blue}, {Red, Green, Blue}},
        CountCase{"every entry", 256, {}, {Blue, Grey}, {Blue, Grey}},
        CountCase{"a kept entry below the count serves its colour",
                  4,
                  {{1, Green}},
                  {Red, Green, Blue},
                  {Red, Blue}},
        CountCase{"a kept entry above the count serves its colour too",
                  3,
                  {{200, Green}},
                  {Red, Green, Blue},
                  {Red, Blue}},
        CountCase{
            "kept colours the picture lacks stay", 2, {{0, Pink}, {255, Grey}}, {Blue}, {Blue}},
        CountCase{
            "every entry below the count kept", 2, {{0, Red}, {1, Green}}, {Red, Green, Blue}, {}},
        CountCase{
            "the last entry kept with every other made", 256, {{255, Grey}}, {Grey, Pink}, {Pink}}),
    test::TCaseNames());

// --- Few colours, one colour, nothing ---

TEST(MakeColors, FewerColoursThanAskedAreEachMadeOnceMostUsedFirst) {
  const TColorBytes colours[5] = {
      {8, 4, 8}, {248, 252, 248}, {0, 0, 0}, {120, 60, 200}, {16, 0, 0}};
  // The counts add up to 63, the picture's width, and are out of order on purpose of the check:
  // sorted as 40, 12, 7, 3, 1 they give colours 1, 3, 2, 0, 4.
  const int counts[5] = {3, 40, 7, 12, 1};
  TPicture picture(63, 1);
  int x = 0;
  for (int k = 0; k < 5; ++k) {
    for (int n = 0; n < counts[k]; ++n)
      picture.At(x++, 0) = Argb(colours[k]);
  }
  const std::vector<TColor> made = MakeColors(HistogramOf({&picture}), 256, {});
  const std::vector<TColor> expected = {BytesToColor(colours[1]), BytesToColor(colours[3]),
                                        BytesToColor(colours[2]), BytesToColor(colours[0]),
                                        BytesToColor(colours[4])};
  EXPECT_EQ(made, expected);

  TPaletteColors palette{};
  // Kept entry 0 is pure white, which differs from the picture's 248, 252, 248. That colour is
  // therefore still made, and the number made stays at 5.
  palette.fill(0x00FFFFFF);
  std::array<bool, PaletteSize> kept{};
  kept[0] = true;
  // Of the 12 entries in use, 0 is kept, 1 to 5 take the made colours in order and 6 to 11 turn
  // black. Entry 12 is out of range and stays white.
  const TMadePalette filled = MakePalette(HistogramOf({&picture}), palette, kept, 12);
  EXPECT_EQ(filled.Made, 5);
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(filled.Colors[static_cast<std::size_t>(i)],
              expected[static_cast<std::size_t>(i - 1)]);
  for (int i = 6; i < 12; ++i)
    EXPECT_EQ(filled.Colors[static_cast<std::size_t>(i)], 0u) << "left over entry " << i;
  EXPECT_EQ(filled.Colors[12], 0x00FFFFFFu);
}

struct OneColourCase {
  const char* Name;
  TColorBytes Colour;
};

std::string CaseLabel(const OneColourCase& c) { return c.Name; }

class OneColour : public ::testing::TestWithParam<OneColourCase> {};

// A single colour is made once whatever the count: asking for 256 brings neither repeats nor
// padding. For 13, 200, 77 the result is 16, 200, 80.
TEST_P(OneColour, IsMadeAsItsNearestStoredColour) {
  TPicture picture(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x)
      picture.At(x, y) = Argb(GetParam().Colour);
  }
  const TColor want = NearestStored(BytesToColor(GetParam().Colour));
  for (int count : {1, 5, 256})
    EXPECT_EQ(MakeColors(HistogramOf({&picture}), count, {}), std::vector<TColor>{want}) << count;
}

// No entry is kept, so the one made colour lands in entry 0. In the Black case the other entries
// equal it, and index 0 then also shows that the lowest of equal entries is taken.
TEST_P(OneColour, OnePixelPictureGivesItsColourAndEntryZero) {
  TPicture picture(1, 1, 0);
  picture.At(0, 0) = Argb(GetParam().Colour);
  TPaletteColors palette{};
  const TMadePalette made = MakePalette(HistogramOf({&picture}), palette, {}, PaletteSize);
  EXPECT_EQ(made.Made, 1);
  EXPECT_EQ(made.Colors[0], NearestStored(BytesToColor(GetParam().Colour)));
  EXPECT_EQ(Remap(picture, made.Colors, TDither::FloydSteinberg).At(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Colours, OneColour,
                         ::testing::Values(OneColourCase{"Black", {0, 0, 0}},
                                           OneColourCase{"White", {255, 255, 255}},
                                           OneColourCase{"Stored", {128, 64, 32}},
                                           OneColourCase{"HalfwayGoesUp", {12, 2, 4}},
                                           OneColourCase{"Between", {13, 200, 77}}),
                         test::TCaseNames());

// Works out the mean independently in integers from the picture's pixels and compares it with what
// MakeColors gives for a count of one.
TEST(MakeColors, OneColourForManyIsTheStoredColourNearestTheMean) {
  const TPicture picture = test::RandomPicture(50, 40, 31, 60);
  std::uint64_t n = 0;
  std::uint64_t sums[3] = {0, 0, 0};
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      const std::uint32_t argb = picture.At(x, y);
      // Pixels with alpha below 128 count as transparent and must stay out of the mean, as they do
      // in the histogram.
      if ((argb >> 24) < 128)
        continue;
      const TColorBytes c = test::BytesOfArgb(argb);
      ++n;
      sums[0] += c.R;
      sums[1] += c.G;
      sums[2] += c.B;
    }
  }
  // Channel by channel the multiple of the step nearest the exact mean.
  const auto nearest = [n](std::uint64_t sum, std::uint64_t step, std::uint64_t top) {
    // Adding half a divisor before dividing rounds to the nearest step, halves upwards: a sum of
    // 12 over one pixel with step 8 gives (12 + 4) / 8 = 2, so 16. The minimum is needed at the
    // top, where 255 gives 259 / 8 = 32, one step too many, and is held at 31, so 248. n must not
    // be zero.
    return static_cast<std::uint8_t>(std::min(top, (sum + step * n / 2) / (step * n)) * step);
  };
  const TColor want =
      BytesToColor({nearest(sums[0], 8, 31), nearest(sums[1], 4, 63), nearest(sums[2], 8, 31)});
  EXPECT_EQ(MakeColors(HistogramOf({&picture}), 1, {}), std::vector<TColor>{want});
}

TEST(MakeColors, AllTransparentGivesNothing) {
  TPicture picture(9, 4);
  for (int y = 0; y < 4; ++y) {
    // Alpha runs from 0 to 8 * 14 = 112, below the limit of 128, so all 9 * 4 = 36 pixels are
    // transparent although their colours differ.
    for (int x = 0; x < 9; ++x)
      picture.At(x, y) = Argb(x * 20, y * 50, 100, x * 14);
  }
  const TColorHistogram histogram = HistogramOf({&picture});
  EXPECT_EQ(histogram.TransparentPixels(), 36u);
  EXPECT_TRUE(MakeColors(histogram, 256, {}).empty());
  TPaletteColors palette{};
  palette.fill(0x00808080);
  std::array<bool, PaletteSize> kept{};
  kept[1] = true;
  const TMadePalette made = MakePalette(histogram, palette, kept, PaletteSize);
  // With nothing to make, the kept entry stays grey and the others turn black.
  EXPECT_EQ(made.Made, 0);
  EXPECT_EQ(made.Colors[1], 0x00808080u);
  EXPECT_EQ(made.Colors[0], 0u);
  EXPECT_EQ(made.Colors[255], 0u);
  // Transparent pixels get index 0 whatever their colour. The pixel at 6, 2 is 120, 100, 100, much
  // nearer to the grey of entry 1 than to black, and would be mapped there if it were opaque.
  const TIndices indices = Remap(picture, made.Colors, TDither::FloydSteinberg);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(indices.At(x, y), 0);
  }
}

// MakeColors accepts a count of zero, unlike MakePalette and MakePaletteOfCount, which throw for
// it.
TEST(MakeColors, NothingAskedGivesNothing) {
  const TPicture picture = test::RandomPicture(10, 10, 41);
  EXPECT_TRUE(MakeColors(HistogramOf({&picture}), 0, {}).empty());
}

// --- The same bytes every time ---

TEST(MakeColors, SamePicturesGiveTheSameColoursInAnyOrder) {
  const TPicture first = StructuredPicture(90, 70, 51, 500);
  const TPicture second = test::RandomPicture(20, 15, 52, 20);
  // One fixed colour is stored and the other is not, so both kinds take part in the comparison.
  const std::vector<TColor> fixed = {BytesToColor({64, 128, 64}), 0x00010203};
  const std::vector<TColor> once = MakeColors(HistogramOf({&first, &second}), 200, fixed);
  const std::vector<TColor> again = MakeColors(HistogramOf({&first, &second}), 200, fixed);
  // The histogram is filled in the opposite order here. The result may depend only on the colours
  // and their counts, not on which picture came first.
  const std::vector<TColor> swapped = MakeColors(HistogramOf({&second, &first}), 200, fixed);
  // Rules out that the comparisons below pass on empty or shortened lists.
  EXPECT_EQ(once.size(), 200u);
  EXPECT_EQ(once, again);
  EXPECT_EQ(once, swapped);
}

// --- Refusals ---

TEST(MakeColors, RefusesImpossibleCounts) {
  const TPicture picture = test::RandomPicture(10, 10, 61);
  const TColorHistogram histogram = HistogramOf({&picture});
  EXPECT_THROW(MakeColors(histogram, -1, {}), std::invalid_argument);
  EXPECT_THROW(MakeColors(histogram, 257, {}), std::invalid_argument);
  std::vector<TColor> fixed;
  for (const TColorBytes& c : test::DistinctStoredColors(10, 62))
    fixed.push_back(BytesToColor(c));
  // Fixed and made colours share 256 places: 247 + 10 is one too many, while 246 + 10 just fits.
  EXPECT_THROW(MakeColors(histogram, 247, fixed), std::invalid_argument);
  // The count is an upper limit. A picture of 10 by 10 pixels has at most 100 colours to offer, so
  // 100 come back instead of 246.
  EXPECT_EQ(MakeColors(histogram, 246, fixed).size(), 100u);
  // Equal fixed colours count once.
  fixed.insert(fixed.end(), fixed.begin(), fixed.end());
  EXPECT_NO_THROW(MakeColors(histogram, 246, fixed));
  TPaletteColors palette{};
  // A palette needs at least one entry in use and at most 256, and both functions refuse the
  // values just outside that range.
  EXPECT_THROW(MakePalette(histogram, palette, {}, 0), std::invalid_argument);
  EXPECT_THROW(MakePalette(histogram, palette, {}, 257), std::invalid_argument);
  EXPECT_THROW(MakePaletteOfCount(histogram, palette, {}, 0), std::invalid_argument);
  EXPECT_THROW(MakePaletteOfCount(histogram, palette, {}, 257), std::invalid_argument);
}

} // namespace
} // namespace palvix
