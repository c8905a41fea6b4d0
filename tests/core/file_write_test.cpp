// Saving: the previous file survives every failure, links are written through, permission
// bits and owners are kept, and a file that cannot be replaced is refused, never written in
// place.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/color/palette_codec.h"
#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "tests/core/case_name.h"
#include "tests/core/test_children.h"
#include "tests/core/test_files.h"

namespace palvix {
namespace {

using test::Bytes;
using test::ChildOutcome;
using test::FolderNames;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

using Names = std::vector<std::string>;

// Checks WritePaletteFile by what it leaves on disk: the bytes at the path, the names in the
// folder and, where they matter, the mode and owner. Expected bytes are built here from a
// generated palette, so most checks do not depend on the palette reader. A regular file is
// replaced through a temporary file beside it, so a failed save must leave both the old bytes and
// the list of names unchanged. Tests that need limits, mounts or another user run in a child,
// whose callback returns "" for success, a text starting with "SKIP:" when the machine cannot run
// the test, or a description of the failure.
TPaletteColors Palette(TColor first) {
  TPaletteColors palette{};
  for (int i = 0; i < PaletteSize; ++i) {
    // Neighbouring entries differ by 0x030507, so misplaced entries show up: Palette(0x102030) has
    // 0x132537 as entry 1. The mask keeps 24 bits, which matters from entry 85 on even when first
    // is 0; entry 255 of Palette(0) is 0x030201F9 cut to 0x0201F9.
    palette[i] = (first + static_cast<TColor>(i) * 0x030507u) & 0xFFFFFFu;
  }
  return palette;
}

// The file WritePaletteFile makes for a palette, built here byte by byte.
Bytes FileBytes(const TPaletteColors& palette) {
  Bytes bytes;
  for (TColor c : palette) {
    // Each colour becomes one 16-bit word stored high byte first, so a word 0x1234 is written as
    // 0x12, 0x34. The 256 entries give 512 bytes.
    const std::uint16_t w = EncodeRgb565(ColorToBytes(c));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
  }
  return bytes;
}

// Gives 0 when the save succeeds. Only EInOutError is turned into a number; another exception goes
// on to the caller.
int WriteErrorCode(const std::filesystem::path& path, const TPaletteColors& palette) {
  try {
    WritePaletteFile(path, palette);
  } catch (const EInOutError& e) {
    return e.ErrorCode;
  }
  return 0;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  // The mask drops the file type and keeps the permission bits together with set-user-ID,
  // set-group-ID and sticky. stat follows links, so for a link this is the mode of its target.
  return status.st_mode & 07777;
}

void ExpectChildPassed(const ChildOutcome& outcome) {
  if (outcome.Skipped) {
    // GTEST_SKIP returns only from this helper, not from the test that called it, so tests call
    // the helper as their last statement.
    GTEST_SKIP() << outcome.Failure;
  }
  EXPECT_EQ(outcome.Failure, "");
}

TEST(WritePaletteFile, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  // The old file is 700 bytes, longer than the 512 of a palette, so an overwrite that did not cut
  // it short would leave a tail for the comparison to find.
  WriteBytes(dir / "p.col", Bytes(700, 1));
  WritePaletteFile(dir / "p.col", Palette(0x102030));
  EXPECT_EQ(ReadBytes(dir / "p.col"), FileBytes(Palette(0x102030)));
  EXPECT_EQ(FolderNames(dir.Path()), Names{"p.col"});
}

TEST(WritePaletteFile, WritesThroughSymbolicLinks) {
  TempDir dir;
  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real" / "p.col", Bytes(PaletteFileSize));
  // A relative link to an absolute link to the file.
  std::filesystem::create_symlink(dir / "real" / "p.col", dir / "absolute.col");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory, so the save has to follow it the same way.
  std::filesystem::create_symlink("absolute.col", dir / "relative.col");
  WritePaletteFile(dir / "relative.col", Palette(0x0000FF));
  EXPECT_EQ(ReadBytes(dir / "real" / "p.col"), FileBytes(Palette(0x0000FF)));
  // Renaming the new file onto the path as given would turn the link into a regular file and leave
  // the real file old. Both links must still be links, and the new bytes must be in the real file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "relative.col"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "absolute.col"));
  EXPECT_EQ(FolderNames(dir / "real"), Names{"p.col"});
}

TEST(WritePaletteFile, ADanglingLinkGetsItsFileMade) {
  TempDir dir;
  // The target does not exist. The save must make target.col beside the link and leave the link
  // itself alone.
  std::filesystem::create_symlink("target.col", dir / "link.col");
  WritePaletteFile(dir / "link.col", Palette(7));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.col"));
  EXPECT_EQ(ReadBytes(dir / "target.col"), FileBytes(Palette(7)));
}

TEST(WritePaletteFile, KeepsThePermissionBitsOfTheReplacedFile) {
  TempDir dir;
  for (mode_t mode : {0600, 0640, 0604, 0664, 0755}) {
    // The mode is printed in decimal, so 0600 gives the name "m384.col"; the names only need to
    // differ.
    const auto path = dir / ("m" + std::to_string(mode) + ".col");
    WriteBytes(path, Bytes(PaletteFileSize));
    // chmod is not affected by the umask, so the file has exactly this mode before the save.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    WritePaletteFile(path, Palette(mode));
    // None of the modes is 0644, which a file created with 0666 gets under a umask of 022, so
    // under that umask a replacement that did not copy the old mode would fail here.
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(ReadBytes(path), FileBytes(Palette(mode)));
  }
}

TEST(WritePaletteFile, ANewFileGetsTheUsualPermissions) {
  TempDir dir;
  // With this umask a file created with 0666 ends up as 0640: the group loses write and others
  // lose everything. The umask belongs to the whole process, so the previous one is put back
  // before the check.
  const mode_t previous = ::umask(027);
  WritePaletteFile(dir / "new.col", Palette(1));
  ::umask(previous);
  EXPECT_EQ(ModeOf(dir / "new.col"), 0640u);
}

TEST(WritePaletteFile, KeepsTheOwnerOfAnotherUsersFile) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  TempDir dir;
  WriteBytes(dir / "theirs.col", Bytes(PaletteFileSize));
  // The file now belongs to a user and group other than root. A replacement created by root would
  // belong to user 0 unless the save gave it back.
  ASSERT_EQ(::chown((dir / "theirs.col").c_str(), 65534, 65534), 0);
  WritePaletteFile(dir / "theirs.col", Palette(3));
  struct stat status {};
  ASSERT_EQ(::stat((dir / "theirs.col").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(ReadBytes(dir / "theirs.col"), FileBytes(Palette(3)));
}

TEST(WritePaletteFile, SavesUnderAVeryLongName) {
  TempDir dir;
  // The temporary name must stay within the 255-byte limit too; "ж" is two bytes.
  std::string name;
  // 125 letters of two bytes and ".col" make 254 bytes, so a temporary name formed by adding even
  // two characters to this one would be too long.
  for (int i = 0; i < 125; ++i) {
    name += "ж";
  }
  name += ".col";
  WritePaletteFile(dir / name, Palette(9));
  EXPECT_EQ(ReadBytes(dir / name), FileBytes(Palette(9)));
  EXPECT_EQ(FolderNames(dir.Path()), Names{name});
}

struct WriteFailureCase {
  const char* Name;
  // Gets the fresh folder, makes in it whatever the case needs, and returns the path to save to.
  std::function<std::filesystem::path(const std::filesystem::path&)> Make;
  int Code;
};

std::string CaseLabel(const WriteFailureCase& c) { return c.Name; }

class WriteFailure : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(WriteFailure, FailsWithTheCodeAndMakesNothing) {
  TempDir dir;
  const auto path = GetParam().Make(dir.Path());
  // The names are listed after Make has run, so the files and links it made count as already there
  // and a difference can only come from the save.
  const Names before = FolderNames(dir.Path());
  EXPECT_EQ(WriteErrorCode(path, Palette(0)), GetParam().Code);
  EXPECT_EQ(FolderNames(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WriteFailure,
    ::testing::Values(
        WriteFailureCase{"MissingFolder", [](const auto& d) { return d / "no" / "x.col"; }, 2},
        WriteFailureCase{"FileUsedAsFolder",
                         [](const auto& d) {
                           WriteBytes(d / "plain.col", Bytes(2));
                           return d / "plain.col" / "x.col";
                         },
                         2},
        WriteFailureCase{"Folder",
                         [](const auto& d) {
                           // The path names an existing folder, which a file cannot replace. Code
                           // 5 is the one that EISDIR and EACCES share.
                           std::filesystem::create_directory(d / "folder.col");
                           return d / "folder.col";
                         },
                         5},
        WriteFailureCase{"LinkLoop",
                         [](const auto& d) {
                           // The two links point at each other, so following them finds no file to
                           // write and gives ELOOP, 40 on Linux, which has no code of its own.
                           std::filesystem::create_symlink(d / "b.col", d / "a.col");
                           std::filesystem::create_symlink(d / "a.col", d / "b.col");
                           return d / "a.col";
                         },
                         40},
        WriteFailureCase{"NameTooLong", [](const auto& d) { return d / std::string(300, 'n'); }, 3},
        WriteFailureCase{"NulInsideName",
                         [](const auto& d) { return d / std::string("a\0b.col", 7); }, 3},
        WriteFailureCase{"FifoWithoutReader",
                         [](const auto& d) {
                           ::mkfifo((d / "fifo.col").c_str(), 0644);
                           // Opening a FIFO for writing without blocking fails with ENXIO, 6 on
                           // Linux, while nobody reads it. A blocking open would wait for a reader
                           // and hang the test.
                           return d / "fifo.col";
                         },
                         6}),
    test::TCaseNames());

TEST(WritePaletteFile, AFullDeviceSaysDiskFull) {
  // Not a regular file, so it is written in place.
  try {
    // This device can be opened, but writes to it fail with ENOSPC, so the error has to be noticed
    // while writing and not when opening.
    WritePaletteFile("/dev/full", Palette(0));
    ADD_FAILURE() << "writing to /dev/full succeeded";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 101);
    EXPECT_STREQ(e.what(), "Disk full");
  }
}

TEST(WritePaletteFile, AFailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
  TempDir dir;
  const Bytes previous = FileBytes(Palette(0x445566));
  // The old file is written before the limit is set, because its own 512 bytes would not fit under
  // it.
  WriteBytes(dir / "p.col", previous);
  ExpectChildPassed(test::RunInChild([&]() -> std::string {
    // Files may grow to 100 bytes only: the temporary file's write fails part way.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG where it would otherwise kill
    // the process. Of the 512 bytes only the first 100 fit.
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return "SKIP: cannot limit the file size";
    }
    const int code = WriteErrorCode(dir / "p.col", Palette(1));
    // EFBIG has no runtime code, so the system's own number comes through.
    if (code != EFBIG) {
      return "code " + std::to_string(code) + " instead of EFBIG";
    }
    if (ReadBytes(dir / "p.col") != previous) {
      return "the previous file was changed";
    }
    return FolderNames(dir.Path()) == Names{"p.col"} ? "" : "a temporary file was left behind";
  }));
}

// A small file system of its own: needs the right to make a mount namespace.
std::string MountSmallFileSystem(const std::filesystem::path& at, const char* options) {
  // The order matters. unshare gives this process its own mount namespace, then every mount in it
  // is made private so that nothing spreads back to the system, and only then is the tmpfs
  // mounted. Call it in a child: the namespace change lasts as long as the process, and the mount
  // goes away with it.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("palvix-test", at.c_str(), "tmpfs", 0, options) != 0) {
    return "SKIP: cannot mount a small file system here";
  }
  return "";
}

TEST(WritePaletteFile, AFullDiskSaysDiskFullAndKeepsThePreviousFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "disk");
  ExpectChildPassed(test::RunInChild([&]() -> std::string {
    // One page: room for the file, none for its temporary copy.
    if (std::string skip = MountSmallFileSystem(dir / "disk", "size=4k"); !skip.empty()) {
      return skip;
    }
    const auto path = dir / "disk" / "p.col";
    // The first save fits because no file is there yet: its temporary file takes the only page and
    // is then renamed. The second save would need another page while the old file still holds this
    // one.
    WritePaletteFile(path, Palette(0x111111));
    const Bytes previous = ReadBytes(path);
    try {
      WritePaletteFile(path, Palette(0x222222));
      // Reached only if the save did not throw. The old file alone fills the disk, so success
      // would mean that it was not kept while the new one was written.
      return "the save succeeded on a full disk";
    } catch (const EInOutError& e) {
      if (e.ErrorCode != 101 || std::string(e.what()) != "Disk full") {
        return "error " + std::string(e.what()) + " instead of Disk full";
      }
    }
    if (ReadBytes(path) != previous) {
      return "the previous file was changed";
    }
    return FolderNames(dir / "disk") == Names{"p.col"} ? "" : "a temporary file was left behind";
  }));
}

TEST(WritePaletteFile, AReadOnlyFileSystemIsReadButNotWritten) {
  TempDir dir;
  std::filesystem::create_directory(dir / "disk");
  ExpectChildPassed(test::RunInChild([&]() -> std::string {
    if (std::string skip = MountSmallFileSystem(dir / "disk", "size=64k"); !skip.empty()) {
      return skip;
    }
    const auto path = dir / "disk" / "p.col";
    WritePaletteFile(path, Palette(0x111111));
    const Bytes previous = ReadBytes(path);
    // The file has to be in place before the file system is made read-only. With 64k there is
    // plenty of room, so a lack of space cannot be what stops the second save.
    if (::mount(nullptr, (dir / "disk").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return "SKIP: cannot make the file system read-only";
    }
    // File bytes come in pairs, so entry 1 starts at offset 2, and RawFirst[1] must equal that
    // byte after the read.
    if (ReadPaletteFile(path) != ReadPaletteFile(path) || RawFirst[1] != previous[2]) {
      return "the file did not read";
    }
    const int code = WriteErrorCode(path, Palette(0x222222));
    // EROFS has the same code as a refusal by permission bits.
    if (code != 5) {
      return "code " + std::to_string(code) + " instead of 5";
    }
    return ReadBytes(path) == previous ? "" : "the previous file was changed";
  }));
}

// Folders and files that the user may not write, tried as an ordinary user.
TEST(WritePaletteFile, ANewFileInAReadOnlyFolderIsRefused) {
  TempDir dir;
  ExpectChildPassed(test::RunUnprivileged(dir.Path(), [&]() -> std::string {
    // The folder is made inside the callback so that the ordinary user owns it and may change its
    // mode. Mode 0555 then stops even the owner from adding files, but still lets the folder be
    // listed for the last check.
    std::filesystem::create_directory(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0555);
    const int code = WriteErrorCode(dir / "locked" / "new.col", Palette(5));
    if (code != 5) {
      return "code " + std::to_string(code) + " instead of 5 for a new file";
    }
    return FolderNames(dir / "locked").empty() ? "" : "stray files in the folder";
  }));
}

TEST(WritePaletteFile, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  ExpectChildPassed(test::RunUnprivileged(dir.Path(), [&]() -> std::string {
    const auto path = dir / "p.col";
    const Bytes previous = FileBytes(Palette(0x0A0B0C));
    WriteBytes(path, previous);
    ::chmod(path.c_str(), 0444);
    // The folder is still writable, and rename needs write access only to the folder, so it would
    // replace a 0444 file without complaint. The save has to look at the file's own permission to
    // refuse.
    const int code = WriteErrorCode(path, Palette(1));
    if (code != 5) {
      return "code " + std::to_string(code) + " instead of 5";
    }
    if (ReadBytes(path) != previous || ModeOf(path) != 0444) {
      return "the read-only file was changed";
    }
    return FolderNames(dir.Path()) == Names{"p.col"} ? "" : "stray files in the folder";
  }));
}

// A writable file that cannot be replaced: no temporary file can be made beside it, or the new
// file could not keep its owner and group. Writing it in place would leave it cut short by any
// failure part way (a full disk), so the save is refused and the file left exactly as it was.
struct UnreplaceableCase {
  const char* Name;
  bool NeedsRoot; // other users' files, or a file system of the test's own
  // Makes the folder (there, empty) and the previous file in it; "" or a "SKIP:" text.
  std::function<std::string(const std::filesystem::path& folder)> Prepare;
  // A limit on the size of files the saving process writes, 0 for none: a write stops part way.
  rlim_t SizeLimit = 0;
};

std::string CaseLabel(const UnreplaceableCase& c) { return c.Name; }

class Unreplaceable : public ::testing::TestWithParam<UnreplaceableCase> {};

constexpr unsigned RootId = 0;

std::string WritePrevious(const std::filesystem::path& file, unsigned owner, unsigned group,
                          mode_t mode) {
  WriteBytes(file, FileBytes(Palette(0x0A0B0C)));
  // chown leaves the owner or group alone when it is given as -1, which rows use when the group
  // does not matter.
  if (::chown(file.c_str(), owner, group) != 0 || ::chmod(file.c_str(), mode) != 0) {
    return "cannot set up the previous file";
  }
  return "";
}

// Gives the folder to the ordinary user and sets its mode, leaving its group alone. Rows call it
// after WritePrevious, because without root a folder of mode 0555 takes no new file.
std::string LockFolder(const std::filesystem::path& folder, mode_t mode) {
  if (::chown(folder.c_str(), test::UnprivilegedUid(), static_cast<gid_t>(-1)) != 0 ||
      ::chmod(folder.c_str(), mode) != 0) {
    return "cannot set up the folder";
  }
  return "";
}

// The file as a save must leave it: contents, owner, group and permission bits.
std::string FileState(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    // A text no existing file can give, since the others end in owner, group and mode. A save that
    // removed the file therefore counts as a change.
    return "<missing>";
  }
  const Bytes bytes = ReadBytes(file);
  // Everything goes into one string, so a single comparison before and after the save covers
  // contents, owner, group and mode. It is only compared, never shown, so raw palette bytes in it
  // do no harm.
  return std::string(bytes.begin(), bytes.end()) + " owner " + std::to_string(status.st_uid) +
         " group " + std::to_string(status.st_gid) + " mode " +
         std::to_string(status.st_mode & 07777);
}

TEST_P(Unreplaceable, IsRefusedAndLeftAsItWas) {
  if (GetParam().NeedsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root";
  }
  TempDir dir;
  ExpectChildPassed(test::RunInChild([&]() -> std::string {
    const auto folder = dir / "site";
    std::filesystem::create_directory(folder);
    // Prepare runs while the child still has the rights it started with, because giving files away
    // and mounting need root.
    if (std::string skip = GetParam().Prepare(folder); !skip.empty()) {
      return skip;
    }
    const auto path = folder / "p.col";
    // Taken before the rights are dropped and compared after. The rows use modes 0666 and 0664, so
    // the ordinary user can still read the file.
    const std::string before = FileState(path);
    const Names names = FolderNames(folder);
    // From here on the child is an ordinary user. Root would pass the permission checks these
    // cases rely on.
    if (std::string skip = test::BecomeUnprivileged(); !skip.empty()) {
      return skip;
    }
    if (GetParam().SizeLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      // Set only now, since the 512-byte file written by Prepare would not fit under a limit of
      // 100.
      const rlimit limit{GetParam().SizeLimit, GetParam().SizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return "SKIP: cannot limit the file size";
      }
    }
    const int code = WriteErrorCode(path, Palette(6));
    // The code must be 5 in each row, even with a size limit or a full disk. EFBIG or 101 would
    // show that the save had started writing before it refused.
    if (code != 5) {
      return "code " + std::to_string(code) + " instead of 5";
    }
    if (FileState(path) != before) {
      return "the file was changed";
    }
    return FolderNames(folder) == names ? "" : "stray files in the folder";
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Sites, Unreplaceable,
    ::testing::Values(
        // A shared folder: the file may be written, the folder not.
        UnreplaceableCase{"read-only folder", false,
                          [](const auto& folder) {
                            // Mode 0666 lets the user write the file, while the folder's 0555
                            // keeps a temporary file from being made beside it.
                            std::string error =
                                WritePrevious(folder / "p.col", test::UnprivilegedUid(),
                                              static_cast<unsigned>(-1), 0666);
                            return error.empty() ? LockFolder(folder, 0555) : error;
                          }},
        UnreplaceableCase{"read-only folder, write stopped part way", false,
                          [](const auto& folder) {
                            // The same site as the row above, with a limit of 100 bytes. A save
                            // that wrote in place would stop there and leave the 512-byte file
                            // damaged.
                            std::string error =
                                WritePrevious(folder / "p.col", test::UnprivilegedUid(),
                                              static_cast<unsigned>(-1), 0666);
                            return error.empty() ? LockFolder(folder, 0555) : error;
                          },
                          100},
        UnreplaceableCase{"read-only folder on a full disk", true,
                          [](const auto& folder) {
                            // Two pages, one for the file and one filled.
                            if (std::string skip = MountSmallFileSystem(folder, "size=8k");
                                !skip.empty()) {
                              return skip;
                            }
                            // The folder's path now leads to the root of the new file system, so
                            // the file and the later LockFolder call apply there and not to the
                            // folder underneath.
                            std::string error =
                                WritePrevious(folder / "p.col", test::UnprivilegedUid(),
                                              static_cast<unsigned>(-1), 0666);
                            if (!error.empty()) {
                              return error;
                            }
                            FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
                            if (filler == nullptr) {
                              return std::string("cannot fill the disk");
                            }
                            // One byte is written and flushed at a time, so the loop stops at the
                            // first byte that does not fit and the second page is filled to its
                            // end. Without the flush, the buffer would hide the failure for a
                            // while.
                            while (std::fputc(0, filler) != EOF && std::fflush(filler) == 0) {
                            }
                            std::fclose(filler);
                            return LockFolder(folder, 0555);
                          }},
        // Like the system's temporary folder: anyone may add files, only a file's owner may
        // replace it, and the new file could not be given to root.
        UnreplaceableCase{"sticky folder, a file of another user", true,
                          [](const auto& folder) {
                            std::string error =
                                WritePrevious(folder / "p.col", RootId, RootId, 0666);
                            // The folder stays root's and LockFolder is not used: in a sticky
                            // folder the folder's owner may replace files too, so giving it to the
                            // user would allow the rename. An earlier error is passed on
                            // unchanged.
                            return error.empty() && ::chmod(folder.c_str(), 01777) != 0
                                       ? "cannot set up the folder"
                                       : error;
                          }},
        // The user's own file and folder, but the file is in a group the user is not in.
        UnreplaceableCase{"own file of another group", true,
                          [](const auto& folder) {
                            // Root's group is kept on a file the user owns. A replacement would
                            // get another group, and an ordinary user can give a file only to a
                            // group they belong to.
                            std::string error = WritePrevious(
                                folder / "p.col", test::UnprivilegedUid(), RootId, 0664);
                            // Mode 0755 lets the user, as owner, add and rename files here, so the
                            // group is the only thing that stands in the way.
                            return error.empty() ? LockFolder(folder, 0755) : error;
                          }}),
    test::TCaseNames());

} // namespace
} // namespace palvix
