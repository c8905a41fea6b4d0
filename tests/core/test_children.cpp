/*
 * Runs a test body in a forked child and brings its verdict back as text over a pipe. Empty text
 * is a pass, a SKIP: prefix a skip, anything else a failure. RunUnprivileged builds on RunInChild:
 * it hands over the folder while still root and gives up root inside the child, so the test
 * process keeps its own rights.
 */
#include "tests/core/test_children.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace palvix::test {

namespace {

constexpr unsigned NobodyId = 65534;

void WriteAllToFd(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

} // namespace

ChildOutcome RunInChild(const ChildBody& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    return {false, "pipe failed"};
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return {false, "fork failed"};
  }
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& e) {
      result = std::string("unexpected exception: ") + e.what();
    }
    WriteAllToFd(pipeFds[1], result);
    // Leave without running the parent's exit handlers or test framework teardown.
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[256];
  ssize_t n = 0;
  // read returns 0 once no write end is open, so the parent has to close its own copy first.
  // Reading comes before waitpid because a child whose report overfills the pipe would block in
  // write while the parent waited for it.
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An empty report is no pass if the child crashed or was killed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {false, "child did not finish normally: " + report};
  }
  if (report.rfind("SKIP:", 0) == 0) {
    return {true, report};
  }
  return {false, report};
}

unsigned UnprivilegedUid() { return ::geteuid() == 0 ? NobodyId : ::geteuid(); }

std::string BecomeUnprivileged() {
  if (::geteuid() != 0) {
    return "";
  }
  // The groups go before the user id, because setgroups and setresgid need the rights that
  // setresuid gives away. Setting the saved ids too leaves no way back.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(NobodyId, NobodyId, NobodyId) != 0 ||
      ::setresuid(NobodyId, NobodyId, NobodyId) != 0) {
    return "SKIP: cannot switch to user nobody";
  }
  return "";
}

ChildOutcome RunUnprivileged(const std::filesystem::path& folder, const ChildBody& body) {
  if (::geteuid() == 0 && ::chown(folder.c_str(), NobodyId, NobodyId) != 0) {
    // A root without the nobody account in its user namespace cannot drop to it.
    return {true, "SKIP: cannot hand the folder to user nobody"};
  }
  return RunInChild([&]() -> std::string {
    if (std::string skip = BecomeUnprivileged(); !skip.empty()) {
      return skip;
    }
    return body();
  });
}

} // namespace palvix::test
