#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

#include "grx/cli.h"

namespace {

// The columns of the terminal of standard error; 80 when it does not say.
int ErrorColumns() {
  winsize size{};
  return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool errIsTerminal = isatty(STDERR_FILENO) == 1;
  return grx::RunGrx(args, std::cout, std::cerr,
                     {isatty(STDOUT_FILENO) == 1, errIsTerminal, errIsTerminal ? ErrorColumns() : 80});
}
