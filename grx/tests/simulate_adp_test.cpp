// grx simulate with the computer owners drafting by ADP, on the shipped
// sample league given an ADP list: the drafts give the list back, the
// kickers and defences it puts last go late, and the tier rules stay
// exactly as they draft without ADP.
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "datafiles/csv.h"
#include "datafiles/master_file.h"
#include "grx/tests/grx_fixture.h"

namespace grx::testing {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Twelve owners, 15 rounds: 180 picks.
constexpr int kOwners = 12;
const std::array<int, 8> kRequirement{0, 2, 4, 4, 2, 1, 1, 1};
const std::vector<std::string> kLeague = {"simulate", "--owners", "12", "--order", "S", "--requirements",
                                          "2,4,4,2,1,1,1", "--drafts", "10000", "--seed", "2026"};

struct Row {
  double average = 0;
  int earliest = 0;
  std::string position;
};

class SimulateAdpTest : public GrxTest {
 protected:
  void SetUp() override {
    GrxTest::SetUp();
    master_ = ReadFile(SamplePath("MASTER.GRX"));
    WriteFile("MASTER.GRX", master_);
    WriteFile("FOOTBALL.TEM", ReadFile(SamplePath("FOOTBALL.TEM")));
    records_ = ParseMasterFile(master_, "MASTER.GRX");
  }

  // The players a drafter would rank, by last season's total over the
  // total of the last starter the league fills at the position; players
  // the computer never drafts (inactive, tier 0) left out.
  std::vector<int> RankByValue() const {
    std::array<std::vector<int>, 8> totals;
    std::vector<int> players;
    for (std::size_t k = 0; k < records_.size(); ++k) {
      const PlayerRecord& r = records_[k];
      if (r.inactive == 1 || r.tier == 0 || r.currentPosition == 0) continue;
      players.push_back(static_cast<int>(k) + 1);
      totals[At(r.currentPosition)].push_back(r.lastYearTotal);
    }
    std::array<int, 8> baseline{};
    for (int p = 1; p <= 7; ++p) {
      std::vector<int>& t = totals[At(p)];
      std::sort(t.begin(), t.end(), std::greater<>());
      baseline[At(p)] = t[std::min(t.size(), At(kOwners * kRequirement[At(p)])) - 1];
    }
    auto value = [&](int player) {
      const PlayerRecord& r = records_[At(player - 1)];
      return r.lastYearTotal - baseline[At(r.currentPosition)];
    };
    std::stable_sort(players.begin(), players.end(), [&](int a, int b) { return value(a) > value(b); });
    return players;
  }

  int PositionOf(int player) const { return records_[At(player - 1)].currentPosition; }

  // MASTER.GRX with ADP k for the k-th player of `order` in columns 57-62.
  void WriteAdp(const std::vector<int>& order) {
    std::string bytes = master_;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const std::string field = ProjectionFieldText(static_cast<int>(10 * (k + 1)), kAdpColumns);
      bytes.replace(At(order[k] - 1) * 82 + 56, field.size(), field);
    }
    WriteFile("MASTER.GRX", bytes);
  }

  static std::map<int, Row> Rows(const std::string& csv) {
    std::map<int, Row> rows;
    const auto records = ParseCsv(csv, "output");
    for (std::size_t i = 1; i < records.size(); ++i) {
      const auto& f = records[i].fields;
      rows[std::stoi(f[0])] = Row{std::stod(f[6]), std::stoi(f[8]), f[2]};
    }
    return rows;
  }

  GrxRun Simulate(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = kLeague;
    args.insert(args.end(), more.begin(), more.end());
    return Grx(args);
  }

  std::string master_;
  std::vector<PlayerRecord> records_;
};

