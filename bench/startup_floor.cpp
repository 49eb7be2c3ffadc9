// The floor of a program's start-up on a terminal: a process that loads the
// C++ runtime and ncurses, reads the terminal's description, writes one
// line and waits for a key, as the programs do before their first screen.
#include <term.h>
#include <unistd.h>

#include <string>

int main() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != 0) return 1;
  const std::string line = std::string("floor ready") + "\r\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  char key = 0;
  return ::read(STDIN_FILENO, &key, 1) < 0 ? 1 : 0;
}
