#include "ranking/report_players.h"

#include <optional>

#include "platform/error.h"

namespace grx {

namespace {

// Fills `p` where it stands: a player made apart and then copied into the
// table would be read back in pieces other than those just written, which
// the processor cannot take straight from its writes.
void FillReportPlayer(ReportPlayer& p, const PlayerRecord& record) {
  // Copied as the reader wrote it, in pieces of the same sizes, for the
  // same reason.
  p.name.assign(record.playerName);
  p.position = record.originalPosition;
  p.realTeam = record.realTeamNumber;
  p.totalPoints = record.lastYearTotal;
  for (int k = 1; k <= kFigureCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    p.points[i] = FigurePoints(p.position, k, record.lastYearFigures[i]);
  }
}

}  // namespace

long RankingValue(const ReportPlayer& player, int method) {
  if (method <= 1 || method > kMethodCount) return player.totalPoints;
  return player.points[static_cast<std::size_t>(method - 1)];
}

namespace {

// Player n of `table` from his record; one more drafted player of a
// position whose list is full leaves the list as it is and gives the error
// to throw.
std::optional<GrxError> AddReportPlayer(ReportPlayers& table, const PlayerRecord& record, const DraftedMarks& marks) {
  FillReportPlayer(table.players.emplace_back(), record);
  const int n = table.playerCount();
  const int code = table.players.back().position;
  if (!marks[static_cast<std::size_t>(n)] || !IsPosition(code)) return std::nullopt;
  auto& list = table.positionLists[static_cast<std::size_t>(code)];
  if (list.size() == static_cast<std::size_t>(kReportListCapacity))
    return GrxError(err::kSubscript, 0,
                    "More than " + std::to_string(kReportListCapacity) + " drafted players hold the position " +
                        std::string(kPositionName[static_cast<std::size_t>(code)]) + " - too many to rank");
  list.push_back(n);
  return std::nullopt;
}

}  // namespace

ReportPlayers BuildReportPlayers(const std::vector<PlayerRecord>& records, const DraftedMarks& marks) {
  if (records.size() > static_cast<std::size_t>(kPlayerCapacity))
    throw GrxError(err::kSubscript, 0, "The master file holds more than " + std::to_string(kPlayerCapacity) + " players");
  ReportPlayers table;
  table.players.reserve(records.size());
  for (const PlayerRecord& record : records)
    if (auto error = AddReportPlayer(table, record, marks)) throw *error;
  return table;
}

ReportPlayers BuildReportPlayers(MasterRecordReader& records, const DraftedMarks& marks) {
  ReportPlayers table;
  table.players.reserve(static_cast<std::size_t>(kPlayerCapacity));
  // Room for a whole block of each position at once, instead of growing
  // each list again and again as its players come.
  for (int code = 1; code <= kPositionCount; ++code)
    table.positionLists[static_cast<std::size_t>(code)].reserve(static_cast<std::size_t>(kReportListCapacity));
  std::optional<GrxError> error;
  while (const PlayerRecord* record = records.next()) {
    if (records.number() > kPlayerCapacity)
      throw GrxError(err::kSubscript, 0,
                     "The master file holds more than " + std::to_string(kPlayerCapacity) + " players");
    if (auto problem = AddReportPlayer(table, *record, marks); problem && !error) error = std::move(problem);
  }
  if (error) throw *error;
  return table;
}

}  // namespace grx
