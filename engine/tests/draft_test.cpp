// The Draft driven through its commands alone: whole drafts of people and
// computers turn by turn, take-backs that leave exactly the draft that never
// made the picks, a continued draft, the turns of every order, free agents,
// and the strategy and plan a draft consults.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draft.h"
#include "engine/tests/league_fixture.h"

namespace grx::testing {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A league of `owners`, the owners in `people` persons.
DraftSettings SettingsOf(int owners, const std::string& order, const std::array<int, 8>& requirement,
                         const std::vector<int>& people, int aid = 0) {
  DraftSettings s;
  s.ownerCount = owners;
  s.draftOrder = order;
  for (int p = 1; p <= kPositionCount; ++p) {
    s.requirement[At(p)] = requirement[At(p)];
    s.roundCount += requirement[At(p)];
  }
  for (int o = 1; o <= kMaxOwners; ++o) s.ownerIsComputer[At(o)] = 1;
  for (const int o : people) s.ownerIsComputer[At(o)] = 0;
  s.humanCount = static_cast<int>(people.size());
  s.oneOnOne = owners == 2 && people.size() == 1 ? 1 : 0;
  s.aidOn = aid;
  return s;
}

// A Draft of the league's players under `settings`, seeded.
Draft NewDraft(const League& league, const DraftSettings& settings, unsigned seed) {
  Draft draft(*league.players, *league.draft, RandomSource(seed));
  draft.Settle(settings);
  return draft;
}

// A person's pick: the first available player of the highest numbered open
// position.  Every third pick of a person moves the player to the lowest
// open position first and counts him there, as the filled-position question
// lets a person do.
void PersonsTurn(Draft& draft) {
  draft.PersonTakesTurn();
  const PlayerTable& pt = draft.players();
  const DraftState& d = draft.state();
  const auto& roster = d.drafted[At(d.currentOwner)];
  for (int pos = kPositionCount; pos >= 1; --pos) {
    if (roster[At(pos)] >= d.requirement[At(pos)]) continue;
    for (int k = 1; k <= pt.positionCount[At(pos)]; ++k) {
      const int player = pt.positionPlayers[At(pos)][At(k)];
      if (pt.taken[At(player)] != 0) continue;
      int counted = pos;
      if ((d.pickCount + 1) % 3 == 0) {
        for (int other = 1; other < pos; ++other)
          if (roster[At(other)] < d.requirement[At(other)]) {
            EXPECT_TRUE(draft.ChangePosition(player, other));
            counted = other;
            break;
          }
      }
      draft.Pick(player, counted, PickBy::Person);
      return;
    }
  }
  FAIL() << "no player for a person at pick " << d.pickCount + 1;
}

// Plays turns until `picks` picks are made (or the draft is complete).
void DriveTo(Draft& draft, int picks) {
  while (draft.state().pickCount < picks) {
    const Turn turn = draft.NextTurn();
    if (turn.complete) return;
    ASSERT_NE(turn.owner, 0);
    const bool person = draft.state().ownerIsComputer[At(turn.owner)] == 0;
    if (turn.keptPlayer != 0) {
      draft.Pick(turn.keptPlayer, PlayerPosition(draft.players(), turn.keptPlayer),
                 person ? PickBy::Person : PickBy::Computer);
      continue;
    }
    if (person) {
      PersonsTurn(draft);
      continue;
    }
    const ComputerPick choice = draft.ComputerChoice();
    ASSERT_EQ(choice.stop, DraftStop::None) << StopMessage(choice.stop, choice.position);
    draft.Pick(choice.player, choice.position, PickBy::Computer);
  }
}

void ExpectSameDraft(const Draft& a, const Draft& b) {
  EXPECT_TRUE(a.state() == b.state());
  EXPECT_TRUE(a.players() == b.players());
  EXPECT_TRUE(a.random() == b.random()) << "the draws differ";
}

struct TakeBackCase {
  const char* name;
  int owners;
  std::vector<int> people;
  std::array<int, 8> requirement;
  int aid;
  bool planned = false;  // third-round reversal, a pick traded, a player kept
};

// A plan for the settings: third-round reversal, owner 1's second-round
// pick traded to owner 3, owner 2 keeping the first running back in round 3.
DraftPlan PlanFor(const DraftSettings& settings, const PlayerTable& players) {
  DraftPlan plan = MakePlan(settings.ownerCount, 'R', settings.roundCount);
  EXPECT_FALSE(ApplyTrade(plan, {2, 1, 3}).has_value());
  EXPECT_FALSE(PlaceKeeper(plan, {2, players.positionPlayers[2][1], 3}).problem.has_value());
  return plan;
}

// Taken back again and again from the end, the draft holds at each step
// what a draft of the same seed holds when it stops before the pick taken
// back; the sink keeps that many lines; and going on from the first
// take-back drafts exactly what the whole draft drafted.
TEST(DraftTakeBackTest, EachTakeBackLeavesTheDraftThatNeverMadeThePicks) {
  const TakeBackCase cases[] = {
      {"two people among six", 6, {2, 5}, {0, 1, 2, 2, 1, 1, 1, 1}, 0},
      {"one on one", 2, {1}, {0, 2, 3, 3, 1, 1, 1, 1}, 0},
      {"drafter's aid for the computers", 5, {3}, {0, 1, 2, 2, 1, 1, 1, 1}, 1},
      {"planned, a person keeping a player", 4, {2}, {0, 1, 2, 2, 1, 1, 1, 1}, 0, true},
  };
  for (const TakeBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    League league(kBig, 3);
    DraftSettings settings = SettingsOf(c.owners, c.planned ? "D" : "S", c.requirement, c.people, c.aid);
    if (c.planned) settings.plan = PlanFor(settings, *league.players);
    const int total = c.owners * settings.roundCount;

    CollectingSink whole;
    Draft first = NewDraft(league, settings, 77);
    first.SetSink(&whole);
    DriveTo(first, total);
    ASSERT_EQ(first.state().pickCount, total);
    ASSERT_TRUE(first.NextTurn().complete);
    for (std::size_t k = 0; k < settings.plan.picks.size(); ++k) {
      const PlannedPick& planned = settings.plan.picks[k];
      EXPECT_EQ(whole.picks[k].owner, planned.owner) << "pick " << k + 1;
      EXPECT_EQ(whole.picks[k].kept, planned.keeper != 0) << "pick " << k + 1;
      if (planned.keeper != 0) {
        EXPECT_EQ(whole.picks[k].player, planned.keeper);
      }
    }

    CollectingSink sink;
    Draft draft = NewDraft(league, settings, 77);
    draft.SetSink(&sink);
    DriveTo(draft, total);
    int takeBacks = 0;
    while (const std::optional<TakeBackOffer> offer = draft.OfferTakeBack()) {
      const int before = draft.state().pickCount;
      const std::optional<TakenBack> done = draft.TakeBack();
      ASSERT_TRUE(done.has_value());
      SCOPED_TRACE("kept " + std::to_string(done->keptPicks));
      EXPECT_EQ(done->keptPicks, offer->pickNumber - 1);
      EXPECT_EQ(done->picksTakenBack, before - done->keptPicks);
      EXPECT_EQ(offer->picksAfter, before - offer->pickNumber);
      EXPECT_EQ(offer->player, whole.picks[At(offer->pickNumber - 1)].player);
      EXPECT_EQ(sink.lines, std::vector<std::string>(whole.lines.begin(), whole.lines.begin() + done->keptPicks));
      EXPECT_EQ(done->lastPlayer, done->keptPicks == 0 ? 0 : whole.picks[At(done->keptPicks - 1)].player);
      Draft stopped = NewDraft(league, settings, 77);
      DriveTo(stopped, done->keptPicks);
      ExpectSameDraft(draft, stopped);
      if (++takeBacks == 1) {
        // From here the same picks come again.
        DriveTo(draft, total);
        EXPECT_EQ(sink.lines, whole.lines);
        ASSERT_TRUE(draft.TakeBack().has_value());
      }
    }
    EXPECT_GT(takeBacks, 2);
    // Before the first person's pick nothing is left to take back.
    EXPECT_FALSE(draft.TakeBack().has_value());
    for (int k = 0; k < draft.state().pickCount; ++k)
      EXPECT_NE(draft.state().ownerIsComputer[At(whole.picks[At(k)].owner)], 0) << "pick " << k + 1;
  }
}

// A sink that cannot keep its first picks (a draft file that cannot be cut
// back) stops the take-back before anything changes.
TEST(DraftTakeBackTest, ASinkThatRefusesLeavesEverythingAsItWas) {
  struct RefusingSink : CollectingSink {
    void KeepFirst(int) override { throw std::runtime_error("disk full"); }
  } sink;
  League league(kBig, 3);
  const DraftSettings settings = SettingsOf(4, "F", {0, 1, 1, 1, 0, 0, 0, 0}, {1});
  Draft draft = NewDraft(league, settings, 5);
  draft.SetSink(&sink);
  DriveTo(draft, 10);
  Draft same = NewDraft(league, settings, 5);
  DriveTo(same, 10);
  EXPECT_THROW(draft.TakeBack(), std::runtime_error);
  ExpectSameDraft(draft, same);
  EXPECT_EQ(sink.lines.size(), 10u);
  ASSERT_TRUE(draft.OfferTakeBack().has_value());
  EXPECT_EQ(draft.OfferTakeBack()->pickNumber, 9);
}

// Picks read back from a draft file are taken back as well when their owner
// is a person: the draft then holds what reading fewer lines gives, with the
// draws of the continuation's start.
TEST(DraftTakeBackTest, PicksReadBackOfAPersonAreTakenBackToWhatFewerLinesGive) {
  League league(kBig, 3);
  const DraftSettings settings = SettingsOf(4, "S", {0, 1, 2, 2, 1, 1, 1, 1}, {2});
  CollectingSink sink;
  Draft drafted = NewDraft(league, settings, 9);
  drafted.SetSink(&sink);
  DriveTo(drafted, 14);
  const auto contentsOf = [&](int picks) {
    DraftContents contents;
    contents.header.ownerCount = 4;
    contents.header.order = 'S';
    contents.header.roundCount = settings.roundCount;
    contents.pickLines.assign(sink.lines.begin(), sink.lines.begin() + picks);
    return contents;
  };

  Draft continued = NewDraft(league, settings, 10);
  continued.ReadBack(contentsOf(14));
  EXPECT_EQ(continued.state().pickCount, 14);
  // Owner 2's last pick among 14 in switchback order of 4: pick 10 (round 3, slot 2).
  const std::optional<TakeBackOffer> offer = continued.OfferTakeBack();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->pickNumber, 10);
  EXPECT_EQ(offer->picksAfter, 4);
  ASSERT_TRUE(continued.TakeBack().has_value());
  Draft fewer = NewDraft(league, settings, 10);
  fewer.ReadBack(contentsOf(9));
  ExpectSameDraft(continued, fewer);
}

