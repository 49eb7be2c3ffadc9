// The draft program's start-up: tables, console settings, the two data
// files, the contest question and the loading of the players.
#pragma once

#include <array>

#include "draft/draft_context.h"
#include "engine/player_table.h"  // ScorePoints

namespace grx {

// "Computer  7   ": the default name of an owner, 14 characters.
std::string DefaultOwnerName(int owner);
// The team name the owner was given, without trailing blanks; empty while
// the owner has only the default name.
std::string TeamNameOf(const DraftSettings& d, int owner);

// The settings of a new run: default owner names, requirements and round
// count, the console record's settings.
void SetStartUpDefaults(DraftContext& dc);

}  // namespace grx
