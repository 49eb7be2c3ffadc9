// The scoring rules by position: the points each season figure is worth, by
// which the rankings are made and the sample league's totals computed, and
// the lines in which the menu's utilities and the draft program show them.
// The two screens differ in their opening and closing lines and in the note
// on receiving yards, which the caller gives.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/positions.h"

namespace grx {

inline constexpr int kSeasonFigures = 4;

// Points per unit of a figure as an exact fraction, so that 30 passing
// yards at 1 per 20 are exactly 1.5 points before rounding.
struct Rate {
  long points = 0;
  long perUnits = 1;
};

// Rows: position codes 1-7; columns: figures 1-4 (index 0 unused).
using ScoringTable = std::array<std::array<Rate, kSeasonFigures + 1>, kPositionCount + 1>;
const ScoringTable& Scoring();

// The points of `figure` units of figure `k` (1-4) for a player of position
// `code`, rounded to the nearest whole number with halves away from zero:
// 45 rushing yards give 5, 44 give 4, -5 give -1.  A code outside 1-7 scores
// nothing.  Computed in long, so no figure a record can hold overflows.
long FigurePoints(int code, int k, long figure);

// From the "QB/RB/REC" line to the "Spec.Teams" line.
std::vector<std::string> ScoringRuleLines(std::string_view receivingNote);

}  // namespace grx
