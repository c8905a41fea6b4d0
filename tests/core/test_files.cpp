/*
 * Gives tests folders of their own and reads and writes whole files. TempDir creates a folder
 * under a name built from the clock, a random number and a counter, and deletes the tree when it
 * goes out of scope. The file helpers throw on failure, so that a broken setup is not taken for a
 * test result, while the destructor ignores errors because it must not throw.
 */
#include "tests/core/test_files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace palvix::test {

namespace {

std::filesystem::path UniqueTempPath() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  // The clock and the random number keep parallel test processes apart.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::filesystem::temp_directory_path() /
         ("palvix-test-" + std::to_string(now) + "-" + std::to_string(random()) + "-" +
          std::to_string(counter++));
}

} // namespace

TempDir::TempDir() : path_(UniqueTempPath()) { std::filesystem::create_directory(path_); }

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave folders without write or search permission for their owner.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // is_directory follows links, so without the second check the permissions of a folder outside
    // the tree could change. The rights are added before the iterator steps into the entry.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open ends here too, since writing to a failed stream leaves it failed.
  if (!out) {
    throw std::runtime_error("cannot write test file " + path.string());
  }
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read test file " + path.string());
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace palvix::test
