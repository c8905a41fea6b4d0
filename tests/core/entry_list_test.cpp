// Entries named by number on the command line: numbers and ranges read, anything else refused
// with the words the user sees.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/palette/entry_list.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Runs ParseEntryList over two tables of command-line text. One suite compares the selected
// entries with an expected list, the other compares the text of the std::invalid_argument thrown.
// A selection is turned into an ascending list of numbers before it is compared, and the longer
// expected lists are put together from ranges.
std::vector<int> Named(const TSelection& entries) {
  std::vector<int> named;
  // Walking the flags from 0 up gives ascending numbers, each at most once, so "200,1" must come
  // out as {1, 200} and a repeated 7 as one 7.
  for (int i = 0; i < PaletteSize; ++i)
    if (entries[static_cast<std::size_t>(i)])
      named.push_back(i);
  return named;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> entries;
  // Both ends are included, so Range(16, 31) holds 16 numbers. A first above last gives an empty
  // list.
  for (int i = first; i <= last; ++i)
    entries.push_back(i);
  return entries;
}

std::vector<int> Joined(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  // The parts are appended as they come, neither sorted nor merged, so a row must give them in
  // ascending order without overlaps to match what Named returns.
  for (const std::vector<int>& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct GoodList {
  const char* Name;
  std::string Text;
  std::vector<int> Entries;
};

std::string CaseLabel(const GoodList& c) { return c.Name; }

class GoodLists : public ::testing::TestWithParam<GoodList> {};

TEST_P(GoodLists, NameTheirEntries) {
  EXPECT_EQ(Named(ParseEntryList(GetParam().Text)), GetParam().Entries);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodLists,
    ::testing::Values(GoodList{"one number", "7", {7}}, GoodList{"the first entry", "0", {0}},
                      GoodList{"the last entry", "255", {255}},
                      GoodList{"numbers and a range", "0,16-31,255",
                               Joined({{0}, Range(16, 31), {255}})},
                      GoodList{"every entry", "0-255", Range(0, 255)},
                      GoodList{"a range of one", "9-9", {9}},
                      GoodList{"spaces around parts", " 1 , 3 - 5 ,\t8 ", {1, 3, 4, 5, 8}},
                      GoodList{"overlaps and repeats", "5-9,7,7,3-6", Range(3, 9)},
                      GoodList{"out of order", "200,1", {1, 200}},
                      GoodList{"leading zeros", "007,0255", {7, 255}}),
    test::TCaseNames());

struct BadList {
  const char* Name;
  std::string Text;
  std::string Message;
};

std::string CaseLabel(const BadList& c) { return c.Name; }

class BadLists : public ::testing::TestWithParam<BadList> {};

TEST_P(BadLists, AreRefusedSayingWhy) {
  try {
    ParseEntryList(GetParam().Text);
    // Reached only when the text was accepted. Without it such a case would pass, since no
    // expectation would have run.
    FAIL() << "accepted " << GetParam().Text;
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().Message);
  }
}

// Ends the messages about text that is not a number. The messages for an empty list, a number past
// 255, a reversed range and a stray comma stand without it.
const std::string Hint = " (номера 0–255 и диапазоны вида 16-31 через запятую)";

// What a message quotes depends on the fault: "250-300" is reported by its bad number «300»,
// "31-16" by the whole range, and "1,,2" by the whole list.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLists,
    ::testing::Values(
        BadList{"empty", "", "список номеров пуст"},
        BadList{"only spaces", "  ", "список номеров пуст"},
        BadList{"a word", "red", "не номер элемента: «red»" + Hint},
        BadList{"a negative number", "-1", "не номер элемента: «-1»" + Hint},
        BadList{"a sign", "+5", "не номер элемента: «+5»" + Hint},
        BadList{"hexadecimal", "0x10", "не номер элемента: «0x10»" + Hint},
        BadList{"a fraction", "1.5", "не номер элемента: «1.5»" + Hint},
        BadList{"a range without its end", "16-", "не номер элемента: «16-»" + Hint},
        BadList{"two dashes", "1-2-3", "не номер элемента: «1-2-3»" + Hint},
        BadList{"spaces inside a number", "1 6", "не номер элемента: «1 6»" + Hint},
        BadList{"past the palette", "256", "номер «256» вне палитры: номера от 0 до 255"},
        BadList{"a range past the palette", "250-300",
                "номер «300» вне палитры: номера от 0 до 255"},
        BadList{"a number too long for an int", "99999999999",
                "номер «99999999999» вне палитры: номера от 0 до 255"},
        BadList{"a reversed range", "31-16", "диапазон «31-16» идёт от большего номера к меньшему"},
        BadList{"a trailing comma", "1,2,", "лишняя запятая в списке номеров «1,2,»"},
        BadList{"two commas", "1,,2", "лишняя запятая в списке номеров «1,,2»"},
        BadList{"a leading comma", ",1", "лишняя запятая в списке номеров «,1»"},
        BadList{"semicolons", "1;2", "не номер элемента: «1;2»" + Hint}),
    test::TCaseNames());

} // namespace
} // namespace palvix
