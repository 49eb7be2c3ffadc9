// The computer's drafting rules, step by step, and the bookkeeping of a pick.
#include <map>

#include "draft/draft_program.h"
#include "draft/start_up.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {
namespace {

// A two-owner draft whose computer owner 2 is to pick, priority "123456".
class ChoosePositionTest : public ::testing::Test {
 protected:
  // Every position starts with nothing drafted of 4 and three players left in the tier, so a test
  // sets only what it examines. The priority order leaves out position 7 on purpose of the tests
  // that need a position outside it.
  void SetUp() override {
    d.ownerCount = 2;
    d.currentOwner = 2;
    d.currentRound = 1;
    d.currentTier = 1;
    for (int r = 1; r <= kMaxRounds; ++r) h.draft->priorityOrder[r] = "123456";
    for (int p = 1; p <= kPositionCount; ++p) {
      d.requirement[p] = 4;
      d.tierLeft[p] = 3;
    }
  }
  // Owner o has drafted every position but those listed.
  void FillAllBut(int o, std::initializer_list<int> open) {
    // Drafted equal to required closes a position. The listed ones go back to 0, which is open
    // and, with 0 of 4, also urgent. The requirements are read at the time of the call, so a test
    // that changes one later must mind the counts.
    for (int p = 1; p <= kPositionCount; ++p) d.drafted[o][p] = d.requirement[p];
    for (int p : open) d.drafted[o][p] = 0;
  }
  // The choice is read from lastChosenPosition, where ChoosePosition leaves it. A second call
  // therefore starts from the first one's choice unless the test resets it.
  int Choose() {
    const PositionChoice choice = ChoosePosition(*h.players, d);
    EXPECT_EQ(choice.stop, DraftStop::None);
    return d.lastChosenPosition;
  }

