// Texts of the error codes and of the error box.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <map>
#include <string_view>

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"
#include "core/view/message_text.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Spelt out here rather than taken from the code under test, so that a change of the wording is
// noticed.
constexpr const char* NotAPaletteText = "Это не файл палитры: длина больше 512 байт";
// Open's text for it, which says where other programs' palettes open.
constexpr const char* OpenHintText =
    "Это не файл палитры: длина больше 512 байт. Палитры других программ открывает Файл › Импорт…";

struct CodeText {
  int Code;
  const char* Text;
};

// The text itself, which is the case's name, but for the one in Russian.
std::string CaseLabel(const CodeText& c) {
  // Each text occurs once in the table, the fallback ones differing by their number, so the labels
  // stay distinct.
  return c.Code == NotAPaletteFileCode ? "not a palette file" : c.Text;
}

class InOutErrorTexts : public ::testing::TestWithParam<CodeText> {};

// The text is checked by both routes, the plain function and the exception built from the code
// alone, which must agree.
TEST_P(InOutErrorTexts, MatchTheCode) {
  const CodeText c = GetParam();
  EXPECT_EQ(InOutErrorText(c.Code), c.Text);
  const EInOutError error(c.Code);
  EXPECT_EQ(error.ErrorCode, c.Code);
  EXPECT_STREQ(error.what(), c.Text);
}

// Codes without a text of their own fall back to "I/O error" and the number. 1 and 102 lie just
// outside runs of known codes, and 0 and -7 show that the fallback also takes zero and negative
// codes.
INSTANTIATE_TEST_SUITE_P(
    Table, InOutErrorTexts,
    ::testing::Values(CodeText{2, "File not found"}, CodeText{3, "Invalid filename"},
                      CodeText{4, "Too many open files"}, CodeText{5, "File access denied"},
                      CodeText{100, "Read beyond end of file"}, CodeText{101, "Disk full"},
                      CodeText{106, "I/O error 106"}, CodeText{1000, NotAPaletteText},
                      CodeText{40, "I/O error 40"}, CodeText{0, "I/O error 0"},
                      CodeText{1, "I/O error 1"}, CodeText{102, "I/O error 102"},
                      CodeText{-7, "I/O error -7"}),
    test::TCaseNames());

TEST(InOutErrorTexts, AreRuntimeErrors) {
  try {
    // Caught through a reference to the base class, so callers that know only std::runtime_error
    // still get the text. Were the base changed, the exception would escape and fail the test.
    throw EInOutError(2);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

struct BoxText {
  const char* Message;
  const char* Shown;
};

// The message with its last character spelt out, as that is what each case is about.
std::string CaseLabel(const BoxText& c) {
  const std::string_view message = c.Message;
  // Must come first: back() further down is undefined on an empty view.
  if (message.empty())
    return "empty";
  // In UTF-8 the bytes of Cyrillic letters are 0x80 or above. The cast is needed because char may
  // be signed, and such bytes would then be negative.
  const bool russian = std::any_of(message.begin(), message.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
  static const std::map<char, const char*> marks{
      {'.', "full stop"}, {'?', "question mark"}, {'-', "hyphen"}, {',', "comma"},
      {'/', "slash"},     {' ', "space"},         {')', "bracket"}};
  // The ellipsis is three bytes in UTF-8, so it is matched as a suffix; back() would see only its
  // last byte. Three plain dots do not match: "a..." becomes "a.. ending in full stop".
  constexpr std::string_view Ellipsis = "…";
  if (message.ends_with(Ellipsis))
    return (russian ? "russian " : "") +
           std::string(message.substr(0, message.size() - Ellipsis.size())) + " ending in ellipsis";
  const auto mark = marks.find(message.back());
  if (mark == marks.end())
    return (russian ? "russian " : "") + std::string(message);
  // The mark is cut off and named, so "a-", "a," and "a/" differ in words and not only in
  // punctuation.
  return (russian ? "russian " : "") + std::string(message.substr(0, message.size() - 1)) +
         " ending in " + mark->second;
}

class ErrorBoxTexts : public ::testing::TestWithParam<BoxText> {};

TEST_P(ErrorBoxTexts, GetAFullStopWhenTheLastCharacterSortsAfterIt) {
  EXPECT_EQ(ErrorBoxText(GetParam().Message), GetParam().Shown);
}

// The full stop is 0x2E. "a/" ends in 0x2F and gets one, while "a-" (0x2D), "a," (0x2C), a space
// and a closing bracket sort before it and stay as they are. "Done." is equal to it and gets no
// second. The Russian text ends in a byte above 0x7F, which has to count as later and not as a
// negative char.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxTexts,
    ::testing::Values(BoxText{"File not found", "File not found."},
                      BoxText{"List index out of bounds (3)", "List index out of bounds (3)"},
                      BoxText{"I/O error 40", "I/O error 40."},
                      BoxText{"Это не файл палитры: длина больше 512 байт",
                              "Это не файл палитры: длина больше 512 байт."},
                      // An ellipsis ends the sentence already.
                      BoxText{OpenHintText, OpenHintText}, BoxText{"Импорт…", "Импорт…"},
                      BoxText{"a...", "a..."}, BoxText{"", ""}, BoxText{"Done.", "Done."},
                      BoxText{"Why?", "Why?."}, BoxText{"a-", "a-"}, BoxText{"a,", "a,"},
                      BoxText{"a/", "a/."}, BoxText{"a ", "a "},
                      BoxText{"ends with 0", "ends with 0."}),
    test::TCaseNames());

// Only Open points to Import: the same reader's error through import says the text alone.
TEST(OpenErrorText, PointsALongerFileToImport) {
  EXPECT_EQ(OpenErrorText(EInOutError(NotAPaletteFileCode)), OpenHintText);
  // Other codes keep their plain text, whether it comes from the code or, as on the next line, is
  // given to the constructor.
  EXPECT_EQ(OpenErrorText(EInOutError(ReadBeyondEndCode)), "Read beyond end of file");
  EXPECT_EQ(OpenErrorText(EInOutError(40, "I/O error 40")), "I/O error 40");
}

} // namespace
} // namespace palvix
