// The report program's view of the scoring rules: the positions it covers,
// the points each season figure is worth (the shared scoring rules), the
// five ranking methods and the pictures of a position's block.
#pragma once

#include <array>
#include <string_view>

#include "vocabulary/scoring_rules.h"
#include "vocabulary/positions.h"

namespace grx {

inline constexpr int kFigureCount = kSeasonFigures;
inline constexpr int kMethodCount = 5;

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

}  // namespace grx