TEST_F(SimulateAdpTest, TheAveragePickOfTheFirstHundredIsTheirAdp) {
  const std::vector<int> order = RankByValue();
  WriteAdp(order);
  const GrxRun run = Simulate();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<int, Row> rows = Rows(run.out);
  double off = 0;
  for (int k = 0; k < 100; ++k) {
    const auto row = rows.find(order[At(k)]);
    ASSERT_NE(row, rows.end()) << "ADP " << k + 1 << " went in no draft";
    off += std::abs(row->second.average - (k + 1));
  }
  EXPECT_LE(off / 100, 1.5);
}

TEST_F(SimulateAdpTest, KickersAndDefencesTheAdpPutsLastGoInNoDraftsFirstHalf) {
  // Every kicker and defence after pick 135, the start of the last quarter.
  const std::vector<int> byValue = RankByValue();
  std::vector<int> late, order;
  for (int p : byValue) (PositionOf(p) == 5 || PositionOf(p) == 6 ? late : order).push_back(p);
  order.insert(order.begin() + 135, late.begin(), late.end());
  WriteAdp(order);
  const GrxRun run = Simulate();
  ASSERT_EQ(run.status, 0) << run.err;
  int taken = 0;
  for (const auto& [player, row] : Rows(run.out)) {
    if (row.position != "PK" && row.position != "DT") continue;
    EXPECT_GT(row.earliest, 90) << "player " << player;
    taken += 1;
  }
  EXPECT_GE(taken, 2 * kOwners);
  // The tier rules take defences in round 3.
  const GrxRun tiers = Simulate({"--strategy", "tiers"});
  ASSERT_EQ(tiers.status, 0) << tiers.err;
  int earliest = 180;
  for (const auto& [player, row] : Rows(tiers.out))
    if (row.position == "DT") earliest = std::min(earliest, row.earliest);
  EXPECT_LE(earliest, 36);
}

TEST_F(SimulateAdpTest, TheTierRulesDraftTheSameWithOrWithoutAdpInTheFile) {
  const GrxRun before = Simulate();
  ASSERT_EQ(before.status, 0) << before.err;
  WriteAdp(RankByValue());
  const GrxRun tiers = Simulate({"--strategy", "tiers"});
  ASSERT_EQ(tiers.status, 0) << tiers.err;
  EXPECT_EQ(tiers.out, before.out);
  // Drafting by ADP is the default once the file carries it.
  const GrxRun adp = Simulate();
  ASSERT_EQ(adp.status, 0) << adp.err;
  EXPECT_NE(adp.out, before.out);
  EXPECT_EQ(Simulate({"--strategy", "ADP"}).out, adp.out);
}

TEST_F(SimulateAdpTest, ShardsOfTheTwoStrategiesDoNotMerge) {
  WriteAdp(RankByValue());
  ASSERT_EQ(Grx({"simulate", "--owners", "12", "--order", "S", "--requirements", "2,4,4,2,1,1,1", "--drafts", "10",
                 "--shard", "0/2", "-o", "a.sums"})
                .status,
            0);
  ASSERT_EQ(Grx({"simulate", "--owners", "12", "--order", "S", "--requirements", "2,4,4,2,1,1,1", "--drafts", "10",
                 "--shard", "1/2", "--strategy", "tiers", "-o", "b.sums"})
                .status,
            0);
  const GrxRun merge = Grx({"simulate", "merge", "a.sums", "b.sums"});
  EXPECT_EQ(merge.status, 1);
  EXPECT_NE(merge.err.find("b.sums:1: is of another league"), std::string::npos) << merge.err;
}

TEST_F(SimulateAdpTest, AStrategyTheFileCannotServeIsRefused) {
  const GrxRun adp = Simulate({"--strategy", "adp"});
  EXPECT_EQ(adp.status, 1);
  EXPECT_NE(adp.err.find("MASTER.GRX: carries no ADP, rank or projected points"), std::string::npos) << adp.err;
  EXPECT_NE(adp.err.find("--strategy tiers"), std::string::npos) << adp.err;
  const GrxRun other = Simulate({"--strategy", "value"});
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err, "grx: --strategy value: give adp or tiers\n");
}

}  // namespace
}  // namespace grx::testing