TEST(DraftTakeBackTest, NothingIsOfferedWithoutAPersonsPick) {
  League league(kBig, 3);
  Draft draft = NewDraft(league, SettingsOf(3, "F", {0, 1, 1, 0, 0, 0, 0, 0}, {}), 3);
  EXPECT_FALSE(draft.OfferTakeBack().has_value());
  DriveTo(draft, 6);
  EXPECT_FALSE(draft.OfferTakeBack().has_value());
  EXPECT_FALSE(draft.TakeBack().has_value());
  EXPECT_EQ(draft.state().pickCount, 6);
}

// A kept pick makes itself, so F12 never takes it back: the take-back on
// offer right after a person's kept pick is his pick before it, in this run
// and in a draft continued from the file.
TEST(DraftTakeBackTest, AKeptPickIsNeverTheOneTakenBack) {
  League league(kBig, 3);
  DraftSettings settings = SettingsOf(4, "D", {0, 1, 2, 2, 1, 1, 1, 1}, {2});
  settings.plan = PlanFor(settings, *league.players);
  // Round 3 runs 4 3 2 1: owner 2 keeps at pick 11; his round-2 pick is 7.
  ASSERT_EQ(settings.plan.pick(11).keeper, league.players->positionPlayers[2][1]);
  CollectingSink sink;
  Draft draft = NewDraft(league, settings, 21);
  draft.SetSink(&sink);
  DriveTo(draft, 11);
  ASSERT_TRUE(sink.picks.back().kept);
  const std::optional<TakeBackOffer> offer = draft.OfferTakeBack();
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->pickNumber, 7);
  EXPECT_EQ(offer->picksAfter, 4);

  DraftContents contents;
  contents.header.ownerCount = 4;
  contents.header.order = 'D';
  contents.header.roundCount = settings.roundCount;
  contents.pickLines = sink.lines;
  Draft continued = NewDraft(league, settings, 22);
  continued.ReadBack(contents);
  ASSERT_EQ(continued.OfferTakeBack().value_or(TakeBackOffer{}).pickNumber, 7);
  // Taken back with the picks after it, the kept pick makes itself again.
  ASSERT_TRUE(continued.TakeBack().has_value());
  EXPECT_EQ(continued.state().pickCount, 6);
  EXPECT_EQ(continued.players().taken[At(settings.plan.pick(11).keeper)], 1) << "the keeper is off the board again";
  DriveTo(continued, 11);
  EXPECT_EQ(continued.history().picks().back().player, settings.plan.pick(11).keeper);
  EXPECT_TRUE(continued.history().picks().back().kept);
}

