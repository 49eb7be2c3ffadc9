// The multi-column pointer menu and the paging of long lists, shared by the
// draft program's player picker and the editor's lists and grids.
//
// Entries fill columns top to bottom: entry number of column c, row r is
// (c - 1) x rowsPerColumn + (r - topRow) + 1.  Entry texts and marks are a
// MenuList.  The two programs differ in a few rules, which are settings here
// rather than copies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/menus.h"

namespace grx {

struct PointerMenuLayout {
  std::vector<int> columnX;  // pointer column of each menu column
  int topRow = 3;
  int rowsPerColumn = 20;
  int entryCount = 0;        // entries the pointer may reach
};

struct PointerMenuRules {
  // Up, Down and Right move only onto cells that hold an entry (the draft
  // program); off, they wrap and move over empty cells too (the editor).
  bool movesOnlyToEntries = true;
  // Tab ends the menu as a page-down request.
  bool tabPagesDown = false;
  // When set, F10 switches this flag instead of ending the menu, and while
  // it is on `preview` is called with the entry under the pointer before
  // each key.
  int* previewFlag = nullptr;
  std::function<void(int entry)> preview;
};

struct PointerMenuResult {
  int chosenEntry = 0;  // the entry the space bar marked; 0 for none
  bool escape = false;
  bool pageDown = false;
  bool pageUp = false;
  FunctionKeys functionKeys;  // the function key that ended the menu
  int column = 1;       // where the pointer stood at the end
  int row = 0;
};

// Runs the pointer from column 1, top row, over `entries`.  F1 shows the
// help; F2-F9 (and F10 without a preview flag) end the menu.
PointerMenuResult PointerMenu(ConsoleState& cs, const PointerMenuLayout& layout, const PointerMenuRules& rules,
                              MenuList& entries);

// One page of a list longer than 60: its first and last list numbers and
// the hint shown on row 25.
struct ListPage {
  int listFirst = 1;
  int listLast = 60;
  int pageHint = 1;
};

inline constexpr int kPageSize = 60;

// The paging rule: `page` moved for PgUp or PgDn (neither: the first page)
// over a list of n > 60 entries, its hint shown on row 25.
ListPage TurnPage(ConsoleState& cs, ListPage page, int n, bool pageDown, bool pageUp);

// Writes list entries listFirst.. into `columns` columns of `rows` rows at
// the pointer columns (texts start one column right), in the normal pair;
// cells past the end of the list show `blankCell`.  Returns the page's
// entries, unmarked, for the pointer (the cells past them hold no text).
MenuList FillPageColumns(ConsoleState& cs, const std::vector<std::string>& entries, const ListPage& page,
                         const std::vector<int>& columnX, int topRow, int rows, int columns,
                         const std::string& blankCell);

// A grid of short texts in joined boxes (each box after the first joins the
// one on its left): draws it, fills it, shows `message` on row 24 and runs
// the pointer; the chosen entry is the text's number, 0 when none.
struct GridLayout {
  std::vector<int> columnX;
  int topRow = 3;
  int rowsPerColumn = 7;
  int innerWidth = 4;
  int boxColor = 7;
};
PointerMenuResult ChooseFromGrid(ConsoleState& cs, const GridLayout& grid, const std::vector<std::string>& texts,
                                 const std::string& message, const PointerMenuRules& rules);
// Draws and fills such a grid without running the pointer (a screen that
// shows a grid before the user works in it).
void DrawGrid(ConsoleState& cs, const GridLayout& grid, const std::vector<std::string>& texts);

}  // namespace grx
