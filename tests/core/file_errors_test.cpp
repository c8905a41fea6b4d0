// How file failures reach the user: the system's errors mapped to codes and texts, and the
// paths a read takes when the file cannot be opened or is not a file at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "core/color/palette_codec.h"
#include "core/file/file_access.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "tests/core/case_name.h"
#include "tests/core/test_children.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::ChildOutcome;
using test::TempDir;
using test::WriteBytes;

// Checks how a failed palette read reaches the caller as an EInOutError. The errno table calls the
// mapping functions directly, while the path table and the tests after it make real files, links
// and limits and go through ReadPaletteFile, whose outcome ReadErrorCode turns into one number.
// Tests that lower a process limit or need an ordinary user hand a callback to a child helper. The
// callback returns an empty string for success or a text saying what went wrong, and the test then
// skips or compares that text.
struct ErrnoCase {
  int Errno;
  int Code;
  const char* Text;
};

// ENOENT, EACCES, ...
std::string CaseLabel(const ErrnoCase& c) { return strerrorname_np(c.Errno); }

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheCodeAndText) {
  const ErrnoCase c = GetParam();
  const int code = file_access::InOutErrorCodeFromErrno(c.Errno);
  EXPECT_EQ(code, c.Code);
  EXPECT_EQ(InOutErrorText(code), c.Text);
  // The exception is built from errno by a separate function, so its code and text are checked
  // again and must agree with the two calls above.
  const EInOutError raised = file_access::InOutErrorFromErrno(c.Errno);
  EXPECT_EQ(raised.ErrorCode, c.Code);
  EXPECT_STREQ(raised.what(), c.Text);
}

// Unmapped system errors whose numbers are also runtime codes keep their own text: a failing
// disk (EIO, 5 on Linux) is not "File access denied".
TEST(ErrnoMapping, UnmappedErrorsAreShownByTheirNumber) {
  for (const int error : {EIO, ENETDOWN, ENETUNREACH, EISCONN}) {
    const EInOutError raised = file_access::InOutErrorFromErrno(error);
    EXPECT_EQ(raised.ErrorCode, error);
    // ENETUNREACH is 101 on Linux, the number that also means "Disk full" as a runtime code. The
    // text must be "I/O error 101", so it cannot be looked up from ErrorCode alone.
    EXPECT_EQ(std::string(raised.what()), "I/O error " + std::to_string(error));
  }
}

// Several errno values share one code, such as ENOENT and ENOTDIR with 2. ELOOP, EFBIG and ENXIO
// have no code of their own and pass through unchanged; the 40, 27 and 6 in their texts are the
// Linux numbers.
INSTANTIATE_TEST_SUITE_P(
    SystemErrors, ErrnoMapping,
    ::testing::Values(
        ErrnoCase{ENOENT, 2, "File not found"}, ErrnoCase{ENOTDIR, 2, "File not found"},
        ErrnoCase{ENAMETOOLONG, 3, "Invalid filename"}, ErrnoCase{EINVAL, 3, "Invalid filename"},
        ErrnoCase{EILSEQ, 3, "Invalid filename"}, ErrnoCase{EMFILE, 4, "Too many open files"},
        ErrnoCase{ENFILE, 4, "Too many open files"}, ErrnoCase{EACCES, 5, "File access denied"},
        ErrnoCase{EPERM, 5, "File access denied"}, ErrnoCase{EROFS, 5, "File access denied"},
        ErrnoCase{EISDIR, 5, "File access denied"}, ErrnoCase{ENOSPC, 101, "Disk full"},
        ErrnoCase{EDQUOT, 101, "Disk full"}, ErrnoCase{ELOOP, ELOOP, "I/O error 40"},
        ErrnoCase{EFBIG, EFBIG, "I/O error 27"}, ErrnoCase{ENXIO, ENXIO, "I/O error 6"}),
    test::TCaseNames());

// Gives 0 when the read succeeds. Only EInOutError is turned into a number; another exception goes
// on to the caller.
int ReadErrorCode(const std::filesystem::path& path) {
  try {
    ReadPaletteFile(path);
  } catch (const EInOutError& e) {
    return e.ErrorCode;
  }
  return 0;
}

// Each case makes, in a fresh folder, a path that cannot be read as a palette.
struct OpenFailureCase {
  const char* Name;
  // Gets the fresh folder, makes in it whatever the case needs, and returns the path to read.
  std::function<std::filesystem::path(const std::filesystem::path&)> Make;
  int Code;
};

std::string CaseLabel(const OpenFailureCase& c) { return c.Name; }

