// The nearest palette entry of a colour, against a search of every entry.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color/palette_codec.h"
#include "core/quantise/color_histogram.h"
#include "core/quantise/nearest_entry.h"
#include "tests/core/case_name.h"
#include "tests/core/test_pictures.h"

namespace palvix {
namespace {

// Distances in 1/16 of a level, so that points between integer colours can be asked about.
long long Distance16(TColorBytes entry, int r16, int g16, int b16) {
  // The entry is scaled by 16 to the unit of the point. The sum of squares is left without a root,
  // since only the order of distances matters and integers keep ties exact. The largest
  // difference, 255 * 16 = 4080, gives a sum of about 50 million.
  const long long dr = entry.R * 16 - r16;
  const long long dg = entry.G * 16 - g16;
  const long long db = entry.B * 16 - b16;
  return dr * dr + dg * dg + db * db;
}

// The reference answer for the tests below: the strict comparison keeps the earlier entry on a
// tie, so the result is the lowest index among the nearest. The palette must not be empty, as 0
// would then name no entry.
int BruteNearest16(const std::vector<TColor>& palette, int r16, int g16, int b16) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
    if (Distance16(ColorToBytes(palette[i]), r16, g16, b16) <
        Distance16(ColorToBytes(palette[best]), r16, g16, b16))
      best = i;
  }
  return best;
}

// Scaling a whole colour by 16 multiplies every squared distance by 256, which leaves order and
// ties as they were.
int BruteNearest(const std::vector<TColor>& palette, TColorBytes c) {
  return BruteNearest16(palette, c.R * 16, c.G * 16, c.B * 16);
}

// Make is a plain function pointer, so the lambdas in the table must not capture anything. The
// seed is their only input, which makes a failure repeatable from the seed in its message.
struct PaletteCase {
  const char* Name;
  std::vector<TColor> (*Make)(std::uint32_t seed);
};

std::string CaseLabel(const PaletteCase& c) { return c.Name; }

// The mask picks which bits of each channel vary and the base shifts the result. The two must not
// carry from one channel into the next: 0x0F0F0F with 0x707070 gives channels from 0x70 to 0x7F.
std::vector<TColor> RandomColours(std::uint32_t seed, int count, std::uint32_t mask,
                                  std::uint32_t base) {
  std::mt19937 random(seed);
  std::vector<TColor> palette;
  for (int i = 0; i < count; ++i)
    palette.push_back((random() & mask) + base);
  return palette;
}

// The mask 0xC0C0C0 leaves two bits in each channel, so at most 4 * 4 * 4 = 64 colours fill 256
// entries, and at least 192 entries repeat an earlier one.
const PaletteCase PaletteCases[] = {
    {"OneEntry", [](std::uint32_t seed) { return RandomColours(seed, 1, 0xFFFFFF, 0); }},
    {"TwoEntries", [](std::uint32_t seed) { return RandomColours(seed, 2, 0xFFFFFF, 0); }},
    {"SixteenEntries", [](std::uint32_t seed) { return RandomColours(seed, 16, 0xFFFFFF, 0); }},
    {"FullRandom", [](std::uint32_t seed) { return RandomColours(seed, 256, 0xFFFFFF, 0); }},
    // Entries packed in a small cube: every distant cell has many candidates.
    {"Clustered", [](std::uint32_t seed) { return RandomColours(seed, 256, 0x0F0F0F, 0x707070); }},
    // Few colours over many entries: equal entries, of which the first must win.
    {"ManyEqual", [](std::uint32_t seed) { return RandomColours(seed, 256, 0xC0C0C0, 0); }},
    {"StoredColours",
     [](std::uint32_t seed) {
       std::vector<TColor> palette;
       for (const TColorBytes& c : test::DistinctStoredColors(256, seed))
         palette.push_back(BytesToColor(c));
       return palette;
     }},
};