// The turns of each order: whose turn, its round and place, the round's
// first turn, the end; asked again before a pick, the same turn.
TEST(DraftTurnTest, EveryOrderGivesItsTurnsAndTheEnd) {
  struct Case {
    const char* order;
    std::vector<int> owners;  // of the six turns; 0: to be named
  };
  const Case cases[] = {
      {"F", {1, 2, 3, 1, 2, 3}},
      {"S", {1, 2, 3, 3, 2, 1}},
      {"D", {0, 0, 0, 0, 0, 0}},
  };
  League league(kBig, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    Draft draft = NewDraft(league, SettingsOf(3, c.order, {0, 1, 1, 0, 0, 0, 0, 0}, {}), 1);
    for (int k = 0; k < 6; ++k) {
      Turn turn = draft.NextTurn();
      EXPECT_FALSE(turn.complete);
      EXPECT_EQ(turn.pickNumber, k + 1);
      EXPECT_EQ(turn.round, k / 3 + 1);
      EXPECT_EQ(turn.slot, k % 3 + 1);
      EXPECT_EQ(turn.roundBegins, k % 3 == 0);
      EXPECT_EQ(turn.owner, c.owners[At(k)]);
      const Turn again = draft.NextTurn();
      EXPECT_EQ(again.pickNumber, turn.pickNumber);
      EXPECT_EQ(again.owner, turn.owner);
      EXPECT_FALSE(again.roundBegins);
      if (turn.owner == 0) {
        EXPECT_THROW(draft.NameOwner(4), std::out_of_range);
        turn = draft.NameOwner(3 - k % 3);
        EXPECT_EQ(turn.owner, 3 - k % 3);
      }
      EXPECT_EQ(draft.state().currentOwner, turn.owner);
      EXPECT_EQ(draft.state().currentRound, turn.round);
      const ComputerPick choice = draft.ComputerChoice();
      ASSERT_EQ(choice.stop, DraftStop::None);
      EXPECT_EQ(draft.Pick(choice.player, choice.position, PickBy::Computer).pick.owner, turn.owner);
    }
    const Turn end = draft.NextTurn();
    EXPECT_TRUE(end.complete);
    EXPECT_EQ(draft.state().draftComplete, 1);
    EXPECT_EQ(draft.state().currentRound, 2);
  }
}

