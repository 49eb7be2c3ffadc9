/*
 * Turns one position's drafted players into the ranked rows of the report. RankPosition pairs each
 * player number with its value, SortByValue orders the pairs in place, and SharedRanks numbers
 * them last, since it finds ties only between neighbours.
 */
#include "ranking/ranking.h"

#include <utility>

namespace grx {

void SortByValue(std::vector<RankEntry>& entries) {
  // The procedure counts its entries from 1; at(i) maps that onto the vector.
  const auto count = static_cast<long>(entries.size());
  auto at = [&entries](long i) -> RankEntry& { return entries[static_cast<std::size_t>(i - 1)]; };
  for (long gap = count / 2; gap > 0; gap /= 2) {
    for (long i = 1; i <= count - gap; ++i) {
      // Testing j first keeps at() from reaching below entry 1: sorting 1, 2, 3 carries the 3
      // forward at j = 2 and j = 1, then j = 0 stops.
      for (long j = i; j >= 1 && at(j).value < at(j + gap).value; j -= gap) {
        std::swap(at(j), at(j + gap));
      }
    }
  }
}

std::vector<int> SharedRanks(const std::vector<RankEntry>& sorted) {
  std::vector<int> ranks(sorted.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const bool tiesWithPrevious = k > 0 && sorted[k].value == sorted[k - 1].value;
    ranks[k] = tiesWithPrevious ? ranks[k - 1] : static_cast<int>(k + 1);
  }
  return ranks;
}

std::vector<RankedPlayer> RankPosition(const ReportPlayers& players, int code, int method) {
  // The index is not checked, so the code must be 1-7.
  const std::vector<int>& list = players.positionLists[static_cast<std::size_t>(code)];
  std::vector<RankEntry> entries;
  entries.reserve(list.size());
  for (int n : list) entries.push_back({n, RankingValue(players.player(n), method)});
  SortByValue(entries);
  const std::vector<int> ranks = SharedRanks(entries);
  std::vector<RankedPlayer> ranked;
  ranked.reserve(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) ranked.push_back({entries[k].player, entries[k].value, ranks[k]});
  return ranked;
}

}  // namespace grx
