#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "datafiles/master_file.h"
#include "ranking/ranking.h"
#include "ranking/report_players.h"
#include "ranking/scoring.h"

namespace grx {
namespace {

struct PointsCase {
  int code;
  int figure;  // 1-4
  long units;
  long points;
};

void PrintTo(const PointsCase& c, std::ostream* os) {
  *os << "code " << c.code << " figure " << c.figure << " units " << c.units;
}

class FigurePointsTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(FigurePointsTest, RoundsHalvesAwayFromZero) {
  const PointsCase& c = GetParam();
  EXPECT_EQ(FigurePoints(c.code, c.figure, c.units), c.points)
      << "code " << c.code << " figure " << c.figure << " units " << c.units;
}

INSTANTIATE_TEST_SUITE_P(
    ScoringTable, FigurePointsTest,
    ::testing::Values(
        // Rushing: 1 per 10 yards; halves go away from zero.
        PointsCase{1, 1, 45, 5}, PointsCase{1, 1, 44, 4}, PointsCase{2, 1, 55, 6}, PointsCase{1, 1, -5, -1},
        PointsCase{3, 1, -4, 0}, PointsCase{4, 1, -15, -2}, PointsCase{1, 1, -14, -1},
        // Receiving: 1 per 5 yards.
        PointsCase{2, 2, 12, 2}, PointsCase{2, 2, 13, 3}, PointsCase{3, 2, -13, -3},
        // Passing: 1 per 20 yards; 30 yards are 1.5 points.
        PointsCase{1, 3, 30, 2}, PointsCase{1, 3, 29, 1}, PointsCase{1, 3, 10, 1}, PointsCase{1, 3, 9, 0},
        PointsCase{1, 3, -10, -1}, PointsCase{1, 3, 3000, 150},
        // Touchdowns: 5 each.
        PointsCase{4, 4, 3, 15}, PointsCase{1, 4, -2, -10},
        // Kickers.
        PointsCase{5, 1, 30, 60}, PointsCase{5, 2, 5, 25}, PointsCase{5, 3, 4, 40}, PointsCase{5, 4, 2, 30},
        // Defensive teams: figure 4 is worth nothing.
        PointsCase{6, 1, 2, 80}, PointsCase{6, 2, 10, 40}, PointsCase{6, 3, 30, 120}, PointsCase{6, 4, 9, 0},
        // Special teams: 100 each, figure 4 included; beyond 16 bits too.
        PointsCase{7, 1, 1, 100}, PointsCase{7, 4, 3, 300}, PointsCase{7, 1, 400, 40000},
        PointsCase{7, 2, 9999, 999900}, PointsCase{7, 3, -999, -99900},
        // Codes outside 1-7 score nothing.
        PointsCase{0, 1, 100, 0}, PointsCase{8, 4, 100, 0}));

// The sample league's defensive and special teams carry as their total what
// the scoring rules make of their figures, so the total-points ranking tells
// them apart.
TEST(SampleLeague, TeamTotalsAreTheScoringRulesPointsOfTheirFigures) {
  const std::vector<PlayerRecord> records = ReadMasterFile(std::string(GRX_SAMPLE_DATA_DIR) + "/MASTER.GRX");
  for (int code : {6, 7}) {
    std::set<int> totals;
    int teams = 0;
    for (const PlayerRecord& r : records) {
      if (r.originalPosition != code) continue;
      ++teams;
      long points = 0;
      for (int k = 1; k <= kFigureCount; ++k)
        points += FigurePoints(code, k, r.lastYearFigures[static_cast<std::size_t>(k)]);
      EXPECT_EQ(r.lastYearTotal, points) << r.playerName;
      totals.insert(r.lastYearTotal);
    }
    EXPECT_EQ(teams, 28) << "position " << code;
    EXPECT_GT(totals.size(), 1u) << "position " << code << ": every team has the same total";
  }
}

TEST(RankingValue, MethodOneIsTheRecordTotalTheOthersAFigure) {
  ReportPlayer p;
  p.totalPoints = 77;
  p.points = {0, 11, 22, 33, 44};
  EXPECT_EQ(RankingValue(p, 1), 77);
  EXPECT_EQ(RankingValue(p, 2), 11);
  EXPECT_EQ(RankingValue(p, 3), 22);
  EXPECT_EQ(RankingValue(p, 4), 33);
  EXPECT_EQ(RankingValue(p, 5), 44);
}

std::vector<int> PlayersOf(const std::vector<RankEntry>& entries) {
  std::vector<int> players;
  for (const auto& e : entries) players.push_back(e.player);
  return players;
}

struct SortCase {
  std::vector<long> values;  // of players 1, 2, ... in file order
  std::vector<int> order;    // players after the sort, worked out by hand
  std::vector<int> ranks;
};

void PrintTo(const SortCase& c, std::ostream* os) {
  *os << "values";
  for (long v : c.values) *os << ' ' << v;
}

class SortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTest, EndsInTheProceduresOrderWithSharedRanks) {
  const SortCase& c = GetParam();
  std::vector<RankEntry> entries;
  for (std::size_t i = 0; i < c.values.size(); ++i) entries.push_back({static_cast<int>(i + 1), c.values[i]});
  SortByValue(entries);
  EXPECT_EQ(PlayersOf(entries), c.order);
  EXPECT_EQ(SharedRanks(entries), c.ranks);
}

INSTANTIATE_TEST_SUITE_P(
    ShellSort, SortTest,
    ::testing::Values(
        SortCase{{}, {}, {}}, SortCase{{7}, {1}, {1}},
        // The gap-2 pass moves the 9 over the first 5: the tied players end
        // up in the opposite order to the file's.
        SortCase{{5, 5, 9, 1}, {3, 2, 1, 4}, {1, 2, 2, 4}},
        // Three entries sort with gap 1 only: ties keep the file order.
        SortCase{{120, 150, 120}, {2, 1, 3}, {1, 2, 2}},
        SortCase{{0, 0, 0}, {1, 2, 3}, {1, 1, 1}},
        SortCase{{5, 10, 0, 15}, {4, 2, 1, 3}, {1, 2, 3, 4}},
        SortCase{{-3, -1, -2}, {2, 3, 1}, {1, 2, 3}},
        // Five entries: gaps 2 and 1.
        SortCase{{4, 1, 4, 8, 4}, {4, 1, 3, 5, 2}, {1, 2, 2, 2, 5}}));

}  // namespace
}  // namespace grx
