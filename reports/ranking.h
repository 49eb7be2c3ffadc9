// Ordering one position's players by their ranking value, and the ranks the
// report prints beside them.
#pragma once

#include <vector>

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

}  // namespace grx
