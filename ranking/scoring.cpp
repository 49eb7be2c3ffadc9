/*
 * Holds the print pictures of the ranking report and picks the pair for a position code. Each
 * doubled backslash is one character in the picture, so columns line up on paper, not here.
 */
#include "ranking/scoring.h"

namespace grx {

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

}  // namespace

// The figure count must equal the number fields between team and total in the detail picture.
// Codes 1-4, and any code not named here, get the rushing pair.
PositionPictures PicturesFor(int code) {
  switch (code) {
    case 5: return {kKickingHeading, kFourFigureDetail, 4};
    case 6: return {kDefenceHeading, kThreeFigureDetail, 3};
    case 7: return {kSpecialTeamsHeading, kThreeFigureDetail, 3};
    default: return {kRushingHeading, kFourFigureDetail, 4};
  }
}

}  // namespace grx
