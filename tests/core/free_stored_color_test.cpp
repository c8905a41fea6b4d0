// The free stored colour nearest to a mean, against a search of all 65,536.
#include <gtest/gtest.h>

#include <random>

#include "core/color/nearest_stored.h"
#include "core/color/palette_codec.h"
#include "core/quantise/free_stored_color.h"

namespace palvix {
namespace {

// Checks NearestFreeStored against an exhaustive search and against NearestStored, and checks the
// rounding of FineMeanOf. Means are held in 256ths of a channel level, so a stored colour's bytes
// are multiplied by 256 before the two are compared. The search skips taken values and returns -1
// if none is free. On equal distances the later, higher value wins, and the function under test
// must break ties the same way.
int BruteNearestFree(const TFineMean& mean, const TStoredTaken& taken) {
  int best = -1;
  long long bestDistance = 0;
  for (int value = 0; value < HistogramCells; ++value) {
    if (taken[static_cast<std::size_t>(value)])
      continue;
    const TColorBytes c = CellCorner(value);
    // A difference can reach 65,280, whose square is about 4.26 billion and overflows a 32-bit
    // int, hence long long.
    const long long dr = c.R * 256 - mean.R;
    const long long dg = c.G * 256 - mean.G;
    const long long db = c.B * 256 - mean.B;
    const long long d = dr * dr + dg * dg + db * db;
    if (best < 0 || d <= bestDistance) {
      best = value;
      bestDistance = d;
    }
  }
  return best;
}

TEST(NearestFreeStored, AgreesWithSearchingEveryStoredColour) {
  // The fixed seed makes each run draw the same numbers, so the n printed on failure identifies a
  // case that can be repeated.
  std::mt19937 random(5);
  for (int n = 0; n < 300; ++n) {
    // Means anywhere, on whole levels now and then, with up to 255 colours taken around them.
    TFineMean mean{static_cast<int>(random() % 65281), static_cast<int>(random() % 65281),
                   static_cast<int>(random() % 65281)};
    // Clearing the low eight bits drops the fraction: 1000 becomes 768, which is level 3 exactly.
    if (n % 3 == 0)
      mean = {mean.R & ~255, mean.G & ~255, mean.B & ~255};
    TStoredTaken taken;
    const int near =
        CellOf(static_cast<std::uint32_t>(mean.R >> 8), static_cast<std::uint32_t>(mean.G >> 8),
               static_cast<std::uint32_t>(mean.B >> 8));
    // At most 255 of the 65,536 values are taken, so a free one is always left.
    const int takenCount = static_cast<int>(random() % 256);
    for (int k = 0; k < takenCount; ++k) {
      // Spread only selects a mode. Even n takes colours within 3 steps of the mean's cell in each
      // channel, crowding out the near answers; odd n scatters them over all 16-bit values.
      const int spread = n % 2 == 0 ? 3 : 0x7FFF;
      // Clamping keeps each field within its 5 or 6 bits; an overflow would spill into the
      // neighbouring field when they are joined.
      const int r = std::clamp((near >> 11) + static_cast<int>(random() % 7) - 3, 0, 31);
      const int g = std::clamp(((near >> 5) & 63) + static_cast<int>(random() % 7) - 3, 0, 63);
      const int b = std::clamp((near & 31) + static_cast<int>(random() % 7) - 3, 0, 31);
      taken.set(static_cast<std::size_t>(spread == 3 ? (r << 11 | g << 5 | b)
                                                     : static_cast<int>(random() & 0xFFFF)));
    }
    ASSERT_EQ(NearestFreeStored(mean, taken), BruteNearestFree(mean, taken)) << n;
  }
}

TEST(NearestFreeStored, WithNothingTakenRoundsAsNearestStoredDoes) {
  const TStoredTaken none;
  for (int level = 0; level < 256; level += 1) {
    // Red rises, green falls and blue steps by 7 with wrapping: level 100 gives 100, 155 and 700 -
    // 512 = 188.
    const TColorBytes c{static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(255 - level),
                        static_cast<std::uint8_t>(level * 7 % 256)};
    const TColor want = NearestStored(BytesToColor(c));
    const int value = NearestFreeStored({c.R * 256, c.G * 256, c.B * 256}, none);
    EXPECT_EQ(BytesToColor(CellCorner(value)), want) << level;
  }
}

TEST(FineMeanOf, RoundsToTheNearest256th) {
  // The first number is the pixel count and the next three are channel sums. Truncation would pass
  // the first check but give 170 in the second; 765 over 3 pixels is level 255, the top of the
  // scale, 255 * 256 = 65280.
  EXPECT_EQ(FineMeanOf(TPixelSums{3, 1, 2, 765, 0}).R, 85);  // 256 / 3 = 85.33
  EXPECT_EQ(FineMeanOf(TPixelSums{3, 1, 2, 765, 0}).G, 171); // 512 / 3 = 170.67
  EXPECT_EQ(FineMeanOf(TPixelSums{3, 1, 2, 765, 0}).B, 65280);
  EXPECT_EQ(FineMeanOf(TPixelSums{2, 1, 0, 0, 0}).R, 128);
}

} // namespace
} // namespace palvix
