// GRXEDIT's start-up: the file checks, the real teams, reading the players
// and opening the master file for rewriting.
#pragma once

#include "console/errors.h"

#include "datafiles/real_teams.h"
#include "editor/editor_session.h"

namespace grx::editor {


// The way out of the editor: closes the master file, clears the screen and
// names GRXMNU to start.
ProgramEnd LeaveEditor(EditorSession& s);

// Everything up to the main screen; false when a file is missing and the
// editor is to be left.
bool StartEditor(EditorSession& s);

// Reads MASTER.GRX into the table with the progress count, asking once
// whether to list players by their original or modified positions when the
// two differ anywhere.
void ReadPlayers(EditorSession& s, int recordCount);

}  // namespace grx::editor
