// Pointer menus: items one under another, a pointer left of them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "console/frame.h"
#include "console/keyboard.h"

namespace grx {

inline constexpr std::uint8_t kPointer = 16;  // the menu pointer

// The pointer (or a blank) at the place, the cursor hidden there.
void DrawPointer(ConsoleState& cs, int row, int column, std::uint8_t glyph);

// The items of a menu, numbered from 1, each with its mark (1 marked).
struct MenuList {
  std::vector<std::string> items;
  std::vector<int> marks;

  MenuList() = default;
  explicit MenuList(std::vector<std::string> texts);
  MenuList(std::initializer_list<const char*> texts);
  int count() const { return static_cast<int>(items.size()); }
  const std::string& item(int i) const { return items[static_cast<std::size_t>(i - 1)]; }
  std::string& item(int i) { return items[static_cast<std::size_t>(i - 1)]; }
  int mark(int i) const { return marks[static_cast<std::size_t>(i - 1)]; }
  int& mark(int i) { return marks[static_cast<std::size_t>(i - 1)]; }
};

// The first of items 1-`among` after item `current`, going round, whose
// text starts with `key`; 0 when none does.
int FindByFirstCharacter(const MenuList& list, int among, int current, char key);

// How a menu ended and on which item.
struct MenuChoice {
  int selectedIndex = 0;  // the item under the pointer at the end; 0 after a function key
  bool escape = false;
  bool tab = false;
  bool space = false;  // the space bar marked or unmarked the item
  FunctionKeys functionKeys;  // the function key that ended it
};

// The first `area.rows` items one under another from the area's corner
// (one column in when `indent`), in the normal pair.
void ShowList(ConsoleState& cs, const Area& area, const MenuList& list, bool indent);
// Runs the pointer over the list's items from `startItem`; Space marks or
// unmarks the item, Enter, Esc and Tab end on it, F2-F10 end the menu.
MenuChoice SelectFromList(ConsoleState& cs, const Area& area, MenuList& list, int startItem = 1);


}  // namespace grx
