// Time from starting a program to its first complete screen, and its peak
// memory, measured through a pseudo-terminal (whole process): the program
// is started on a fresh pty in the league folder, the clock stops when
// `marker` (text of the screen's last-drawn part) has arrived, then Esc
// ends the program.  Its floor, taken in turns with it: the floor program
// sending the same screen, the bytes the program sent in a first run.
//
// Usage: grx_bench_startup <program> <floor program> <league folder> <marker> [runs]
// Prints the fastest and median start-up of both in ms, their ratio and the
// program's peak resident memory in KiB.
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

// `screen`, when given, is filled with everything the program sent up to
// the marker.
Run StartOnce(const std::vector<const char*>& command, const char* folder, const std::string& marker,
              std::string* screen = nullptr) {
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
    std::vector<char*> argv;
    for (const char* arg : command) argv.push_back(const_cast<char*>(arg));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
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
    if (const std::size_t at = seen.find(marker); at != std::string::npos) {
      run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (screen) *screen = seen.substr(0, at + marker.size());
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

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s program floor-program league-folder marker [runs]\n", argv[0]);
    return 2;
  }
  const char* program = argv[1];
  const char* folder = argv[3];
  const std::string marker = argv[4];
  const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 20;
  std::string screen;
  if (StartOnce({program}, folder, marker, &screen).ms < 0) {
    std::fprintf(stderr, "the marker never arrived\n");
    return 1;
  }
  char screenFile[] = "/tmp/grx-bench-screen-XXXXXX";
  const int fd = mkstemp(screenFile);
  if (fd < 0 || write(fd, screen.data(), screen.size()) != static_cast<ssize_t>(screen.size())) return 1;
  close(fd);
  std::vector<double> times, floors;
  long peak = 0;
  bool arrived = true;
  for (int i = 0; i < runs && arrived; ++i) {
    const auto programRun = [&] {
      const Run run = StartOnce({program}, folder, marker);
      arrived = arrived && run.ms >= 0;
      times.push_back(run.ms);
      peak = std::max(peak, run.maxRssKiB);
    };
    const auto floorRun = [&] {
      const Run run = StartOnce({argv[2], screenFile}, folder, marker);
      arrived = arrived && run.ms >= 0;
      floors.push_back(run.ms);
    };
    if (i % 2 == 0) {
      programRun();
      floorRun();
    } else {
      floorRun();
      programRun();
    }
  }
  unlink(screenFile);
  if (!arrived) {
    std::fprintf(stderr, "the marker never arrived\n");
    return 1;
  }
  std::printf("%s: first screen min %.2f median %.2f ms; floor min %.2f median %.2f ms; ratio %.2f; "
              "over %d runs each; peak memory %ld KiB\n",
              program, *std::min_element(times.begin(), times.end()), Median(times),
              *std::min_element(floors.begin(), floors.end()), Median(floors), Median(times) / Median(floors), runs,
              peak);
  return 0;
}
