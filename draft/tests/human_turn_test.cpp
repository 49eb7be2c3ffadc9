// The human turn: the turn screen, the pick by position and by real team
// with their filled checks, the confirmation and the change of counted
// position, the function keys, the quit question, and free agents.
#include "datafiles/master_file.h"
#include "draft/tests/turn_fixture.h"

namespace grx::testing {
namespace {

// Indexed by position number from 1 to 7; entry 0 is unused. With one player required at each
// position, a single pick fills it, so the filled checks are reached with one entry in drafted.
constexpr std::array<int, 8> kOneEach = {0, 1, 1, 1, 1, 1, 1, 1};
const std::string kPositionPrompt = "Select next pick by POSITION by moving the arrow and pressing the space bar";
const std::string kKeyBar = "F1-Help  F2-Free Agent  F3-Pick by Team   Review: F4-by Round  F5-by Position";

// Each test queues a key script, runs one turn with Play() and then inspects the screen, the
// tables and the draft file. A turn cut off by an empty script is not resumed: the next Play()
// starts a new turn. Scripts are therefore repeated from their first key when a test wants to go
// one step further. Draft state, player tables and view settings carry over from one Play() to the
// next.
class HumanTurnTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    // 28 players: four of each position, teams 1, 2, 3 in turn.
    LoadLeague(GeneratedPlayers({0, 4, 4, 4, 4, 4, 4, 4}, 3), 3);
  }
  // Two owners, with owner 1 the person and owner 2 the computer. Tests that need several picks at
  // one position pass a larger requirement.
  void OneOnOne(const std::array<int, 8>& requirement = kOneEach) { StartDraft(2, {1}, requirement, "F"); }

  // Plays the turn; true when it ended by itself, false when it was still
  // waiting for a key when the script ran out.
  bool Play() {
    // Cleared first, so that a turn which runs out of keys leaves no outcome behind from an
    // earlier one.
    lastTurn.reset();
    try {
      lastTurn = PlayTurn(h.dc);
      return true;
    } catch (const KeysExhausted&) {
      // The exception leaves the turn at the moment it asks for a key, so the screen still holds
      // what the person would be looking at. Tests rely on this to check prompts and lists in
      // mid-turn.
      return false;
    }
  }
  // How the last turn Play() finished ended; nothing while it waits.
  std::optional<TurnOutcome::Kind> lastTurn;

  // Columns of pick line j (from 0).
  std::string PickColumns(std::size_t j, int first, int last) { return Columns(Picks().at(j), first, last); }
  int PickedPlayer(std::size_t j) { return static_cast<int>(ReadDecimal(PickColumns(j, 1, 4))); }
};

// Each roster box has one row for each position: the person's at position + 2, the computer's at
// position + 13. Receivers are position 3, so the computer's count of them stands on row 16.
TEST_F(HumanTurnTest, TurnScreenOfAOneOnOneDraft) {
  OneOnOne();
  // The two owners get different filled positions, so a box drawn from the wrong roster would show
  // the wrong counts.
  h.draft->drafted[1][2] = 1;
  h.draft->drafted[2][3] = 1;
  EXPECT_FALSE(Play());
  const ScreenBuffer& s = h.platform.screen();
  EXPECT_EQ(s.text(1, 2, 9), "Your team");
  EXPECT_EQ(s.text(12, 2, 10), "Tolvanes  ");
  EXPECT_EQ(s.text(23, 2, 9), "Round: 1 ");
  EXPECT_EQ(s.text(3, 3, 8), "QB: 0/ 1");
  EXPECT_EQ(s.text(4, 3, 8), "RB: 1/ 1");
  EXPECT_EQ(s.text(9, 3, 8), "ST: 0/ 1");
  EXPECT_EQ(s.text(15, 3, 8), "RB: 0/ 1");  // the computer's box
  EXPECT_EQ(s.text(16, 3, 8), "WR: 1/ 1");
  EXPECT_EQ(s.at(2, 1).ch, 201);            // position box
  EXPECT_EQ(s.at(2, 12).ch, 201);           // first list box
  EXPECT_EQ(s.at(2, 35).ch, 201);
  EXPECT_EQ(s.at(2, 58).ch, 201);
  EXPECT_EQ(s.at(23, 80).ch, 188);
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_TRUE(RowHas(25, kKeyBar));
  EXPECT_EQ(s.at(25, 2).attr, MakeAttr(0, 7));  // the key bar in reverse video
}

