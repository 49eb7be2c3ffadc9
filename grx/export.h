// grx export: the picks of a draft, or one ranking of its players, as CSV.
#pragma once

#include <string>
#include <vector>

namespace grx {

// The draft's name from what the user typed: "LEAGUE1" or "LEAGUE1.90F".
std::string DraftName(const std::string& typed);

struct ExportResult {
  std::string csv;
  std::vector<std::string> warnings;  // "file: warning: what"
};

// Every pick line of `draftName`.90F, complete rounds or not: round, pick in
// the draft, owner, the owner's team name from `draftName`.FZF, player
// number, name, position, real team and last season's total from MASTER.GRX.
// Bad data throws DataError naming the file and line.
ExportResult PicksCsv(const std::string& draftName);

// The drafted players ranked by method 1-5 as the report program ranks
// them, position by position: rank (shared by equal values), name, real
// team, position, the figure points the report prints and the total.
ExportResult RankingCsv(const std::string& draftName, int method);

// The drafted players of every position together, by the league's ADP
// (lowest first) or by value over their position's baseline (highest
// first), the baselines those of the draft's owners and requirements:
// rank (shared by equal values), name, real team, position, tier, ADP,
// value, projected points (last season's total without projections) and
// the pick that took him.  DataError when MASTER.GRX carries no ADP, rank
// or projected points.
enum class DraftDayOrder { Adp, Value };
ExportResult DraftDayRankingCsv(const std::string& draftName, DraftDayOrder order);

}  // namespace grx
