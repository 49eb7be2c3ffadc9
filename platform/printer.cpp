#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/error.h"
#include "vocabulary/control_bytes.h"
#include "vocabulary/decimal.h"

extern char** environ;

namespace grx {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The shell's exit codes for a command it could not find or not start.
constexpr int kCommandNotExecutable = 126;
constexpr int kCommandNotFound = 127;
// How often the end of a command is looked for while it finishes its job,
// and how often the pipe is looked at while the command reads the end of it.
constexpr milliseconds kExitPoll{10};
constexpr std::chrono::microseconds kReadPoll{500};
constexpr std::size_t kReasonWidth = 80;
// Waits are cut into slices of this length, to look for keys between them.
constexpr int kWaitSlice = 20;

// What a time-out tells the user when the printer itself says nothing.
std::string TookNothing(milliseconds timeout) {
  const auto seconds = std::max<long long>(1, std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
  return "The printer has taken nothing for " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// How long the printer may take nothing, and when a key may end the wait.
class Patience {
 public:
  Patience(milliseconds timeout, std::function<bool()> keyWaiting)
      : timeout_(timeout), keyWaiting_(std::move(keyWaiting)),
        beforeKeys_(std::min(kKeysEndWaitAfter, timeout / 4)) {}

  milliseconds timeout() const { return timeout_; }
  // True when a wait that began at `since` should end: the time-out has
  // passed, or a key was typed after the printer had its while.
  bool exhausted(Clock::time_point since) {
    const auto waited = Clock::now() - since;
    if (waited >= timeout_) return true;
    interrupted_ = waited >= beforeKeys_ && keyWaiting_ && keyWaiting_();
    return interrupted_;
  }
  // The reason of the error 24 the wait ended in.
  std::string reason() const {
    return interrupted_ ? std::string("The printer has taken nothing yet") : TookNothing(timeout_);
  }

 private:
  static constexpr milliseconds kKeysEndWaitAfter{2000};
  milliseconds timeout_;
  std::function<bool()> keyWaiting_;
  milliseconds beforeKeys_;
  bool interrupted_ = false;
};

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// Writes all of `bytes` to the non-blocking `fd`; returns 0, the errno of
// the failure, or ETIMEDOUT when the printer took nothing for as long as
// `patience` allows.  SIGPIPE is held back while writing so that a printer
// command that has gone away shows as EPIPE instead of ending the program; a
// SIGPIPE raised here is taken back before the signal is let through again.
int WriteWithin(int fd, std::string_view bytes, Patience& patience) {
  sigset_t pipeOnly, previous, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeOnly, &previous);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

  int failure = 0;
  auto lastTaken = Clock::now();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      lastTaken = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      failure = errno;
      break;
    }
    if (patience.exhausted(lastTaken)) {
      failure = ETIMEDOUT;
      break;
    }
    pollfd ready{fd, POLLOUT, 0};
    ::poll(&ready, 1, std::min(RemainingMs(lastTaken + patience.timeout()), kWaitSlice));
  }
  if (failure == EPIPE && !alreadyPending) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

// A device or file: each job is appended to what it already holds.  Opened
// without waiting, so a FIFO that nobody reads is a printer not there.
class FilePrinter : public Printer {
 public:
  FilePrinter(const std::string& path, Patience patience) : patience_(std::move(patience)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) throw GrxError(err::kPrinterTimeout, 0, std::strerror(errno));
  }
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void write(std::string_view bytes) override {
    if (fd_ < 0) throw GrxError(err::kPrinterFault, 0, "The printer is closed");
    const int e = WriteWithin(fd_, bytes, patience_);
    if (e == ETIMEDOUT) throw GrxError(err::kPrinterTimeout, 0, patience_.reason());
    if (e != 0) throw GrxError(err::kPrinterFault, 0, std::strerror(e));
  }

  void close() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw GrxError(err::kPrinterFault, 0, std::strerror(errno));
  }

 private:
  Patience patience_;
  int fd_ = -1;
};

