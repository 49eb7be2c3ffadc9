#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"

extern char** environ;

namespace grx {

namespace {

// The shell's exit codes for a command it could not find or not start.
constexpr int kCommandNotExecutable = 126;
constexpr int kCommandNotFound = 127;

// Writes all of `bytes`; returns 0 or the errno of the failure.  SIGPIPE is
// held back while writing so that a printer command that has gone away shows
// as EPIPE instead of ending the program; a SIGPIPE raised here is taken
// back before the signal is let through again.
int WriteHoldingSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeOnly, previous, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeOnly, &previous);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

  int failure = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (failure == EPIPE && !alreadyPending) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

// A device or file: each job is appended to what it already holds.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0)
      throw GrxError(err::kPrinterTimeout, 0, "the printer " + path + " cannot be reached: " + std::strerror(errno));
  }
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void write(std::string_view bytes) override {
    if (fd_ < 0) throw GrxError(err::kPrinterFault, 0, "the printer " + path_ + " is closed");
    if (const int e = WriteHoldingSigpipe(fd_, bytes); e != 0)
      throw GrxError(err::kPrinterFault, 0, "the printer " + path_ + " failed: " + std::strerror(e));
  }

  void close() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
      throw GrxError(err::kPrinterFault, 0, "the printer " + path_ + " failed: " + std::strerror(errno));
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// A command run by the shell, fed the text on its standard input.  Its own
// output is thrown away: it would land on the program's screen.
class CommandPrinter : public Printer {
 public:
  explicit CommandPrinter(const std::string& command) : command_(command) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) Unreachable(errno);
    const int readEnd = ends[0];
    fd_ = ends[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipeOnly);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string shell = "/bin/sh", dashC = "-c", text = command;
    char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
    const int e = posix_spawn(&pid_, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(readEnd);
    if (e != 0) {
      ::close(fd_);
      fd_ = -1;
      pid_ = -1;
      Unreachable(e);
    }
  }

  ~CommandPrinter() override {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) Wait();
  }
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void write(std::string_view bytes) override {
    if (fd_ < 0) throw GrxError(err::kPrinterFault, 0, "the printer command " + command_ + " has ended");
    const int e = WriteHoldingSigpipe(fd_, bytes);
    if (e == 0) return;
    ::close(fd_);
    fd_ = -1;
    // A command that went away before reading: its exit status tells whether
    // it could be started at all.
    if (e == EPIPE && pid_ > 0) Fail(Wait());
    throw GrxError(err::kPrinterFault, 0, "the printer command " + command_ + " failed: " + std::strerror(e));
  }

  bool losesWholeJobs() const override { return true; }

  void close() override {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (pid_ > 0) {
      const int status = Wait();
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(status);
    }
  }

 private:
  [[noreturn]] void Unreachable(int e) const {
    throw GrxError(err::kPrinterTimeout, 0, "the printer command " + command_ + " cannot be started: " + std::strerror(e));
  }

  [[noreturn]] void Fail(int status) const {
    if (WIFEXITED(status)) {
      const int code = WEXITSTATUS(status);
      if (code == kCommandNotFound || code == kCommandNotExecutable)
        throw GrxError(err::kPrinterTimeout, 0, "the printer command " + command_ + " cannot be started");
      if (code == 0)
        throw GrxError(err::kPrinterFault, 0, "the printer command " + command_ + " ended before taking the text");
      throw GrxError(err::kPrinterFault, 0,
                     "the printer command " + command_ + " failed with exit code " + std::to_string(code));
    }
    throw GrxError(err::kPrinterFault, 0, "the printer command " + command_ + " was stopped by a signal");
  }

  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
      if (errno != EINTR) {
        status = 0;
        break;
      }
    }
    pid_ = -1;
    return status;
  }

  std::string command_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<Printer> OpenPrinter(const std::string& setting) {
  const std::string chosen = setting.empty() ? "|lp" : setting;
  if (chosen.front() == '|') return std::make_unique<CommandPrinter>(chosen.substr(1));
  return std::make_unique<FilePrinter>(chosen);
}

}  // namespace grx
