// Readable names for the cases of parameterised tests, so that CTest lists
// "Table/InOutErrorTexts.MatchTheCode/FileNotFound" rather than the case's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace palvix::test {

// `text` as a test name: its ASCII letters and digits, each word begun with a capital, a minus
// sign before a digit spelt "Minus", everything else dropped ("File not found" -> "FileNotFound",
// "I/O error -7" -> "IOErrorMinus7"); "Empty" when nothing is left.
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit) {
      name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      wordStart = false;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      name += "Minus";
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// A value in upper-case hexadecimal, `width` digits at least.
inline std::string Hex(std::uint32_t value, int width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*X", width, static_cast<unsigned>(value));
  return digits;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: the case's CaseLabel, which each table
// defines beside its case type, made a test name.
struct TCaseNames {
  template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return CaseName(CaseLabel(info.param));
  }
};

} // namespace palvix::test
