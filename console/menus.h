// Pointer menus: items one under another, a pointer left of them.
#pragma once

#include "console/console_state.h"

namespace grx {

inline constexpr std::uint8_t kPointer = 16;  // the menu pointer

void ShowList(ConsoleState& cs);
void SelectFromList(ConsoleState& cs);

// Loads `texts` into items 1.. and clears their marks; itemCount and
// areaRows become their number.
void LoadItems(ConsoleState& cs, std::initializer_list<const char*> texts);

}  // namespace grx
