/*
 * Holds the scoring rates and the line layouts for the seven positions. A season figure is looked
 * up by position and figure number, multiplied by its rate and rounded in whole numbers. The
 * pictures are chosen by the same position code.
 */
#include "reports/scoring.h"

#include <cstdlib>

namespace grx::reports {

namespace {

constexpr std::string_view kRushingHeading =
    "RANK  \\              \\   REAL TEAM        RUSH  RECV   PASS    TDs   TOTAL";
constexpr std::string_view kKickingHeading =
    "RANK  \\              \\   REAL TEAM         EPs FG<30  FG<40  FG40+   TOTAL";
constexpr std::string_view kDefenceHeading =
    "RANK  \\              \\   REAL TEAM         TD/SF    FR/INT  SACKS    TOTAL";
constexpr std::string_view kSpecialTeamsHeading =
    "RANK  \\              \\   REAL TEAM           KR       PR      BK     TOTAL";
constexpr std::string_view kFourFigureDetail =
    "###   \\              \\ \\                 \\####  ####   ####   ####   #####";
constexpr std::string_view kThreeFigureDetail =
    "###   \\              \\ \\                 \\ ####     ####    ####     #####";

constexpr std::array<Rate, kFigureCount + 1> kRunnersAndReceivers{{{0, 1}, {1, 10}, {1, 5}, {1, 20}, {5, 1}}};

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

bool IsReportedPosition(int code) { return code >= 1 && code <= kPositionCount; }

const ScoringTable& Scoring() { return kScoring; }

long FigurePoints(int code, int k, long figure) {
  if (!IsReportedPosition(code) || k < 1 || k > kFigureCount) return 0;
  const Rate& rate = kScoring[static_cast<std::size_t>(code)][static_cast<std::size_t>(k)];
  // The sign is put back last, so halves round away from zero both ways: -15 at 1 per 10 gives (30
  // + 10) / 20 = 2, then -2.
  const long scaled = figure * rate.points;
  // Half a unit or more of the divisor rounds the magnitude up.
  const long magnitude = (2 * std::labs(scaled) + rate.perUnits) / (2 * rate.perUnits);
  return scaled < 0 ? -magnitude : magnitude;
}

PositionPictures PicturesFor(int code) {
  switch (code) {
    case 5: return {kKickingHeading, kFourFigureDetail, 4};
    case 6: return {kDefenceHeading, kThreeFigureDetail, 3};
    // Figure 4 of special teams is scored at 100 each although this layout prints only three
    // figures.
    case 7: return {kSpecialTeamsHeading, kThreeFigureDetail, 3};
    // Codes 1-4 share this layout, and so does a code outside 1-7.
    default: return {kRushingHeading, kFourFigureDetail, 4};
  }
}

}  // namespace grx::reports