class NearestEntryPalettes : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(NearestEntryPalettes, AgreesWithSearchingEveryEntry) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const std::vector<TColor> palette = GetParam().Make(seed);
    // One object answers all the questions for a palette, so later ones also meet cells whose
    // lists were made by earlier ones.
    TNearestEntry nearest(palette);
    ASSERT_EQ(nearest.Size(), static_cast<int>(palette.size()));
    // Every colour of some whole cells, in the order a picture might ask, and random colours.
    std::mt19937 random(seed + 100);
    // The questions draw on seed + 100 and not on the palette's own seed, which would replay the
    // numbers the random palettes are made from.
    for (int n = 0; n < 10; ++n) {
      const int cell = static_cast<int>(random() & 0xFFFF);
      const TColorBytes low = CellCorner(cell);
      // A cell spans 8 levels of red, 4 of green and 8 of blue, which is 256 colours; the 65536
      // cells cover all 24-bit colours. The counters are int because the bound can reach 256 (248
      // + 8), which a byte cannot hold.
      for (int r = low.R; r < low.R + 8; ++r) {
        for (int g = low.G; g < low.G + 4; ++g) {
          for (int b = low.B; b < low.B + 8; ++b) {
            const TColorBytes c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(b)};
            // ASSERT stops at the first wrong colour instead of reporting thousands.
            ASSERT_EQ(nearest.Nearest(c), BruteNearest(palette, c))
                << "seed " << seed << " colour " << r << ' ' << g << ' ' << b;
          }
        }
      }
    }
    // Scattered colours reach many more cells than the ten whole ones above, mostly with a single
    // question each.
    for (int n = 0; n < 8000; ++n) {
      const std::uint32_t v = random();
      const TColorBytes c{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v >> 16)};
      ASSERT_EQ(nearest.Nearest(c), BruteNearest(palette, c)) << "seed " << seed;
    }
  }
}

// Stricter than comparing answers: the list of a cell must hold the winner for any point of its
// box, even one that no integer colour reaches, so a list cut too short shows up here first.
TEST_P(NearestEntryPalettes, CandidatesHoldEveryPointOfTheCellBox) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const std::vector<TColor> palette = GetParam().Make(seed);
    TNearestEntry nearest(palette);
    std::mt19937 random(seed + 200);
    for (int n = 0; n < 3000; ++n) {
      const int cell = static_cast<int>(random() & 0xFFFF);
      const TColorBytes low = CellCorner(cell);
      // A point anywhere in the box, corners included, between integer colours.
      const int r16 = low.R * 16 + static_cast<int>(random() % 113);
      // Offsets run from the lowest to the highest colour of the cell, both included: 3 levels of
      // green are 48 sixteenths, hence % 49, and 7 levels of red or blue are 112, hence % 113.
      const int g16 = low.G * 16 + static_cast<int>(random() % 49);
      const int b16 = low.B * 16 + static_cast<int>(random() % 113);
      // On a tie this is the lowest index, so the list must hold that very entry and not just one
      // equally near.
      const int want = BruteNearest16(palette, r16, g16, b16);
      const std::span<const std::uint8_t> candidates = nearest.Candidates(cell);
      ASSERT_FALSE(candidates.empty());
      // Strictly rising indices rule out duplicates too, and let a scan that replaces its best
      // only on a smaller distance end at the lowest index.
      for (std::size_t k = 1; k < candidates.size(); ++k)
        ASSERT_LT(candidates[k - 1], candidates[k]) << "candidates out of index order";
      EXPECT_NE(std::find(candidates.begin(), candidates.end(), want), candidates.end())
          << "seed " << seed << " cell " << cell << " misses entry " << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, NearestEntryPalettes, ::testing::ValuesIn(PaletteCases),
                         test::TCaseNames());

struct TieCase {
  const char* Name;
  std::vector<TColorBytes> Entries;
  TColorBytes Colour;
  int Nearest;
};

std::string CaseLabel(const TieCase& c) { return c.Name; }

class NearestEntryTies : public ::testing::TestWithParam<TieCase> {};

