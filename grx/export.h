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

}  // namespace grx
