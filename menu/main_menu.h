// The main menu screen, shared by the menu loop and the print queue (which
// draws it again behind its file question after a directory listing), and
// what GRXMNU's screens hand on to one another over a run.
#pragma once

#include <string>

#include "console/console_state.h"
#include "console/menus.h"

namespace grx {

// What outlasts one screen of GRXMNU: the row its last message went to (the
// utilities menu shows its own message there), the file pattern
// typed last (the print queue's listing lists it), and the entry the last
// menu ended on (a menu ended by a function key names none).
struct MenuSession {
  explicit MenuSession(ConsoleState& console) : cs(console) {}
  ConsoleState& cs;
  int messageRow = 24;
  std::string filePattern;
  int lastSelected = 0;

  // Notes the entry a menu ended on.
  void noteChoice(const MenuChoice& choice) {
    if (choice.selectedIndex != 0) lastSelected = choice.selectedIndex;
  }
};

// The main menu's entries.
MenuList MainMenuEntries();

// Title, the entries (with the key help on row 25 when asked), the box and
// the list; returns the area the pointer runs in.
Area DrawMainMenu(MenuSession& s, const MenuList& entries, bool withKeyHelp);

}  // namespace grx