// The person may draft first or second: "Your team" is the person's roster
// and the other box the computer's either way, and a position the box
// shows open is open to the person's pick.
TEST_F(HumanTurnTest, TheBoxesShowThePersonsAndTheComputersRostersWhateverTheirPlaces) {
  for (const int person : {1, 2}) {
    SCOPED_TRACE(person);
    // The owners are 1 and 2, so 3 minus one of them gives the other: 3 - 1 = 2 and 3 - 2 = 1.
    const int computer = 3 - person;
    StartDraft(2, {person}, kOneEach, "F");
    h.draft->currentOwner = person;
    h.draft->drafted[person][2] = 1;    // the person has his running back
    h.draft->drafted[computer][1] = 1;  // the computer its quarterback
    EXPECT_FALSE(Play());
    const ScreenBuffer& s = h.platform.screen();
    EXPECT_EQ(s.text(1, 2, 9), "Your team");
    EXPECT_EQ(s.text(3, 3, 8), "QB: 0/ 1");
    EXPECT_EQ(s.text(4, 3, 8), "RB: 1/ 1");
    EXPECT_EQ(s.text(14, 3, 8), "QB: 1/ 1");  // the computer's box
    EXPECT_EQ(s.text(15, 3, 8), "RB: 0/ 1");

    // The computer's quarterback is filled and the person's is open. A filled check that looked at
    // the wrong roster would refuse this pick, whichever place the person has.
    Keys({keys::Space, keys::Space, "y"});  // quarterbacks, the first of them
    EXPECT_TRUE(Play());
    EXPECT_FALSE(h.platform.shows("You have already filled that position"));
    ASSERT_EQ(Picks().size(), 1u);
    EXPECT_EQ(PickColumns(0, 26, 27), "QB");
    EXPECT_EQ(h.draft->drafted[person][1], 1);
  }
}

TEST_F(HumanTurnTest, TurnScreenOutsideOneOnOneNamesTheOwner) {
  StartDraft(3, {2}, kOneEach);
  h.draft->ownerName[2] = "Gridiron Goats";
  EXPECT_FALSE(Play());
  // Twelve columns are compared: a leading blank and the first eleven characters of the name,
  // which is cut there.
  EXPECT_EQ(h.platform.screen().text(1, 1, 12), " Gridiron Go");
  EXPECT_FALSE(h.platform.shows("Tolvanes"));
}

TEST_F(HumanTurnTest, PickByPositionIsConfirmedAndRecorded) {
  OneOnOne();
  // The arrow starts on quarterbacks, so the first Space opens their list. Down and the second
  // Space choose player 2. Without a further key the turn stops at the confirmation, where nothing
  // may have been written yet.
  Keys({keys::Space, keys::Down, keys::Space});  // quarterbacks, the second of them
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "Use Y or ENTER to confirm, C (change position), or ESCape (reconsider) "));
  EXPECT_EQ(h.platform.screen().text(1, 14, 12), "Quarterbacks");
  EXPECT_EQ(h.platform.screen().text(21, 2, 9), "TOTAL- 99");  // LAST YEAR of the player
  EXPECT_TRUE(Picks().empty());

  // The whole script is queued again because the turn starts over. The unconfirmed choice left
  // player 2 free, so the same keys lead to him again.
  Keys({keys::Space, keys::Down, keys::Space, "y"});
  EXPECT_TRUE(Play());
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(PickedPlayer(0), 2);
  EXPECT_EQ(PickColumns(0, 26, 27), "QB");
  EXPECT_EQ(PickColumns(0, 33, 34), " 1");
  EXPECT_EQ(h.draft->drafted[1][1], 1);
  EXPECT_EQ(h.draft->picks[1][1], 2);
  EXPECT_EQ(h.players->taken[2], 1);
}

// One way of answering the confirmation. The position is given twice: as the abbreviation expected
// in the pick line and as the number that indexes the drafted counts.
struct ConfirmCase {
  std::vector<std::string> keys;  // after the player is chosen
  const char* counted;
  int countedPosition;
};