  // Must stay declared before d, which is bound to the draft inside it when the fixture is
  // constructed.
  ContextHarness h;
  DraftState& d = *h.draft;
};

TEST_F(ChoosePositionTest, OnlyOpenPositionIsTakenWithoutLookingFurther) {
  FillAllBut(2, {5});
  d.tierLeft.fill(0);  // no tier left anywhere: the scarcity step would advance the tier
  EXPECT_EQ(Choose(), 5);
  // The tier still being 1 shows that the single open position was taken before the scarcity step
  // could run.
  EXPECT_EQ(d.currentTier, 1);
}

TEST_F(ChoosePositionTest, APositionHoldingMoreThanTheRequirementIsNotOpen) {
  FillAllBut(2, {});
  // Position 4 is one over its requirement, so a check for "not equal" would call it open.
  // Position 5, at 3 of 4, is the only one truly open.
  d.drafted[2][4] = 5;  // more than the requirement of 4, as a continued draft may read back
  d.drafted[2][5] = 3;
  EXPECT_EQ(Choose(), 5);
}

// Owner 2 still needs 1, 2 and 3, owner 1 needs 2 and 6. Only 2 is in both lists, and it wins
// although 1 stands first in the priority order.
TEST_F(ChoosePositionTest, OneOnOneTakesTheOnlyPositionBothStillNeed) {
  d.oneOnOne = 1;
  FillAllBut(2, {1, 2, 3});
  FillAllBut(1, {2, 6});
  EXPECT_EQ(Choose(), 2);
  EXPECT_EQ(d.competitionState, 0);
}

// The computer drafting first weighs the person's needs, owner 2's.
TEST_F(ChoosePositionTest, OneOnOneWeighsThePersonsNeedsWhicheverDraftsFirst) {
  // The test before this one with the owners' parts exchanged. The needs must be compared with
  // those of the other owner: comparing owner 1 with itself would find 1, 2 and 3 all shared.
  d.oneOnOne = 1;
  d.ownerIsComputer[1] = 1;
  d.ownerIsComputer[2] = 0;
  d.currentOwner = 1;
  FillAllBut(1, {1, 2, 3});
  FillAllBut(2, {2, 6});
  EXPECT_EQ(Choose(), 2);
}

// The needs {1, 2} and {6} share nothing, so state 0 becomes 1. A state already at 2 must not fall
// back to 1 at the next choice.
TEST_F(ChoosePositionTest, NoContestedPositionMarksCompetitionOverOnce) {
  d.oneOnOne = 1;
  FillAllBut(2, {1, 2});
  FillAllBut(1, {6});
  Choose();
  EXPECT_EQ(d.competitionState, 1);
  d.competitionState = 2;
  Choose();
  EXPECT_EQ(d.competitionState, 2);
}

// The two owners share only position 2, which one-on-one play would take. Getting 1 shows that
// owner 1's needs were left out.
TEST_F(ChoosePositionTest, OutsideOneOnOneOwnerOneIsNotCompared) {
  FillAllBut(2, {1, 2});
  FillAllBut(1, {2});
  Choose();
  EXPECT_EQ(d.competitionState, 0);
  EXPECT_EQ(d.lastChosenPosition, 1);
}

// The cases come in pairs with positions 2 and 3 exchanged, so the answer has to follow the
// urgency and not the position's number. Exactly half is not urgent: 3 of 6 loses to the other
// position.
TEST_F(ChoosePositionTest, UrgencyIsBelowHalfTheRequirementOrARequirementOfOne) {
  struct Case {
    int requirement2, drafted2, requirement3, drafted3, expected;
  };
  // Position 1 is open but half drafted in every case, so never urgent.
  const Case cases[] = {
      {5, 2, 5, 3, 2},  // 2 < 2.5 urgent, 3 not
      {5, 3, 5, 2, 3},
      {1, 0, 6, 3, 2},  // requirement 1 counts as urgent while open
      {6, 3, 1, 0, 3},
  };
  // The state carries over from case to case, lastChosenPosition included. The expected answers
  // alternate between 2 and 3, so no case expects the position chosen just before; keep that in
  // mind when adding one.
  for (const Case& c : cases) {
    FillAllBut(2, {1, 2, 3});
    d.requirement[1] = 4;
    d.drafted[2][1] = 2;
    d.requirement[2] = c.requirement2;
    d.drafted[2][2] = c.drafted2;
    d.requirement[3] = c.requirement3;
    d.drafted[2][3] = c.drafted3;
    EXPECT_EQ(Choose(), c.expected) << c.requirement2 << "/" << c.drafted2 << " " << c.requirement3 << "/"
                                    << c.drafted3;
  }
}

// Position 7 is not in the priority order, so it can win here only by its urgency: 0 of 2 is below
// half, while position 1 has 3 of 4.
TEST_F(ChoosePositionTest, SpecialTeamIsChosenAsTheOnlyUrgentPosition) {
  FillAllBut(2, {1, 7});
  d.drafted[2][1] = 3;  // 3 of 4: not urgent
  d.requirement[7] = 2;
  EXPECT_EQ(Choose(), 7);
}

// Position 1 comes first but has five players left in the tier. The walk goes on to 2, which is
// down to its last one, and stops there, though 3 is just as scarce.
TEST_F(ChoosePositionTest, LastPlayerOfTheTierWinsAsSoonAsTheWalkReachesIt) {
  FillAllBut(2, {1, 2, 3});
  d.tierLeft[1] = 5;
  d.tierLeft[2] = 1;
  d.tierLeft[3] = 1;
  EXPECT_EQ(Choose(), 2);
}

// All three open positions are short by their counts, but 1 and 3 have no player left in the tier,
// which leaves 2 alone.
TEST_F(ChoosePositionTest, SingleUrgentPositionWithTierPlayersLeftIsChosen) {
  FillAllBut(2, {1, 2, 3});
  d.tierLeft[1] = 0;
  d.tierLeft[2] = 4;
  d.tierLeft[3] = 0;
  EXPECT_EQ(Choose(), 2);
}

// Nothing is drafted between the calls, so only lastChosenPosition changes: 1 is passed over for
// 2, then 2 is passed over and the walk is back at 1.
TEST_F(ChoosePositionTest, PriorityWalkPassesOverTheLastChosenPosition) {
  FillAllBut(2, {1, 2, 3});
  d.lastChosenPosition = 0;
  EXPECT_EQ(Choose(), 1);
  EXPECT_EQ(Choose(), 2);  // the last chosen position is passed over
  EXPECT_EQ(Choose(), 1);
}

// With 1 of 4 each, all three are urgent but none is untouched. The fallback takes the first in
// the order "321456", which is 3, even though 3 was also the last choice.
TEST_F(ChoosePositionTest, PriorityWalkFallsBackToTheFirstUrgentPositionInPriorityOrder) {
  FillAllBut(2, {1, 2, 3});
  for (int p = 1; p <= 3; ++p) d.drafted[2][p] = 1;  // none is undrafted: step 6 finds nothing
  h.draft->priorityOrder[1] = "321456";
  d.lastChosenPosition = 3;
  EXPECT_EQ(Choose(), 3);
}

// At 3 of 4 neither position is urgent, and the round's order names neither, so the lower number
// decides.
TEST_F(ChoosePositionTest, PositionsOutsideThePriorityOrderFallToTheNumberOrder) {
  FillAllBut(2, {6, 7});
  d.requirement[6] = d.requirement[7] = 4;
  d.drafted[2][6] = d.drafted[2][7] = 3;  // neither urgent
  h.draft->priorityOrder[1] = "12";           // names neither of them
  EXPECT_EQ(Choose(), 6);
}

// The tier counts start at 0 and must be rebuilt from the player table. Players 1 and 2 are of
// position 2 in tier 2; player 3 is of tier 3 and does not count yet.
TEST_F(ChoosePositionTest, NoTierLeftAnywhereAdvancesTheTierAndStartsAgain) {
  h.players->playerCount = 3;
  const int positions[] = {0, 2, 2, 3};
  const int tiers[] = {0, 2, 2, 3};
  for (int k = 1; k <= 3; ++k) {
    h.players->playerPosition[k] = positions[k];
    h.players->tier[k] = tiers[k];
  }
  FillAllBut(2, {1, 2, 3});
  d.tierLeft.fill(0);
  EXPECT_EQ(Choose(), 2);  // tier 2 has two running backs and nothing else
  EXPECT_EQ(d.currentTier, 2);
  EXPECT_EQ(d.tierLeft[2], 2);
  EXPECT_EQ(d.tierLeft[3], 0);
}

// ChoosePosition only returns the stop; the message and the beep come from ShowDraftStop.
TEST_F(ChoosePositionTest, EveryonePickedStopsTheProgram) {
  FillAllBut(2, {});
  const PositionChoice choice = ChoosePosition(*h.players, d);
  ASSERT_EQ(choice.stop, DraftStop::EveryonePicked);
  ShowDraftStop(h.dc, choice.stop, 0);
  EXPECT_EQ(h.platform.beeps(), 1);
  EXPECT_TRUE(h.platform.shows("shouldn't get here - everyone picked!"));
}

// The queued key answers the wait of the message; no keys left at the end proves that it was read.
TEST_F(ChoosePositionTest, TierPastNineIsALogicError) {
  h.platform.pushKey("x");
  d.currentTier = 9;
  const DraftStop stop = AdvanceTier(*h.players, d);
  ASSERT_EQ(stop, DraftStop::LogicError);
  ShowDraftStop(h.dc, stop, 0);
  EXPECT_EQ(h.platform.row(24).find("LOGIC ERROR - Hit any key to continue") != std::string::npos, true);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
}

// The candidates: the undrafted players of the position of the best tier
// present from currentTier up.
TEST(SelectTierCandidatesTest, TakesTheBestTierFromTheCurrentOneInListOrder) {
  ContextHarness h;
  PlayerTable& pt = *h.players;
  // Entry 0 is a filler; players 1 to 6 have the tiers 0, 1, 3, 2, 9 and 2.
  const int tiers[] = {0, 0, 1, 3, 2, 9, 2, 2};
  pt.playerCount = 7;
  for (int k = 1; k <= 6; ++k) {
    pt.tier[k] = tiers[k];
    pt.playerPosition[k] = 3;
    pt.positionPlayers[3][k] = k;
  }
  pt.positionCount[3] = 6;
  pt.tier[7] = 2;  // of another position
  pt.playerPosition[7] = 2;
  pt.positionPlayers[2][1] = 7;
  pt.positionCount[2] = 1;
  h.draft->currentTier = 2;
  auto select = [&] {
    const TierCandidates c = SelectTierCandidates(pt, h.dc.draft, 3);
    return std::vector<int>(c.list().begin(), c.list().end());
  };
  EXPECT_EQ(select(), (std::vector<int>{4, 6}));  // tier 1 is below the current tier, 0 never

  // Of position 3 only player 1, with tier 0, and player 5, with tier 9, are left. Once 5 is taken
  // too, tier 0 must not step in and the list is empty.
  for (int k : {2, 3, 4, 6}) pt.taken[k] = 1;
  EXPECT_EQ(select(), (std::vector<int>{5}));  // a free agent's tier 9, as the last resort

  pt.taken[5] = 1;
  EXPECT_TRUE(select().empty());
  EXPECT_TRUE(SelectTierCandidates(pt, h.dc.draft, 0).empty());
}

// The chances are shares of m + 1, two of them for the first candidate: 2/3 and 1/3 for two
// candidates, 2/6 and 1/6 each for five. The seed is fixed, so the counts repeat from run to run.
TEST(PickCandidateTest, FirstCandidateHasTwiceTheChanceOfEachOther) {
  RandomSource random(20240601);
  for (int m : {2, 5}) {
    std::vector<int> candidates;
    for (int i = 1; i <= m; ++i) candidates.push_back(100 + i);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) counts[PickCandidate(candidates, random)] += 1;
    ASSERT_EQ(static_cast<int>(counts.size()), m);
    EXPECT_NEAR(counts[101] / double(draws), 2.0 / (m + 1), 0.01) << m;
    for (int i = 2; i <= m; ++i) EXPECT_NEAR(counts[100 + i] / double(draws), 1.0 / (m + 1), 0.01) << m << " " << i;
  }
}

