// The draft program's waits for a key, the draft file put onto the disk
// before them, and its ways out.
#pragma once

#include <chrono>

#include "console/errors.h"
#include "draft/draft_context.h"

namespace grx {

// The way back to the menu program: closes all files, clears the screen
// and names GRXMNU.
ProgramEnd LeaveDraftProgram(DraftContext& dc);

// The end of the program after a stop of the computer's drafting: the draft
// file closed, no program to start.
ProgramEnd EndDraftProgram(DraftContext& dc);

// Puts every pick line written so far onto the disk (fdatasync).  Called
// before any wait for a key that could come while picks are unsynced.
void SyncDraftFile(DraftContext& dc);

// The draft program's wait for a key.  A function key does not end it: F7-F10
// (the toggles) are kept in dc.pendingToggles for the next redraw of the
// turn screen, those in `acts` come back in the key's functionKeys for the
// caller to act on, and any other beeps at once.
Key WaitDraftKey(DraftContext& dc, const FunctionKeys& acts = {});
// The same waiting at most `limit` (a key that is none() when the time
// passed); each function key starts the time afresh.
Key WaitDraftKeyWithin(DraftContext& dc, std::chrono::milliseconds limit, const FunctionKeys& acts = {});

// F7-F10 and what else a screen ended on: the toggles kept for the next
// redraw, a beep for a key the screen has no use for.
bool IsToggleKey(int n);
void KeepToggles(DraftContext& dc, const FunctionKeys& keys);

}  // namespace grx
