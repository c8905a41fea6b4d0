// The names Save suggests, and which existing files it must not replace without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/palette_file_name.h"
#include "tests/core/case_name.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::TempDir;
using test::WriteBytes;

struct SuggestionCase {
  const char* Name;
  std::filesystem::path Shown;
  std::filesystem::path Suggested;
};

std::string CaseLabel(const SuggestionCase& c) { return c.Name; }

class SaveSuggestionCases : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SaveSuggestionCases, AreAlwaysPaletteFiles) {
  const SuggestionCase& c = GetParam();
  const std::filesystem::path suggested = SaveSuggestion(c.Shown);
  EXPECT_EQ(suggested, c.Suggested);
  EXPECT_TRUE(c.Shown.empty() || HasPaletteFileExtension(suggested));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveSuggestionCases,
    ::testing::Values(SuggestionCase{"col stays", "pal/sea.col", "pal/sea.col"},
                      SuggestionCase{"pl stays", "pal/sea.pl", "pal/sea.pl"},
                      SuggestionCase{"upper case COL stays", "pal/SEA.COL", "pal/SEA.COL"},
                      SuggestionCase{"mixed case Pl stays", "pal/sea.Pl", "pal/sea.Pl"},
                      SuggestionCase{"gpl becomes col", "pal/Plasma.gpl", "pal/Plasma.col"},
                      SuggestionCase{"pal becomes col", "pal/vga.pal", "pal/vga.col"},
                      SuggestionCase{"hex becomes col", "pal/lospec.hex", "pal/lospec.col"},
                      SuggestionCase{"png becomes col", "pal/sprite.png", "pal/sprite.col"},
                      SuggestionCase{"colour is not col", "pal/a.colour", "pal/a.col"},
                      SuggestionCase{"only the last dot counts", "pal/a.b.gpl", "pal/a.b.col"},
                      SuggestionCase{"no extension", "pal/palette", "pal/palette.col"},
                      SuggestionCase{"a dot in the folder", "my.pal/sea", "my.pal/sea.col"},
                      SuggestionCase{"a name that is only a dot and letters", "pal/.gpl",
                                     "pal/.gpl.col"},
                      SuggestionCase{"nothing shown", "", ""}),
    test::TCaseNames());

struct ExistingCase {
  const char* Name;
  const char* File;
  int Size;
  bool Other;
};

std::string CaseLabel(const ExistingCase& c) { return c.Name; }

class ExistingFileCases : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(ExistingFileCases, AreToldFromPaletteFiles) {
  const ExistingCase& c = GetParam();
  const TempDir dir;
  WriteBytes(dir / c.File, Bytes(static_cast<std::size_t>(c.Size), 0x41));
  EXPECT_EQ(IsOtherThanPaletteFile(dir / c.File), c.Other);
}

INSTANTIATE_TEST_SUITE_P(Table, ExistingFileCases,
                         ::testing::Values(ExistingCase{"palette file", "a.col", 512, false},
                                           ExistingCase{"short palette file", "a.pl", 100, false},
                                           ExistingCase{"empty palette file", "a.col", 0, false},
                                           ExistingCase{"upper case name", "A.COL", 512, false},
                                           ExistingCase{"one byte too long", "a.col", 513, true},
                                           ExistingCase{"odd length", "a.pl", 511, true},
                                           ExistingCase{"GIMP palette", "a.gpl", 300, true},
                                           ExistingCase{"512 bytes of another name", "a.act", 512,
                                                        true},
                                           ExistingCase{"no extension", "palette", 512, true}),
                         test::TCaseNames());

TEST(IsOtherThanPaletteFile, NothingThereIsNoOtherFile) {
  const TempDir dir;
  EXPECT_FALSE(IsOtherThanPaletteFile(dir / "new.gpl"));
  EXPECT_FALSE(IsOtherThanPaletteFile(dir / "missing" / "new.gpl"));
}

// A write to a folder fails with its own error; there is no file of another kind to lose.
TEST(IsOtherThanPaletteFile, AFolderIsNoOtherFile) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "folder.gpl");
  EXPECT_FALSE(IsOtherThanPaletteFile(dir / "folder.gpl"));
}

} // namespace
} // namespace palvix
