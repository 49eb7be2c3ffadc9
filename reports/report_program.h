// GRXRPT, the report program: choose a finished draft, then rank its
// players position by position until Esc takes the user back to GRXMNU.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace grx {

// The program's entry: runs it on `platform` and returns the program to
// start next (GRXMNU), if any.
std::optional<ProgramStart> RunReportProgram(Platform& platform);

}  // namespace grx
