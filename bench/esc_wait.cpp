// How long a lone Esc takes to arrive as a key, measured through a
// pseudo-terminal: the time from writing the Esc byte to seeing the answer
// the reading program draws, for the terminal platform and, as the floor,
// for ncurses waiting with the same Esc timeout.
//
// Usage: grx_bench_esc [runs]
// The same program is the two readers: started as "grx_bench_esc grx" or
// "grx_bench_esc ncurses" on a pty, it shows "ready", waits for one key and
// shows "took" when it was Esc.
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/terminal.h"

namespace {

constexpr int kTimeoutMs = static_cast<int>(grx::KeyDecoder::kDefaultEscTimeout.count());

int ReadWithPlatform() {
  grx::TerminalPlatform platform;
  platform.screen().locate(1, 1);
  platform.screen().write("ready");
  const std::string key = platform.readKey();
  platform.screen().locate(2, 1);
  platform.screen().write(key == grx::keys::Esc ? "took" : "other");
  platform.present();
  return 0;
}

int ReadWithNcurses() {
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(kTimeoutMs);
  mvaddstr(0, 0, "ready");
  refresh();
  const int key = getch();
  mvaddstr(1, 0, key == 27 ? "took" : "other");
  refresh();
  endwin();
  return 0;
}

bool WaitFor(int fd, std::string& seen, const char* marker) {
  char buffer[4096];
  while (seen.find(marker) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Milliseconds from the Esc to "took", or a negative number on failure.
double OnceWith(const char* self, const char* reader) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(self, self, reader, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  double ms = -1;
  if (WaitFor(master, seen, "ready")) {
    // Both readers have drawn and are waiting once "ready" has arrived;
    // a short pause makes sure they sit in their wait.
    usleep(20000);
    seen.clear();
    const auto start = std::chrono::steady_clock::now();
    if (write(master, "\x1b", 1) == 1 && WaitFor(master, seen, "took"))
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0 || read(master, buffer, sizeof buffer) <= 0) break;
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return ms;
}

double Once(const char* self, const char* reader) {
  const double ms = OnceWith(self, reader);
  if (ms < 0) {
    std::fprintf(stderr, "%s: the answer to Esc never arrived\n", reader);
    std::exit(1);
  }
  return ms;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "grx") == 0) return ReadWithPlatform();
  if (argc > 1 && std::strcmp(argv[1], "ncurses") == 0) return ReadWithNcurses();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const char* self = "/proc/self/exe";
  // The two readers in turns, the order reversed every other round.
  std::vector<double> grx, floor;
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      grx.push_back(Once(self, "grx"));
      floor.push_back(Once(self, "ncurses"));
    } else {
      floor.push_back(Once(self, "ncurses"));
      grx.push_back(Once(self, "grx"));
    }
  }
  std::printf("lone Esc (timeout %d ms): min %.2f median %.2f ms; ncurses min %.2f median %.2f ms; ratio %.2f\n",
              kTimeoutMs, *std::min_element(grx.begin(), grx.end()), Median(grx),
              *std::min_element(floor.begin(), floor.end()), Median(floor), Median(grx) / Median(floor));
  return 0;
}
