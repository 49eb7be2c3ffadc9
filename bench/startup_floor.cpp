// The floor of a program's start-up on a terminal: a process that loads the
// C++ runtime and ncurses, reads the terminal's description, sends the
// bytes of the program's own first screen (captured from it) in one write
// and waits for a key, as the programs do after their first screen.
// Usage: grx_bench_startup_floor SCREEN-FILE
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != 0) return 1;
  std::string screen;
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  char buffer[16384];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) screen.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  if (::write(STDOUT_FILENO, screen.data(), screen.size()) < 0) return 1;
  char key = 0;
  return ::read(STDIN_FILENO, &key, 1) < 0 ? 1 : 0;
}
