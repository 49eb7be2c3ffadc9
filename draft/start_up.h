// The draft program's start-up: tables, console settings, the two data
// files, the contest question and the loading of the players.
#pragma once

#include <array>

#include "draft/draft_context.h"

namespace grx {

// Points per unit of a season figure, by position 1-7 and figure 1-4.  The
// multipliers are single-precision values, so 0.1, 0.2 and 0.05 are a
// little above their decimal value.
extern const std::array<std::array<float, 5>, kPositions + 1> kScoreMultiplier;

// A season figure in points: the figure times the single-precision
// multiplier, rounded to the nearest whole number, an exact half to the
// even neighbour.  125 x 0.1 gives 13 (the multiplier's excess lifts the
// half), 123 x 0.1 gives 12.
int ScorePoints(int figure, float multiplier);

// "Computer  7   ": the default name of an owner, 14 characters.
std::string DefaultOwnerName(int owner);

// The settings of a new run: default owner names, requirements and round
// count, tiers, the console record's settings.
void SetStartUpDefaults(DraftContext& dc);

}  // namespace grx
