// Ordering one position's players by their ranking value, and the ranks the
// report prints beside them.
#pragma once

#include <vector>

#include "ranking/report_players.h"

namespace grx {

struct RankEntry {
  int player = 0;  // player number
  long value = 0;  // ranking value under the chosen method
};

// Sorts into descending order of value by the report's own shell sort, so
// that players with equal values end in exactly the order it gives (which is
// not their order in the master file).
void SortByValue(std::vector<RankEntry>& entries);

// The rank of each entry of a sorted list: its place, except that an entry
// whose value equals the one before shares that entry's rank (1, 2, 2, 4).
std::vector<int> SharedRanks(const std::vector<RankEntry>& sorted);

struct RankedPlayer {
  int player = 0;  // player number
  long value = 0;
  int rank = 0;
};

// The drafted players of position `code` (1-7) under method 1-5, in the
// order and with the ranks the ranking report prints them.
std::vector<RankedPlayer> RankPosition(const ReportPlayers& players, int code, int method);

}  // namespace grx