TEST_F(HumanTurnTest, ConfirmingKeysAndTheChangeOfCountedPosition) {
  const ConfirmCase cases[] = {
      {{"Y"}, "RB", 2},
      {{keys::Enter}, "RB", 2},
      {{"x", "q", "y"}, "RB", 2},     // other keys wait again
      {{"c", "4"}, "TE", 4},          // counted as a tight end
      {{"C", "9"}, "RB", 2},          // not 1-7: his own position
      {{"c", keys::Esc}, "RB", 2},
      {{"c", keys::F(3), "9"}, "RB", 2},  // a function key is no answer; the next key is
  };
  // All seven cases choose a running back, so ten are loaded: the list cannot run dry even if each
  // case uses one up.
  LoadLeague(GeneratedPlayers({0, 4, 10, 4, 4, 4, 4, 4}, 3), 3);
  int round = 0;
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.counted + std::string(" after ") + std::to_string(c.keys.size()) + " keys");
    ++round;
    // Ten are allowed at each position, so no case can run into the filled check, and what differs
    // between cases is the confirming keys alone.
    OneOnOne({0, 10, 10, 10, 10, 10, 10, 10});
    h.draft->currentRound = round;
    Keys({keys::Down, keys::Space, keys::Space});  // running backs, the first left
    for (const auto& k : c.keys) h.platform.pushKey(k);
    // The count is compared with its value before the turn, at the counted position. For "c" and
    // "4" the tight end count must rise although the player chosen is a running back.
    const int before = h.draft->drafted[1][c.countedPosition];
    ASSERT_TRUE(Play());
    ASSERT_EQ(Picks().size(), 1u);
    EXPECT_EQ(PickColumns(0, 26, 27), c.counted);
    EXPECT_EQ(h.draft->drafted[1][c.countedPosition], before + 1);
    const int player = PickedPlayer(0);
    // The change made at the confirmation affects the pick line and the owner's count only. A
    // position typed because the player's own is filled does change the player table, as the pick
    // by team shows.
    EXPECT_EQ(h.players->playerPosition[player], 2) << "the player keeps his own position";
  }
}

TEST_F(HumanTurnTest, ChangeOfPositionEchoesTheKeyOnTheQuestionRow) {
  OneOnOne();
  Keys({keys::Down, keys::Space, keys::Space, "c"});
  EXPECT_FALSE(Play());
  const std::string question = "Enter new position of this player by NUMBER (1-7) 1=QB 2=RB 3=WR etc. ";
  // The question ends in a blank and the answer goes in the cell after it. Comparing one character
  // more than the question covers that cell: a blank while waiting, "4" once typed.
  EXPECT_EQ(Row(24).substr(0, question.size() + 1), question + " ");
  EXPECT_TRUE(h.platform.screen().cursorVisible());
  Keys({keys::Down, keys::Space, keys::Space, "c", "4"});
  EXPECT_TRUE(Play());
  EXPECT_EQ(Row(24).substr(0, question.size() + 1), question + "4");
}

TEST_F(HumanTurnTest, ReconsideringGoesBackToTheSameList) {
  OneOnOne();
  // Both "n" and Escape go back to the list, with the arrow at the top again. The last two Downs
  // therefore reach player 3; had the arrow stayed on the second entry, they would have gone past
  // him.
  Keys({keys::Space, keys::Space, "n", keys::Down, keys::Space, keys::Esc, keys::Down, keys::Down, keys::Space, "y"});
  EXPECT_TRUE(Play());
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(PickedPlayer(0), 3);
}

TEST_F(HumanTurnTest, ConfirmingWritesTheChosenEntryBackInNormalColours) {
  OneOnOne();
  Keys({keys::Space, keys::Space});
  EXPECT_FALSE(Play());
  // Row 3, column 14 is the first entry of the first list box. It is in reverse video while the
  // confirmation waits and must be back to normal by the time the position question is asked.
  EXPECT_EQ(h.platform.screen().at(3, 14).attr, MakeAttr(0, 7));  // the selection
  Keys({keys::Space, keys::Space, "c"});
  EXPECT_FALSE(Play());  // at the position question the list stands
  EXPECT_EQ(h.platform.screen().text(3, 14, 10), "P1-1, Test");
  EXPECT_EQ(h.platform.screen().at(3, 14).attr, MakeAttr(7, 0));
  Keys({keys::Space, keys::Space, "y"});
  EXPECT_TRUE(Play());
  EXPECT_EQ(h.platform.screen().text(3, 14, 10), std::string(10, ' ')) << "the list goes with the pick";
  EXPECT_EQ(h.platform.screen().at(3, 14).attr, MakeAttr(7, 0));
}

