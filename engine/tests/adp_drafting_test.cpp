// Drafting by ADP: where the league's ADP comes from, the baselines and
// values, and the picks and proposals of a draft.
#include "engine/adp_drafting.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/draft.h"
#include "engine/tests/engine_league.h"

namespace grx::testing {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A league of 4 players at each of the seven positions (players 1-4 QB,
// 5-8 RB, ...), none inactive, all of tier 1.
class AdpTest : public ::testing::Test {
 protected:
  AdpTest() : league_({0, 4, 4, 4, 4, 4, 4, 4}, 1, 0) {}

  PlayerTable& players() { return *league_.players; }
  DraftState& draft() { return *league_.draft; }
  DraftDayFigures& figures(int player) { return players().draftDay[At(player)]; }

  // ADP in the order given, without deviation: a draft takes them exactly
  // in that order, as the positions allow.
  void GiveAdp(const std::vector<int>& order) {
    for (std::size_t k = 0; k < order.size(); ++k) {
      figures(order[k]).adpTenths = static_cast<int>(10 * (k + 1));
      figures(order[k]).adpDeviationTenths = 0;
    }
  }

  std::shared_ptr<const AdpLeague> AdpOfLeague() {
    return std::make_shared<const AdpLeague>(MakeAdpLeague(players(), draft()));
  }

  // A whole draft of the league by ADP: the players in pick order.
  std::vector<int> WholeDraft(const std::shared_ptr<const AdpLeague>& adp, std::uint32_t seed = 1) {
    Draft whole(players(), draft(), RandomSource(seed));
    whole.SetStrategy(std::make_shared<AdpStrategy>(adp));
    const DraftRun run = RunComputerDraft(whole);
    EXPECT_EQ(run.stop, DraftStop::None);
    std::vector<int> picks;
    for (const RecordedPick& pick : whole.history().picks()) picks.push_back(pick.player);
    last_ = whole.state();
    return picks;
  }

  DraftState last_;

  League league_;
};

TEST_F(AdpTest, TheSourceIsTheAdpThenTheRankThenTheProjections) {
  EXPECT_EQ(AdpSourceOf(players()), AdpSource::None);
  figures(3).projectedTenths = 100;
  EXPECT_EQ(AdpSourceOf(players()), AdpSource::Value);
  figures(9).overallRank = 4;
  EXPECT_EQ(AdpSourceOf(players()), AdpSource::Rank);
  figures(20).adpTenths = 55;
  EXPECT_EQ(AdpSourceOf(players()), AdpSource::Adp);
}

TEST(PositionBaseline, IsTheLastStarterTheLeagueFills) {
  const std::vector<double> points{50, 80, 70, 60, 90};
  struct Case {
    int owners, requirement;
    double baseline;
  };
  for (const Case& c : {Case{2, 1, 80}, Case{2, 2, 60}, Case{3, 1, 70}, Case{4, 2, 50}, Case{2, 0, 90}})
    EXPECT_EQ(PositionBaseline(points, c.owners, c.requirement), c.baseline) << c.owners << "x" << c.requirement;
  EXPECT_EQ(PositionBaseline({}, 2, 1), 0);
}

TEST_F(AdpTest, PlayersWithoutAnAdpComeAfterThoseWithOneInFileOrder) {
  league_.Settings(2, "S", {0, 1, 1, 1, 1, 1, 1, 1});
  figures(10).adpTenths = 25;
  figures(3).adpTenths = 12;
  figures(3).adpDeviationTenths = 30;
  players().tier[At(7)] = 0;   // never drafted by the computer
  players().taken[At(8)] = 1;  // inactive
  const AdpLeague adp = MakeAdpLeague(players(), draft());
  EXPECT_EQ(adp.source, AdpSource::Adp);
  EXPECT_DOUBLE_EQ(adp.adp[3], 1.2);
  EXPECT_DOUBLE_EQ(adp.adp[10], 2.5);
  EXPECT_DOUBLE_EQ(adp.adp[1], 3.5);
  EXPECT_DOUBLE_EQ(adp.adp[2], 4.5);
  EXPECT_DOUBLE_EQ(adp.adp[9], 8.5);  // players 7 and 8 are passed over
  EXPECT_FALSE(adp.drafts(7));
  EXPECT_FALSE(adp.drafts(8));
  // The deviation as given, or the default that grows with the ADP.
  EXPECT_DOUBLE_EQ(adp.deviation[3], 3.0);
  EXPECT_DOUBLE_EQ(adp.deviation[10], DefaultAdpDeviation(2.5));
  EXPECT_LT(DefaultAdpDeviation(10), DefaultAdpDeviation(100));
}

TEST_F(AdpTest, ARankServesAsAdp) {
  league_.Settings(2, "S", {0, 1, 1, 1, 1, 1, 1, 1});
  figures(5).overallRank = 1;
  figures(1).overallRank = 2;
  const AdpLeague adp = MakeAdpLeague(players(), draft());
  EXPECT_EQ(adp.source, AdpSource::Rank);
  EXPECT_DOUBLE_EQ(adp.adp[5], 1);
  EXPECT_DOUBLE_EQ(adp.adp[1], 2);
  EXPECT_DOUBLE_EQ(adp.adp[2], 3);
}

TEST_F(AdpTest, ProjectionsAloneRankThePlayersByValueOverTheirBaseline) {
  // Two owners, one quarterback and two running backs each: the baselines
  // are the 2nd quarterback and the 4th running back.
  league_.Settings(2, "S", {0, 1, 2, 0, 0, 0, 0, 0});
  const std::array<int, 9> qbRb{0, 300, 280, 200, 100, 150, 140, 130, 120};  // players 1-8
  for (int p = 1; p <= 8; ++p) figures(p).projectedTenths = 10 * qbRb[At(p)];
  const AdpLeague adp = MakeAdpLeague(players(), draft());
  EXPECT_EQ(adp.source, AdpSource::Value);
  EXPECT_TRUE(adp.projected);
  EXPECT_DOUBLE_EQ(adp.baseline[1], 280);
  EXPECT_DOUBLE_EQ(adp.baseline[2], 120);
  EXPECT_DOUBLE_EQ(adp.value[1], 20);
  EXPECT_DOUBLE_EQ(adp.value[5], 30);
  // Values 30 (5), 20 (1 and 6), 10 (7), 0 (2, 8 and the positions
  // without projections), ...
  EXPECT_DOUBLE_EQ(adp.adp[5], 1);
  EXPECT_DOUBLE_EQ(adp.adp[1], 2);
  EXPECT_DOUBLE_EQ(adp.adp[6], 3);
  EXPECT_DOUBLE_EQ(adp.adp[7], 4);
  EXPECT_DOUBLE_EQ(adp.adp[2], 5);
  EXPECT_DOUBLE_EQ(adp.adp[8], 6);
}

TEST_F(AdpTest, WithoutProjectionsTheValueIsOverLastSeasonsTotals) {
  league_.Settings(2, "S", {0, 1, 1, 1, 1, 1, 1, 1});
  figures(1).adpTenths = 10;
  const AdpLeague adp = MakeAdpLeague(players(), draft());
  EXPECT_FALSE(adp.projected);
  EXPECT_DOUBLE_EQ(adp.points[1], ReadDecimal(players().lastYearTotal[1]));
}

TEST_F(AdpTest, EachOwnerTakesTheBestAdpOfItsOpenPositions) {
  // Two owners, one QB and one RB each, switchback.  QBs 1-3 are the top
  // three ADPs: owner 1 takes QB 1, owner 2 QB 2, then owner 2 (no QB
  // open) RB 5 before owner 1's RB 6.
  league_.Settings(2, "S", {0, 1, 1, 0, 0, 0, 0, 0});
  GiveAdp({1, 2, 3, 5, 6, 7, 8, 4});
  EXPECT_EQ(WholeDraft(AdpOfLeague()), (std::vector<int>{1, 2, 5, 6}));
  EXPECT_EQ(last_.drafted[1][1], 1);
  EXPECT_EQ(last_.drafted[1][2], 1);
  EXPECT_EQ(last_.drafted[2][1], 1);
  EXPECT_EQ(last_.drafted[2][2], 1);
}

TEST_F(AdpTest, ProposalsAreTheThreeBestOfTheOpenPositionsInOrder) {
  league_.Settings(3, "F", {0, 1, 1, 1, 0, 0, 0, 0});
  GiveAdp({9, 1, 10, 2, 5, 3});
  const AdpStrategy byAdp(AdpOfLeague());
  RandomSource random(3);
  draft().currentRound = 1;
  draft().currentOwner = 1;
  Suggestions s = byAdp.Suggest(players(), draft(), random);
  ASSERT_EQ(s.count, 3);
  EXPECT_EQ((std::array<int, 3>{s.player[1], s.player[2], s.player[3]}), (std::array<int, 3>{9, 1, 10}));
  EXPECT_EQ((std::array<int, 3>{s.position[1], s.position[2], s.position[3]}), (std::array<int, 3>{3, 1, 3}));
  // With a wide receiver already drafted, owner 1 is offered none.
  RecordPick(players(), draft(), 9, 3);
  s = byAdp.Suggest(players(), draft(), random);
  EXPECT_EQ((std::array<int, 3>{s.player[1], s.player[2], s.player[3]}), (std::array<int, 3>{1, 2, 5}));
}

TEST_F(AdpTest, APickTakenBackIsOfferedAgain) {
  league_.Settings(2, "F", {0, 1, 1, 0, 0, 0, 0, 0});
  GiveAdp({1, 5, 2, 6});
  const AdpStrategy byAdp(AdpOfLeague());
  RandomSource random(1);
  PickHistory history;
  history.Begin(draft());
  StartRound(draft());
  draft().currentOwner = 1;
  const ComputerPick first = byAdp.Choose(players(), draft(), random);
  EXPECT_EQ(first.player, 1);
  history.Add(draft(), RecordPick(players(), draft(), first.player, first.position));
  draft().currentOwner = 2;
  EXPECT_EQ(byAdp.Choose(players(), draft(), random).player, 5);
  ASSERT_TRUE(history.RewindTo(0, players(), draft()));
  draft().currentRound = 1;
  draft().currentOwner = 2;
  EXPECT_EQ(byAdp.Choose(players(), draft(), random).player, 1);
}

TEST_F(AdpTest, AnAdpThatFavoursOnePositionStillFillsEveryRoster) {
  // Every kicker first: each owner takes one, as its roster holds one, and
  // its last picks take what the roster still lacks.
  league_.Settings(3, "S", {0, 1, 1, 1, 0, 1, 0, 0});
  GiveAdp({17, 18, 19, 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const std::vector<int> picks = WholeDraft(AdpOfLeague());
  EXPECT_EQ(picks, (std::vector<int>{17, 18, 19, 1, 2, 3, 5, 6, 7, 9, 10, 11}));
  for (int o = 1; o <= 3; ++o)
    for (int p = 1; p <= kPositionCount; ++p) EXPECT_EQ(last_.drafted[At(o)][At(p)], last_.requirement[At(p)]);
}

TEST_F(AdpTest, AnOwnerGivenAPickTakesTheBestValueUntilItsPicksOnlyJustCoverItsRoster) {
  // Two owners, a quarterback and a running back each; owner 2's round-2
  // pick traded to owner 1, who drafts three players and owner 2 one.
  league_.Settings(2, "D", {0, 1, 1, 0, 0, 0, 0, 0});
  DraftPlan plan = MakePlan(2, 'S', 2);
  ASSERT_FALSE(ApplyTrade(plan, {2, 2, 1}).has_value());
  draft().plan = plan;
  GiveAdp({1, 2, 3, 5, 6});
  // Owner 1 takes quarterback 1 with a spare pick to come; owner 2 the
  // next quarterback; owner 1 the third as its spare pick, and then the
  // running back its roster must have.
  EXPECT_EQ(WholeDraft(AdpOfLeague()), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(last_.drafted[1][1], 2);
  EXPECT_EQ(last_.drafted[1][2], 1);
  EXPECT_EQ(last_.drafted[2][1], 1);
}

TEST_F(AdpTest, StopsLikeTheTierRules) {
  league_.Settings(2, "S", {0, 1, 0, 0, 0, 0, 0, 0});
  GiveAdp({1});
  const AdpStrategy byAdp(AdpOfLeague());
  RandomSource random(1);
  draft().currentRound = 1;
  draft().currentOwner = 1;
  for (int p = 1; p <= 4; ++p) players().taken[At(p)] = 1;
  const ComputerPick none = byAdp.Choose(players(), draft(), random);
  EXPECT_EQ(none.stop, DraftStop::RanOutOfPlayers);
  EXPECT_EQ(none.position, 1);
  EXPECT_EQ(byAdp.Suggest(players(), draft(), random).stop, DraftStop::RanOutOfPlayers);
  draft().drafted[1][1] = 1;
  EXPECT_EQ(byAdp.Choose(players(), draft(), random).stop, DraftStop::EveryonePicked);
}

TEST_F(AdpTest, DraftDayValuesMoveByTheDeviationAndTheSeedRepeatsThem) {
  league_.Settings(4, "S", {0, 1, 1, 1, 1, 1, 1, 1});
  for (int p = 1; p <= 28; ++p) figures(p).adpTenths = 10 * p;
  const auto adp = AdpOfLeague();
  const AdpStrategy byAdp(adp);
  DraftState one = draft(), two = draft();
  RandomSource a(7), b(7);
  byAdp.Draw(players(), one, a);
  byAdp.Draw(players(), two, b);
  bool moved = false;
  for (int p = 1; p <= 28; ++p) {
    EXPECT_EQ(one.draftDayValue[At(p)], two.draftDayValue[At(p)]);
    const double off = one.draftDayValue[At(p)] - adp->adp[At(p)];
    EXPECT_LE(std::abs(off), 3 * adp->deviation[At(p)] + 1e-9) << p;
    moved = moved || off != 0;
  }
  EXPECT_TRUE(moved);
  // A whole draft repeats with its seed and differs with another.
  const std::vector<int> first = WholeDraft(adp, 11);
  EXPECT_EQ(first.size(), 28u);
  EXPECT_EQ(WholeDraft(adp, 11), first);
  EXPECT_NE(WholeDraft(adp, 12), first);
}

TEST_F(AdpTest, ADraftStartedAgainDrawsAnewAndATakeBackKeepsTheDraw) {
  league_.Settings(4, "S", {0, 1, 1, 1, 1, 1, 1, 1});
  for (int p = 1; p <= 28; ++p) figures(p).adpTenths = 10 * p;
  Draft draft(players(), this->draft(), RandomSource(5));
  draft.SetStrategy(std::make_shared<AdpStrategy>(AdpOfLeague()));
  ASSERT_EQ(RunComputerDraft(draft).stop, DraftStop::None);
  const int firstDraw = draft.state().draftDayDraw;
  const auto values = draft.state().draftDayValue;
  EXPECT_NE(firstDraw, 0);
  draft.Restart(RandomSource(6));
  EXPECT_EQ(draft.state().draftDayDraw, 0);
  ASSERT_EQ(RunComputerDraft(draft).stop, DraftStop::None);
  EXPECT_NE(draft.state().draftDayDraw, firstDraw);
  EXPECT_NE(draft.state().draftDayValue, values);
}

}  // namespace
}  // namespace grx::testing
