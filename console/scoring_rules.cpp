/*
 * Builds the scoring table as ready-made screen lines, with empty strings as the blank rows
 * between the position groups.
 */
#include "console/scoring_rules.h"

namespace grx {

// The note ends the receiving line; it is copied into a string because + does not join a
// string_view to a std::string. An empty note leaves that line with a trailing blank.
std::vector<std::string> ScoringRuleLines(std::string_view receivingNote) {
  return {
      "   QB/RB/REC - 1 pt for every 10 yards rushing (to the nearest 10 yards)",
      "               1 pt for every  5 yards receiving " + std::string(receivingNote),
      "               1 pt for every 20 yards passing",
      "               5 pts for every TD scored (or passed for)",
      "",
      "   Kickers  -  2 points for each successful extra point kicked",
      "               5 points for each field goal under 30 yards",
      "              10 points for each field goal of 30-39 yards",
      "              15 points for each field goal of 40 and over yards",
      "",
      "    Defense - 40 pts for every TD or SAFETY scored",
      "               4 pts for each sack",
      "               4 pts for each interception and fumble recovery",
      "",
      "Spec.Teams - 100 pts for each punt, kick, or blocked return TD",
  };
}

}  // namespace grx
