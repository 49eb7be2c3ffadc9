// grx, the league's command-line companion: one run of the program over
// its arguments and its two output streams, so that tests drive the same
// entry as the program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace grx {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitBadData = 1;
inline constexpr int kExitBadUsage = 2;

// Which of the two streams are a terminal: a person reads a table there
// and watches the progress of a long run.
struct Terminals {
  bool out = false;
  bool err = false;
  int errColumns = 80;  // the width of the terminal of standard error
};

// Runs `grx` with `args` (without the program's name) in the current
// folder: results to `out`, messages naming the file and line to `err`.
// Returns the exit status: 0 success, 1 bad data, 2 bad usage.
int RunGrx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Terminals terminals = {});

}  // namespace grx
