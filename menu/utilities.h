// The system utilities: directory listing, file view, scoring rules screen
// and the box colour settings that write COLORS.KSV.
#pragma once

#include "menu/main_menu.h"

namespace grx {

void RunUtilities(MenuSession& s);

}  // namespace grx
