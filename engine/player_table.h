// The player table of a draft built from what the league's files hold: the
// player master file's records and the real teams.
#pragma once

#include <array>
#include <span>

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "engine/draft_state.h"

namespace grx {

// Points per unit of a season figure, by position 1-7 and figure 1-4.  The
// multipliers are single-precision values, so 0.1, 0.2 and 0.05 are a
// little above their decimal value.
extern const std::array<std::array<float, 5>, kPositionCount + 1> kScoreMultiplier;

// A season figure in points: the figure times the single-precision
// multiplier, rounded to the nearest whole number, an exact half to the
// even neighbour.  125 x 0.1 gives 13 (the multiplier's excess lifts the
// half), 123 x 0.1 gives 12.
int ScorePoints(int figure, float multiplier);

// Fills the table with the master file's records, record k as player k,
// each under his current position (his original one in contest mode), and
// starts the draft's tiers: currentTier 1 and its counts.  GrxError 13 for
// a position code outside 0-7, GrxError 9 for more than 200 players of one
// position.
void FillPlayerTable(PlayerTable& players, DraftState& draft, std::span<const PlayerRecord> records, bool contestMode);

// The same straight from the records as `records` reads them, with no list
// of them between.  The reader's errors come first: a position of more than
// 200 players is told once every record has been read.
void FillPlayerTable(PlayerTable& players, DraftState& draft, MasterRecordReader& records, bool contestMode);

// The league setup's limits.  The most rounds (the largest total of
// requirements) a league of `owners` (2-16) may draft, and the most players
// of `position` every roster may be required to hold: the players loaded
// under it (inactive ones included) shared out evenly among the owners.
int MaxRounds(int owners);
int PositionMaximum(const PlayerTable& players, int position, int owners);

// The real teams' names and abbreviations into the table.
void SetRealTeams(PlayerTable& players, const RealTeams& teams);

}  // namespace grx
