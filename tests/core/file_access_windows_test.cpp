// The Windows file layer: reads, the system's error numbers as the user sees them, and saves
// that replace a file only once the new contents are safely written.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::FolderNames;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

using Names = std::vector<std::string>;

TPaletteColors Palette(TColor first) {
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize; ++i)
    palette[i] = (first + static_cast<TColor>(i) * 0x030507u) & 0xFFFFFFu;
  return palette;
}

// The file WritePaletteFile makes for a palette, built here byte by byte.
Bytes FileBytes(const TPaletteColors& palette) {
  Bytes bytes;
  for (TColor c : palette) {
    const std::uint16_t w = EncodeRgb565(ColorToBytes(c));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
  }
  return bytes;
}

// The code of the EInOutError a call raises, 0 when it succeeds.
int ErrorCodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const EInOutError& e) {
    return e.ErrorCode;
  }
  return 0;
}

DWORD AttributesOf(const std::filesystem::path& path) { return GetFileAttributesW(path.c_str()); }

TEST(WindowsFiles, ReadsAPaletteUnderAWideName) {
  TempDir dir;
  // Cyrillic and Greek: no single ANSI code page holds both, so only a wide path reaches it.
  const std::filesystem::path path = dir.Path() / u8"палитра-παλέτα.col";
  WriteBytes(path, Bytes(PaletteFileSize, 0xFF));
  EXPECT_EQ(ColorToBytes(ReadPaletteFile(path)[255]), (TColorBytes{248, 252, 248}));
}

TEST(WindowsFiles, AReadOnlyFileOpens) {
  TempDir dir;
  const auto path = dir / "readonly.col";
  WriteBytes(path, Bytes(PaletteFileSize, 0xFF));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(ColorToBytes(ReadPaletteFile(path)[0]), (TColorBytes{248, 252, 248}));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Each case makes, in a fresh folder, a path that cannot be read, or written, as a palette.
// Windows' own error numbers are the codes the user sees.
struct FailureCase {
  const char* Name;
  std::function<std::filesystem::path(const std::filesystem::path&)> Make;
  int ReadCode;
  int WriteCode;
};

class PathFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PathFailure, ReadFailsWithTheCodeAndLeavesTheRawStore) {
  TempDir dir;
  WriteBytes(dir / "full.col", Bytes(PaletteFileSize, 0x5A));
  ReadPaletteFile(dir / "full.col");
  const auto first = RawFirst;
  const auto path = GetParam().Make(dir.Path());
  EXPECT_EQ(ErrorCodeOf([&] { ReadPaletteFile(path); }), GetParam().ReadCode);
  EXPECT_EQ(RawFirst, first);
}

TEST_P(PathFailure, WriteFailsWithTheCodeAndMakesNothing) {
  TempDir dir;
  const auto path = GetParam().Make(dir.Path());
  const Names before = FolderNames(dir.Path());
  EXPECT_EQ(ErrorCodeOf([&] { WritePaletteFile(path, Palette(0)); }), GetParam().WriteCode);
  EXPECT_EQ(FolderNames(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathFailure,
    ::testing::Values(FailureCase{"MissingFolder", [](const auto& d) { return d / "no" / "x.col"; },
                                  ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
                      FailureCase{"Folder",
                                  [](const auto& d) {
                                    std::filesystem::create_directory(d / "folder.col");
                                    return d / "folder.col";
                                  },
                                  ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
                      FailureCase{"WildcardInName", [](const auto& d) { return d / "a?b.col"; },
                                  ERROR_INVALID_NAME, ERROR_INVALID_NAME}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST(WindowsFiles, AMissingFileIsNotFound) {
  TempDir dir;
  EXPECT_EQ(ErrorCodeOf([&] { ReadPaletteFile(dir / "missing.col"); }), ERROR_FILE_NOT_FOUND);
}

TEST(WindowsFiles, TheNullDeviceIsNotAPaletteFile) {
  EXPECT_EQ(ErrorCodeOf([] { ReadPaletteFile("NUL"); }), ERROR_ACCESS_DENIED);
}

TEST(WindowsFiles, ASaveReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  WriteBytes(dir / "p.col", Bytes(700, 1));
  WritePaletteFile(dir / "p.col", Palette(0x102030));
  EXPECT_EQ(ReadBytes(dir / "p.col"), FileBytes(Palette(0x102030)));
  EXPECT_EQ(FolderNames(dir.Path()), Names{"p.col"});
  // The temporary file was hidden while it was written; the saved file is not.
  EXPECT_FALSE(AttributesOf(dir / "p.col") & FILE_ATTRIBUTE_HIDDEN);
}

TEST(WindowsFiles, ASaveMakesANewFileUnderAWideName) {
  TempDir dir;
  const std::filesystem::path path = dir.Path() / u8"новая-νέα.col";
  WritePaletteFile(path, Palette(9));
  EXPECT_EQ(ReadBytes(path), FileBytes(Palette(9)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(WindowsFiles, ASaveKeepsTheAttributesOfTheReplacedFile) {
  TempDir dir;
  const auto path = dir / "p.col";
  WriteBytes(path, Bytes(PaletteFileSize));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  WritePaletteFile(path, Palette(4));
  EXPECT_EQ(ReadBytes(path), FileBytes(Palette(4)));
  EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
  EXPECT_EQ(FolderNames(dir.Path()), Names{"p.col"});
}

TEST(WindowsFiles, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  const auto path = dir / "p.col";
  const Bytes previous = FileBytes(Palette(0x0A0B0C));
  WriteBytes(path, previous);
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(ErrorCodeOf([&] { WritePaletteFile(path, Palette(1)); }), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(path), previous);
  EXPECT_TRUE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(FolderNames(dir.Path()), Names{"p.col"});
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holds the file open without letting it be deleted or renamed: the new
// contents cannot take its place, and the previous file stays as it was.
TEST(WindowsFiles, AFileHeldOpenKeepsItsContentsAndNoTemporaryFileIsLeft) {
  TempDir dir;
  const auto path = dir / "p.col";
  const Bytes previous = FileBytes(Palette(0x445566));
  WriteBytes(path, previous);
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const int code = ErrorCodeOf([&] { WritePaletteFile(path, Palette(1)); });
  CloseHandle(held);
  EXPECT_TRUE(code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) << code;
  EXPECT_EQ(ReadBytes(path), previous);
  EXPECT_EQ(FolderNames(dir.Path()), Names{"p.col"});
}

} // namespace
} // namespace palvix
