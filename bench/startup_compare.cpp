// Starts a program (a path, or a path and its arguments separated by spaces) and its floors in
// turn, many times, and compares their medians: wall time from the start of the process to its exit
// (the probes exit on their first painted frame), processor time, and peak resident memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
  double wallMs;
  double cpuMs;
  double maxRssKb;
};

double Milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

Run StartAndWait(const char* program) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    // Qt's warnings (the offscreen platform has a few) would bury the table; a failing start
    // still shows in the exit status.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0)
      ::dup2(null, STDERR_FILENO);
    // A program may come with its arguments, separated by spaces.
    std::vector<std::string> words;
    std::string word;
    for (const char* c = program;; ++c) {
      if (*c == ' ' || *c == '\0') {
        if (!word.empty())
          words.push_back(word);
        word.clear();
        if (*c == '\0')
          break;
      } else {
        word += *c;
      }
    }
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not exit cleanly (status %d)\n", program, status);
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss)};
}

// The program's file name, without its folder and its arguments.
std::string BaseName(const char* command) {
  std::string program(command);
  program = program.substr(0, program.find(' '));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? program : program.substr(slash + 1);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
  double wallMs;
  double cpuMs;
  double maxRssKb;
};

Medians MediansOf(const std::vector<Run>& runs) {
  std::vector<double> wall, cpu, rss;
  for (const Run& run : runs) {
    wall.push_back(run.wallMs);
    cpu.push_back(run.cpuMs);
    rss.push_back(run.maxRssKb);
  }
  return {Median(wall), Median(cpu), Median(rss)};
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR_PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::vector<const char*> programs(argv + 2, argv + argc);
  const std::size_t count = programs.size();

  // A few starts of each first, so that all find the libraries in the page cache.
  for (int i = 0; i < 3; ++i)
    for (const char* program : programs)
      StartAndWait(program);

  // In turn, each round starting with the next program, so that a slow spell of the machine
  // falls on all of them alike.
  std::vector<std::vector<Run>> results(count);
  for (int i = 0; i < runs; ++i)
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t which = (i + k) % count;
      results[which].push_back(StartAndWait(programs[which]));
    }

  std::vector<Medians> medians;
  for (const auto& result : results)
    medians.push_back(MediansOf(result));
  std::printf("%-34s %10s %10s %14s\n", "start-up to first frame (median)", "wall ms", "cpu ms",
              "peak RSS KiB");
  for (std::size_t k = 0; k < count; ++k)
    std::printf("%-34s %10.1f %10.1f %14.0f\n", BaseName(programs[k]).c_str(), medians[k].wallMs,
                medians[k].cpuMs, medians[k].maxRssKb);
  for (std::size_t k = 1; k < count; ++k) {
    const std::string label = "ratio to " + BaseName(programs[k]);
    std::printf("%-34s %9.2fx %9.2fx %13.2fx\n", label.c_str(),
                medians[0].wallMs / medians[k].wallMs, medians[0].cpuMs / medians[k].cpuMs,
                medians[0].maxRssKb / medians[k].maxRssKb);
  }
  std::printf("(%d runs of each, in turn)\n", runs);
  return 0;
}