class OpenFailure : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailure, FailsWithTheCodeAndLeavesTheRawStore) {
  TempDir dir;
  WriteBytes(dir / "full.col", Bytes(PaletteFileSize, 0x5A));
  // A good read first puts known contents in the raw store, so a failing read that cleared or
  // partly filled it would show in the comparisons below.
  ReadPaletteFile(dir / "full.col");
  const auto first = RawFirst;
  const auto second = RawSecond;
  EXPECT_EQ(ReadErrorCode(GetParam().Make(dir.Path())), GetParam().Code);
  EXPECT_EQ(RawFirst, first);
  EXPECT_EQ(RawSecond, second);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"MissingFile", [](const auto& d) { return d / "missing.col"; }, 2},
        OpenFailureCase{"MissingFolder", [](const auto& d) { return d / "no" / "x.col"; }, 2},
        OpenFailureCase{"FileUsedAsFolder",
                        [](const auto& d) {
                          // The parent in the path is a regular file, so the system reports
                          // ENOTDIR, which has the same code as a missing file.
                          WriteBytes(d / "plain.col", Bytes(2));
                          return d / "plain.col" / "x.col";
                        },
                        2},
        OpenFailureCase{"LinkLoop",
                        [](const auto& d) {
                          // The target comes first in create_symlink: a.col points to b.col, which
                          // is not there yet, and the next line makes b.col point back. Following
                          // either one never reaches a file, which gives ELOOP.
                          std::filesystem::create_symlink(d / "b.col", d / "a.col");
                          std::filesystem::create_symlink(d / "a.col", d / "b.col");
                          return d / "a.col";
                        },
                        40},
        OpenFailureCase{"NameTooLong", [](const auto& d) { return d / std::string(300, 'n'); }, 3},
        OpenFailureCase{"NulInsideName",
                        [](const auto& d) {
                          // A file named "a" exists so that a name cut short at the NUL would find
                          // it and not give 3. The explicit length 7 keeps the NUL and what
                          // follows it in the string.
                          WriteBytes(d / "a", Bytes(2));
                          return d / std::string("a\0b.col", 7);
                        },
                        3},
        OpenFailureCase{"Folder",
                        [](const auto& d) {
                          // Linux lets a folder be opened for reading, so a successful open alone
                          // does not show that the path is a file.
                          std::filesystem::create_directory(d / "folder.col");
                          return d / "folder.col";
                        },
                        5},
        OpenFailureCase{"Fifo",
                        [](const auto& d) {
                          // Without a writer a blocking open would hang here.
                          ::mkfifo((d / "fifo.col").c_str(), 0644);
                          return d / "fifo.col";
                        },
                        5},
        OpenFailureCase{"Device", [](const auto&) { return std::filesystem::path("/dev/zero"); },
                        5}),
    test::TCaseNames());

TEST(FileErrors, TooManyOpenFilesIsReported) {
  TempDir dir;
  WriteBytes(dir / "p.col", Bytes(PaletteFileSize));
  const ChildOutcome outcome = test::RunInChild([&]() -> std::string {
    // Both the soft and the hard limit are lowered, and an ordinary process cannot raise a hard
    // limit again, so this is done in a child and not in the test process.
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
      return "SKIP: cannot lower the open-file limit";
    }
    // The sanitizer's type check needs a free descriptor the first time it meets the error
    // type; meet it once before the descriptors run out.
    ReadErrorCode(dir / "missing.col");
    // The descriptors are kept open on purpose. The loop ends when open fails, and then none is
    // left for the read below.
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    const int code = ReadErrorCode(dir / "p.col");
    return code == 4 ? "" : "code " + std::to_string(code) + " instead of 4";
  });
  if (outcome.Skipped) {
    // GTEST_SKIP returns from the test body, so a skipped run never reaches the check of Failure.
    GTEST_SKIP() << outcome.Failure;
  }
  EXPECT_EQ(outcome.Failure, "");
}

// Permission bits bind only users other than root, so these run as an ordinary user.
TEST(FileErrors, AFileWithoutReadPermissionIsDenied) {
  TempDir dir;
  const ChildOutcome outcome = test::RunUnprivileged(dir.Path(), [&]() -> std::string {
    const auto path = dir / "secret.col";
    WriteBytes(path, Bytes(PaletteFileSize));
    ::chmod(path.c_str(), 0200);
    // Mode 0200 lets the owner write but not read, and the file belongs to the user who made it in
    // this callback.
    const int code = ReadErrorCode(path);
    return code == 5 ? "" : "code " + std::to_string(code) + " instead of 5";
  });
  if (outcome.Skipped) {
    GTEST_SKIP() << outcome.Failure;
  }
  EXPECT_EQ(outcome.Failure, "");
}

TEST(FileErrors, AReadOnlyFileOpens) {
  TempDir dir;
  const ChildOutcome outcome = test::RunUnprivileged(dir.Path(), [&]() -> std::string {
    const auto path = dir / "readonly.col";
    WriteBytes(path, Bytes(PaletteFileSize, 0xFF));
    ::chmod(path.c_str(), 0444);
    // Mode 0444 gives nobody write access, so a reader that asked for reading and writing would be
    // refused here with code 5.
    const int code = ReadErrorCode(path);
    if (code != 0) {
      return "a read-only file failed with code " + std::to_string(code);
    }
    // Bytes of 0xFF make the word 0xFFFF: five set bits give 31 * 8 = 248 for red and blue, six
    // give 63 * 4 = 252 for green.
    return ColorToBytes(ReadPaletteFile(path)[255]) == TColorBytes{248, 252, 248} ? ""
                                                                                  : "wrong colours";
  });
  if (outcome.Skipped) {
    GTEST_SKIP() << outcome.Failure;
  }
  EXPECT_EQ(outcome.Failure, "");
}

TEST(FileErrors, AReadOnlyFileOpensForRootToo) {
  TempDir dir;
  WriteBytes(dir / "readonly.col", Bytes(PaletteFileSize, 0xFF));
  std::filesystem::permissions(dir / "readonly.col", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  EXPECT_EQ(ColorToBytes(ReadPaletteFile(dir / "readonly.col")[0]), (TColorBytes{248, 252, 248}));
}

} // namespace
} // namespace palvix
