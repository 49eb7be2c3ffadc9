/*
 * Builds the player table the rankings work on. Records are converted in file order, so a player's
 * number is its place in the file counted from 1, and drafted players with a position are also
 * listed by that number. The value to rank by is then looked up from the converted figures.
 */
#include "reports/report_players.h"

#include "platform/error.h"

namespace grx {

ReportPlayer MakeReportPlayer(const PlayerRecord& record) {
  ReportPlayer p;
  p.name = record.playerName;
  p.position = record.originalPosition;
  p.realTeam = record.realTeamNumber;
  p.totalPoints = record.lastYearTotal;
  for (int k = 1; k <= kFigureCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    p.points[i] = FigurePoints(p.position, k, record.lastYearFigures[i]);
  }
  return p;
}

long RankingValue(const ReportPlayer& player, int method) {
  // Method m from 2 to 5 ranks by figure m - 1, so method 3 takes points[2]; other numbers fall
  // back to the total.
  if (method <= 1 || method > kMethodCount) return player.totalPoints;
  return player.points[static_cast<std::size_t>(method - 1)];
}

ReportPlayers BuildReportPlayers(std::vector<PlayerRecord> records, const DraftedMarks& marks) {
  if (records.size() > static_cast<std::size_t>(kPlayerCapacity))
    throw GrxError(err::kSubscript, 0, "The master file holds more than " + std::to_string(kPlayerCapacity) + " players");
  ReportPlayers table;
  table.players.reserve(records.size());
  for (const PlayerRecord& record : records) {
    table.players.push_back(MakeReportPlayer(record));
    const int n = table.playerCount();
    const int code = table.players.back().position;
    // A skipped player still keeps its place in the table, so later numbers do not shift.
    if (!marks[static_cast<std::size_t>(n)] || !IsPosition(code)) continue;
    auto& list = table.positionLists[static_cast<std::size_t>(code)];
    if (list.size() == static_cast<std::size_t>(kReportListCapacity))
      throw GrxError(err::kSubscript, 0,
                     "More than " + std::to_string(kReportListCapacity) + " drafted players hold the position " +
                         std::string(kPositionName[static_cast<std::size_t>(code)]) + " - too many to rank");
    list.push_back(n);
  }
  return table;
}

}  // namespace grx
