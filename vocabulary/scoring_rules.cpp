/*
 * Turns season figures into points and supplies the rules as display text. FigurePoints takes a
 * rate from kScoring by position and figure number, then multiplies, rounds and restores the sign
 * in whole-number arithmetic. ScoringRuleLines does not read that table, so a changed rate must be
 * changed in both places.
 */
#include "vocabulary/scoring_rules.h"

#include <cstdlib>

namespace grx {

namespace {

constexpr std::array<Rate, kSeasonFigures + 1> kRunnersAndReceivers{{{0, 1}, {1, 10}, {1, 5}, {1, 20}, {5, 1}}};

// Row 0 is left at the default rate of 0 points per 1 unit, so its divisor is not zero.
constexpr ScoringTable kScoring{{
    {},
    kRunnersAndReceivers,
    kRunnersAndReceivers,
    kRunnersAndReceivers,
    kRunnersAndReceivers,
    {{{0, 1}, {2, 1}, {5, 1}, {10, 1}, {15, 1}}},
    {{{0, 1}, {40, 1}, {4, 1}, {4, 1}, {0, 1}}},
    {{{0, 1}, {100, 1}, {100, 1}, {100, 1}, {100, 1}}},
}};

}  // namespace

const ScoringTable& Scoring() { return kScoring; }

long FigurePoints(int code, int k, long figure) {
  if (code < 1 || code > kPositionCount || k < 1 || k > kSeasonFigures) return 0;
  const Rate& rate = kScoring[static_cast<std::size_t>(code)][static_cast<std::size_t>(k)];
  const long scaled = figure * rate.points;
  // Half a unit or more of the divisor rounds the magnitude up.
  const long magnitude = (2 * std::labs(scaled) + rate.perUnits) / (2 * rate.perUnits);
  // Rounding works on the magnitude because division truncates toward zero: 13 receiving yards
  // give (26 + 5) / 10 = 3, and -13 gives the same 3, negated here.
  return scaled < 0 ? -magnitude : magnitude;
}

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