// The draft asks its plan whose turn it is and its strategy whom the
// computer takes.
TEST(DraftTurnTest, ThePlanAndTheStrategyAreConsulted) {
  // Round 1 goes backwards; the other rounds as the order says.
  struct FirstRoundBackwards : TurnPlan {
    int OwnerOf(const DraftState& d, int round, int slot) const override {
      return round == 1 ? d.ownerCount + 1 - slot : TurnOwner(d.draftOrder, round, slot, d.ownerCount);
    }
  };
  // The lowest numbered available player of the owner's first open position.
  struct FirstAvailable : PickStrategy {
    ComputerPick Choose(PlayerTable& pt, DraftState& d, RandomSource&) const override {
      for (int pos = 1; pos <= kPositionCount; ++pos) {
        if (d.drafted[At(d.currentOwner)][At(pos)] >= d.requirement[At(pos)]) continue;
        for (int p = 1; p <= pt.playerCount; ++p)
          if (pt.taken[At(p)] == 0 && pt.playerPosition[At(p)] == pos) return {p, pos};
      }
      return {0, 0, DraftStop::EveryonePicked};
    }
    Suggestions Suggest(PlayerTable&, DraftState&, RandomSource&) const override { return {}; }
  };
  League league(kBig, 3);
  Draft draft = NewDraft(league, SettingsOf(3, "S", {0, 1, 1, 1, 0, 0, 0, 0}, {}), 1);
  draft.SetPlan(std::make_shared<FirstRoundBackwards>());
  draft.SetStrategy(std::make_shared<FirstAvailable>());
  CollectingSink sink;
  draft.SetSink(&sink);
  const RandomSource untouched = draft.random();
  EXPECT_EQ(RunComputerDraft(draft).picks, 9);
  const std::vector<int> owners = {3, 2, 1, 3, 2, 1, 1, 2, 3};
  for (std::size_t k = 0; k < owners.size(); ++k) EXPECT_EQ(sink.picks[k].owner, owners[k]) << k;
  // Quarterbacks first, in player order, then running backs.
  EXPECT_EQ(sink.picks[0].player, 1);
  EXPECT_EQ(sink.picks[1].player, 2);
  EXPECT_EQ(sink.picks[3].countedPosition, 2);
  EXPECT_TRUE(draft.random() == untouched);
  EXPECT_THROW(draft.SetPlan(nullptr), std::invalid_argument);
}

