// GRXMNU: the main menu that starts the other programs, runs the print queue
// and the system utilities, and ends with the back-up reminder.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace grx {

// Runs the menu program; returns the program to start when the user chose
// one, nothing when the user left with Esc.
std::optional<ProgramStart> RunMenuProgram(Platform& platform);

}  // namespace grx
