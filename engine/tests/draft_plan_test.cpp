// The draft plan: the turn order of forward, switchback and third-round
// reversal with trades, keepers placed on their owners' picks, the plan's
// faults, and planned drafts run by the computer through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/draft_engine.h"
#include "engine/draft_plan.h"
#include "engine/tests/engine_league.h"
#include "engine/tests/league_fixture.h"

namespace grx::testing {
namespace {

// Owners, positions, rounds and picks are ints counted from 1, while the arrays index by size_t. A
// negative number would wrap to a huge index, so callers pass 0 or more.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The owners of every pick, a round per word: "123 321".
std::string Owners(const DraftPlan& plan) {
  // Slot 1 opens a round, so it puts a space before itself, except at the very first pick. One
  // character per owner keeps a character's place in its word equal to the pick's slot: owner 9 is
  // '9', owner 12 is 'a' + 2 = 'c'.
  std::string text;
  for (const PlannedPick& p : plan.picks) {
    if (p.slot == 1 && !text.empty()) text += ' ';
    text += p.owner < 10 ? static_cast<char>('0' + p.owner) : static_cast<char>('a' + p.owner - 10);
  }
  return text;
}

struct OrderCase {
  const char* name;
  char order;
  int owners;
  int rounds;
  // A trade is {round, owner the pick first belonged to, new owner}. The middle number stays the
  // original owner even after the pick has moved, so {3, 1, 2} followed by {3, 1, 3} moves one
  // pick twice.
  std::vector<Trade> trades;
  const char* owners_;  // owners 10-16 written a-g
  // Counts picks that end with someone other than their original owner, not trades made: two
  // trades of one pick count 1, and a pick that came back to its first owner counts 0.
  int traded;
};

// Third-round reversal runs round 1 forward and rounds 2 and 3 both backward, then alternates from
// there, so six rounds of three owners read 123 321 321 123 321 123. With two rounds it can't be
// told from switchback.
TEST(PlanTurnOrderTest, ForwardSwitchbackAndThirdRoundReversalWithTrades) {
  const OrderCase cases[] = {
      {"forward", 'F', 3, 3, {}, "123 123 123", 0},
      {"switchback", 'S', 3, 4, {}, "123 321 123 321", 0},
      {"third-round reversal", 'R', 3, 6, {}, "123 321 321 123 321 123", 0},
      {"reversal of two rounds is a snake", 'R', 2, 2, {}, "12 21", 0},
      {"twelve owners reverse in round 3", 'R', 12, 4, {},
       "123456789abc cba987654321 cba987654321 123456789abc", 0},
      {"a pick traded", 'S', 4, 2, {{2, 4, 1}}, "1234 1321", 1},
      {"a pick traded again goes on from its new owner", 'R', 4, 3, {{3, 1, 2}, {3, 1, 3}}, "1234 4321 4323", 1},
      {"a pick traded back is not traded", 'F', 3, 1, {{1, 2, 3}, {1, 2, 2}}, "123", 0},
      {"an owner holding two picks of a round", 'F', 3, 2, {{2, 3, 1}, {1, 2, 1}}, "113 121", 2},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    DraftPlan plan = MakePlan(c.owners, c.order, c.rounds);
    // An empty result means the trade was accepted. Trades are applied in the order listed, each
    // on the plan the one before it left, which the cases with two trades of one pick depend on.
    for (const Trade& t : c.trades) ASSERT_FALSE(ApplyTrade(plan, t).has_value());
    EXPECT_EQ(Owners(plan), c.owners_);
    EXPECT_EQ(plan.tradedCount(), c.traded);
    EXPECT_FALSE(PlanProblem(plan).has_value());
    // Every pick keeps the owner its order first gave it.
    for (const PlannedPick& p : plan.picks)
      EXPECT_EQ(p.originalOwner, OriginalOwner(c.order, p.round, p.slot, c.owners));
  }
}

// The engine's turn owner: the plan's holder in a planned draft, the order's
// owner without one, as before plans.
TEST(PlanTurnOrderTest, APlannedDraftsTurnsGoToThePicksHolders) {
  DraftState d;
  d.ownerCount = 4;
  d.draftOrder = "S";
  EXPECT_FALSE(IsPlanned(d));
  // In switchback with four owners, round 1 slot 1 is owner 1, round 2 slot 1 is owner 4, and
  // round 3 runs forward again, so its slot 4 is owner 4.
  const std::vector<int> snake = {PickOwner(d, 1, 1), PickOwner(d, 2, 1), PickOwner(d, 3, 4)};
  EXPECT_EQ(snake, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(TurnOwner("F", 2, 1, 4), 1);
  EXPECT_EQ(TurnOwner("D", 2, 3, 4), 3);

  d.draftOrder = "D";
  // Round 3 of a reversal runs 4 3 2 1, and owner 2's pick, the third, goes to owner 1, giving 4 3
  // 1 1. Order "D" by itself would give each slot to the owner of the same number, 1 2 3 4, so the
  // expected owners can come from the plan alone.
  d.plan = MakePlan(4, 'R', 3);
  ASSERT_FALSE(ApplyTrade(d.plan, {3, 2, 1}).has_value());
  EXPECT_TRUE(IsPlanned(d));
  const std::vector<int> round3 = {PickOwner(d, 3, 1), PickOwner(d, 3, 2), PickOwner(d, 3, 3), PickOwner(d, 3, 4)};
  EXPECT_EQ(round3, (std::vector<int>{4, 3, 1, 1}));
}

struct RefusalCase {
  const char* name;
  std::vector<Trade> trades;
  std::vector<Keeper> keepers;
  const char* problem;  // of the last trade or keeper; empty when none is refused
};

TEST(PlanChangesTest, TradesAndKeepersOutsideThePlanAreRefusedAndChangeNothing) {
  const RefusalCase cases[] = {
      {"round past the plan", {{5, 1, 2}}, {}, "round 5 is not one of the rounds 1-4"},
      {"round 0", {{0, 1, 2}}, {}, "round 0 is not one of the rounds 1-4"},
      {"from an owner outside", {{1, 7, 2}}, {}, "owner 7 is not one of the owners 1-4"},
      {"to an owner outside", {{1, 1, 0}}, {}, "owner 0 is not one of the owners 1-4"},
      {"to its holder", {{2, 3, 1}, {2, 3, 1}}, {}, "the round-2 pick that was owner 3's belongs to owner 1 already"},
      {"keeper of an owner outside", {}, {{5, 10, 1}}, "owner 5 is not one of the owners 1-4"},
      {"keeper past the rounds", {}, {{1, 10, 9}}, "round 9 is not one of the rounds 1-4"},
      {"keeper where its owner holds no pick", {{3, 2, 4}}, {{2, 10, 3}}, "owner 2 holds no pick in round 3"},
      {"kept twice", {}, {{1, 10, 1}, {2, 10, 2}}, "player 10 is kept already, by owner 1 at pick 1"},
      {"two keepers on one pick", {}, {{1, 10, 4}, {1, 11, 4}},
       "two keepers on one pick: owner 1 holds 1 pick in round 4 and every one keeps a player already"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    DraftPlan plan = MakePlan(4, 'S', 4);
    // Overwritten at each step, so what is left at the end belongs to the last trade or keeper.
    // Earlier steps are the setup: owner 3's round-2 pick has to reach owner 1 before giving it to
    // owner 1 again can be refused.
    std::optional<std::string> problem;
    // Trades run before keepers, since a keeper's place depends on who holds the picks: owner 2
    // has no pick in round 3 once that pick has gone to owner 4.
    for (const Trade& t : c.trades) {
      const DraftPlan before = plan;
      problem = ApplyTrade(plan, t);
      if (problem) {
        EXPECT_EQ(plan, before);
      }
    }
    for (const Keeper& k : c.keepers) {
      // Copied anew before each step, so that accepted earlier changes are part of what a refusal
      // must leave as it was.
      const DraftPlan before = plan;
      const KeeperPlacement placed = PlaceKeeper(plan, k);
      problem = placed.problem;
      if (problem) {
        EXPECT_EQ(plan, before);
      }
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, c.problem);
  }
}

// A keeper costs the earlier of its owner's picks in the round; a second
// keeper of the same owner and round takes the later one.
TEST(PlanChangesTest, AKeeperTakesItsOwnersEarlierPickOfTheRound) {
  // Round 2 of four owners is picks 5-8 and runs 4 3 2 1, so owner 2's pick there is pick 7.
  DraftPlan plan = MakePlan(4, 'S', 3);
  ASSERT_FALSE(ApplyTrade(plan, {2, 2, 4}).has_value());  // owner 4 holds picks 5 and 7 of round 2
  // A keeper is {owner, player, round}; the plan finds the pick itself and returns its number.
  const KeeperPlacement first = PlaceKeeper(plan, {4, 21, 2});
  const KeeperPlacement second = PlaceKeeper(plan, {4, 22, 2});
  // Round 3 runs forward again, so owner 1's pick is the first after the eight of rounds 1 and 2.
  const KeeperPlacement other = PlaceKeeper(plan, {1, 23, 3});
  EXPECT_EQ(first.pick, 5);
  EXPECT_EQ(second.pick, 7);
  EXPECT_EQ(other.pick, 9);
  EXPECT_EQ(plan.pick(7).keeper, 22);
  EXPECT_EQ(plan.keeperCount(), 3);
  EXPECT_EQ(PlanSummary(plan), "4 owners, switchback, 1 traded pick, 3 keepers");
}

struct FaultCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; each works on
  // the plan it is handed.
  void (*change)(DraftPlan&);
  // 0 when the fault lies in the plan as a whole, such as its number of owners or its order, and
  // no single pick can be named.
  int pick;
  const char* problem;
};

TEST(PlanProblemTest, APlanEditedOutOfShapeNamesItsFirstFaultyPick) {
  const FaultCase cases[] = {
      {"one owner", [](DraftPlan& p) { p.ownerCount = 1; }, 0, "a plan has 2-16 owners, not 1"},
      {"61 rounds", [](DraftPlan& p) { p.roundCount = 61; }, 0, "a plan has 1-60 rounds, not 61"},
      {"order D", [](DraftPlan& p) { p.order = 'D'; }, 0, "the order is F, S or R"},
      {"a pick short", [](DraftPlan& p) { p.picks.pop_back(); }, 0, "11 picks; 3 owners x 4 rounds make 12"},
      {"round out of place", [](DraftPlan& p) { p.pick(4).round = 1; }, 4, "pick 4 is in round 2, not 1"},
      {"slot out of place", [](DraftPlan& p) { p.pick(5).slot = 3; }, 5, "pick 5 is pick 2 of its round, not 3"},
      // Round 3 runs as round 2 does: its first pick is owner 3's.
      {"original owner not the order's", [](DraftPlan& p) { p.pick(7).originalOwner = 1; }, 7,
       "in third-round reversal order pick 7 first belongs to owner 3, not 1"},
      {"owner outside", [](DraftPlan& p) { p.pick(2).owner = 4; }, 2, "owner 4 is not one of the owners 1-3"},
      {"kept twice", [](DraftPlan& p) { p.pick(2).keeper = p.pick(11).keeper = 40; }, 11,
       "player 40 is kept twice, at picks 2 and 11"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Three owners by four rounds make 12 picks, three to a round: pick 5 is the second of round 2
    // and pick 7 opens round 3. The changes write to the plan's fields directly, past the checks
    // of ApplyTrade and PlaceKeeper. A player kept at picks 2 and 11 is reported at 11, where the
    // repeat shows.
    DraftPlan plan = MakePlan(3, 'R', 4);
    c.change(plan);
    const auto fault = PlanProblem(plan);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->pick, c.pick);
    EXPECT_EQ(fault->problem, c.problem);
  }
}

TEST(PlanSummaryTest, CountsInWordsWithTheOrdersName) {
  DraftPlan plan = MakePlan(2, 'F', 2);
  EXPECT_EQ(PlanSummary(plan), "2 owners, forward, 0 traded picks, 0 keepers");
  ASSERT_FALSE(ApplyTrade(plan, {1, 1, 2}).has_value());
  ASSERT_FALSE(PlaceKeeper(plan, {2, 5, 2}).problem.has_value());
  EXPECT_EQ(PlanSummary(plan), "2 owners, forward, 1 traded pick, 1 keeper");
  EXPECT_EQ(PlanOrderName('R'), "third-round reversal");
  // 'D' is not an order a plan can have, so it has no name.
  EXPECT_EQ(PlanOrderName('D'), "");
}

// ---------------------------------------------------------------------------
// Planned drafts through the engine

constexpr std::array<int, 8> kTwelveBySixteen = {0, 2, 4, 4, 2, 1, 1, 2};

// Twelve owners in third-round reversal, three traded picks (one of them
// traded twice), two keepers per owner: a quarterback in round 14 and a
// running back in round 9, but owner 9, holding two round-2 picks, keeps a
// running back and a wide receiver there.
DraftPlan TwelveOwnerPlan(const PlayerTable& pt) {
  // The 16 rounds are the sum of kTwelveBySixteen, 2 + 4 + 4 + 2 + 1 + 1 + 2; the two must change
  // together.
  DraftPlan plan = MakePlan(12, 'R', 16);
  // EXPECT is used because gtest's ASSERT macros return without a value and won't compile in a
  // function that returns a plan.
  for (const Trade& t : std::vector<Trade>{{2, 5, 9}, {10, 3, 7}, {5, 12, 4}, {5, 12, 6}})
    EXPECT_FALSE(ApplyTrade(plan, t).has_value());
  for (int o = 1; o <= 12; ++o) {
    // The o-th player of a position goes to owner o, so no player is kept twice.
    const int rb = pt.positionPlayers[2][At(o)];
    if (o == 9) {
      // The running back is placed first and so takes the earlier of the two round-2 picks, 16;
      // the wide receiver gets pick 20. The test that reads kept picks back relies on this order.
      EXPECT_FALSE(PlaceKeeper(plan, {o, rb, 2}).problem);
      EXPECT_FALSE(PlaceKeeper(plan, {o, pt.positionPlayers[3][At(o)], 2}).problem);
    } else {
      EXPECT_FALSE(PlaceKeeper(plan, {o, pt.positionPlayers[1][At(o)], 14}).problem);
      EXPECT_FALSE(PlaceKeeper(plan, {o, rb, 9}).problem);
    }
  }
  return plan;
}

// A league of twelve with the plan above in its draft state. The plan is made in the constructor's
// body because it looks up players in the table the league has already filled. Keepers are not
// reserved here: tests that draft from the first pick call ReserveKeepers themselves before
// running, while those that read picks back or check requirements do without.
struct PlannedLeague {
  PlannedLeague() : league(kBig, 5, 0) {
    league.Settings(12, "D", kTwelveBySixteen);
    league.draft->plan = TwelveOwnerPlan(*league.players);
  }
  League league;
  PlayerTable& players() { return *league.players; }
  DraftState& draft() { return *league.draft; }
};

TEST(PlannedDraftTest, TheComputerDraftsTwelveOwnersAsPlannedWithTheirKeepers) {
  PlannedLeague planned;
  PlayerTable& pt = planned.players();
  DraftState& d = planned.draft();
  // A copy from before the run, so the picks are compared with the plan as it was made and not
  // with what the draft leaves in its state.
  const DraftPlan plan = d.plan;
  ASSERT_EQ(PlanSummary(plan), "12 owners, third-round reversal, 3 traded picks, 24 keepers");
  ASSERT_FALSE(PlanRequirementProblem(pt, d).has_value());
  ReserveKeepers(pt, d);
  // Kept players are off the board from the start, and counted by their owners.
  EXPECT_EQ(pt.taken[At(pt.positionPlayers[1][1])], 1);
  // Owner 9 is owed a running back and a wide receiver, owner 1 a quarterback. Once the draft has
  // run, these counts must be back at 0 for each owner and position, as checked below.
  EXPECT_EQ(d.keepersToCome[9][2] + d.keepersToCome[9][3], 2);
  EXPECT_EQ(d.keepersToCome[1][1], 1);

  RandomSource random(77);
  CollectingSink sink;
  const DraftRun run = RunTables(pt, d, random, &sink);
  ASSERT_EQ(run.stop, DraftStop::None);
  ASSERT_EQ(sink.picks.size(), 12u * 16);
  std::set<int> seen;
  int kept = 0;
  for (const RecordedPick& pick : sink.picks) {
    const PlannedPick& planned_ = plan.pick(pick.pickNumber);
    SCOPED_TRACE("pick " + std::to_string(pick.pickNumber));
    EXPECT_EQ(pick.owner, planned_.owner);
    EXPECT_EQ(pick.round, planned_.round);
    EXPECT_EQ(pick.kept, planned_.keeper != 0);
    if (planned_.keeper != 0) {
      EXPECT_EQ(pick.player, planned_.keeper);
      ++kept;
    }
    EXPECT_TRUE(seen.insert(pick.player).second) << "player " << pick.player << " drafted twice";
    // The draft file's line must name the owner who made the pick, which for a traded pick is the
    // new holder. Lines count from 0 and picks from 1.
    EXPECT_EQ(ParsePickLine(sink.lines[At(pick.pickNumber - 1)]).owner, planned_.owner);
  }
  EXPECT_EQ(kept, 24);
  // With the keepers counted from the first pick, no roster goes past a
  // requirement: a quarterback kept in round 14 leaves one to draft.  The
  // owners given a pick (9, 7 and 6) draft one player more, at a position of
  // their choice; those who gave one away (5, 3 and 12) end a player short.
  for (int o = 1; o <= 12; ++o) {
    SCOPED_TRACE("owner " + std::to_string(o));
    int held = 0;
    for (const PlannedPick& p : plan.picks) held += p.owner == o ? 1 : 0;
    // Surplus and shortage are summed separately so that they can't cancel out. Owner 9 holds 17
    // picks and must show over 1, under 0; one player too many at two positions and one too few at
    // a third would give the same total but over 2, under 1.
    int total = 0, over = 0, under = 0;
    for (int p = 1; p <= kPositionCount; ++p) {
      const int n = d.drafted[At(o)][At(p)];
      total += n;
      over += std::max(0, n - kTwelveBySixteen[At(p)]);
      under += std::max(0, kTwelveBySixteen[At(p)] - n);
      EXPECT_EQ(d.keepersToCome[At(o)][At(p)], 0);
    }
    EXPECT_EQ(total, held);
    EXPECT_EQ(over, std::max(0, held - 16));
    EXPECT_EQ(under, std::max(0, 16 - held));
  }
}

// A planned draft read back from its file and rewound across kept picks
// holds what reading fewer picks gives, and drafted on from there it makes
// the kept picks again at their turns.
TEST(PlannedDraftTest, KeptPicksReadBackAndRewindLikeAnyOther) {
  PlannedLeague whole;
  ReserveKeepers(whole.players(), whole.draft());
  RandomSource random(5);
  CollectingSink sink;
  ASSERT_EQ(RunTables(whole.players(), whole.draft(), random, &sink).stop, DraftStop::None);
  // Builds the draft file as it would stand after the given number of picks. It reads the sink by
  // reference, so it may be called once the run above has filled it. The header's order is 'D', as
  // in the league's settings, though the plan's turns run in reversal.
  const auto contentsOf = [&](int picks) {
    DraftContents contents;
    contents.header.ownerCount = 12;
    contents.header.order = 'D';
    contents.header.roundCount = 16;
    contents.pickLines.assign(sink.lines.begin(), sink.lines.begin() + picks);
    return contents;
  };
  // Owner 9's two keepers are picks 16 and 20 (round 2 runs 12 to 1: its
  // fourth pick is owner 9's own, its eighth was owner 5's).
  ASSERT_EQ(whole.draft().plan.pick(16).keeper, whole.players().positionPlayers[2][9]);
  ASSERT_EQ(whole.draft().plan.pick(20).keeper, whole.players().positionPlayers[3][9]);

  PlannedLeague resumed;
  PickHistory history;
  ReadPriorPicks(resumed.players(), resumed.draft(), contentsOf(12 * 16), &history);
  // The numbers go down because each rewind starts from where the last one left the tables. 21,
  // 20, 19 and 16, 15 lie around the kept picks 20 and 16, so the state is compared both with a
  // keeper's pick made and with it taken back.
  for (const int k : {100, 21, 20, 19, 16, 15, 0}) {
    SCOPED_TRACE("rewound to pick " + std::to_string(k));
    ASSERT_TRUE(history.RewindTo(k, resumed.players(), resumed.draft()));
    PlannedLeague fewer;
    ReadPriorPicks(fewer.players(), fewer.draft(), contentsOf(k));
    EXPECT_TRUE(resumed.draft() == fewer.draft());
    EXPECT_TRUE(resumed.players() == fewer.players());
  }
  PlannedLeague cut;
  // Fifteen picks are read, so the next turn is pick 16, owner 9's first keeper.
  ReadPriorPicks(cut.players(), cut.draft(), contentsOf(15));
  // A seed other than the whole draft's: the kept picks must come out the same whatever numbers
  // are drawn.
  RandomSource more(6);
  CollectingSink rest;
  ASSERT_EQ(RunTables(cut.players(), cut.draft(), more, &rest).stop, DraftStop::None);
  EXPECT_EQ(rest.picks[0].pickNumber, 16);
  EXPECT_TRUE(rest.picks[0].kept);
  EXPECT_EQ(rest.picks[0].owner, 9);
  // The rest begins at pick 16, so index 4 is pick 20.
  EXPECT_EQ(rest.picks[4].player, whole.draft().plan.pick(20).keeper);
  EXPECT_EQ(cut.draft().pickCount, 12 * 16);
}

TEST(PlannedDraftTest, AnotherPlayerAtAKeptPickIsRefused) {
  PlannedLeague planned;
  ReserveKeepers(planned.players(), planned.draft());
  DraftState& d = planned.draft();
  // Sets the draft by hand just before pick 16: fifteen picks made, round 2, owner 9 to pick.
  d.currentRound = 2;
  d.currentOwner = 9;
  d.pickCount = 15;
  // The plan keeps running backs from among the first twelve, so the fortieth is not kept by
  // anyone. He also has the same position as the keeper, which leaves the player himself as the
  // reason for the refusal.
  const int other = planned.players().positionPlayers[2][40];
  const DraftState before = d;
  EXPECT_THROW(RecordPick(planned.players(), d, other, 2), std::invalid_argument);
  EXPECT_TRUE(d == before);
}

struct RequirementCase {
  const char* name;
  std::array<int, 8> requirement;
  int owners;
  const char* problem;  // empty: none
};

TEST(PlannedDraftTest, RequirementsTheKeepersDoNotFitAreRefusedNamingOwnerAndPosition) {
  const RequirementCase cases[] = {
      {"the plan's requirements", kTwelveBySixteen, 12, ""},
      {"no running back", {0, 2, 0, 4, 2, 1, 1, 2}, 12, "Owner 9 keeps 1 at Running Back; the requirement is 0"},
      {"one quarterback fewer than kept", {0, 0, 4, 6, 2, 1, 1, 2}, 12,
       "Owner 1 keeps 1 at Quarterback; the requirement is 0"},
      {"the rounds end before the quarterbacks kept in round 14", {0, 2, 4, 4, 1, 1, 0, 1}, 12,
       "Owner 1 keeps a Quarterback in round 14, past the last round, 13"},
      {"more rounds than the plan holds", {0, 2, 4, 4, 2, 1, 1, 3}, 12,
       "The plan holds 16 rounds; the requirements make 17"},
      {"another number of owners", kTwelveBySixteen, 10, "The plan has 12 owners, the draft 10"},
  };
  for (const RequirementCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlannedLeague planned;
    DraftState& d = planned.draft();
    d.ownerCount = c.owners;
    d.roundCount = 0;
    // Sets each requirement and adds it to the round count in one step, so the rounds always equal
    // the sum of the requirements: 2 + 4 + 4 + 1 + 1 + 0 + 1 makes 13, which leaves the
    // quarterbacks kept in round 14 without a round.
    for (int p = 1; p <= kPositionCount; ++p) d.roundCount += (d.requirement[At(p)] = c.requirement[At(p)]);
    // Without running backs every owner's keeper there is a misfit, yet owner 9 is the one named:
    // its pick 16 comes before the others' keepers in round 9.
    const auto problem = PlanRequirementProblem(planned.players(), d);
    EXPECT_EQ(problem.value_or(""), c.problem);
  }
}

TEST(PlannedDraftTest, AFileWhosePicksThePlanDoesNotMakeIsTold) {
  PlannedLeague whole;
  ReserveKeepers(whole.players(), whole.draft());
  RandomSource random(9);
  CollectingSink sink;
  RunTables(whole.players(), whole.draft(), random, &sink);
  DraftContents contents;
  contents.header.ownerCount = 12;
  contents.header.order = 'D';
  contents.header.roundCount = 16;
  // Thirty picks are rounds 1 and 2 and six picks of round 3, so the kept picks 16 and 20 are
  // among them.
  contents.pickLines.assign(sink.lines.begin(), sink.lines.begin() + 30);
  EXPECT_FALSE(PlanDisagreement(whole.draft(), contents).has_value());

  // Each variant is its own copy of the state, so one change to the plan doesn't carry over into
  // the next check.
  DraftState traded = whole.draft();
  ASSERT_FALSE(ApplyTrade(traded.plan, {1, 3, 4}).has_value());
  EXPECT_EQ(PlanDisagreement(traded, contents).value_or(""), "pick 3 went to owner 3; the plan gives it to owner 4");

  DraftState rekept = whole.draft();
  const int drafted3 = sink.picks[2].player;
  // Written straight into the plan, as PlaceKeeper would choose the pick itself. This player was
  // also drafted at pick 3, but the message expected is the one about pick 16, where file and plan
  // name different players.
  rekept.plan.pick(16).keeper = drafted3;
  EXPECT_EQ(PlanDisagreement(rekept, contents).value_or(""),
            "pick 16 keeps player " + std::to_string(drafted3) + " in the plan, not " +
                std::to_string(whole.draft().plan.pick(16).keeper));

  DraftState later = whole.draft();
  // Pick 100 lies past the thirty lines of the file, so there is no line to compare it with; the
  // conflict shows in the player's having gone at pick 3 already.
  later.plan.pick(100).keeper = drafted3;
  EXPECT_EQ(PlanDisagreement(later, contents).value_or(""),
            "player " + std::to_string(drafted3) + ", kept at pick 100, was drafted at pick 3");
}

}  // namespace
}  // namespace grx::testing