// Settled again, a draft starts from the players as loaded; a restart
// drafts the same with the same draws; reading back follows a settling.
TEST(DraftSetUpTest, SettlingAgainStartsANewDraftAndARestartDraftsAgain) {
  League league(kBig, 3);
  const DraftSettings settings = SettingsOf(4, "F", {0, 1, 1, 1, 1, 1, 1, 1}, {});
  CollectingSink sink;
  Draft draft = NewDraft(league, settings, 21);
  const DraftState fresh = draft.state();
  const PlayerTable loaded = draft.players();
  draft.SetSink(&sink);
  EXPECT_EQ(draft.state().priorityOrder[5], "123456");
  ASSERT_EQ(RunComputerDraft(draft).stop, DraftStop::None);
  const std::vector<std::string> lines = sink.lines;
  EXPECT_THROW(draft.ReadBack(DraftContents{}), std::logic_error);

  draft.Settle(settings);
  EXPECT_TRUE(draft.state() == fresh);
  EXPECT_TRUE(draft.players() == loaded);
  EXPECT_FALSE(draft.OfferTakeBack().has_value());

  sink.lines.clear();
  draft.Restart(RandomSource(21));
  EXPECT_EQ(draft.state().pickCount, 0);
  RunComputerDraft(draft);
  EXPECT_EQ(sink.lines, lines);
}

TEST(DraftFreeAgentTest, AddedWithdrawnAndRefusedWhenTheTableIsFull) {
  League league({0, 3, 3, 0, 0, 0, 0, 0}, 1);
  Draft draft = NewDraft(league, SettingsOf(2, "F", {0, 1, 1, 0, 0, 0, 0, 0}, {1}), 2);
  const std::string name = LeftField("Newman, Fred", 20);
  const std::optional<int> added = draft.AddFreeAgent({name, 2, 3});
  ASSERT_EQ(added, 7);
  EXPECT_EQ(draft.players().playerName[7], name);
  EXPECT_EQ(draft.players().playerPosition[7], 2);
  EXPECT_EQ(draft.players().playerTeam[7], 3);
  EXPECT_EQ(draft.players().taken[7], 0);
  // He is on no position list: his position changes all the same.
  EXPECT_TRUE(draft.ChangePosition(7, 1));
  EXPECT_EQ(draft.players().playerPosition[7], 1);
  EXPECT_EQ(draft.players().positionCount[1], 3);
  draft.WithdrawFreeAgent(7);
  EXPECT_EQ(draft.players().playerCount, 6);
  EXPECT_EQ(draft.AddFreeAgent({name, 3, 1}), 7);

  for (int k = 8; k <= kMaxPlayers; ++k) ASSERT_TRUE(draft.AddFreeAgent({name, 1, 1}).has_value());
  EXPECT_FALSE(draft.AddFreeAgent({name, 1, 1}).has_value());
  EXPECT_EQ(draft.players().playerCount, kMaxPlayers);
}

// A move into a full position list is refused and changes nothing; a move
// between lists keeps both in player order and the tier's counts follow.
TEST(DraftPositionTest, APlayerMovesBetweenListsUnlessTheNewOneIsFull) {
  League league({0, 4, kMaxPositionPlayers, 0, 0, 0, 0, 0}, 1, 0);
  Draft draft = NewDraft(league, SettingsOf(2, "F", {0, 1, 1, 0, 0, 0, 0, 0}, {1}), 2);
  const PlayerTable before = draft.players();
  EXPECT_FALSE(draft.ChangePosition(2, 2));
  EXPECT_TRUE(draft.players() == before);

  EXPECT_TRUE(draft.ChangePosition(10, 1));
  const PlayerTable& pt = draft.players();
  EXPECT_EQ(pt.positionCount[1], 5);
  EXPECT_EQ(pt.positionCount[2], kMaxPositionPlayers - 1);
  const std::vector<int> qbs(pt.positionPlayers[1].begin() + 1, pt.positionPlayers[1].begin() + 6);
  EXPECT_EQ(qbs, (std::vector<int>{1, 2, 3, 4, 10}));
  EXPECT_EQ(pt.positionPlayers[2][6], 11);
  EXPECT_EQ(draft.state().tierLeft[1], 5);
  EXPECT_EQ(draft.state().tierLeft[2], kMaxPositionPlayers - 1);
}

}  // namespace
}  // namespace grx::testing