// A command run by the shell in a process group of its own, fed the text on
// its standard input.  Its standard output is thrown away (it would land on
// the program's screen); its error output is kept in an unnamed file, whose
// first line is the reason given when the command fails.  A command that
// takes nothing for the time-out is stopped, with all it started.
//
// A command that ends before it has read its whole job has not printed it
// (`head -c 100` takes a short job into its buffer in one read and ends).
// To tell, the last byte of the job is held back until the command has read
// everything before it, and sent alone: a command that reads on takes it, and
// one that has stopped reading leaves it in the pipe.
class CommandPrinter : public Printer {
 public:
  CommandPrinter(const std::string& command, Patience patience) : patience_(std::move(patience)) {
    errors_ = ::memfd_create("grx-printer-errors", MFD_CLOEXEC);
    if (errors_ < 0) Unreachable(errno);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) Unreachable(errno);
    const int readEnd = ends[0];
    fd_ = ends[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors_, STDERR_FILENO);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipeOnly);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string shell = "/bin/sh", dashC = "-c", text = command;
    char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
    const int e = posix_spawn(&pid_, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(readEnd);
    if (e != 0) {
      pid_ = -1;
      Unreachable(e);
    }
  }

  // A job left unclosed ends as a closed one would, only quietly.
  ~CommandPrinter() override {
    if (held_ && fd_ >= 0) {
      Patience noWait(milliseconds(0), {});
      WriteWithin(fd_, std::string_view(&*held_, 1), noWait);
    }
    CloseInput();
    bool ended = pid_ <= 0;
    try {
      ended = ended || WaitToEnd();
    } catch (...) {
      // The look for a key failed (the terminal has gone): stop waiting.
    }
    if (!ended) Stop();
    if (errors_ >= 0) ::close(errors_);
  }
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void write(std::string_view bytes) override {
    if (fd_ < 0) throw GrxError(err::kPrinterFault, 0, FirstErrorLine());
    if (bytes.empty()) return;
    if (held_) send(std::string_view(&*held_, 1));
    send(bytes.substr(0, bytes.size() - 1));
    held_ = bytes.back();
  }

  bool losesWholeJobs() const override { return true; }

  void close() override {
    if (held_ && fd_ >= 0) {
      // Everything before the last byte is read, then the last byte too.
      if (!AllRead()) EndedEarly();
      send(std::string_view(&*held_, 1));
      held_.reset();
      if (!AllRead()) EndedEarly();
    }
    CloseInput();
    if (pid_ <= 0) return;
    if (!WaitToEnd()) TimedOut();
    if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) Fail();
  }

 private:
  void send(std::string_view bytes) {
    const int e = WriteWithin(fd_, bytes, patience_);
    if (e == 0) return;
    CloseInput();
    if (e == ETIMEDOUT) TimedOut();
    // A command that went away before reading: its exit status tells whether
    // it could be started at all.
    if (e == EPIPE && pid_ > 0) {
      if (!WaitToEnd()) TimedOut();
      Fail();
    }
    Stop();
    throw GrxError(err::kPrinterFault, 0, std::strerror(e));
  }

  // True once the command has read every byte sent; false when it has
  // stopped reading with some left.  No progress for the time-out is a
  // printer that takes nothing.
  bool AllRead() {
    auto lastTaken = Clock::now();
    int left = -1;
    for (;;) {
      int unread = 0;
      if (::ioctl(fd_, FIONREAD, &unread) != 0) return true;  // nothing to tell by: taken as read
      if (unread == 0) return true;
      pollfd reader{fd_, POLLOUT, 0};
      if (::poll(&reader, 1, 0) > 0 && (reader.revents & POLLERR) != 0) return false;  // no reader left
      if (unread != left) {
        left = unread;
        lastTaken = Clock::now();
      }
      if (patience_.exhausted(lastTaken)) TimedOut();
      std::this_thread::sleep_for(kReadPoll);
    }
  }

  // The command stopped reading before the end of the job.
  [[noreturn]] void EndedEarly() {
    CloseInput();
    if (!WaitToEnd()) TimedOut();
    Fail();
  }

  void CloseInput() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
  }

  // Only while the printer is being built: nothing else will close these.
  [[noreturn]] void Unreachable(int e) {
    for (int* fd : {&fd_, &errors_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
    throw GrxError(err::kPrinterTimeout, 0, "The printer command cannot be started: " + std::string(std::strerror(e)));
  }

  [[noreturn]] void TimedOut() {
    Stop();
    const std::string said = FirstErrorLine();
    throw GrxError(err::kPrinterTimeout, 0, said.empty() ? patience_.reason() : said);
  }

  // The command has ended with status_.  One that says nothing and ends
  // well has ended too early: it stopped reading before the end of its job.
  [[noreturn]] void Fail() const {
    const std::string said = FirstErrorLine();
    if (WIFEXITED(status_)) {
      const int code = WEXITSTATUS(status_);
      if (code == kCommandNotFound || code == kCommandNotExecutable) throw GrxError(err::kPrinterTimeout, 0, said);
      if (code == 0 && said.empty())
        throw GrxError(err::kPrinterFault, 0, "The print command ended before it had read the whole job");
    }
    throw GrxError(err::kPrinterFault, 0, said);
  }

  // The first line of the command's error output, blanks for control bytes
  // and cut to one screen row; empty when it wrote none.
  std::string FirstErrorLine() const {
    char buffer[512];
    const ssize_t n = ::pread(errors_, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    std::string line(buffer, static_cast<std::size_t>(n));
    line = line.substr(0, line.find_first_of("\r\n"));
    BlankControlBytes(line);
    return WithoutTrailingBlanks(line).substr(0, kReasonWidth);
  }

  // True when the command ended (its status in status_) before the
  // patience ran out.
  bool WaitToEnd() {
    const auto since = Clock::now();
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_ || (done < 0 && errno != EINTR)) {
        status_ = done == pid_ ? status : 0;
        pid_ = -1;
        return true;
      }
      if (patience_.exhausted(since)) return false;
      std::this_thread::sleep_for(kExitPoll);
    }
  }

  // Ends the command and everything it started.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  Patience patience_;
  std::optional<char> held_;  // the last byte written, not sent yet
  int fd_ = -1;
  int errors_ = -1;
  pid_t pid_ = -1;
  int status_ = 0;
};

}  // namespace

std::unique_ptr<Printer> OpenPrinter(const std::string& setting, milliseconds timeout,
                                     std::function<bool()> keyWaiting) {
  Patience patience(timeout, std::move(keyWaiting));
  const std::string chosen = setting.empty() ? "|lp" : setting;
  if (chosen.front() != '|') return std::make_unique<FilePrinter>(chosen, std::move(patience));
  const std::string command = chosen.substr(1);
  if (command.find_first_not_of(" \t") == std::string::npos)
    throw GrxError(err::kPrinterFault, 0, "GRX_PRINTER names no printer command");
  return std::make_unique<CommandPrinter>(command, std::move(patience));
}

}  // namespace grx