TEST(PickCandidateTest, OneCandidateIsAlwaysTakenAndTheDrawRepeatsWithTheSeed) {
  RandomSource a(7), b(7);
  EXPECT_EQ(PickCandidate(std::vector<int>{42}, a), 42);
  // No candidates give 0. Source b sees neither this call nor the one before, so the matching
  // draws below also need both to leave source a's sequence where it was.
  EXPECT_EQ(PickCandidate(std::vector<int>{}, a), 0);
  const std::vector<int> candidates = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 50; ++i) ASSERT_EQ(PickCandidate(candidates, a), PickCandidate(candidates, b));
}

// The first case needs the product kept wider than a float: rounded to single precision, 125 x
// 0.1f would be exactly 12.5 and go to the even 12 instead of 13.
TEST(ScorePointsTest, SinglePrecisionProductsRoundHalfToEven) {
  struct Case {
    int figure;
    float multiplier;
    int points;
  };
  const Case cases[] = {
      {125, 0.1f, 13},  // 12.5000002: the multiplier's excess rounds up
      {123, 0.1f, 12},
      {135, 0.1f, 14},
      {3, 50.0f, 150},  // a defensive team's fourth figure
      {9, 0.0f, 0},     // special teams
      {5, 0.5f, 2},     // exact halves go to the even neighbour
      {7, 0.5f, 4},
      {-3, 0.5f, -2},
      {25, 0.2f, 5},
      {30, 0.05f, 2},   // 1.5000000224
  };
  for (const Case& c : cases) EXPECT_EQ(ScorePoints(c.figure, c.multiplier), c.points) << c.figure << " x " << c.multiplier;
  EXPECT_EQ(ScorePoints(125, kScoreMultiplier[1][1]), 13);
  EXPECT_EQ(ScorePoints(3, kScoreMultiplier[6][4]), 150);
  EXPECT_EQ(ScorePoints(3, kScoreMultiplier[7][2]), 0);
}

