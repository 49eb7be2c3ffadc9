#include "platform/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace grx {

namespace {

// What the signal handlers need, set up before they are installed.  Signal
// handlers reach nothing but static storage, hence this one record; the
// session that fills it is the only one.
struct SignalRecord {
  int fd = -1;
  int wake = -1;
  termios saved{};
  termios raw{};
  std::array<char, 1024> leave{};  // undoes the modes
  std::size_t leaveLength = 0;
  std::array<char, 1024> enter{};  // sets them again
  std::size_t enterLength = 0;
  volatile std::sig_atomic_t inside = 0;  // the terminal is in full-screen mode
  volatile std::sig_atomic_t redraw = 0;
  std::terminate_handler previousTerminate = nullptr;
  std::array<struct sigaction, 5> previousCrash{};  // one per kCrashSignals entry
};
SignalRecord g_signals;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// A fault of the program itself, or such a signal sent to it.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
static_assert(kCrashSignals.size() == std::tuple_size_v<decltype(SignalRecord::previousCrash)>);

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Async-signal-safe.
void LeaveTerminal() {
  if (!g_signals.inside) return;
  g_signals.inside = 0;
  WriteAll(g_signals.fd, g_signals.leave.data(), g_signals.leaveLength);
  // Keys typed ahead stay for whoever reads the terminal next (the shell, or
  // the program this one starts).
  tcsetattr(g_signals.fd, TCSANOW, &g_signals.saved);
}

// Async-signal-safe.
void EnterTerminal() {
  if (g_signals.inside) return;
  // Keys typed while the program started are the user's first answers.
  tcsetattr(g_signals.fd, TCSANOW, &g_signals.raw);
  WriteAll(g_signals.fd, g_signals.enter.data(), g_signals.enterLength);
  g_signals.inside = 1;
}

void Wake() {
  g_signals.redraw = 1;
  const char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(g_signals.wake, &byte, 1);
}

void SetHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

void OnEndingSignal(int sig) {
  const int saved = errno;
  LeaveTerminal();
  SetHandler(sig, SIG_DFL);
  // Delivered when this handler returns, so the program ends by the signal
  // as it would have without the handler.
  raise(sig);
  errno = saved;
}

// The terminal is given back, then the handler that was there before (the
// default, or a sanitizer's report) takes the signal: a fault comes again
// when this returns, a sent signal is raised again.
void OnCrashSignal(int sig, siginfo_t* info, void*) {
  LeaveTerminal();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    if (kCrashSignals[i] == sig) sigaction(sig, &g_signals.previousCrash[i], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void OnContinue(int) {
  const int saved = errno;
  EnterTerminal();
  Wake();
  errno = saved;
}

void OnStop(int sig) {
  const int saved = errno;
  LeaveTerminal();
  SetHandler(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);  // stops here; SIGCONT resumes (OnContinue takes the terminal again)
  SetHandler(sig, OnStop);
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  Wake();
  errno = saved;
}

[[noreturn]] void OnTerminate() {
  LeaveTerminal();
  if (g_signals.previousTerminate) g_signals.previousTerminate();
  std::abort();
}

void CopyInto(std::array<char, 1024>& to, std::size_t& length, const std::string& from) {
  length = std::min(from.size(), to.size());
  std::memcpy(to.data(), from.data(), length);
}

termios RawMode(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on: Ctrl-C and Ctrl-Z work, and the handlers restore the terminal.
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 0;  // reads never wait; poll() does the waiting
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

TerminalSession::TerminalSession() {
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error(std::string("cannot open the terminal /dev/tty: ") + std::strerror(errno));
  pushUndo([fd = fd_] { ::close(fd); });
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  pushUndo([w = wake_] {
    ::close(w[0]);
    ::close(w[1]);
  });
}

TerminalSession::~TerminalSession() {
  while (!undo_.empty()) {
    undo_.back()();
    undo_.pop_back();
  }
}

void TerminalSession::start(const TerminalCaps& caps) {
  termios saved{};
  if (tcgetattr(fd_, &saved) != 0) throw std::runtime_error(std::string("not a terminal: ") + std::strerror(errno));

  std::string enter, leave;
  for (const auto& [on, off] : caps.modes) {
    enter += on;
    leave.insert(0, off);
  }
  enter += caps.civis;
  // The shell goes on below the program's 25 rows.
  leave.insert(0, caps.sgr0 + caps.cnorm + caps.cup(24, 0) + "\r\n");

  g_signals.fd = fd_;
  g_signals.wake = wake_[1];
  g_signals.saved = saved;
  g_signals.raw = RawMode(saved);
  CopyInto(g_signals.enter, g_signals.enterLength, enter);
  CopyInto(g_signals.leave, g_signals.leaveLength, leave);
  g_signals.redraw = 0;

  EnterTerminal();
  pushUndo([] {
    LeaveTerminal();
    g_signals.fd = -1;
  });

  g_signals.previousTerminate = std::set_terminate(OnTerminate);
  pushUndo([] { std::set_terminate(g_signals.previousTerminate); });
  for (int sig : kEndingSignals) SetHandler(sig, OnEndingSignal);
  SetHandler(SIGTSTP, OnStop);
  SetHandler(SIGCONT, OnContinue);
  SetHandler(SIGWINCH, OnResize);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(kCrashSignals[i], &action, &g_signals.previousCrash[i]);
  }
  // Handlers go back to the defaults before the terminal is given back.
  pushUndo([] {
    for (int sig : kEndingSignals) SetHandler(sig, SIG_DFL);
    for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) SetHandler(sig, SIG_DFL);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
      sigaction(kCrashSignals[i], &g_signals.previousCrash[i], nullptr);
  });
}

bool TerminalSession::takeRedraw() {
  char buffer[64];
  while (::read(wake_[0], buffer, sizeof buffer) > 0) {
  }
  if (!g_signals.redraw) return false;
  g_signals.redraw = 0;
  return true;
}

void TerminalSession::write(std::string_view bytes) const { WriteAll(fd_, bytes.data(), bytes.size()); }

std::pair<int, int> TerminalSession::size() const {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80};
  return {ws.ws_row, ws.ws_col};
}

}  // namespace grx
