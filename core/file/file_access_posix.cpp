#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "core/file/file_access.h"
#include "core/file/in_out_error.h"

namespace palvix::file_access {

namespace {

[[noreturn]] void ThrowError(int error) { throw InOutErrorFromErrno(error); }

// The name as the system takes it; a name with a NUL inside would silently name another file.
const char* SystemName(const std::filesystem::path& path) {
  if (path.native().find('\0') != std::string::npos) {
    throw EInOutError(3);
  }
  return path.c_str();
}

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }
  // Closes now and reports the failure; late write errors (network file systems) show up here.
  void Close() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
      ThrowError(errno);
    }
  }

private:
  int fd_;
};

void WriteAll(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowError(errno);
    }
    if (n == 0) {
      throw EInOutError(DiskFullCode);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Follows the symbolic links of the last name component, so that saving through a link
// replaces the file it points to and leaves the link alone.
std::filesystem::path FollowLinks(std::filesystem::path path) {
  constexpr int MaxLinks = 40;
  for (int hops = 0; hops < MaxLinks; ++hops) {
    struct stat status {};
    if (::lstat(SystemName(path), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return path;
    }
    std::string target(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
      if (n < 0) {
        ThrowError(errno);
      }
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    const std::filesystem::path next(target);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  ThrowError(ELOOP);
}

// A hidden name beside the target; long names are shortened (at a UTF-8 character boundary)
// so that the temporary name stays within the file system's limit.
std::string TemporaryTemplate(const std::filesystem::path& target) {
  std::string name = target.filename().native();
  constexpr std::size_t MaxKept = 200;
  if (name.size() > MaxKept) {
    std::size_t cut = MaxKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    name.resize(cut);
  }
  const std::filesystem::path folder = target.parent_path();
  return (folder.empty() ? std::filesystem::path(".") : folder) / ("." + name + ".XXXXXX");
}

// The process's umask. Files are written from more than one thread (the window's recovery copies
// have a thread of their own), so the mask is read from /proc where the system shows it: setting
// it to read it would give a file another thread makes meanwhile the wrong permissions, and two
// threads doing so at once could leave the mask at 0.
mode_t FileCreationMask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found)
      return static_cast<mode_t>(mask);
  }
  static std::mutex serialised;
  const std::lock_guard lock(serialised);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

mode_t NewFileMode() { return 0666 & ~FileCreationMask(); }

// A device or a FIFO takes the data as it comes: there is no previous content to keep, and
// renaming a file over it would replace the device node.
void WriteToDevice(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
  // Non-blocking open so that a FIFO without a reader fails instead of hanging the editor.
  // Neither made nor truncated: a regular file put there since is not written in place.
  const int fd = ::open(SystemName(path), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    ThrowError(errno);
  }
  FileDescriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    ThrowError(errno);
  }
  if (S_ISREG(status.st_mode)) {
    ThrowError(EACCES);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  WriteAll(fd, data);
  file.Close();
}

class TemporaryFile {
public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!name_.empty()) {
      ::unlink(name_.c_str());
    }
  }
  const std::string& Name() const { return name_; }
  void Keep() { name_.clear(); }

private:
  std::string name_;
};

void SyncFolder(const std::filesystem::path& file) {
  // Makes the rename itself durable; a folder that cannot be synced does not fail the save.
  const std::filesystem::path folder = file.parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

std::size_t ReadFileStart(const std::filesystem::path& path, std::span<std::uint8_t> buffer) {
  // Read-only: opening needs no write access. Non-blocking: a FIFO cannot hang the open.
  const int fd = ::open(SystemName(path), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    ThrowError(errno);
  }
  FileDescriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    ThrowError(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    throw EInOutError(5);
  }
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowError(errno);
    }
    if (n == 0) {
      break;
    }
    total += static_cast<std::size_t>(n);
  }
  return total;
}

void WriteFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
  const std::filesystem::path target = FollowLinks(path);
  struct stat status {};
  const bool exists = ::stat(SystemName(target), &status) == 0;
  if (!exists && errno != ENOENT) {
    ThrowError(errno);
  }
  if (exists && !S_ISREG(status.st_mode)) {
    WriteToDevice(target, data);
    return;
  }
  // A file the user may not write stays protected, although its folder would allow replacing it.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    ThrowError(errno);
  }

  // A file is never written where it is, even when its folder lets no file be made beside it
  // (a shared folder, a sticky one of someone else's): a failure part way would leave neither
  // the old contents nor the new. The save is refused instead, and the file stays as it was.
  std::string name = TemporaryTemplate(target);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    ThrowError(errno);
  }
  TemporaryFile temporary(name);
  FileDescriptor file(fd);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // Replacing would give someone else's file a new owner or group: refused for the same reason.
  // Asked only where they differ, as file systems without owners (FAT, some network ones)
  // refuse any change.
  struct stat made {};
  if (::fstat(fd, &made) != 0) {
    ThrowError(errno);
  }
  if (exists && (made.st_uid != status.st_uid || made.st_gid != status.st_gid) &&
      ::fchown(fd, status.st_uid, status.st_gid) != 0) {
    ThrowError(errno);
  }
  WriteAll(fd, data);
  // File systems without Unix permissions refuse fchmod; the data matters more than the bits.
  ::fchmod(fd, exists ? (status.st_mode & 07777) : NewFileMode());
  if (::fsync(fd) != 0 && errno != EINVAL) {
    ThrowError(errno);
  }
  file.Close();
  if (::rename(temporary.Name().c_str(), target.c_str()) != 0) {
    ThrowError(errno);
  }
  temporary.Keep();
  SyncFolder(target);
}

} // namespace palvix::file_access
