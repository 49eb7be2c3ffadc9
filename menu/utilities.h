// The system utilities: directory listing, file view, scoring rules screen
// and the box colour settings that write COLORS.KSV.
#pragma once

#include "console/console_state.h"

namespace grx {

void RunUtilities(ConsoleState& cs);

}  // namespace grx
