// The help viewer: the program's help text over a parked screen.
#pragma once

#include "console/console_state.h"

namespace grx {

// Parks the screen in the screen-save file, shows `helpFile`, waits for a
// key and puts the screen back exactly as it was.
void ShowHelp(ConsoleState& cs);

}  // namespace grx
