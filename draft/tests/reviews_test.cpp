// Reviews and printouts: the two-column review of a one-on-one draft, the
// review of all owners, the review by position with its headings, the
// printout offer and the scoring rules, to files checked line by line.
#include "draft/tests/turn_fixture.h"

namespace grx::testing {
namespace {

// A line built column by column, as the report layouts give them.
class ColumnLine {
 public:
  // The line starts as spaces of the full width, so a comparison with it also checks the blanks
  // between fields and at the end.
  explicit ColumnLine(int width) : text_(static_cast<std::size_t>(width), ' ') {}
  ColumnLine& put(int column, const std::string& text) {
    // Columns count from 1, as on the screen. The text replaces just as many characters as it has,
    // which keeps later fields in place; it must fit inside the width, or the line would grow.
    text_.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return *this;
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Players are numbered position by position, four to each: 1 is P1-1, 5 is P2-1, 9 is P3-1 and 13
// is P4-1. The pick numbers in the tests rest on this unless a test loads a league of its own.
class ReviewTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    // 28 players: four of each position, teams 1, 2, 3 in turn; player k
    // is "Pp-i, Test" with last season's total 100 - (i - 1).
    LoadLeague(GeneratedPlayers({0, 4, 4, 4, 4, 4, 4, 4}, 3), 3);
  }
  // The whole choice is replaced, so no flag of an earlier destination stays set beside the new
  // one.
  void ToFile(const std::string& name) { output = OutputChoice{.fileName = name, .toFile = true}; }
  void ToScreen() { output = OutputChoice{.fileName = "SCRN:", .toScreen = true}; }
  OutputChoice output;
  std::vector<std::string> Lines(const std::string& name) { return FileLines(ReadFile(name)); }
};

TEST_F(ReviewTest, TwoTeamReviewAfterTheFirstRound) {
  StartDraft(2, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  // Picks are indexed by owner, then round, and hold player numbers; 0 means no pick.
  h.draft->picks[1][1] = 1;  // P1-1, team 1, QB, 100
  h.draft->picks[2][1] = 5;  // P2-1, team 2, RB, 100
  // Round 2 is in progress, and this review stops at the round before the one it is given, so only
  // round 1 is listed.
  h.draft->currentRound = 2;
  ToFile("TWO.TXT");
  // The review waits for one key at its end even when it writes to a file; the check of keysLeft
  // shows it was read.
  Keys({"x"});
  ReviewTwoTeams(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  const auto lines = Lines("TWO.TXT");
  // Heading, blank line, one line for the round, blank line, totals. A file gets no form feed
  // here, unlike the printer.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Round Your team        Team Psn  1990  Round Tolvanes          Team Psn  1990");
  EXPECT_EQ(lines[1], "");
  const std::string pick = ColumnLine(77)
                               .put(3, " 1")
                               .put(7, "P1-1, Test")
                               .put(25, "RVT")
                               .put(30, "QB")
                               .put(34, " 100")
                               .put(42, " 1")
                               .put(46, "P2-1, Test")
                               .put(65, "ASH")
                               .put(70, "RB")
                               .put(74, " 100")
                               .str();
  EXPECT_EQ(lines[2], pick);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "      your players                100        my players                   100");
}

// The person drafting second: his picks are still "Your team", on the left.
TEST_F(ReviewTest, TwoTeamReviewPutsThePersonsPicksUnderYourTeamWhateverHisPlace) {
  StartDraft(2, {2}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  h.draft->picks[1][1] = 5;  // the computer, first: P2-1, RB
  h.draft->picks[2][1] = 1;  // the person, second: P1-1, QB
  h.draft->currentRound = 2;
  ToFile("TWO.TXT");
  Keys({"x"});
  ReviewTwoTeams(h.dc, output, h.draft->currentRound);
  const auto lines = Lines("TWO.TXT");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(6, 10), "P1-1, Test") << "the person's pick under Your team";
  EXPECT_EQ(lines[2].substr(45, 10), "P2-1, Test");
}

TEST_F(ReviewTest, TwoTeamReviewLeavesOutRoundsOwnerOneHasNotPicked) {
  StartDraft(2, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  // Totals are kept as text and read as numbers: "  7" gives 7, blanks give 0, and "1,2" stops at
  // the comma.
  h.players->lastYearTotal[1] = "  7";
  h.players->lastYearTotal[5] = "   ";
  h.players->lastYearTotal[9] = "1,2";  // reads as 1
  // A large total on the pick of the round left out, so that it would show at once if it were
  // still added to the sum.
  h.players->lastYearTotal[13] = "999";
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 5;
  h.draft->picks[2][2] = 13;  // owner 1 has not picked in round 2
  h.draft->picks[1][3] = 9;
  h.draft->currentRound = 4;
  ToFile("TWO.TXT");
  Keys({"x"});
  ReviewTwoTeams(h.dc, output, h.draft->currentRound);
  const auto lines = Lines("TWO.TXT");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].substr(2, 2), " 1");
  EXPECT_EQ(lines[2].substr(33, 4), "   7");
  EXPECT_EQ(lines[2].substr(73, 4), "   0");
  EXPECT_EQ(lines[3].substr(2, 2), " 3");
  EXPECT_EQ(lines[3].substr(45, 19), std::string(19, ' '));  // owner 2 has no pick in round 3
  // The left sum is 7 + 1 from rounds 1 and 3. The right one is 0, because the blank total counts
  // as nothing and round 2 with its 999 is skipped for both owners.
  EXPECT_EQ(lines[5], "      your players                  8        my players                     0");
}

TEST_F(ReviewTest, TwoTeamReviewOnScreenHasItsTitleAndOnThePrinterAFormFeed) {
  StartDraft(2, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 5;
  h.draft->currentRound = 2;
  ToScreen();
  Keys({"x"});
  ReviewTwoTeams(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(Row(2).substr(0, 53), "                  Review of picks up through round 1 ");
  EXPECT_EQ(Row(3).substr(0, 15), "Round Your team");

  // This setting names a file that receives what goes to the printer, so the pages can be read
  // back.
  h.platform.setSetting("GRX_PRINTER", "printer.out");
  output = OutputChoice{.fileName = "LPT1:", .toPrinter = true};
  // The first key answers the request to get the printer ready, the second the wait at the end of
  // the review.
  Keys({"x", "x"});
  ReviewTwoTeams(h.dc, output, h.draft->currentRound);
  EXPECT_TRUE(RowHas(12, "Make sure your printer is on and positioned to the top of the page"));
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  const auto lines = Lines("printer.out");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 15), "Round Your team");
  EXPECT_EQ(lines[5], "\f");
}

TEST_F(ReviewTest, AllOwnersWithSixteenOwnersUseFourCharacterColumns) {
  // Now ten players to a position: 1 to 10 are P1-1 to P1-10, 11 to 20 are P2-1 to P2-10. Sixteen
  // owners can then each have a different player in round 1.
  LoadLeague(GeneratedPlayers({0, 10, 10, 10, 10, 10, 0, 0}, 3), 3);
  StartDraft(16, {}, {0, 1, 1, 1, 0, 0, 0, 0}, "F");
  for (int o = 1; o <= 16; ++o) h.draft->picks[o][1] = o;
  h.draft->picks[3][2] = 20;
  h.draft->currentRound = 5;  // above the 3 rounds: the review shows 3
  ToFile("ALL.TXT");
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(h.draft->currentRound, 5) << "a review reads the draft and changes nothing";
  EXPECT_TRUE(RowHas(24, "output being directed to ALL.TXT"));
  const auto lines = Lines("ALL.TXT");
  ASSERT_EQ(lines.size(), 6u);
  std::string heading;
  // Sixteen columns of 4 with 15 single spaces between them make 79 characters. The last column
  // has no space after it.
  for (int o = 1; o <= 16; ++o) heading += LeftField(FormatNumber(o), 4) + (o < 16 ? " " : "");
  EXPECT_EQ(lines[0], heading);
  EXPECT_EQ(lines[1], std::string(79, '-'));
  EXPECT_EQ(lines[2].substr(0, 15), "P1-1 P1-2 P1-3 ");
  EXPECT_EQ(lines[2].size(), 79u);
  // Player 20 is P2-10, cut to the four characters of the column. Owner 3's column starts at 2 x 5
  // + 1 = 11.
  EXPECT_EQ(lines[3], ColumnLine(79).put(11, "P2-1").str());
  EXPECT_EQ(lines[4], std::string(79, ' '));
  EXPECT_EQ(lines[5], "\f");
}

TEST_F(ReviewTest, AllOwnersColumnsFollowTheOwnerCount) {
  StartDraft(2, {}, {0, 1, 0, 0, 0, 0, 0, 0}, "F");
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 2;
  // Unlike the two-team review, this one includes the round it is given: with 1 it lists round 1.
  h.draft->currentRound = 1;
  ToFile("TWO.TXT");
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  auto lines = Lines("TWO.TXT");
  ASSERT_EQ(lines.size(), 4u);
  // The widths checked in these tests agree with 80 / owners - 1, in whole numbers: 39 for two
  // owners, 25 for three, 7 for ten and 4 for sixteen. Narrow columns are headed by the number
  // alone, without the word Owner.
  EXPECT_EQ(lines[0], LeftField("Owner 1", 39) + " " + LeftField("Owner 2", 39));
  EXPECT_EQ(lines[2], LeftField("P1-1, Test", 39) + " " + LeftField("P1-2, Test", 39));

  StartDraft(10, {}, {0, 1, 0, 0, 0, 0, 0, 0}, "F");
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 2;
  h.draft->currentRound = 1;
  // The same file name is used again. The new heading has to be the first line, so the review
  // replaces the file and does not add to it.
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  lines = Lines("TWO.TXT");
  EXPECT_EQ(lines[0].substr(0, 16), " 1       2      ");
  EXPECT_EQ(lines[2].substr(0, 16), "P1-1, T P1-2, T ");
}

TEST_F(ReviewTest, AllOwnersOnScreenPausesEveryTwentyRounds) {
  LoadLeague(GeneratedPlayers({0, 40, 40, 0, 0, 0, 0, 0}, 3), 3);
  StartDraft(2, {}, {0, 20, 20, 0, 0, 0, 0, 0}, "F");
  for (int r = 1; r <= 40; ++r) {
    // With forty players to a position, owner 1 gets P1-r in round r and owner 2 gets P2-r.
    h.draft->picks[1][r] = r;
    h.draft->picks[2][r] = 40 + r;
  }
  h.draft->currentRound = 40;
  ToScreen();
  Keys({"x", "x"});  // after rounds 20 and 40, and no pause at the end
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  EXPECT_EQ(Row(1).substr(0, 7), "Owner 1");
  // The heading and rule take rows 1 and 2, so round 21 stands on row 3 and round 40 on row 22.
  EXPECT_EQ(Row(3).substr(0, 11), "P1-21, Test");  // the second page from its top
  EXPECT_EQ(Row(22).substr(0, 11), "P1-40, Test");
  EXPECT_TRUE(h.platform.shows("\f"));

  // Round 25 does not fill the second page, so the second key goes to a pause at the end. With 40
  // rounds the pause after the last full page had already served for that.
  h.draft->currentRound = 25;
  Keys({"x", "x"});
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  EXPECT_EQ(Row(7).substr(0, 11), "P1-25, Test");
}

TEST_F(ReviewTest, EscapeAtAPauseEndsTheAllOwnersReview) {
  StartDraft(2, {}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  // The requirements add up to only seven rounds, so the count is raised by hand to reach the
  // pause after round 20. Had Escape not ended the review there, the next pause would find no key
  // and throw.
  h.draft->roundCount = 40;
  h.draft->currentRound = 40;
  ToScreen();
  Keys({keys::Esc});
  ReviewAllOwners(h.dc, output, h.draft->currentRound);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
}

class ByPositionTest : public ReviewTest {
 protected:
  // From column 13 this spans all three headings, so the single long heading is compared together
  // with the blanks after it.
  std::string Heading() const { return h.platform.screen().text(1, 13, 66); }
};

TEST_F(ByPositionTest, HeadingsFollowTheDraftsRequirements) {
  struct Case {
    int owners;
    std::vector<int> humans;
    std::array<int, 8> requirement;
    int resumed;
    bool threeHeadings;
  };
  const Case cases[] = {
      {4, {1}, {0, 10, 10, 15, 5, 10, 5, 5}, 0, true},
      {4, {1}, {0, 10, 10, 15, 5, 10, 5, 5}, 1, true},  // a continued draft, the same headings
      {4, {1}, {0, 2, 4, 4, 2, 1, 1, 2}, 0, false},
      {2, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, 1, true},      // one-on-one
  };
  for (const Case& c : cases) {
    StartDraft(c.owners, c.humans, c.requirement, "S");
    h.draft->resumedDraft = c.resumed;
    Keys({"x"});
    // One-on-one shows two rosters, each with its own wait for a key.
    if (c.owners == 2) Keys({"x"});
    ReviewByPosition(h.dc, 1, h.draft->currentRound);
    if (c.threeHeadings) {
      EXPECT_EQ(h.platform.screen().text(1, 13, 9), "Backfield");
      EXPECT_EQ(h.platform.screen().text(1, 36, 20), "Receivers/Tight Ends");
      EXPECT_EQ(h.platform.screen().text(1, 59, 13), "Kickers/Teams");
    } else {
      EXPECT_EQ(Heading(), LeftField("Picks by Position in order of Positions", 66));
    }
  }
}

TEST_F(ByPositionTest, PicksFillTheirPositionsBlocksAndOverflowIntoTheNext) {
  StartDraft(3, {1}, {0, 2, 1, 1, 0, 0, 0, 0}, "S");
  // Rounds 1-3: a running back, a quarterback, a wide receiver; round 4 a
  // third quarterback counted elsewhere.
  h.draft->picks[1][1] = 5;
  // Requirements of 2, 1 and 1 give the quarterbacks entries 1 and 2, the running back 3 and the
  // wide receiver 4. Picks go to their position's block whatever the round they were made in.
  h.draft->picks[1][2] = 1;
  h.draft->picks[1][3] = 9;
  // Set by hand, because the requirements give only four rounds and the test needs picks after
  // them.
  h.draft->roundCount = 6;
  h.draft->currentRound = 5;
  h.draft->picks[1][4] = 2;
  h.draft->picks[1][5] = 3;  // round 5, in progress: not shown
  Keys({"x"});
  ReviewByPosition(h.dc, 1, h.draft->currentRound);
  EXPECT_EQ(ListCell(1), "P1-1, Test   -QB-RVT");
  EXPECT_EQ(ListCell(2), "P1-2, Test   -QB-ASH");
  EXPECT_EQ(ListCell(3), "P2-1, Test   -RB-ASH");
  EXPECT_EQ(ListCell(4), "P3-1, Test   -WR-PKG");
  EXPECT_EQ(ListCell(5), std::string(20, ' '));
  EXPECT_TRUE(RowHas(24, "This shows the picks of Computer  1    by position - hit a key to continue"));

  // The quarterbacks' block holds two: a third runs on past it without
  // covering anyone.
  h.draft->picks[1][5] = 0;
  h.draft->picks[1][4] = 3;
  h.draft->picks[1][3] = 2;
  h.draft->picks[1][2] = 1;
  h.draft->picks[1][1] = 5;
  h.draft->currentRound = 6;
  h.draft->roundCount = 6;
  Keys({"x"});
  ReviewByPosition(h.dc, 1, h.draft->currentRound);
  EXPECT_EQ(ListCell(1).substr(0, 4), "P1-1");
  EXPECT_EQ(ListCell(2).substr(0, 4), "P1-2");
  EXPECT_EQ(ListCell(3).substr(0, 4), "P2-1");
  // The third quarterback finds entries 1 and 2 full and entry 3 held by the running back, so he
  // goes on to entry 4, which is free as no wide receiver is picked now.
  EXPECT_EQ(ListCell(4).substr(0, 4), "P1-3");
}

TEST_F(ByPositionTest, OneOnOneShowsBothRostersOneAfterTheOther) {
  StartDraft(2, {1}, {0, 10, 10, 15, 5, 10, 5, 5}, "F");
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 5;
  h.draft->currentRound = 2;
  Keys({"x"});
  // The single key passes the person's roster. The throw comes at the wait on the second one,
  // which leaves it on screen; entry 1 is blank there, so the first roster has been cleared away.
  EXPECT_THROW(ReviewByPosition(h.dc, 1, h.draft->currentRound), KeysExhausted);
  EXPECT_TRUE(RowHas(24, "This shows my picks by position - hit a key to continue"));
  EXPECT_EQ(ListCell(1), std::string(20, ' '));
  EXPECT_EQ(ListCell(11).substr(0, 4), "P2-1");  // the running backs' block starts at entry 11
}

TEST_F(ByPositionTest, CompleteDraftShowsEveryRound) {
  StartDraft(3, {1}, {0, 1, 1, 0, 0, 0, 0, 0}, "S");
  // The requirements make a draft of two rounds. Both must be listed, though the count passed is
  // two beyond the last.
  h.draft->picks[1][1] = 1;
  h.draft->picks[1][2] = 5;
  h.draft->currentRound = 4;  // the printout offer's count past the last round
  h.draft->draftComplete = 1;
  Keys({"x"});
  ReviewByPosition(h.dc, 1, h.draft->currentRound);
  EXPECT_EQ(ListCell(1).substr(0, 4), "P1-1");
  EXPECT_EQ(ListCell(2).substr(0, 4), "P2-1");
}

TEST_F(ReviewTest, PrintoutOfferWritesTheRoundInProgressToAFile) {
  StartDraft(3, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "S");
  for (int o = 1; o <= 3; ++o) h.draft->picks[o][1] = o;
  h.draft->picks[1][2] = 5;
  h.draft->currentRound = 2;
  // The keys answer the offer in turn: a file, its name, and no to another printout. For a file
  // there is no question about round or position.
  Keys({"f"});
  Type("OFFER.TXT");
  Keys({keys::Enter, "n"});
  OfferPrintout(h.dc);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  const auto lines = Lines("OFFER.TXT");
  // The draft stands at round 2, but the offer prints one round more, so round 3 appears as an
  // empty line.
  ASSERT_EQ(lines.size(), 6u);  // heading, rule, rounds 1-3, form feed
  EXPECT_EQ(lines[3].substr(0, 4), "P2-1");
  EXPECT_EQ(lines[4], std::string(77, ' '));  // three columns of 25
  EXPECT_EQ(lines[5], "\f");
}

TEST_F(ReviewTest, PrintoutOfferOnScreenByPositionStepsThroughTheOwners) {
  StartDraft(3, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "S");
  h.draft->currentRound = 7;
  // After "s" for the screen, "p" means by position; as the first answer it would mean the
  // printer. The three x keys pass one owner each, "y" asks for another printout, and Escape backs
  // out of that one.
  Keys({"s", "p", "x", "x", "x", "y", "s", keys::Esc});
  // A full copy, taken before the offer runs, because the extra round it counts for the review
  // must not find its way into the draft.
  const DraftState before = *h.draft;
  OfferPrintout(h.dc);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  EXPECT_TRUE(*h.draft == before) << "the printout reads the draft and changes nothing";

  Keys({keys::Esc});
  OfferPrintout(h.dc);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
}

TEST_F(ReviewTest, PrintoutOfferOnThePrinterAsksNoQuestionOfRoundOrPosition) {
  StartDraft(3, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "S");
  h.draft->picks[1][1] = 1;
  h.draft->currentRound = 1;
  h.platform.setSetting("GRX_PRINTER", "printer.out");
  // Two keys are enough: here, unlike in the two-team review, no key is asked for to get the
  // printer ready.
  Keys({"p", "n"});
  OfferPrintout(h.dc);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  const auto lines = Lines("printer.out");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 4), "P1-1");
  EXPECT_EQ(lines[4], "\f");
}

TEST_F(ReviewTest, ScoringRulesFillTheScreenUntilAKey) {
  StartDraft(2, {1}, {0, 1, 1, 1, 1, 1, 1, 1}, "F");
  // With no keys the wait at the foot of the screen throws, and the rules stay up to be read. Once
  // a key ends the wait, as further below, the screen is cleared.
  Keys({});
  EXPECT_THROW(ShowScoringRules(h.dc), KeysExhausted);
  auto starts = [&](int row, const std::string& text) { return Row(row).substr(0, text.size()) == text; };
  EXPECT_TRUE(starts(1, "The scoring rules for THIS YEAR are:"));
  EXPECT_EQ(Row(2), std::string(80, ' '));
  // The example in the rule shows rounding to the nearest point: 12 / 5 = 2.4 gives 2 and 13 / 5 =
  // 2.6 gives 3.
  EXPECT_TRUE(starts(4, "               1 pt for every  5 yards receiving (12 yds=2 pts:13 yds=3 pts)"));
  EXPECT_TRUE(starts(17, "Spec.Teams - 100 pts for each punt, kick, or blocked return TD"));
  EXPECT_TRUE(starts(19, "   IMPORTANT NOTE: All yardages are cumulative season totals! "));
  EXPECT_TRUE(RowHas(25, "Hit any key to continue"));
  Keys({"x"});
  ShowScoringRules(h.dc);
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

}  // namespace
}  // namespace grx::testing
