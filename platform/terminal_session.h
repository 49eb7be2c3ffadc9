// TerminalSession: the controlling terminal, opened as /dev/tty so standard
// output and error stay free, put into full-screen raw mode and given back
// as it was on every way out.
//
// Each change made to the terminal pushes its undo step; the destructor
// runs them in reverse.  The same undo, as one fixed string and the saved
// terminal settings, is what the signal handlers send (write(2) and
// tcsetattr are safe there) before the signal is raised again, so Ctrl-C,
// SIGTERM, SIGHUP, a crash (SIGSEGV, SIGABRT and the like) and an uncaught
// exception leave the terminal sane.
// SIGTSTP gives the terminal back while the program is stopped and takes
// it again on SIGCONT; that and SIGWINCH raise a flag and wake wakeFd().
// Only one session exists at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal_caps.h"

namespace grx {

class TerminalSession {
 public:
  // Opens /dev/tty; throws std::runtime_error when there is none.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int fd() const { return fd_; }
  // Raw mode, the caps' modes, cursor hidden; and the signal handlers.
  void start(const TerminalCaps& caps);

  // Readable when a signal wants attention (resize, resume).
  int wakeFd() const { return wake_[0]; }
  // True once after each resize or resume: the screen must be redrawn.
  bool takeRedraw();

  // Writes all of `bytes` (one write(2) unless the terminal takes less).
  void write(std::string_view bytes) const;
  // Rows and columns; 25 x 80 when the terminal does not say.
  std::pair<int, int> size() const;

 private:
  void pushUndo(std::function<void()> step) { undo_.push_back(std::move(step)); }

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  std::vector<std::function<void()>> undo_;
};

}  // namespace grx
