// The start-up of the draft program and the league setup of a new draft.
#pragma once

#include <string>

#include "draft/draft_context.h"

namespace grx {

// Start-up and loading: the tables' defaults, the console settings, the two
// data files, the contest question and the players.  False when a data file
// is missing and the program is to be left.
bool StartUpDraftProgram(DraftContext& dc);

// Loads the Draft's players from the player master file (MASTER.GRX),
// counting by 10s at the cursor; the tiers start at 1.
void LoadPlayers(DraftContext& dc);

// The league setup dialog for a new draft: draftOrder, ownerCount,
// humanCount, ownerIsComputer, ownerName of the humans, aidOn, requirement,
// roundCount into dc.settings, and the Draft settled with them.  Writes the
// team-name file (not in contest mode).  False when
// the master file holds no player to draft (every position's maximum 0):
// the user has been told, and the naming screen is to come again.
bool SetUpLeague(DraftContext& dc);

// The seven two-character requirement texts of rows 8-14 (entries 1-7).
using RequirementFields = Table<std::string, kPositionCount>;

// Edits the requirement texts at columns 50-51 of rows 8-14, one field
// after another; returns them as the editing left them.
RequirementFields EditRequirements(DraftContext& dc, RequirementFields fields);

}  // namespace grx
