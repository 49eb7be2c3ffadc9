// GRXDRAFT's 16 x 21 all-computer draft through a terminal (whole
// process): the real program on a pseudo-terminal in the league folder, set
// up by its questions, timed from the last key of the setup to "The draft
// is complete" on the screen.  Its floor, taken in turns with it: a
// process that waits for the same key, then does what the draft's
// durability needs from there (bench/floors.h: the draft file's header
// replaced into place, one write(2) per pick and one fdatasync) and shows
// the same message.
//
// The league is the bench league (bench/bench_league.h), with the help
// files of `help folder`.
//
// Usage: grx_bench_draft_pty <grxdraft> <help folder> [runs]
//        grx_bench_draft_pty floor     (the floor process itself)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_league.h"
#include "bench/floors.h"

namespace {

constexpr const char* kComplete = "The draft is complete";

class Session {
 public:
  Session(const std::vector<const char*>& command, const char* folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) std::exit(1);
    if (pid_ == 0) {
      if (chdir(folder) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("GRX_SEED", "4242", 1);
      std::vector<char*> argv;
      for (const char* arg : command) argv.push_back(const_cast<char*>(arg));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Session() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Waits up to 10 s for `text` to arrive after what was seen so far.
  bool waitFor(const std::string& text) {
    char buffer[8192];
    for (;;) {
      if (const std::size_t at = seen_.find(text); at != std::string::npos) {
        seen_.erase(0, at + text.size());
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0) {
        std::fprintf(stderr, "never came: %s\n", text.c_str());
        return false;
      }
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      seen_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  void send(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
};

// The program's questions and the answers of a new 16-owner switchback
// draft, all computers, up to the last answer.
double ProgramRun(const char* program, const char* folder) {
  std::filesystem::remove(std::filesystem::path(folder) / "PTYRUN.90F");
  Session s({program}, folder);
  const std::vector<std::pair<const char*, const char*>> dialog = {
      {"CONTEST MODE", "n"},          {"Enter a filename", "PTYRUN\r"},
      {"(S/F/D)", "s"},               {"How many owners", "16\r"},
      {"owners are human", "0\r"},    {"drafter's aid", "n"},
      {"information correct", "y"},   {"Position Requirements", "02050602020202\r"},
      {"information correct", ""}};
  for (const auto& [question, answer] : dialog) {
    if (!s.waitFor(question)) return -1;
    s.send(answer);
  }
  const auto start = grx::bench::Clock::now();
  s.send("y");
  if (!s.waitFor(kComplete)) return -1;
  return grx::bench::SecondsSince(start);
}

double FloorRun(const char* self, const char* folder) {
  Session s({self, "floor"}, folder);
  if (!s.waitFor("ready")) return -1;
  const auto start = grx::bench::Clock::now();
  s.send("y");
  if (!s.waitFor(kComplete)) return -1;
  return grx::bench::SecondsSince(start);
}

int Floor() {
  // The terminal in raw mode, as the programs set it.
  termios raw{};
  if (tcgetattr(STDIN_FILENO, &raw) == 0) {
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  const std::string ready = "ready\r\n";
  if (write(STDOUT_FILENO, ready.data(), ready.size()) < 0) return 1;
  char key = 0;
  if (read(STDIN_FILENO, &key, 1) != 1) return 1;
  // The team-name file is written while the league is set up, before the
  // last key; after it come the draft file's header and the picks.
  grx::bench::ReplaceFloor("FLOOR.90F", "10S160111011111111111 2 5 6 2 2 2 2\r\n");
  grx::bench::AppendFloor("FLOOR.90F", " 123 Player 123, Bench  QB T01  16\r\n", 336, true);
  const std::string done = std::string("Round 21 - ") + kComplete + " - hit a key to continue";
  if (write(STDOUT_FILENO, done.data(), done.size()) < 0) return 1;
  return read(STDIN_FILENO, &key, 1) < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "floor") == 0) return Floor();
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s grxdraft help-folder [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const std::filesystem::path help = std::filesystem::absolute(argv[2]);
  grx::testing::League league;
  for (const auto& entry : std::filesystem::directory_iterator(help))
    if (entry.path().extension() == ".HLP") std::filesystem::copy_file(entry.path(), entry.path().filename());
  const grx::bench::Paired paired = grx::bench::Interleave(
      runs, [&] { return ProgramRun(program.c_str(), "."); }, [&] { return FloorRun("/proc/self/exe", "."); });
  if (std::any_of(paired.program.begin(), paired.program.end(), [](double t) { return t < 0; }) ||
      std::any_of(paired.floor.begin(), paired.floor.end(), [](double t) { return t < 0; })) {
    std::fprintf(stderr, "the draft did not come to its end\n");
    return 1;
  }
  std::printf("%s\n", paired.summary().c_str());
  return 0;
}
