// GRXEDIT's screen: the main screen with its grids, the key legend and the
// player lists, over the toolkit's pointer menu with the editor's rules.
#pragma once

#include <string>

#include "console/pointer_menu.h"
#include "editor/editor_session.h"

namespace grx {

// The editor's pointer rules: the pointer wraps and crosses empty cells, Tab
// pages down like PgDn, and F2-F10 all end the menu.
PointerMenuRules EditorPointerRules();

// F3 (s.functionKeys) switches the number display; then the legend on row
// 25 and function keys 1-9 cleared.
void ShowKeyLegend(EditorSession& s);

// "Positions", the main message, the three list boxes, the real-team grid
// with its codes and the key legend.
void DrawMainScreen(EditorSession& s);
std::string MainMessage(const EditorSession& s);

// The position grid with `message` on row 24: the chosen entry is the
// position the space bar chose, 0 for none (Esc, a function key, a page
// key, the empty eighth cell).  The function keys go to s.functionKeys.
PointerMenuResult ChoosePositionInGrid(EditorSession& s, const std::string& message);

// The real-team grid (the first 28 teams) with `message`: the chosen entry
// is the team, 0 for none.
PointerMenuResult ChooseRealTeam(EditorSession& s, const std::string& message);

// How a player list ended.
struct PickOutcome {
  enum class Kind { Player, BackedOut, FunctionKey, NoPlayer };
  Kind kind = Kind::NoPlayer;
  int player = 0;  // the player index, for Kind::Player
};

// Shows `list` under `title` in two or three columns of twenty, pages
// through lists longer than 60, and lets the user choose.
PickOutcome PickPlayerFromList(EditorSession& s, const std::string& title, const PlayerList& list);

}  // namespace grx
