// The main menu screen, shared by the menu loop and the print queue (which
// draws it again behind its file question after a directory listing).
#pragma once

#include "console/console_state.h"

namespace grx {

// Title, the five entries (with the key help on row 25 when asked), the box
// and the list, leaving the menu geometry set for SelectFromList.
void DrawMainMenu(ConsoleState& cs, bool withKeyHelp);

}  // namespace grx
