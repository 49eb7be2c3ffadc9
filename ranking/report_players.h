// The report program's players: every record of the master file with its
// figure points, and per position the drafted players in master-file order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "datafiles/master_file.h"
#include "ranking/scoring.h"

namespace grx {
struct ConsoleState;
}

namespace grx {

// The most drafted players of one position a report block holds.
inline constexpr int kReportListCapacity = 200;

// Drafted mark per player number 1-640; index 0 is unused.
using DraftedMarks = std::array<bool, kPlayerCapacity + 1>;

struct ReportPlayer {
  FixedText<20> name;  // 20 characters, as in the record
  int position = 0;  // the original position code (column 31)
  int realTeam = 0;
  long totalPoints = 0;                        // as the record states it
  std::array<long, kFigureCount + 1> points{};  // figure points 1-4; 0 unused
};

struct ReportPlayers {
  std::vector<ReportPlayer> players;  // player n is players[n - 1]
  // Player numbers of the drafted players of codes 1-7, in file order.
  std::array<std::vector<int>, kPositionCount + 1> positionLists;

  const ReportPlayer& player(int n) const { return players[static_cast<std::size_t>(n - 1)]; }
  int playerCount() const { return static_cast<int>(players.size()); }
};

// The ranking value of a player under method 1-5: the total points, or
// figure points 1-4.
long RankingValue(const ReportPlayer& player, int method);

// Builds the table and the position lists from the records read.  More than
// 200 drafted players of one position throws GrxError 9 naming the position.
ReportPlayers BuildReportPlayers(const std::vector<PlayerRecord>& records, const DraftedMarks& marks);
// The same straight from the records as `records` reads them, with no list
// of them between.  The reader's errors come first: too many drafted
// players of one position is told once every record has been read.
ReportPlayers BuildReportPlayers(MasterRecordReader& records, const DraftedMarks& marks);

// Reads the master file once for the run, showing "Reading the ... player
// data base: " with a count of the records read every tenth one on row 15.
// Being a screen operation it is part of GRXRPT's library, not of the
// ranking rules above.
ReportPlayers ReadPlayerDataBase(ConsoleState& cs, const std::string& fileName, int recordCount,
                                 const DraftedMarks& marks);

}  // namespace grx