// Each case makes its own object, so the first question meets a cell not asked about before.
TEST_P(NearestEntryTies, GoToTheLowestIndex) {
  const TieCase& c = GetParam();
  std::vector<TColor> palette;
  for (const TColorBytes& entry : c.Entries)
    palette.push_back(BytesToColor(entry));
  TNearestEntry nearest(palette);
  EXPECT_EQ(nearest.Nearest(c.Colour), c.Nearest);
  // The same answer again, now that the cell's list exists.
  EXPECT_EQ(nearest.Nearest(c.Colour), c.Nearest);
}

// In DiagonalPair the squared distances are 6, 3 and 3, so index 1 wins over 2. In
// FarCornerOfTheCell both are 107: 49 + 49 + 9 and 49 + 9 + 49. In AcrossCellEdge the colour is
// the first of its cell, and the entries at distance 3 lie on either side of the edge; the one in
// the neighbouring cell wins by its index. The swapped halfway pair shows that position in the
// palette decides, not the darker colour.
INSTANTIATE_TEST_SUITE_P(
    Ties, NearestEntryTies,
    ::testing::Values(
        TieCase{"HalfwayBetweenTwo", {{0, 0, 0}, {10, 0, 0}}, {5, 0, 0}, 0},
        TieCase{"HalfwayLowerIndexSecond", {{10, 0, 0}, {0, 0, 0}}, {5, 0, 0}, 0},
        TieCase{"EqualEntriesFirstWins", {{9, 9, 9}, {50, 50, 50}, {50, 50, 50}}, {48, 52, 50}, 1},
        TieCase{"EqualEntriesAtTheEnd", {{200, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 1}, 1},
        TieCase{"ThreeDirections", {{0, 0, 3}, {0, 3, 0}, {3, 0, 0}}, {0, 0, 0}, 0},
        TieCase{
            "DiagonalPair", {{99, 100, 98}, {100, 100, 100}, {102, 102, 100}}, {101, 101, 99}, 1},
        TieCase{"ExactEntryBeatsAll", {{4, 4, 4}, {8, 8, 8}, {8, 9, 8}}, {8, 8, 8}, 1},
        // The first entry's nearest point of the cell is the second's farthest: still a tie.
        TieCase{"FarCornerOfTheCell", {{14, 10, 10}, {0, 0, 0}}, {7, 3, 7}, 0},
        TieCase{"AcrossCellEdge", {{7, 3, 7}, {9, 5, 9}}, {8, 4, 8}, 0}),
    test::TCaseNames());

TEST(NearestEntry, OneEntryIsNearestToEverything) {
  // The vector is a temporary that is gone after this statement, so the object must not go on
  // referring to it.
  TNearestEntry nearest(std::vector<TColor>{BytesToColor({12, 200, 40})});
  // Steps of 15 end exactly on 255, so both ends of the red and green ranges are asked about.
  for (int v = 0; v < 256; v += 15)
    EXPECT_EQ(nearest.Nearest({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
                               static_cast<std::uint8_t>(v / 2)}),
              0);
}

TEST(NearestEntry, ComparesThePlainColourOfSystemColours) {
  // clBtnFace is 240, 240, 240.
  TNearestEntry nearest(std::vector<TColor>{BytesToColor({0, 0, 0}), 0xFF00000Fu});
  // Entry gives the resolved colour, not the bytes of the system colour's code.
  EXPECT_EQ(nearest.Entry(1), (TColorBytes{240, 240, 240}));
  // Against 240, 240, 240 the squared distance is 3 * 100 = 300, against black 3 * 52900 = 158700.
  EXPECT_EQ(nearest.Nearest({230, 230, 230}), 1);
}

// Both edges are tested: 256 entries are the most that the byte-sized candidate indices can name,
// and an empty palette has no nearest entry. The accepted palette is all one colour, so equal
// entries are no reason to refuse.
TEST(NearestEntry, RefusesAnEmptyOrOverlongPalette) {
  EXPECT_THROW(TNearestEntry(std::vector<TColor>{}), std::invalid_argument);
  EXPECT_THROW(TNearestEntry(std::vector<TColor>(257, 0)), std::invalid_argument);
  EXPECT_NO_THROW(TNearestEntry(std::vector<TColor>(256, 0)));
}

} // namespace
} // namespace palvix
