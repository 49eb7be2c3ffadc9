#include "engine/player_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/error.h"

namespace grx {

const std::array<std::array<float, 5>, kPositionCount + 1> kScoreMultiplier = {{
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 2.0f, 5.0f, 10.0f, 15.0f},
    {0.0f, 20.0f, 2.0f, 2.0f, 50.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
}};

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// `text` into `to`, its storage reused.  A text of all its N characters,
// as every field read from a record is, is copied as one piece of known
// size: a copy of a length known only at run time starts slowly, and the
// load makes one for every player.
template <std::size_t N>
void CopyText(std::string& to, const FixedText<N>& text) {
  if (text.size() != N) {
    to = text.view();
    return;
  }
  to.resize(N);
  std::memcpy(to.data(), text.view().data(), N);
}

// The product is taken in double precision from the single-precision
// multiplier, so the multiplier's excess over its decimal value survives.
double Product(int figure, float multiplier) { return static_cast<double>(figure) * static_cast<double>(multiplier); }

}  // namespace

int ScorePoints(int figure, float multiplier) {
  // Adding 2^52 leaves no bits below the units, so the sum is rounded to a
  // whole number by the current mode, which is to nearest, halves to even;
  // the same as nearbyint, without its call to the library for every
  // figure of every player.  A product of a figure of four columns is far
  // below 2^52.
  constexpr double kUnitsOnly = 0x1p52;
  const double product = Product(figure, multiplier);
  const double magnitude = (std::fabs(product) + kUnitsOnly) - kUnitsOnly;
  return static_cast<int>(std::copysign(magnitude, product));
}

namespace {

void StartPlayerTable(PlayerTable& pt, DraftState& d) {
  d.tierLeft.fill(0);
  pt.positionCount.fill(0);
  d.currentTier = 1;
  pt.playerCount = 0;
}

// Player k from his record, each under his current position (his original
// one in contest mode).  A position already holding its most players leaves
// the table as it is and gives the error to throw.
std::optional<GrxError> AddPlayer(PlayerTable& pt, DraftState& d, int k, const PlayerRecord& record,
                                  bool contestMode) {
  const int p = contestMode ? record.originalPosition : record.currentPosition;
  if (p < 0 || p > kPositionCount)
    return GrxError(err::kTypeMismatch, 0,
                    std::string(kMasterFileName) + " record " + std::to_string(k) + " has position code " +
                        std::to_string(p) + " (codes are 1-7)");
  if (pt.positionCount[At(p)] >= kMaxPositionPlayers)
    return GrxError(err::kSubscript, 0,
                    std::string(kMasterFileName) + " holds more than " + std::to_string(kMaxPositionPlayers) +
                        " players of position " + std::to_string(p));
  const std::size_t i = At(k);
  CopyText(pt.playerName[i], record.playerName);
  pt.playerPosition[i] = p;
  pt.playerTeam[i] = record.realTeamNumber;
  pt.tier[i] = record.tier;
  pt.taken[i] = 0;
  pt.positionCount[At(p)] += 1;
  if (record.tier == 1) d.tierLeft[At(p)] += 1;
  if (record.inactive == 1) pt.taken[i] = 1;
  CopyText(pt.lastYearTotal[i], record.lastYearTotalText);
  pt.draftDay[i] = {record.adpTenths, record.adpDeviationTenths, record.overallRank, record.projectedTenths};
  pt.positionPlayers[At(p)][At(pt.positionCount[At(p)])] = k;
  for (std::size_t f = 1; f <= 4; ++f)
    pt.lastYearPoints[i][f] = ScorePoints(record.lastYearFigures[f], kScoreMultiplier[At(p)][f]);
  pt.playerCount = k;
  return std::nullopt;
}

}  // namespace

void FillPlayerTable(PlayerTable& pt, DraftState& d, std::span<const PlayerRecord> records, bool contestMode) {
  StartPlayerTable(pt, d);
  int k = 0;
  for (const PlayerRecord& record : records)
    if (auto error = AddPlayer(pt, d, ++k, record, contestMode)) throw *error;
}

void FillPlayerTable(PlayerTable& pt, DraftState& d, MasterRecordReader& records, bool contestMode) {
  StartPlayerTable(pt, d);
  std::optional<GrxError> error;
  while (const PlayerRecord* record = records.next())
    if (!error) error = AddPlayer(pt, d, records.number(), *record, contestMode);
  if (error) throw *error;
}

int MaxRounds(int owners) {
  static constexpr std::array<int, kMaxOwners + 1> kMaxRoster = {0,  60, 60, 60, 60, 60, 56, 48, 42,
                                                                 37, 33, 30, 28, 25, 23, 22, 21};
  return kMaxRoster[At(std::clamp(owners, 1, kMaxOwners))];
}

int PositionMaximum(const PlayerTable& players, int position, int owners) {
  if (owners <= 0 || !IsPosition(position)) return 0;
  return players.positionCount[At(position)] / owners;
}

void SetRealTeams(PlayerTable& pt, const RealTeams& teams) {
  pt.realTeamCount = teams.count;
  for (int t = 1; t <= teams.count; ++t) {
    pt.realTeamName[At(t)] = teams.names[At(t)];
    pt.realTeamAbbrev[At(t)] = teams.abbrevs[At(t)];
  }
}

}  // namespace grx
