// GRXDRAFT's entry: one run of the draft program over a platform.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace grx {

// Runs GRXDRAFT: start-up, naming, setup and the round loop under the
// common error handler.  Returns the program to start next (GRXMNU), or
// nothing when the program simply ends.
std::optional<ProgramStart> RunDraftProgram(Platform& platform);

}  // namespace grx