TEST(DefaultOwnerNameTest, IsFourteenCharacters) {
  EXPECT_EQ(DefaultOwnerName(7), "Computer  7   ");
  EXPECT_EQ(DefaultOwnerName(16), "Computer 16   ");
}

class RecordPickTest : public TempDirTest {
 protected:
  // Sets up owner 12's turn in round 3 with one player of position 2, and opens a real draft file
  // in the test's directory, because a pick appends its line there.
  void SetUp() override {
    TempDirTest::SetUp();
    PlayerTable& pt = *h.players;
    pt.realTeamCount = 2;
    pt.realTeamName[2] = "Ashgrove Herons         ";
    pt.realTeamAbbrev[2] = "ASH";
    pt.playerCount = 123;
    pt.playerName[123] = "Morobury, Wade      ";
    pt.playerPosition[123] = 2;
    pt.playerTeam[123] = 2;
    pt.tier[123] = 1;
    DraftState& d = *h.draft;
    d.ownerCount = 12;
    d.currentOwner = 12;
    d.currentRound = 3;
    d.currentTier = 1;
    d.tierLeft[2] = 4;
    DraftHeader header;
    header.ownerCount = 12;
    header.order = 'F';
    header.roundCount = 1;
    header.requirement[1] = 1;
    h.dc.file.Open(DraftFile::Create("T", header));
  }
  ContextHarness h;
};

