// Colours as hex text: the list copied out, the list pasted in, and the bad tokens refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/palette/hex_list.h"
#include "core/view/quoted_text.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Checks the way from palette entries to hex text and back, the refusal of bad tokens, and the
// cutting of long text between characters. FormatHexList takes a selection and reads the colours
// from the shared CurrentPalette, so the tests that call it fill the palette first and leave it
// changed. ParseHexList works on text alone and returns colours in reading order, or throws
// std::invalid_argument quoting the first bad token. Expected colours are written as bytes and
// converted by Colours before comparison.
std::vector<TColor> Colours(const std::vector<TColorBytes>& list) {
  std::vector<TColor> colours;
  for (TColorBytes bytes : list)
    colours.push_back(BytesToColor(bytes));
  return colours;
}

// --- FormatHexList ---

TEST(FormatHexList, OneLowercaseLinePerMarkedEntryInIndexOrder) {
  // The filler colour makes a wrongly included entry visible: it would add a line #010203 to the
  // output.
  CurrentPalette.fill(BytesToColor({1, 2, 3}));
  CurrentPalette[0] = BytesToColor({0xAB, 0xCD, 0xEF});
  CurrentPalette[9] = BytesToColor({0, 0, 0});
  CurrentPalette[255] = BytesToColor({0xF8, 0xFC, 0x08});
  // The braces clear every mark; without them the unset ones could hold anything.
  TSelection selection{};
  // The chain assigns from right to left, so 0 is marked first, but only the index may decide the
  // order of the lines.
  selection[255] = selection[9] = selection[0] = true;
  EXPECT_EQ(FormatHexList(selection), "#abcdef\n#000000\n#f8fc08\n");
  EXPECT_EQ(FormatHexList(TSelection{}), "");
}

TEST(FormatHexList, ReadsBackAsTheSameColours) {
  TSelection all{};
  all.fill(true);
  // The red byte equals the index, so no two entries are alike and a lost or swapped line shows
  // up. Green wraps at 256: entry 40 is 40, 280 - 256 = 24 and 215.
  for (int i = 0; i < PaletteSize; ++i)
    CurrentPalette[i] =
        BytesToColor({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7),
                      static_cast<std::uint8_t>(255 - i)});
  const std::vector<TColor> colours = ParseHexList(FormatHexList(all));
  EXPECT_EQ(colours, std::vector<TColor>(CurrentPalette.begin(), CurrentPalette.end()));
}

// --- ParseHexList: good text ---

struct ParseCase {
  const char* Name;
  std::string Text;
  // Left empty for text that holds no token, which must parse to an empty list and not throw.
  std::vector<TColorBytes> Colours;
};

std::string CaseLabel(const ParseCase& c) { return c.Name; }

class ParseHexListCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHexListCases, GiveTheColoursInOrder) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseHexList(c.Text), Colours(c.Colours));
}

// Space, tab, line feed, carriage return, vertical tab, form feed, comma and semicolon all
// separate tokens. A run of them counts as one separator, so "\r\n" yields no empty token in
// between, and runs at either end are ignored. The leading # is optional for each token on its
// own.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseHexListCases,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"OnlySeparators", " \t\r\n,;\v\f", {}},
        ParseCase{"HashLowercase", "#ff8000", {{255, 128, 0}}},
        ParseCase{"HashUppercase", "#FF8000", {{255, 128, 0}}},
        ParseCase{"BareLowercase", "0a0b0c", {{10, 11, 12}}},
        ParseCase{"BareUppercase", "0A0B0C", {{10, 11, 12}}},
        ParseCase{"MixedCase", "#aBcDeF", {{0xAB, 0xCD, 0xEF}}},
        ParseCase{"SpaceSeparated", "000001 000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"TabSeparated", "000001\t000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"LineFeeds", "#000001\n#000002\n", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"WindowsLines", "#000001\r\n#000002\r\n", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"OldMacLines", "#000001\r#000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{
            "VerticalTabAndFormFeed", "000001\v000002\f000003", {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
        ParseCase{"Commas", "000001,000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"Semicolons", "000001;000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"CommaAndSpace", "#000001, #000002", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"RunsOfMixedSeparators", ";, \t000001 ;;,\r\n ,000002,;", {{0, 0, 1}, {0, 0, 2}}},
        ParseCase{"HashAndBareMixed", "#ffffff 000000", {{255, 255, 255}, {0, 0, 0}}},
        ParseCase{"RedComesFirst", "#010203", {{1, 2, 3}}}),
    test::TCaseNames());

// --- ParseHexList: bad tokens ---

struct BadCase {
  const char* Name;
  std::string Text;
  // The whole expected text of the exception, with the token in the form shown to the user: cut
  // and with control characters replaced.
  std::string Message;
};

std::string CaseLabel(const BadCase& c) { return c.Name; }

class BadTokenCases : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTokenCases, ThrowWithTheFirstBadTokenShown) {
  const BadCase& c = GetParam();
  try {
    // The result is dropped, since only the exception matters. An exception of another type is not
    // caught here, and GoogleTest reports it as a failure.
    ParseHexList(c.Text);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), c.Message);
  }
}

