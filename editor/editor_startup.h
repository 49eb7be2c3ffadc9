// GRXEDIT's start-up: the file checks, the real teams, reading the players
// and opening the master file for rewriting.
#pragma once

#include <string_view>

#include "console/errors.h"

#include "datafiles/real_teams.h"
#include "editor/editor_session.h"

namespace grx {


// The way out of the editor: closes the master file, clears the screen and
// names GRXMNU to start.
ProgramEnd LeaveEditor(EditorSession& s);

// Everything up to the main screen; false when a file is missing and the
// editor is to be left.
bool StartEditor(EditorSession& s);

// Takes the players of MASTER.GRX (`bytes`, the file as read) into the
// table with the progress count, asking once whether to list players by
// their original or modified positions when the two differ anywhere.
void ReadPlayers(EditorSession& s, std::string_view bytes);

}  // namespace grx
