// AdjustByte against an exact decimal model of base + base * factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/color/adjust_byte.h"
#include "core/palette/palette_editor.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Decimal digits, most significant first, of a non-negative integer.
using Decimal = std::string;

// Schoolbook multiplication from the last digit upwards, for a non-negative factor. The product of
// an n-digit number and a factor below 10000 fits in n + 4 digits, so the four extra places can't
// overflow for a byte-sized base. "12" times 15 gives 30 (digit 0, carry 3), then 18 (digit 8,
// carry 1), then the last carry: "000180".
Decimal TimesSmall(const Decimal& a, int factor) {
  std::string result(a.size() + 4, '0');
  int carry = 0;
  std::size_t out = result.size();
  for (std::size_t i = a.size(); i-- > 0;) {
    const int v = (a[i] - '0') * factor + carry;
    result[--out] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  // The carry can have several digits, since the factor isn't limited to one digit, so it is
  // written out digit by digit.
  while (carry > 0) {
    result[--out] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  return result; // leading zeros kept: widths stay aligned for Add/Subtract
}

// The width must be at least a.size(): the subtraction is unsigned and would wrap to a huge count
// otherwise. Callers take the larger of two sizes first.
Decimal PadTo(const Decimal& a, std::size_t width) {
  return std::string(width - a.size(), '0') + a;
}

// One place more than the longer operand leaves room for the final carry, so none is lost when the
// loop ends. "95" + "7" becomes "095" + "007" and gives "102".
Decimal Add(Decimal a, Decimal b) {
  const std::size_t width = std::max(a.size(), b.size()) + 1;
  a = PadTo(a, width);
  b = PadTo(b, width);
  int carry = 0;
  for (std::size_t i = width; i-- > 0;) {
    const int v = (a[i] - '0') + (b[i] - '0') + carry;
    a[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  return a;
}

// a - b for a >= b (same width after padding).
Decimal Subtract(Decimal a, Decimal b) {
  const std::size_t width = std::max(a.size(), b.size());
  a = PadTo(a, width);
  b = PadTo(b, width);
  int borrow = 0;
  for (std::size_t i = width; i-- > 0;) {
    int v = (a[i] - '0') - (b[i] - '0') - borrow;
    // A negative digit borrows ten from the next place up. For "100" - "001" the last two places
    // give -1 and become 9, the first gives 1 - 0 - 1 = 0, and the result is "099". With a >= b no
    // borrow is left over at the end.
    borrow = v < 0 ? 1 : 0;
    a[i] = static_cast<char>('0' + v + 10 * borrow);
  }
  return a;
}

// At equal width the order of the strings is the order of the numbers. Without the padding "9"
// would sort after "10".
int Compare(const Decimal& a, const Decimal& b) {
  const std::size_t width = std::max(a.size(), b.size());
  const Decimal pa = PadTo(a, width);
  const Decimal pb = PadTo(b, width);
  return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// The smallest non-zero factor, 0.01, is a multiple of 2^-59 as a double and so has at most 59
// decimals. Eighty places hold it whole and leave a tail of zeros to check.
constexpr int FractionDigits = 80;

// The exact value of base + base * (percent / 100 as the nearest double), rounded half to even,
// without saturation; values below zero come back as -1. Works on the double's exact decimal
// expansion, which glibc's printf writes in full.
long long ExactModel(int base, int percent) {
  const double factor = static_cast<double>(percent) / 100.0;
  char text[128];
  // The sign is left to the branches below, as Decimal holds no negative numbers. The largest
  // factor has eight digits before the point, so with the point and 80 decimals the text fits the
  // buffer.
  std::snprintf(text, sizeof text, "%.*f", FractionDigits, std::fabs(factor));
  std::string digits(text);
  const std::size_t point = digits.find('.');
  // Every double of this size ends well before the 80th decimal; a non-zero tail would mean
  // the expansion was cut.
  EXPECT_EQ(digits.substr(digits.size() - 15), std::string(15, '0')) << percent;
  digits.erase(point, 1); // |factor| * 10^80 as an integer

  // Both terms are now integers scaled by 10^80, so they can be added or subtracted without
  // rounding. For 15 by 10 the double 0.1 lies slightly above a tenth, and the sum is slightly
  // above 16.5.
  const Decimal scaledBase = std::to_string(base) + std::string(FractionDigits, '0');
  const Decimal product = TimesSmall(digits, base);
  Decimal sum;
  if (factor >= 0) {
    sum = Add(scaledBase, product);
  } else if (Compare(product, scaledBase) > 0) {
    // -1 stands for any negative result, however large, and Saturated turns it into 0. An exact
    // zero, as for 200 by -100, goes through Subtract instead.
    return -1;
  } else {
    sum = Subtract(scaledBase, product);
  }
  // The last 80 digits are the fraction. The part before them may start with zeros left by the
  // padding, which stoll reads without trouble.
  const std::size_t whole = sum.size() - FractionDigits;
  const long long integer = std::stoll(sum.substr(0, whole));
  const std::string fraction = sum.substr(whole);
  const std::string half = "5" + std::string(FractionDigits - 1, '0');
  // Both strings have 80 digits, so comparing them as text compares their values. An exact half
  // goes to the even neighbour: 1 by 50 is 1.5 and becomes 2, 3 by 50 is 4.5 and stays 4.
  if (fraction > half || (fraction == half && integer % 2 != 0)) {
    return integer + 1;
  }
  return integer;
}

std::uint8_t Saturated(long long value) {
  return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
}

// The sum in ordinary double arithmetic, kept for comparison with the exact model. For 15 by 10
// the product rounds to exactly 1.5, the sum is 16.5, and llrint in its default mode takes the
// even 16, where the exact value lies above the half and gives 17.
long long PlainDouble(int base, int percent) {
  const double factor = static_cast<double>(percent) / 100.0;
  volatile double product = base * factor; // no fused multiply-add: two roundings
  const double sum = product + base;
  return std::llrint(sum);
}

struct AdjustCase {
  int Base;
  int Percent;
  int Expected;
};

// TCaseNames finds this overload through the namespace of its argument, so it has to stay beside
// AdjustCase. CaseName turns "base 15 by -90" into "Base15ByMinus90". Labels must differ within
// one table, as GoogleTest refuses duplicate names.
std::string CaseLabel(const AdjustCase& c) {
  return "base " + std::to_string(c.Base) + " by " + std::to_string(c.Percent);
}

class AdjustByteCases : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustByteCases, GivesTheExactRoundedAndSaturatedByte) {
  const AdjustCase c = GetParam();
  EXPECT_EQ(AdjustByte(static_cast<std::uint8_t>(c.Base), c.Percent), c.Expected);
  // Checking the model against the same written number keeps the two from agreeing on a wrong
  // answer.
  EXPECT_EQ(Saturated(ExactModel(c.Base, c.Percent)), c.Expected);
}

// Each of these lies so near a half that the error in percent / 100 decides the side. 0.15 is
// stored slightly low, so 10 by 15 falls below 11.5 and gives 11; 0.99 is stored slightly low too,
// so 50 by -99 stays above 0.5 and gives 1.
INSTANTIATE_TEST_SUITE_P(HalfwayCasesWherePlainDoubleFails, AdjustByteCases,
                         ::testing::Values(AdjustCase{15, 10, 17}, AdjustCase{35, 10, 39},
                                           AdjustCase{10, 15, 11}, AdjustCase{15, -90, 1},
                                           AdjustCase{50, -99, 1}, AdjustCase{150, -97, 5}),
                         test::TCaseNames());

INSTANTIATE_TEST_SUITE_P(RoundingExamples, AdjustByteCases,
                         ::testing::Values(AdjustCase{1, 50, 2}, AdjustCase{3, 50, 4},
                                           AdjustCase{5, 50, 8}, AdjustCase{2, 25, 2},
                                           AdjustCase{3, -50, 2}, AdjustCase{10, 15, 11},
                                           AdjustCase{100, 10, 110}, AdjustCase{248, 3, 255},
                                           AdjustCase{200, -100, 0}, AdjustCase{0, 100, 0},
                                           AdjustCase{255, 0, 255}, AdjustCase{7, -100, 0}),
                         test::TCaseNames());

// Values past the byte's range saturate instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Saturation, AdjustByteCases,
                         ::testing::Values(AdjustCase{248, 4, 255}, AdjustCase{200, 50, 255},
                                           AdjustCase{200, 100, 255}, AdjustCase{10, -300, 0},
                                           AdjustCase{255, 1, 255}, AdjustCase{1, -101, 0},
                                           AdjustCase{100, -101, 0}, AdjustCase{128, 100, 255},
                                           AdjustCase{127, 100, 254}),
                         test::TCaseNames());

// INT_MIN has no positive int counterpart, so negating it as an int would overflow. Base 0 stays 0
// at either end. 2 by 12600 is 2 + 2 * 126 = 254: a large percent need not saturate.
INSTANTIATE_TEST_SUITE_P(ExtremePercents, AdjustByteCases,
                         ::testing::Values(AdjustCase{0, INT_MAX, 0}, AdjustCase{1, INT_MAX, 255},
                                           AdjustCase{255, INT_MAX, 255}, AdjustCase{0, INT_MIN, 0},
                                           AdjustCase{1, INT_MIN, 0}, AdjustCase{255, INT_MIN, 0},
                                           AdjustCase{1, 1 << 30, 255},
                                           AdjustCase{1, -(1 << 30), 0},
                                           AdjustCase{255, INT_MIN + 1, 0},
                                           AdjustCase{2, 12600, 254}),
                         test::TCaseNames());

// Compares AdjustByte with the exact model on every pair, reporting the first few mismatches.
void ExpectMatchesTheExactModel(const std::vector<int>& bases, const std::vector<int>& percents) {
  int mismatches = 0;
  for (int base : bases) {
    for (int percent : percents) {
      const std::uint8_t expected = Saturated(ExactModel(base, percent));
      const std::uint8_t actual = AdjustByte(static_cast<std::uint8_t>(base), percent);
      // The counter rises only on a mismatch, because && skips it otherwise. Output stops after
      // ten, but the check at the end still shows the full count.
      if (actual != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "base " << base << ", percent " << percent << ": " << int{actual}
                      << " instead of " << int{expected};
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Both ends are included, and last < first gives an empty list. last must be below INT_MAX, or the
// final increment overflows.
std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int value = first; value <= last; ++value)
    values.push_back(value);
  return values;
}

TEST(AdjustByte, MatchesTheExactModelForEveryBaseAndPercentFromMinus100To100) {
  ExpectMatchesTheExactModel(Range(0, 255), Range(-100, 100));
}

TEST(AdjustByte, MatchesTheExactModelOverWidePercentsForSampleBases) {
  // Beyond these ranges every sample base saturates; the boundary near +25400 % is kept.
  std::vector<int> percents = Range(-1000, 3000);
  // For base 1 these percents run from 1 + 250 = 251 to 1 + 260 = 261, so they cross the point
  // where the byte starts to saturate.
  const std::vector<int> nearTheTop = Range(25000, 26000);
  percents.insert(percents.end(), nearTheTop.begin(), nearTheTop.end());
  percents.insert(percents.end(), {INT_MIN, INT_MIN + 1, -(1 << 30), -123456789, 123456789, 1 << 30,
                                   INT_MAX - 1, INT_MAX});
  ExpectMatchesTheExactModel({1, 2, 3, 5, 15, 99, 128, 201, 255}, percents);
}

// Plain double arithmetic is not enough: it goes wrong exactly on 424 pairs, among them the six
// known halfway cases, and the model tells each of them apart.
TEST(AdjustByte, PlainDoubleArithmeticDiffersFromTheExactResultOn424Pairs) {
  int differences = 0;
  int knownFound = 0;
  // Expected holds what PlainDouble returns here, not the right byte: 15 by 10 is 16 in this list
  // and 17 in the table above.
  const std::vector<AdjustCase> known = {{15, 10, 16}, {35, 10, 38}, {10, 15, 12},
                                         {15, -90, 2}, {50, -99, 0}, {150, -97, 4}};
  for (int base = 0; base <= 255; ++base) {
    for (int percent = -100; percent <= 100; ++percent) {
      const long long plain = PlainDouble(base, percent);
      const long long exact = ExactModel(base, percent);
      if (plain == exact) {
        continue;
      }
      ++differences;
      // Both values round nearly the same number, so they can only land on the two integers either
      // side of a half.
      EXPECT_EQ(std::llabs(plain - exact), 1) << base << ", " << percent;
      EXPECT_EQ(AdjustByte(static_cast<std::uint8_t>(base), percent), Saturated(exact));
      for (const AdjustCase& k : known) {
        if (k.Base == base && k.Percent == percent) {
          EXPECT_EQ(plain, k.Expected);
          ++knownFound;
        }
      }
    }
  }
  EXPECT_EQ(differences, 424);
  // A known pair is counted only if the loop reaches it and the two results differ there, so six
  // means that none of them has dropped out.
  EXPECT_EQ(knownFound, 6);
}

} // namespace
} // namespace palvix
