// The draft engine on its own: whole drafts of the computer with no screen,
// the seed's repeatability, the stops as results, reading picks back, and
// rewinding to an earlier pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "engine/tests/league_fixture.h"

namespace grx::testing {
namespace {

TEST(ComputerDraftTest, SixteenOwnersDraftEveryRoundToTheirRequirements) {
  League league(kBig);
  league.Settings(16, "S", kSixteenByTwentyOne);
  RandomSource random(4242);
  CollectingSink sink;
  const DraftRun run = RunLeague(league, random, &sink);
  const DraftState& d = *league.draft;
  const PlayerTable& pt = *league.players;

  EXPECT_EQ(run.stop, DraftStop::None);
  EXPECT_EQ(run.picks, 336);
  EXPECT_EQ(d.pickCount, 336);
  EXPECT_EQ(d.draftComplete, 1);
  EXPECT_EQ(d.currentRound, 21);
  ASSERT_EQ(sink.picks.size(), 336u);
  std::set<int> seen;
  for (std::size_t i = 0; i < sink.picks.size(); ++i) {
    const RecordedPick& pick = sink.picks[i];
    const int round = static_cast<int>(i) / 16 + 1, slot = static_cast<int>(i) % 16 + 1;
    EXPECT_EQ(pick.pickNumber, static_cast<int>(i) + 1);
    EXPECT_EQ(pick.round, round);
    EXPECT_EQ(pick.owner, round % 2 == 1 ? slot : 17 - slot) << i;
    EXPECT_EQ(pick.countedPosition, pt.playerPosition[static_cast<std::size_t>(pick.player)]);
    EXPECT_EQ(pick.previousTaken, 0) << "an inactive or drafted player was picked";
    EXPECT_TRUE(seen.insert(pick.player).second) << "player " << pick.player << " drafted twice";
    EXPECT_EQ(d.picks[static_cast<std::size_t>(pick.owner)][static_cast<std::size_t>(round)], pick.player);
  }
  for (int o = 1; o <= 16; ++o)
    for (int p = 1; p <= kPositionCount; ++p)
      EXPECT_EQ(d.drafted[static_cast<std::size_t>(o)][static_cast<std::size_t>(p)],
                kSixteenByTwentyOne[static_cast<std::size_t>(p)]);
  // The draft file's line of the first pick.
  const RecordedPick& first = sink.picks.front();
  EXPECT_EQ(sink.lines.front(),
            FormatPickLine({first.player, pt.playerName[static_cast<std::size_t>(first.player)],
                            kPositionAbbrev[static_cast<std::size_t>(first.countedPosition)],
                            RealTeamAbbrev(pt, pt.playerTeam[static_cast<std::size_t>(first.player)]), 1}));
}

std::vector<int> DraftedPlayers(unsigned seed, int aid = 0) {
  League league(kBig);
  league.Settings(16, "F", kSixteenByTwentyOne, aid);
  RandomSource random(seed);
  CollectingSink sink;
  RunLeague(league, random, &sink);
  std::vector<int> players;
  for (const RecordedPick& pick : sink.picks) players.push_back(pick.player);
  return players;
}

TEST(ComputerDraftTest, TheSeedDecidesTheDraft) {
  EXPECT_EQ(DraftedPlayers(7), DraftedPlayers(7));
  EXPECT_NE(DraftedPlayers(7), DraftedPlayers(8));
  EXPECT_EQ(DraftedPlayers(7, 1), DraftedPlayers(7, 1));
  // The aid's proposals draw more numbers than a plain pick.
  EXPECT_NE(DraftedPlayers(7, 1), DraftedPlayers(7, 0));
}

TEST(ComputerDraftTest, DesignatedOrderIsNotTheComputersToRun) {
  League league(kBig);
  league.Settings(4, "D", kSixteenByTwentyOne);
  RandomSource random(1);
  EXPECT_THROW(RunLeague(league, random), std::invalid_argument);
}

TEST(TurnOrderTest, ForwardSwitchbackAndTheRoundsEnd) {
  EXPECT_EQ(TurnOwner("F", 2, 1, 5), 1);
  EXPECT_EQ(TurnOwner("S", 1, 2, 5), 2);
  EXPECT_EQ(TurnOwner("S", 2, 1, 5), 5);
  EXPECT_EQ(TurnOwner("S", 2, 5, 5), 1);
  DraftState d;
  d.roundCount = 2;
  d.lastChosenPosition = 3;
  EXPECT_TRUE(StartRound(d));
  EXPECT_EQ(d.currentRound, 1);
  EXPECT_EQ(d.lastChosenPosition, 0);
  EXPECT_TRUE(StartRound(d));
  EXPECT_FALSE(StartRound(d));
  EXPECT_EQ(d.currentRound, 2);
  EXPECT_EQ(d.draftComplete, 1);
}

// The three stops come back as results, each with the text the program shows.
TEST(DraftStopTest, EachStopIsAResultWithItsMessage) {
  {
    // More owners' picks than quarterbacks: the computer runs out of them.
    League league({0, 3, 0, 0, 0, 0, 0, 0});
    league.Settings(4, "F", {0, 1, 0, 0, 0, 0, 0, 0});
    RandomSource random(3);
    const DraftRun run = RunLeague(league, random);
    EXPECT_EQ(run.stop, DraftStop::RanOutOfPlayers);
    EXPECT_EQ(run.stopPosition, 1);
    EXPECT_EQ(run.picks, 3);
    EXPECT_EQ(StopMessage(run.stop, run.stopPosition), "ran out of players at position= 1Hit any key to continue");
  }
  {
    League league(kBig);
    league.Settings(2, "F", {0, 1, 0, 0, 0, 0, 0, 0});
    league.draft->currentOwner = 1;
    league.draft->drafted[1][1] = 1;
    const PositionChoice choice = ChoosePosition(*league.players, *league.draft);
    EXPECT_EQ(choice.stop, DraftStop::EveryonePicked);
    EXPECT_EQ(StopMessage(choice.stop, 0), "shouldn't get here - everyone picked!");
  }
  {
    League league(kBig);
    league.draft->currentTier = 9;
    EXPECT_EQ(AdvanceTier(*league.players, *league.draft), DraftStop::LogicError);
    EXPECT_EQ(StopMessage(DraftStop::LogicError, 0), "LOGIC ERROR - Hit any key to continue");
    // Running out of tiers within the choice of a position is the same stop.
    League empty({0, 1, 1, 0, 0, 0, 0, 0});
    empty.Settings(2, "F", {0, 2, 2, 0, 0, 0, 0, 0});
    empty.draft->currentOwner = 1;
    empty.draft->currentRound = 1;
    empty.players->taken[1] = empty.players->taken[2] = 1;
    empty.draft->tierLeft.fill(0);
    EXPECT_EQ(ChoosePosition(*empty.players, *empty.draft).stop, DraftStop::LogicError);
  }
}

// Tiers 1-8 used up at every position while tier-9 players remain: the
// current tier goes to 9 and the draft goes on with them to its end.
TEST(DraftStopTest, TierNineIsDraftedOnceTiersOneToEightAreUsedUp) {
  // Four quarterbacks and four running backs of tiers 1-4 each, and tier 9
  // after them.
  std::vector<PlayerRecord> records;
  for (int pos = 1; pos <= 2; ++pos)
    for (int tier : {1, 2, 3, 4, 9, 9, 9}) {
      const int k = static_cast<int>(records.size()) + 1;
      records.push_back(ParsePlayerRecord(MasterLine(pos, 1, tier, "Player " + std::to_string(k))));
    }
  League league({0, 0, 0, 0, 0, 0, 0, 0});
  FillPlayerTable(*league.players, *league.draft, records, false);
  league.Settings(2, "S", {0, 3, 3, 0, 0, 0, 0, 0});
  RandomSource random(5);
  CollectingSink sink;
  const DraftRun run = RunLeague(league, random, &sink);
  EXPECT_EQ(run.stop, DraftStop::None) << StopMessage(run.stop, run.stopPosition);
  EXPECT_EQ(run.picks, 12);
  EXPECT_EQ(league.draft->currentTier, 9);
  int tierNine = 0;
  for (const RecordedPick& pick : sink.picks) tierNine += league.players->tier[static_cast<std::size_t>(pick.player)] == 9;
  // Tiers 1-4 hold 8 players; the other 4 picks are tier 9.
  EXPECT_EQ(tierNine, 4);
  // At each position the tiers went best first.
  std::array<int, 3> lastTier{};
  for (const RecordedPick& pick : sink.picks) {
    const auto i = static_cast<std::size_t>(pick.player);
    const auto pos = static_cast<std::size_t>(league.players->playerPosition[i]);
    EXPECT_GE(league.players->tier[i], lastTier[pos]) << "pick " << pick.pickNumber;
    lastTier[pos] = league.players->tier[i];
  }
}

TEST(RecordPickTest, APlayerOutsideTheTableIsRefusedAndChangesNothing) {
  League league(kBig);
  league.Settings(2, "F", kSixteenByTwentyOne);
  league.draft->currentOwner = 1;
  league.draft->currentRound = 1;
  const DraftState before = *league.draft;
  EXPECT_THROW(RecordPick(*league.players, *league.draft, 0, 1), std::out_of_range);
  EXPECT_THROW(RecordPick(*league.players, *league.draft, 641, 1), std::out_of_range);
  EXPECT_TRUE(*league.draft == before);
}

// The picks of one draft read back into fresh tables give the same rosters,
// and the draft goes on at the next turn of the round begun.
TEST(ReadPriorPicksTest, EveryPickComesBackAndTheDraftGoesOnAtTheNextTurn) {
  League drafted(kBig);
  drafted.Settings(5, "S", kSixteenByTwentyOne);
  RandomSource random(11);
  CollectingSink sink;
  RunLeague(drafted, random, &sink);

  DraftContents contents;
  contents.header.ownerCount = 5;
  contents.header.order = 'S';
  contents.header.roundCount = 21;
  contents.pickLines = sink.lines;
  contents.pickLines.resize(5 * 7 + 3);  // seven complete rounds and three picks of the eighth

  League resumed(kBig);
  resumed.Settings(5, "S", kSixteenByTwentyOne);
  const PriorPicksRead read = ReadPriorPicks(*resumed.players, *resumed.draft, contents);
  EXPECT_EQ(read.firstMissing, 0);
  const DraftState& d = *resumed.draft;
  EXPECT_EQ(d.currentRound, 7);
  EXPECT_EQ(d.pickCount, 38);
  for (std::size_t i = 0; i < sink.picks.size(); ++i) {
    const RecordedPick& pick = sink.picks[i];
    const int taken = resumed.players->taken[static_cast<std::size_t>(pick.player)];
    EXPECT_EQ(taken, i < 38 ? 1 : 0) << i;
    if (i < 38) {
      EXPECT_EQ(d.picks[static_cast<std::size_t>(pick.owner)][static_cast<std::size_t>(pick.round)], pick.player);
    }
  }
  int total = 0;
  for (int o = 1; o <= 5; ++o)
    for (int p = 1; p <= kPositionCount; ++p) total += d.drafted[static_cast<std::size_t>(o)][static_cast<std::size_t>(p)];
  EXPECT_EQ(total, 38);

  RandomSource more(12);
  CollectingSink rest;
  RunLeague(resumed, more, &rest);
  ASSERT_EQ(rest.picks.size(), 5u * 21 - 38);
  EXPECT_EQ(rest.picks.front().pickNumber, 39);
  EXPECT_EQ(rest.picks.front().round, 8);
  EXPECT_EQ(rest.picks.front().owner, 2);  // the fourth turn of an even round in switchback order
  EXPECT_EQ(rest.picks[2].round, 9);
  EXPECT_EQ(rest.picks[2].owner, 1);
}

TEST(ReadPriorPicksTest, PlayersPastTheTableAreAddedAndTheGapIsReported) {
  League league({0, 2, 0, 0, 0, 0, 0, 0});
  league.Settings(2, "F", {0, 1, 0, 0, 0, 0, 0, 0});
  DraftContents contents;
  contents.header.ownerCount = 2;
  contents.header.order = 'F';
  contents.header.roundCount = 1;
  contents.pickLines = {FormatPickLine({1, "Player 1", "QB", "T2 ", 1}), FormatPickLine({6, "Later, Free", "RB", "T3 ", 2})};
  const PriorPicksRead read = ReadPriorPicks(*league.players, *league.draft, contents);
  EXPECT_EQ(read.firstMissing, 3);
  EXPECT_EQ(read.lastMissing, 5);
  const PlayerTable& pt = *league.players;
  EXPECT_EQ(pt.playerCount, 6);
  EXPECT_EQ(pt.playerName[6], LeftField("Later, Free", 20));
  EXPECT_EQ(pt.playerPosition[6], 2);
  EXPECT_EQ(pt.playerTeam[6], 3);
  EXPECT_EQ(pt.taken[4], 1);  // an empty place is never available
  EXPECT_EQ(league.draft->drafted[2][2], 1);

  contents.pickLines[1] = FormatPickLine({999, "Nobody", "RB", "T3 ", 2});  // past the 640 a table holds
  League again({0, 2, 0, 0, 0, 0, 0, 0});
  again.Settings(2, "F", {0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_THROW(ReadPriorPicks(*again.players, *again.draft, contents), std::runtime_error);
}

// The pick a person might make: the first available player of the highest
// numbered open position.
ComputerPick PersonsPick(const PlayerTable& pt, const DraftState& d) {
  const std::size_t o = static_cast<std::size_t>(d.currentOwner);
  for (int pos = kPositionCount; pos >= 1; --pos) {
    const std::size_t p = static_cast<std::size_t>(pos);
    if (d.drafted[o][p] >= d.requirement[p]) continue;
    for (int k = 1; k <= pt.positionCount[p]; ++k) {
      const int player = pt.positionPlayers[p][static_cast<std::size_t>(k)];
      if (pt.taken[static_cast<std::size_t>(player)] == 0) return {player, pos};
    }
  }
  return {0, 0, DraftStop::RanOutOfPlayers};
}

// A draft driven one pick at a time, stopped after `stopAt` picks; in one on
// one owner 1 is a person.
void DraftUpTo(League& league, RandomSource& random, int stopAt, PickHistory* history = nullptr) {
  DraftState& d = *league.draft;
  int made = 0;
  while (made < stopAt && StartRound(d)) {
    for (int slot = 1; slot <= d.ownerCount && made < stopAt; ++slot, ++made) {
      d.currentOwner = TurnOwner(d.draftOrder, d.currentRound, slot, d.ownerCount);
      const ComputerPick pick = d.oneOnOne && d.currentOwner == 1 ? PersonsPick(*league.players, d)
                                                                  : ChooseComputerPick(*league.players, d, random);
      ASSERT_EQ(pick.stop, DraftStop::None);
      const RecordedPick recorded = RecordPick(*league.players, d, pick.player, pick.position);
      if (history != nullptr) history->Add(d, recorded);
    }
  }
}

struct RewindCase {
  const char* name;
  int owners;
  std::array<int, 8> perPosition;
  std::array<int, 8> requirement;
  int aid;
  int oneOnOne;
  int inactiveEvery;  // inactive players keep the first tier's count above 0
  std::vector<int> stops;  // empty: every pick
};

// Rewound to pick k, a whole draft holds exactly what a draft of the same
// seed holds when it stops at pick k: rosters, taken players, tier and its
// counts, the competition state and the rest of the progress.
TEST(PickHistoryTest, RewindToAPickEqualsTheDraftThatStoppedThere) {
  const RewindCase cases[] = {
      {"sixteen by 21", 16, kBig, kSixteenByTwentyOne, 0, 0, 11, {0, 1, 16, 17, 100, 250, 335, 336}},
      {"few tier players, tiers advance", 6, {0, 12, 18, 18, 8, 8, 8, 8}, {0, 1, 2, 2, 1, 1, 1, 1}, 0, 0, 0, {}},
      {"one on one, competition ends", 2, {0, 20, 20, 20, 20, 20, 20, 20}, {0, 2, 6, 1, 3, 1, 1, 1}, 0, 1, 11, {}},
      {"drafter's aid", 8, kBig, {0, 2, 3, 3, 1, 1, 1, 1}, 1, 0, 11, {0, 9, 50, 96}},
  };
  for (const RewindCase& c : cases) {
    SCOPED_TRACE(c.name);
    League whole(c.perPosition, 3, c.inactiveEvery);
    whole.Settings(c.owners, "S", c.requirement, c.aid, c.oneOnOne);
    const int total = c.owners * whole.draft->roundCount;
    PickHistory history;
    history.Begin(*whole.draft);
    RandomSource random(2027);
    DraftUpTo(whole, random, total, &history);
    ASSERT_EQ(history.lastPick(), total);
    int tiers = whole.draft->currentTier;
    if (c.oneOnOne) {
      EXPECT_EQ(whole.draft->competitionState, 1);
    }
    std::vector<int> stops = c.stops;
    if (stops.empty())
      for (int k = 0; k <= total; ++k) stops.push_back(k);
    // Rewinds go backwards, each from where the last one left the draft.
    for (auto k = stops.rbegin(); k != stops.rend(); ++k) {
      SCOPED_TRACE("pick " + std::to_string(*k));
      ASSERT_TRUE(history.RewindTo(*k, *whole.players, *whole.draft));
      League stopped(c.perPosition, 3, c.inactiveEvery);
      stopped.Settings(c.owners, "S", c.requirement, c.aid, c.oneOnOne);
      RandomSource again(2027);
      DraftUpTo(stopped, again, *k);
      EXPECT_TRUE(*whole.draft == *stopped.draft);
      EXPECT_EQ(whole.draft->currentTier, stopped.draft->currentTier);
      EXPECT_EQ(whole.draft->tierLeft, stopped.draft->tierLeft);
      EXPECT_EQ(whole.draft->competitionState, stopped.draft->competitionState);
      EXPECT_TRUE(*whole.players == *stopped.players);
    }
    EXPECT_EQ(whole.draft->currentTier, 1);
    if (c.inactiveEvery == 0) {
      EXPECT_GT(tiers, 1) << "the draft should have gone through several tiers";
    }
  }
}

TEST(PickHistoryTest, PicksOutsideTheHistoryAreRefusedAndARewindToTheStartRunsTheSameDraftAgain) {
  League league(kBig);
  league.Settings(16, "F", kSixteenByTwentyOne);
  PickHistory history;
  EXPECT_FALSE(history.RewindTo(0, *league.players, *league.draft));
  history.Begin(*league.draft);
  RandomSource random(5);
  RunLeague(league, random, nullptr, &history);
  const std::vector<RecordedPick> first = history.picks();
  const DraftState complete = *league.draft;
  EXPECT_FALSE(history.RewindTo(337, *league.players, *league.draft));
  EXPECT_FALSE(history.RewindTo(-1, *league.players, *league.draft));
  EXPECT_TRUE(*league.draft == complete);

  ASSERT_TRUE(history.RewindTo(0, *league.players, *league.draft));
  history.Begin(*league.draft);
  RandomSource same(5);
  RunLeague(league, same, nullptr, &history);
  ASSERT_EQ(history.picks().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(history.picks()[i].player, first[i].player) << i;
}

// Picks read back from a file can be taken back as well: rewound to pick k,
// the tables hold what reading the file's first k picks gives (the draft a
// continuation of the cut file would hold), also after later picks were
// made on top of them; going on from there drafts what a continuation of
// the cut file drafts.
TEST(PickHistoryTest, PicksReadBackRewindToWhatReadingFewerPicksGives) {
  League drafted(kBig);
  drafted.Settings(5, "S", kSixteenByTwentyOne);
  RandomSource random(31);
  CollectingSink sink;
  RunLeague(drafted, random, &sink);
  const auto contentsOf = [&](int picks) {
    DraftContents contents;
    contents.header.ownerCount = 5;
    contents.header.order = 'S';
    contents.header.roundCount = 21;
    contents.pickLines.assign(sink.lines.begin(), sink.lines.begin() + picks);
    return contents;
  };
  const int readBack = 5 * 6 + 2;

  League resumed(kBig);
  resumed.Settings(5, "S", kSixteenByTwentyOne);
  Draft continued(*resumed.players, *resumed.draft, RandomSource(32));
  continued.ReadBack(contentsOf(readBack));
  ASSERT_EQ(continued.history().firstPick(), 0);
  ASSERT_EQ(continued.history().lastPick(), readBack);
  const DraftState justRead = continued.state();
  RunComputerDraft(continued);
  PickHistory history = continued.history();
  *resumed.players = continued.players();
  *resumed.draft = continued.state();
  ASSERT_TRUE(history.RewindTo(readBack, *resumed.players, *resumed.draft));
  EXPECT_TRUE(*resumed.draft == justRead);

  for (const int k : {readBack - 1, 25, 5, 1, 0}) {
    SCOPED_TRACE("pick " + std::to_string(k));
    ASSERT_TRUE(history.RewindTo(k, *resumed.players, *resumed.draft));
    League fewer(kBig);
    fewer.Settings(5, "S", kSixteenByTwentyOne);
    ReadPriorPicks(*fewer.players, *fewer.draft, contentsOf(k));
    EXPECT_TRUE(*resumed.draft == *fewer.draft);
    EXPECT_TRUE(*resumed.players == *fewer.players);
  }
  // From the first pick the draft goes on as a new one of the same seed.
  RandomSource again(31);
  CollectingSink rest;
  RunLeague(resumed, again, &rest);
  EXPECT_EQ(rest.lines, sink.lines);
}

}  // namespace
}  // namespace grx::testing
