// Changing players: one player's real team and availability, and moving
// every player of one position to another.  Each change is written straight
// into the player's record of the master file.
#pragma once

#include "editor/editor_session.h"

namespace grx {

// The change question for player k.  His record is rewritten once, when
// the visit ends (also when nothing changed).  Returns the real team he had
// when the visit began, whose list the caller shows again.
int EditPlayer(EditorSession& s, int k);

// F4 at the position grid: every player of the position chosen first moves
// to the position chosen second, record by record; the position lists are
// then grouped by column 5.
void ConvertPositions(EditorSession& s);

// Shown in place of a change when the master file is only browsed.
void RefuseChange(EditorSession& s);

}  // namespace grx