// A token is six hex digits with at most one # in front, so short forms, alpha and 0x are refused
// whole. Quoted tokens longer than twenty characters are cut and given an ellipsis. In NulByte the
// literal is split because "\000" would be read as a single octal escape, and the length 5 keeps
// the NUL inside the string. In the last case 19 digits precede the four-byte sign, which is thus
// the twentieth character and must survive with all its bytes.
INSTANTIATE_TEST_SUITE_P(
    Tokens, BadTokenCases,
    ::testing::Values(
        BadCase{"TooShort", "#ff000", "Не цвет: «#ff000»"},
        BadCase{"TooLong", "ff00001", "Не цвет: «ff00001»"},
        BadCase{"HashAlone", "#", "Не цвет: «#»"},
        BadCase{"TwoHashes", "##ff0000", "Не цвет: «##ff0000»"},
        BadCase{"HashAtTheEnd", "ff0000#", "Не цвет: «ff0000#»"},
        BadCase{"NotHexDigit", "#gg0000", "Не цвет: «#gg0000»"},
        BadCase{"CPrefix", "0xff0000", "Не цвет: «0xff0000»"},
        BadCase{"ColourName", "red", "Не цвет: «red»"},
        BadCase{"ShortForm", "#f00", "Не цвет: «#f00»"},
        BadCase{"WithAlpha", "#ff0000ff", "Не цвет: «#ff0000ff»"},
        BadCase{"TwoColoursRunTogether", "#ff0000#00ff00", "Не цвет: «#ff0000#00ff00»"},
        BadCase{"DecimalTriple", "255 0 0", "Не цвет: «255»"},
        BadCase{"AfterGoodOnes", "#000000, #ffffff; oops #123456", "Не цвет: «oops»"},
        BadCase{"FirstOfSeveralBad", "bad1 bad2", "Не цвет: «bad1»"},
        BadCase{"Cyrillic", "красный", "Не цвет: «красный»"},
        BadCase{"NoBreakSpaceIsNoSeparator", "#ff0000\u00a0#00ff00",
                "Не цвет: «#ff0000\u00a0#00ff00»"},
        // A NUL would end the message early; control characters show as a replacement sign.
        BadCase{"NulByte",
                std::string("ff\0"
                            "00",
                            5),
                "Не цвет: «ff\uFFFD00»"},
        BadCase{"ControlCharacter", "ab\x01", "Не цвет: «ab\uFFFD»"},
        BadCase{"Delete", "ab\x7F", "Не цвет: «ab\uFFFD»"},
        BadCase{"TwentyCharactersShownWhole", "abcdefghijklmnopqrst",
                "Не цвет: «abcdefghijklmnopqrst»"},
        BadCase{"LongTokenCutToTwenty", "abcdefghijklmnopqrstuvwxyz",
                "Не цвет: «abcdefghijklmnopqrst…»"},
        // Twenty Cyrillic letters are forty bytes; the cut counts letters, not bytes.
        BadCase{"LongCyrillicCutToTwentyLetters", "абвгдеёжзийклмнопрстуфхцчшщ",
                "Не цвет: «абвгдеёжзийклмнопрст…»"},
        BadCase{"FourByteCharacterAtTheCutKeptWhole", "0123456789012345678\U0001F3A8xyz",
                "Не цвет: «0123456789012345678\U0001F3A8…»"}),
    test::TCaseNames());

// --- FirstCharacters ---

struct CutCase {
  const char* Name;
  std::string Text;
  // Counts characters, not bytes: "a€b€" cut to 3 keeps 1 + 3 + 1 = 5 bytes.
  std::size_t Count;
  std::string Kept;
};

std::string CaseLabel(const CutCase& c) { return c.Name; }

class FirstCharactersCases : public ::testing::TestWithParam<CutCase> {};

TEST_P(FirstCharactersCases, CutBetweenCharacters) {
  const CutCase& c = GetParam();
  EXPECT_EQ(FirstCharacters(c.Text, c.Count), c.Kept);
}

// A complete UTF-8 sequence counts as one character, and a byte that belongs to none counts as one
// by itself, so broken text is still cut predictably. In "\xE2\x82z" the lead byte calls for two
// continuation bytes but has one; both bytes then count singly, and a count of 2 drops only the z.
// The "\xFF\xFE" literal is closed before "abc" because those letters are hex digits and would
// extend the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, FirstCharactersCases,
    ::testing::Values(CutCase{"Empty", "", 3, ""}, CutCase{"ShorterThanTheCount", "ab", 3, "ab"},
                      CutCase{"Ascii", "abcdef", 3, "abc"},
                      CutCase{"TwoByteLetters", "жжжж", 3, "жжж"},
                      CutCase{"ThreeByteSign", "a€b€", 3, "a€b"},
                      CutCase{"FourByteSign", "\U0001F3A8\U0001F3A8", 1, "\U0001F3A8"},
                      CutCase{"StrayContinuationBytesCountOneEach", "\x80\x80\x80\x80", 3,
                              "\x80\x80\x80"},
                      CutCase{"InvalidLeadByteCountsOne",
                              "\xFF\xFE"
                              "abc",
                              3,
                              "\xFF\xFE"
                              "a"},
                      CutCase{"TruncatedSequenceCountsByteByByte", "\xD0", 3, "\xD0"},
                      CutCase{"LeadWithoutItsContinuation", "\xE2\x82z", 2, "\xE2\x82"}),
    test::TCaseNames());

} // namespace
} // namespace palvix