TEST_F(HumanTurnTest, FilledPositionBeepsAndTheTurnStartsAgain) {
  OneOnOne();
  h.draft->drafted[1][1] = 1;
  Keys({keys::Space});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "You have already filled that position - hit a key to pick again"));
  EXPECT_EQ(h.platform.beeps(), 1);
  // The "x" only acknowledges the message. The turn then begins again at the position menu instead
  // of ending, so the owner does not lose the pick.
  Keys({keys::Space, "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_TRUE(Picks().empty());
}

TEST_F(HumanTurnTest, PositionAboveItsRequirementCountsAsFilled) {
  OneOnOne();
  // Two drafted against one required: a check for equality alone would take this position for
  // open.
  h.draft->drafted[1][1] = 2;  // one more than required, through the change of position
  Keys({keys::Space});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "You have already filled that position - hit a key to pick again"));
}

TEST_F(HumanTurnTest, PickByTeamOfAFilledPositionTakesATypedPosition) {
  OneOnOne();
  h.draft->drafted[1][1] = 1;  // quarterbacks filled
  // F3, the first team, its first player: quarterback 1.
  Keys({keys::F(3), keys::Space, keys::Space});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "Quarterback filled - type new position number or ESCape"));
  EXPECT_EQ(h.platform.tones(), 1);
  EXPECT_EQ(h.platform.screen().text(1, 14, 20), LeftField("Rivertown Otters", 20));
  // A list cell is 20 columns wide. In a team's list the last three hold a dash and the position,
  // which leaves 17 for the name.
  EXPECT_EQ(ListCell(1).substr(17), "-QB");

  // The typed position replaces the filled one before the confirmation is asked, so "2" makes him
  // a running back and "y" then records the pick.
  Keys({keys::F(3), keys::Space, keys::Space, "2", "y"});
  EXPECT_TRUE(Play());
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(PickedPlayer(0), 1);
  EXPECT_EQ(PickColumns(0, 26, 27), "RB");
  EXPECT_EQ(h.draft->drafted[1][2], 1);
  EXPECT_EQ(h.players->playerPosition[1], 2);
  // He is a running back for the rest of the run: in their list, not in the
  // quarterbacks'.
  EXPECT_EQ(h.players->positionPlayers[2][1], 1);
  // Each position starts with four players. Moving one gives 4 + 1 = 5 running backs and 4 - 1 = 3
  // quarterbacks; if he were only added to the new list, he could be offered in both.
  EXPECT_EQ(h.players->positionCount[2], 5);
  EXPECT_EQ(h.players->positionCount[1], 3);
  for (const auto& e : ListAvailableAtPosition(h.dc, 1)) EXPECT_NE(e.player, 1);
}

