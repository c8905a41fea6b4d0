// Temporary folders and byte files for the core tests, on every system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace palvix::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

using Bytes = std::vector<std::uint8_t>;

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

} // namespace palvix::test
