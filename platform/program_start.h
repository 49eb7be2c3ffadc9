// Starting the programs: RunOnTerminal runs one program's entry on the real
// terminal and, when the entry hands back a ProgramStart, replaces this
// process by the program it names.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace grx {

// The program `name` in the folder that holds the running executable,
// matched without regard to letter case (an exact match first); empty when
// there is none.  The current directory does not count: the programs are
// installed together, wherever the data files are.
std::string FindProgramBesideSelf(const std::string& name);

// Builds the terminal platform, runs `entry`, gives the terminal back, and
// then starts the program the entry returned, if any.  Returns the exit
// status for main(): 0, or 1 (with a message on standard error) when the
// terminal cannot be used, the entry failed, or the program could not be
// started.
int RunOnTerminal(const std::function<std::optional<ProgramStart>(Platform&)>& entry);

}  // namespace grx
