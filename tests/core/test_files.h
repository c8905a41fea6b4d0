// Temporary folders, byte files and child processes for the core tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// What a child process reported: an empty Failure means every check in it passed.
struct ChildOutcome {
  bool Skipped = false;
  std::string Failure;
};

// A child's body returns "" when its checks pass, a description of the first failed check
// otherwise, or a text starting with "SKIP:" when the machine cannot do what it needs.
using ChildBody = std::function<std::string()>;

// Runs body in a forked child, so that limits, user switches and mounts stay in the child.
ChildOutcome RunInChild(const ChildBody& body);

// The user id the unprivileged children run as: nobody when the tests run as root (root
// ignores permission bits), the current user otherwise.
unsigned UnprivilegedUid();

// Runs body in a child as that user; folder is handed to the user first, so the body can
// make its files there.
ChildOutcome RunUnprivileged(const std::filesystem::path& folder, const ChildBody& body);

} // namespace palvix::test
