#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "core/file/file_access.h"
#include "core/file/in_out_error.h"

namespace palvix::file_access {

namespace {

// Windows error numbers are the codes of the error table already; only the disk-full ones
// have a code of their own.
[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
    throw EInOutError(DiskFullCode);
  }
  throw EInOutError(static_cast<int>(error));
}

class Handle {
public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
  }
  HANDLE Get() const { return handle_; }
  void Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) {
      ThrowLastError();
    }
  }

private:
  HANDLE handle_;
};

void WriteAll(HANDLE handle, std::span<const std::uint8_t> data) {
  DWORD written = 0;
  if (!WriteFile(handle, data.data(), static_cast<DWORD>(data.size()), &written, nullptr)) {
    ThrowLastError();
  }
  if (written != data.size()) {
    throw EInOutError(DiskFullCode);
  }
}

// The file a link (a reparse point) leads to, so that the link is written through and left
// alone, as on other systems. A link that leads nowhere cannot be saved through.
std::filesystem::path LinkTarget(const std::filesystem::path& link) {
  Handle file(CreateFileW(link.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) {
    ThrowLastError();
  }
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file.Get(), name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
    if (length == 0) {
      ThrowLastError();
    }
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(length);
  }
}

// Deletes the temporary file unless it was renamed over the target.
struct TemporaryName {
  std::wstring Name;
  bool Kept = false;
  ~TemporaryName() {
    if (!Kept) {
      DeleteFileW(Name.c_str());
    }
  }
};

} // namespace

std::size_t ReadFileStart(const std::filesystem::path& path, std::span<std::uint8_t> buffer) {
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) {
    ThrowLastError();
  }
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
    throw EInOutError(5);
  }
  std::size_t total = 0;
  while (total < buffer.size()) {
    DWORD n = 0;
    if (!ReadFile(file.Get(), buffer.data() + total, static_cast<DWORD>(buffer.size() - total), &n,
                  nullptr)) {
      ThrowLastError();
    }
    if (n == 0) {
      break;
    }
    total += n;
  }
  return total;
}

void WriteFileContents(const std::filesystem::path& given, std::span<const std::uint8_t> data) {
  std::filesystem::path path = given;
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    path = LinkTarget(path);
    attributes = GetFileAttributesW(path.c_str());
  }
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    SetLastError(ERROR_ACCESS_DENIED);
    ThrowLastError();
  }
  // A file is never written where it is, even when its folder lets no file be made beside it:
  // a failure part way would leave neither the old contents nor the new. The save is refused
  // instead (access denied), and the file stays as it was.
  const std::filesystem::path folder = path.parent_path();
  std::filesystem::path temporary =
      (folder.empty() ? std::filesystem::path(L".") : folder) /
      (L"." + path.filename().native() + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp");
  HANDLE created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (created == INVALID_HANDLE_VALUE) {
    ThrowLastError();
  }
  TemporaryName guard{temporary.native()};
  Handle file(created);
  WriteAll(file.Get(), data);
  if (!FlushFileBuffers(file.Get())) {
    ThrowLastError();
  }
  file.Close();
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastError();
  }
  guard.Kept = true;
  // The saved file takes the replaced file's attributes (a hidden file stays hidden) rather
  // than those of the hidden temporary file; a new file gets none.
  SetFileAttributesW(path.c_str(),
                     attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : attributes);
}

} // namespace palvix::file_access
