#include "engine/player_table.h"

#include <algorithm>
#include <cmath>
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

// The product is taken in double precision from the single-precision
// multiplier, so the multiplier's excess over its decimal value survives.
double Product(int figure, float multiplier) { return static_cast<double>(figure) * static_cast<double>(multiplier); }

}  // namespace

int ScorePoints(int figure, float multiplier) {
  // nearbyint rounds by the current mode, which is to nearest, halves to even.
  return static_cast<int>(std::nearbyint(Product(figure, multiplier)));
}

void FillPlayerTable(PlayerTable& pt, DraftState& d, std::span<const PlayerRecord> records, bool contestMode) {
  d.tierLeft.fill(0);
  pt.positionCount.fill(0);
  d.currentTier = 1;
  int k = 0;
  for (const PlayerRecord& record : records) {
    ++k;
    const int p = contestMode ? record.originalPosition : record.currentPosition;
    if (p < 0 || p > kPositionCount)
      throw GrxError(err::kTypeMismatch, 0,
                     std::string(kMasterFileName) + " record " + std::to_string(k) + " has position code " +
                         std::to_string(p) + " (codes are 1-7)");
    if (pt.positionCount[At(p)] >= kMaxPositionPlayers)
      throw GrxError(err::kSubscript, 0,
                     std::string(kMasterFileName) + " holds more than " + std::to_string(kMaxPositionPlayers) +
                         " players of position " + std::to_string(p));
    const std::size_t i = At(k);
    pt.playerName[i] = record.playerName;
    pt.playerPosition[i] = p;
    pt.playerTeam[i] = record.realTeamNumber;
    pt.tier[i] = record.tier;
    pt.taken[i] = 0;
    pt.positionCount[At(p)] += 1;
    if (record.tier == 1) d.tierLeft[At(p)] += 1;
    if (record.inactive == 1) pt.taken[i] = 1;
    pt.lastYearTotal[i] = record.lastYearTotalText;
    pt.positionPlayers[At(p)][At(pt.positionCount[At(p)])] = k;
    for (std::size_t f = 1; f <= 4; ++f)
      pt.lastYearPoints[i][f] = ScorePoints(record.lastYearFigures[f], kScoreMultiplier[At(p)][f]);
  }
  pt.playerCount = k;
}

int MaxRounds(int owners) {
  static constexpr std::array<int, kMaxOwners + 1> kMaxRoster = {0,  60, 60, 60, 60, 60, 56, 48, 42,
                                                                 37, 33, 30, 28, 25, 23, 22, 21};
  return kMaxRoster[At(std::clamp(owners, 1, kMaxOwners))];
}

int PositionMaximum(const PlayerTable& players, int position, int owners) {
  if (owners <= 0 || position < 1 || position > kPositionCount) return 0;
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