TEST_F(RecordPickTest, UpdatesTheCountsAndAppendsTheLineAtOnce) {
  // The counted position 4 goes into the owner's count and the file's TE, while the tier loses a
  // player of his own position 2, from 4 to 3.
  MakePick(h.dc, {123, 4, false});  // a running back counted as a tight end
  const DraftState& d = *h.draft;
  EXPECT_EQ(d.drafted[12][4], 1);
  EXPECT_EQ(d.drafted[12][2], 0);
  EXPECT_EQ(h.players->taken[123], 1);
  EXPECT_EQ(d.tierLeft[2], 3);  // the player's own position
  EXPECT_EQ(d.picks[12][3], 123);
  // On the file before anything is closed.
  const auto lines = FileLines(ReadFile("T.90F"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], " 123 Morobury, Wade      TE ASH  12");
}

// A default name gives just the owner's number, a given name loses its trailing blanks and keeps
// the number, and one-on-one play says "I" whatever the name.
TEST_F(RecordPickTest, AnnouncementNamesTheOwnerOrI) {
  h.draft->ownerName[12] = DefaultOwnerName(12);
  EXPECT_EQ(AnnouncePick(h.dc, 123), "Owner 12 picked Morobury, Wade - Running Back - Ashgrove Herons");
  h.draft->ownerName[12] = "Rivals Inc    ";
  EXPECT_EQ(AnnouncePick(h.dc, 123), "Rivals Inc (Owner 12) picked Morobury, Wade - Running Back - Ashgrove Herons");
  // The whole text would be 92 characters long: 26 for the name, 11 for the owner's number and 55
  // for the rest. It is cut to 78.
  h.draft->ownerName[12] = "Twenty-six letters of name";
  EXPECT_EQ(AnnouncePick(h.dc, 123).size(), 78u) << "the message line holds 78 characters";
  h.draft->oneOnOne = 1;
  EXPECT_EQ(AnnouncePick(h.dc, 123), "I picked Morobury, Wade - Running Back - Ashgrove Herons");
}

TEST_F(RecordPickTest, LastYearBoxShowsTheFiguresRightAligned) {
  PlayerTable& pt = *h.players;
  // Each figure has three columns: 98 is padded on the left, and 1234 keeps only its last three
  // digits, 234. Entry 0 is not shown.
  pt.lastYearPoints[123] = {0, 141, 98, 1234, 0};
  pt.lastYearTotal[123] = "472";
  ShowLastYear(h.dc, 123);
  const std::string rows[] = {"LAST YEAR", "---------", " RUSH-141", " RECV- 98", " PASS-234", "  TDs-  0",
                              "---------", "TOTAL-472"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h.platform.screen().text(14 + i, 2, 9), rows[i]) << i;
  EXPECT_EQ(h.platform.screen().text(12, 1, 11), "Morobury, W");
}

// The entry stays 20 characters wide, and the name gives way to the suffixes: "-RVT" leaves it 16,
// "-RVT-309" 12 and "-QB-RVT-309" only 9. A team list shows the position in place of the real
// team.
TEST(PlayerDisplayEntryTest, SuffixesFollowTheToggles) {
  ContextHarness h;
  PlayerTable& pt = *h.players;
  pt.realTeamCount = 1;
  pt.realTeamAbbrev[1] = "RVT";
  pt.playerCount = 1;
  pt.playerName[1] = "Taloquist, Monty    ";
  pt.playerPosition[1] = 1;
  pt.playerTeam[1] = 1;
  pt.lastYearTotal[1] = "309";
  struct Case {
    int realTeam, total;
    EntryForm form;
    const char* entry;
  };
  const Case cases[] = {
      {0, 0, EntryForm::PositionList, "Taloquist, Monty    "},
      {1, 0, EntryForm::PositionList, "Taloquist, Monty-RVT"},
      {0, 1, EntryForm::PositionList, "Taloquist, Monty-309"},
      {1, 1, EntryForm::PositionList, "Taloquist, M-RVT-309"},
      {1, 0, EntryForm::TeamList, "Taloquist, Monty -QB"},
      {1, 0, EntryForm::Review, "Taloquist, Mo-QB-RVT"},
      {1, 1, EntryForm::Review, "Taloquist-QB-RVT-309"},
  };
  for (const Case& c : cases) {
    h.dc.view.showRealTeam = c.realTeam;
    h.dc.view.showLastYearTotal = c.total;
    EXPECT_EQ(PlayerDisplayEntry(h.dc, 1, c.form), LeftField(c.entry, 20)) << c.entry;
  }
}

}  // namespace
}  // namespace grx::testing
