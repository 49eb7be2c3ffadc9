// The report program's scoring rules: the seven positions as the report
// covers them, the points each season figure is worth, and the five ranking
// methods.
#pragma once

#include <array>
#include <string_view>

namespace grx::reports {

inline constexpr int kPositionCount = 7;
inline constexpr int kFigureCount = 4;
inline constexpr int kMethodCount = 5;

// Positions 1-7 by the code in column 31 of a player's record; index 0 is
// unused.
inline constexpr std::array<std::string_view, kPositionCount + 1> kPositionNames{
    "",          "Quarterback",   "Running Back",   "Wide Receiver",
    "Tight End", "Place Kicker",  "Defensive Team", "Special Teams"};

bool IsReportedPosition(int code);

// Points per unit of a figure as an exact fraction, so that 30 passing
// yards at 1 per 20 are exactly 1.5 points before rounding.
struct Rate {
  long points = 0;
  long perUnits = 1;
};

// Rows: position codes 1-7; columns: figures 1-4 (index 0 unused).
using ScoringTable = std::array<std::array<Rate, kFigureCount + 1>, kPositionCount + 1>;
const ScoringTable& Scoring();

// The points of `figure` units of figure `k` (1-4) for a player of position
// `code`, rounded to the nearest whole number with halves away from zero:
// 45 rushing yards give 5, 44 give 4, -5 give -1.  A code outside 1-7 scores
// nothing.  Computed in long, so no figure a record can hold overflows.
long FigurePoints(int code, int k, long figure);

// The method texts, 1-5 in menu order (index 0 unused).
inline constexpr std::array<std::string_view, kMethodCount + 1> kMethodTexts{
    "",
    "Total Points for each position",
    "RUSH yds for QB/RB/REC - EPs   for PK - SCORES for TEAMS",
    "RECV yds for QB/RB/REC - FG<30 for PK - FR/INT for TEAMS",
    "PASS yds for QB/RB/REC - FG<40 for PK - SACKS  for TEAMS",
    "TDs      for QB/RB/REC - FG40+ for PK - PR/KRs for TEAMS"};

// The pictures a position's block is laid out by.
struct PositionPictures {
  std::string_view heading;
  std::string_view detail;
  int printedFigures = 4;  // the detail line shows figures 1 to this
};
PositionPictures PicturesFor(int code);

}  // namespace grx::reports
