// Child processes for the core tests that need limits, other users or mounts (POSIX only).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace palvix::test {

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

// Makes the calling process that user for good: "" on success, a "SKIP:" text where the
// machine cannot. For a forked child, after it has done what needs root (mounts, others' files).
std::string BecomeUnprivileged();

// Runs body in a child as that user; folder is handed to the user first, so the body can
// make its files there.
ChildOutcome RunUnprivileged(const std::filesystem::path& folder, const ChildBody& body);

} // namespace palvix::test
