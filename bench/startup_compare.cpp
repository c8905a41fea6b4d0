// Starts two programs alternately, many times, and compares their medians: wall time from the
// start of the process to its exit (the probes exit on their first painted frame), processor
// time, and peak resident memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    ::execl(program, program, static_cast<char*>(nullptr));
    std::perror(program);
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

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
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
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR_PROGRAM\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const char* programs[2] = {argv[2], argv[3]};

  // A few starts of each first, so that both find the libraries in the page cache.
  for (int i = 0; i < 3; ++i)
    for (const char* program : programs)
      StartAndWait(program);

  // Alternating, and each pair in the other order from the last, so that a slow spell of the
  // machine falls on both.
  std::vector<Run> results[2];
  for (int i = 0; i < runs; ++i) {
    const int first = i % 2;
    results[first].push_back(StartAndWait(programs[first]));
    results[1 - first].push_back(StartAndWait(programs[1 - first]));
  }

  const Medians program = MediansOf(results[0]);
  const Medians floor = MediansOf(results[1]);
  std::printf("%-28s %12s %12s %14s\n", "start-up to first frame", "wall ms", "cpu ms",
              "peak RSS KiB");
  const auto row = [](const char* name, const Medians& m) {
    std::printf("%-28s %12.1f %12.1f %14.0f\n", name, m.wallMs, m.cpuMs, m.maxRssKb);
  };
  row(BaseName(argv[2]), program);
  row(BaseName(argv[3]), floor);
  std::printf("%-28s %11.2fx %11.2fx %13.2fx\n", "ratio", program.wallMs / floor.wallMs,
              program.cpuMs / floor.cpuMs, program.maxRssKb / floor.maxRssKb);
  std::printf("(medians of %d runs of each, alternating)\n", runs);
  return 0;
}
