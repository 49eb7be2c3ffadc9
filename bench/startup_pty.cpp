// Time from starting a program to its first complete screen, and its peak
// memory, measured through a pseudo-terminal: the program is started on a
// fresh pty in the league folder, the clock stops when `marker` (text of
// the screen's last-drawn part) has arrived, then Esc ends the program.
//
// Usage: grx_bench_startup <program> <league folder> <marker> [runs]
// Prints the fastest and the median start-up in ms and the peak resident
// memory in KiB.  Compare with `true` (process start alone) as the floor.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  double ms = -1;
  long maxRssKiB = 0;
};

Run StartOnce(const char* program, const char* folder, const std::string& marker) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (pid == 0) {
    if (chdir(folder) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  std::string seen;
  char buffer[8192];
  while (run.ms < 0) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(marker) != std::string::npos) {
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  [[maybe_unused]] ssize_t w = write(master, "\x1b", 1);
  // Keep reading so the program never blocks on a full pty while it ends;
  // one that goes on to another question (or starts the menu) is stopped.
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 300) <= 0 || read(master, buffer, sizeof buffer) <= 0) break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.maxRssKiB = usage.ru_maxrss;
  close(master);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s program league-folder marker [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 4 ? std::atoi(argv[4]) : 20;
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = StartOnce(argv[1], argv[2], argv[3]);
    if (run.ms < 0) {
      std::fprintf(stderr, "the marker never arrived\n");
      return 1;
    }
    times.push_back(run.ms);
    peak = std::max(peak, run.maxRssKiB);
  }
  std::sort(times.begin(), times.end());
  std::printf("%s: first screen fastest %.2f ms, median %.2f ms over %d runs; peak memory %ld KiB\n", argv[1],
              times.front(), times[times.size() / 2], runs, peak);
  return 0;
}