TEST_F(HumanTurnTest, PickByTeamOfAFilledPositionCancelsOnAnyOtherKey) {
  OneOnOne();
  h.draft->drafted[1][1] = 1;
  Keys({keys::F(3), keys::Space, keys::Space, "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  // Cancelling must come before the player table is touched, so he is still a quarterback.
  EXPECT_EQ(h.players->playerPosition[1], 1);
  EXPECT_TRUE(Picks().empty());
}

TEST_F(HumanTurnTest, PickByTeamReconsiderGoesBackToTheTeams) {
  OneOnOne();
  // Team 2's first player (2, a quarterback), "n"; then team 3's second player.
  Keys({keys::F(3), keys::Down, keys::Space, keys::Space, keys::Esc, keys::Down, keys::Down, keys::Space, keys::Down,
        keys::Space, "y"});
  EXPECT_TRUE(Play());
  ASSERT_EQ(Picks().size(), 1u);
  // Players are dealt to the three teams in turn, so team 3 has 3, 6, 9 and so on, and its second
  // player is 6.
  EXPECT_EQ(PickedPlayer(0), 6);
  EXPECT_EQ(h.players->realTeamAbbrev[3], PickColumns(0, 29, 31));
}

TEST_F(HumanTurnTest, EscapeInTheTeamGridOrListRedrawsTheTurn) {
  OneOnOne();
  // Escape in a team's list leaves the pick by team altogether and does not stop at the team grid.
  // Escape at the confirmation, by contrast, goes back to the teams.
  Keys({keys::F(3), keys::Esc, keys::F(3), keys::Space, keys::Esc});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_TRUE(Picks().empty());
}

TEST_F(HumanTurnTest, DisplayTogglesRebuildTheListAtOnce) {
  OneOnOne();
  // The view settings outlive the turn, so each call starts from what the previous one left, and
  // the order of the checks below matters.
  auto entryAfter = [&](std::initializer_list<std::string> keys) {
    Keys(keys);
    EXPECT_FALSE(Play());
    return ListCell(1);
  };
  // Quarterback 1: "P1-1, Test", team RVT, last season 100.
  EXPECT_EQ(entryAfter({keys::Space}), "P1-1, Test      -RVT");
  EXPECT_EQ(entryAfter({keys::Space, keys::F(7)}), "P1-1, Test          ");
  EXPECT_EQ(h.dc.view.showRealTeam, 0);
  EXPECT_EQ(entryAfter({keys::Space, keys::F(8)}), "P1-1, Test      -100");
  // Each item shown takes four columns off the 20 of the cell. With team and total both on, the
  // name keeps 20 - 8 = 12; with one of them it keeps 16, and with none all 20.
  EXPECT_EQ(entryAfter({keys::Space, keys::F(7)}), "P1-1, Test  -RVT-100");
  // In the position menu the toggles take effect at the redraw.
  EXPECT_EQ(entryAfter({keys::F(8), keys::Space}), "P1-1, Test      -RVT");
  EXPECT_EQ(h.dc.view.showLastYearTotal, 0);
}

// A function key a screen of the turn has no use for beeps there, and the
// screen goes on: in a player list, at the confirmation's wait, at a
// question.  No key is dropped without a sound.
TEST_F(HumanTurnTest, AFunctionKeyWithNoUseBeepsAndTheScreenGoesOn) {
  struct Case {
    const char* where;
    std::vector<std::string> keys;
    int beeps;
  };
  const Case cases[] = {
      {"the list", {keys::Space, keys::F(3), keys::F(12), keys::F(6)}, 3},
      {"the confirmation", {keys::Space, keys::Space, keys::F(2), keys::F(5)}, 2},
      {"the quit question", {keys::Esc, keys::F(4)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    OneOnOne();
    // The platform counts beeps over the whole test, so each case is measured as a difference.
    const int before = h.platform.beeps();
    for (const auto& k : c.keys) h.platform.pushKey(k);
    EXPECT_FALSE(Play()) << "the screen still waits";
    EXPECT_EQ(h.platform.beeps() - before, c.beeps);
    EXPECT_TRUE(Picks().empty());
  }
}

TEST_F(HumanTurnTest, AidKeyShowsItsState) {
  OneOnOne();
  // In a one-on-one draft F9 shows the state but cannot switch the aid on. With three owners,
  // below, each press reverses it, and the setting lasts into the next turn.
  h.draft->aidOn = 0;
  Keys({keys::F(9)});
  EXPECT_FALSE(Play());
  EXPECT_EQ(h.platform.screen().text(1, 72, 7), "AID Off");
  EXPECT_EQ(h.draft->aidOn, 0);

  StartDraft(3, {1}, kOneEach);
  Keys({keys::F(9)});
  EXPECT_FALSE(Play());
  EXPECT_EQ(h.platform.screen().text(1, 72, 7), "AID On ");
  EXPECT_EQ(h.draft->aidOn, 1);
  Keys({keys::F(9)});
  EXPECT_FALSE(Play());
  EXPECT_EQ(h.platform.screen().text(1, 72, 7), "AID Off");
  EXPECT_EQ(h.draft->aidOn, 0);
}

TEST_F(HumanTurnTest, F10AtAnAcknowledgementTogglesThePreviewOnceAtTheNextTurn) {
  OneOnOne();
  // No key is queued for the turn, so the change of the preview can only come from this recorded
  // key.
  h.dc.pendingToggles.record(keys::FunctionKeyScan(10));  // pressed while a key was awaited
  EXPECT_FALSE(Play());
  EXPECT_EQ(h.dc.view.previewLastYear, 1);
}

TEST_F(HumanTurnTest, ReviewsAndScoringRulesComeBackToTheTurn) {
  OneOnOne();
  // In round 2 the first round is complete, with player 1 for owner 1 and player 5 for owner 2,
  // which gives the reviews something to show.
  h.draft->currentRound = 2;
  h.draft->picks[1][1] = 1;
  h.draft->picks[2][1] = 5;
  Keys({keys::F(6)});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(1, "The scoring rules for THIS YEAR are:"));
  Keys({keys::F(6), "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));

  Keys({keys::F(5)});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "This shows your picks by position - hit a key to continue"));
  // The review by position takes two keys before the turn comes back, the scoring rules only one.
  Keys({keys::F(5), "x", "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));

  Keys({keys::F(4), "f"});
  Type("ROUND.TXT");
  Keys({keys::Enter, "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  const auto lines = FileLines(ReadFile("ROUND.TXT"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 15), "Round Your team");

  Keys({keys::F(4), keys::Esc});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_TRUE(Picks().empty());
}

TEST_F(HumanTurnTest, QuitDeclinedStartsTheTurnAgainOrAbandonsItInDesignatedOrder) {
  OneOnOne();
  Keys({keys::Esc});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "Are you sure you want to quit now? (N/Y) "));
  EXPECT_FALSE(h.platform.shows("Tolvanes"));  // the screen was cleared

  Keys({keys::Esc, "n"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_FALSE(lastTurn) << "the turn goes on";

  // In designated order, declining to quit ends the turn as abandoned with no pick made, so the
  // caller gets control back. In the other order above, the same answer stays inside the turn. A
  // key other than "y", here "x", counts as declining.
  StartDraft(3, {1, 2}, kOneEach, "D");
  Keys({keys::Esc, "x"});
  EXPECT_TRUE(Play());
  EXPECT_EQ(lastTurn, TurnOutcome::Kind::Abandoned);
  EXPECT_TRUE(Picks().empty());
}

TEST_F(HumanTurnTest, QuitConfirmedStartsTheMenuWithEveryPickKept) {
  OneOnOne();
  Keys({keys::Space, keys::Space, "y"});
  ASSERT_TRUE(Play());
  // Play() runs a single turn and these tests have no draft loop, so the next turn's owner and
  // round are set by hand.
  h.draft->currentOwner = 1;
  h.draft->currentRound = 2;
  // Escape asks the quit question, "y" confirms it and "n" declines the printout.
  Keys({keys::Esc, "y", "n"});
  EXPECT_EQ(PlayTurn(h.dc), TurnOutcome::Kind::Quit);
  // The turn only reports that the person quits. Closing the draft file and naming the program to
  // start next are checked after this second call.
  const ProgramEnd end = LeaveDraftProgram(h.dc);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->name, "GRXMNU");
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  EXPECT_FALSE(h.dc.file.isOpen());
  EXPECT_EQ(Picks().size(), 1u);
}

TEST_F(HumanTurnTest, QuitWithAPrintoutWritesThePicksFirst) {
  OneOnOne();
  Keys({keys::Space, keys::Space, "y"});
  ASSERT_TRUE(Play());
  // The computer's pick of round 1 is filled in by hand, because only the person's turn was
  // played.
  h.draft->picks[2][1] = 5;
  h.draft->currentRound = 2;
  Keys({keys::Esc, "y", "y", "f"});
  Type("QUIT.TXT");
  Keys({keys::Enter, "x", "n"});
  EXPECT_EQ(PlayTurn(h.dc), TurnOutcome::Kind::Quit);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  const auto lines = FileLines(ReadFile("QUIT.TXT"));
  // Heading, empty line, round 1 (round 2, in progress, has no pick of
  // owner 1 and is left out), empty line, totals.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 23), "   1  P1-1, Test       ");
}

TEST_F(HumanTurnTest, AidHandsTheComputersPickToTheHumanEntry) {
  StartDraft(3, {1}, kOneEach);
  h.draft->aidOn = 1;
  h.draft->currentOwner = 2;
  // Escape turns down the proposals, and the rest is the ordinary entry by position. The pick
  // still belongs to owner 2, whose turn it is, so the owner columns and the drafted count below
  // are that owner's, not the person's.
  Keys({keys::Esc, keys::Space, keys::Space, "y"});
  EXPECT_TRUE(Play());
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(PickedPlayer(0), 1);
  EXPECT_EQ(PickColumns(0, 33, 34), " 2");
  EXPECT_EQ(h.draft->drafted[2][1], 1);
}

// ---------------------------------------------------------------------------
// Free agents

class FreeAgentTest : public HumanTurnTest {
 protected:
  // F2, the name, the position (Down `positionDowns` times) and the team.
  void QueueFreeAgent(const std::string& name, int positionDowns = 0, const std::vector<std::string>& teamKeys = {}) {
    // This only queues keys; Play() runs them. The team keys move the arrow in the grid before the
    // last Space marks a team. No confirming key follows, because a free agent is drafted as soon
    // as his team is chosen.
    Keys({keys::F(2)});
    Type(name);
    Keys({keys::Enter});
    for (int i = 0; i < positionDowns; ++i) Keys({keys::Down});
    Keys({keys::Space});
    for (const auto& k : teamKeys) h.platform.pushKey(k);
    Keys({keys::Space});
  }
  // A player's number is his line in the master file counted from 1, so player 29 is entry 28
  // here.
  std::vector<std::string> MasterLines() { return FileLines(ReadFile("MASTER.GRX")); }
};

TEST_F(FreeAgentTest, IsAddedAppendedAndDraftedAtOnce) {
  OneOnOne();
  QueueFreeAgent("Newman, Fred", 1, {keys::Down});  // a running back of team 2
  EXPECT_TRUE(Play());
  const auto master = MasterLines();
  ASSERT_EQ(master.size(), 29u);
  EXPECT_EQ(master[28], FreeAgentLine("Newman, Fred", 2, 2));
  EXPECT_EQ(Columns(master[28], 5, 5), "2");
  EXPECT_EQ(Columns(master[28], 11, 30), LeftField("Newman, Fred", 20));
  // Column 31 holds the position and 32-33 the real team, right aligned. The position is also in
  // column 5.
  EXPECT_EQ(Columns(master[28], 31, 36), "2 2239");
  // Every record takes 82 bytes with its line end, so 29 players make 2378. A short or long record
  // would change the size.
  EXPECT_EQ(ReadFile("MASTER.GRX").size(), 29u * 82u);
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(PickedPlayer(0), 29);
  EXPECT_EQ(PickColumns(0, 6, 25), LeftField("Newman, Fred", 20));
  EXPECT_EQ(PickColumns(0, 26, 31), "RB ASH");
  EXPECT_EQ(h.players->playerCount, 29);
  EXPECT_EQ(h.players->taken[29], 1);
}

TEST_F(FreeAgentTest, RealTeamNumberIsRightAlignedInTwoColumns) {
  LoadLeague(GeneratedPlayers({0, 4, 4, 4, 4, 4, 4, 4}, 3), 12);
  // Both free agents are quarterbacks, so a requirement of one would stop the second at the filled
  // check.
  OneOnOne({0, 5, 5, 5, 5, 5, 5, 5});
  QueueFreeAgent("Seven, Team", 0, {keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down});
  EXPECT_TRUE(Play());
  h.draft->currentRound = 2;
  // Six Downs from team 1 reach team 7 above. Here Right goes from team 1 to team 8, and four
  // Downs lead on to 12.
  QueueFreeAgent("Twelve, Team", 0, {keys::Right, keys::Down, keys::Down, keys::Down, keys::Down});
  EXPECT_TRUE(Play());
  const auto master = MasterLines();
  ASSERT_EQ(master.size(), 30u);
  EXPECT_EQ(Columns(master[28], 32, 33), " 7");
  EXPECT_EQ(Columns(master[29], 32, 33), "12");
}

TEST_F(FreeAgentTest, FilledPositionTakesATypedPositionIntoTheRecord) {
  OneOnOne();
  h.draft->drafted[1][1] = 1;
  QueueFreeAgent("Extra, Quarterback");
  // The filled check comes after the team is chosen. The record must not be written before this
  // answer, since both of its position fields have to show the typed 3.
  Keys({"3"});
  EXPECT_TRUE(Play());
  const auto master = MasterLines();
  ASSERT_EQ(master.size(), 29u);
  EXPECT_EQ(Columns(master[28], 5, 5), "3");
  EXPECT_EQ(Columns(master[28], 31, 31), "3");
  EXPECT_EQ(PickColumns(0, 26, 27), "WR");
  EXPECT_EQ(h.draft->drafted[1][3], 1);
}

TEST_F(FreeAgentTest, GivenUpFreeAgentLeavesNoGapInThePlayerNumbers) {
  OneOnOne();
  h.draft->drafted[1][1] = 1;
  QueueFreeAgent("Gone, Again");
  Keys({"x"});
  EXPECT_FALSE(Play());
  // Neither the file nor the table may keep a trace of him. If only one of them grew, the next
  // free agent's number would no longer match his line in the master file.
  EXPECT_EQ(MasterLines().size(), 28u);
  EXPECT_EQ(h.players->playerCount, 28);
  QueueFreeAgent("Kept, Player", 1);
  EXPECT_TRUE(Play());
  EXPECT_EQ(PickedPlayer(0), 29);
  EXPECT_EQ(Columns(MasterLines().at(28), 11, 22), "Kept, Player");
}

TEST_F(FreeAgentTest, EscapeAtAnyQuestionAddsNothing) {
  OneOnOne();
  const std::vector<std::vector<std::string>> scripts = {
      {keys::F(2), keys::Esc},
      {keys::F(2), "A", keys::Enter, keys::Esc},
      {keys::F(2), "A", keys::Enter, keys::Enter},  // no position marked
      {keys::F(2), "A", keys::Enter, keys::Space, keys::Esc},
  };
  // All the scripts run on the same draft, which works because each must leave it as it was. The
  // four give up in turn at the name, at the position, with no position marked, and at the team.
  for (const auto& script : scripts) {
    for (const auto& k : script) h.platform.pushKey(k);
    EXPECT_FALSE(Play());
    EXPECT_TRUE(RowHas(24, kPositionPrompt));
    EXPECT_EQ(h.players->playerCount, 28);
  }
  EXPECT_EQ(MasterLines().size(), 28u);
  EXPECT_TRUE(Picks().empty());
}

TEST_F(FreeAgentTest, ControlCharactersInTheNameBecomeBlanks) {
  OneOnOne();
  QueueFreeAgent(std::string("Line\nBreak"));
  EXPECT_TRUE(Play());
  // A line break kept in the name would split the record in two and shift the number of every
  // player added later. The replacement is one blank for one character, so the size stays exact.
  EXPECT_EQ(ReadFile("MASTER.GRX").size(), 29u * 82u);
  EXPECT_EQ(Columns(MasterLines().at(28), 11, 20), "Line Break");
}

TEST_F(FreeAgentTest, SixHundredPlayersTakeExactlyFortyFreeAgents) {
  LoadLeague(GeneratedPlayers({0, 100, 100, 100, 100, 100, 100, 0}, 6), 6);
  // All forty are quarterbacks, so that position alone needs room, and 50 keeps the filled check
  // out of the way.
  OneOnOne({0, 50, 0, 0, 0, 0, 0, 0});
  for (int i = 1; i <= 40; ++i) {
    h.draft->currentRound = i;
    QueueFreeAgent("Agent " + std::to_string(i));
    ASSERT_TRUE(Play()) << i;
  }
  EXPECT_EQ(h.players->playerCount, 640);
  EXPECT_EQ(MasterLines().size(), 640u);
  // The fortieth pick is entry 39, and its player is 600 + 40 = 640.
  EXPECT_EQ(PickedPlayer(39), 640);

  h.draft->currentRound = 41;
  // At the limit F2 is refused at once, before a name is asked for, and the next key returns to
  // the turn.
  Keys({keys::F(2)});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "Sorry - Maximum number of free agents have been added to the master pool."));
  EXPECT_TRUE(RowHas(25, "Hit any key to continue"));
  Keys({keys::F(2), "x"});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, kPositionPrompt));
  EXPECT_EQ(MasterLines().size(), 640u);
  EXPECT_EQ(Picks().size(), 40u);
}

TEST_F(FreeAgentTest, TableAheadOfTheMasterFileRefusesANumberThatNamesSomeoneElse) {
  OneOnOne();
  // A free agent read back from the draft file, lost from the master file.
  h.players->playerCount = 29;
  h.players->playerName[29] = LeftField("Lost, Agent", 20);
  Keys({keys::F(2)});
  EXPECT_FALSE(Play());
  EXPECT_TRUE(RowHas(24, "MASTER.GRX has 28 players, this draft 29 - no free agent can be added"));
  EXPECT_EQ(MasterLines().size(), 28u);
}

}  // namespace
}  // namespace grx::testing
