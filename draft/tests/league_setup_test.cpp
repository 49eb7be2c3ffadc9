// The league setup dialog: the order, the owners and the humans with their
// team names, the drafter's aid, and the requirements within their
// maximums, with every refusal.
#include <array>

#include "draft/start_up.h"
#include "draft/tests/turn_fixture.h"

namespace grx::testing {
namespace {

// Drives the league setup dialog with scripted keys on a headless platform and checks what it
// leaves behind: the settings, the Draft, the screen, the beeps and LG.FZF. A test queues its keys
// first and then calls Run, so the script must answer the questions in the order the dialog asks
// them. A script that stops early leaves the dialog at a question, whose screen can then be read.
// RequirementsTest queues the owner part and goes on to the requirements, while
// EditRequirementsTest calls the field editor without the dialog around it.
class LeagueSetupTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    DraftSettings& d = h.dc.settings;
    for (int o = 1; o <= 16; ++o) d.ownerName[static_cast<std::size_t>(o)] = DefaultOwnerName(o);
    // The maximum for a position is its player count divided by the owners, rounded down, so 100
    // players leave room for the small requirements typed in most tests: 33 each for three owners.
    for (int p = 1; p <= 7; ++p) h.players->positionCount[static_cast<std::size_t>(p)] = 100;
    d.draftName = "LG";
  }
  void Keys(std::initializer_list<std::string> keys) { h.platform.pushKeys(keys); }
  void Type(const std::string& text) { h.platform.type(text); }
  // A number typed into a field and ended with Enter.
  void Number(int n) {
    Type(std::to_string(n));
    Keys({keys::Enter});
  }
  // The requirements typed field by field (two characters each); Esc ends
  // the editing.
  void Requirements(const std::string& fields) {
    // Two characters fill a field and move on to the next, so "0202" sets the first two positions
    // to 2. Fields not reached keep what they show.
    Type(fields);
    Keys({keys::Esc});
  }
  // Runs the dialog; false when it was still waiting for a key at the end
  // of the script.
  bool Run() {
    // Running out of keys is an expected end here, so only that exception is caught. Answers given
    // before it are already in the settings, and tests read them after a false result.
    try {
      SetUpLeague(h.dc);
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  std::string Row(int r) const { return h.platform.row(r); }
  bool RowHas(int r, const std::string& text) const { return Row(r).find(text) != std::string::npos; }
  // Rows and columns count from 1, so column 1 with width 80 is a whole row.
  std::string Text(int row, int column, int width) const { return h.platform.screen().text(row, column, width); }

  // Assigning a new HeadlessPlatform drops the old keys, screen and beep count, but the settings,
  // the players and the files stay. A second run in the same test therefore starts from the first
  // run's answers.
  ContextHarness h;
};

TEST_F(LeagueSetupTest, ContestModeAsksNothingAndWritesNoTeamNames) {
  h.dc.settings.contestMode = 1;
  // Set beforehand so that the 0 expected below shows the dialog clearing it. No keys are queued,
  // so a single question would make Run return false.
  h.dc.settings.aidOn = 1;
  ASSERT_TRUE(Run());
  const DraftSettings& d = h.dc.settings;
  // The Draft is settled with the dialog's settings.
  EXPECT_EQ(h.draft->ownerCount, 2);
  EXPECT_EQ(h.draft->requirement, d.requirement);
  EXPECT_EQ(h.draft->oneOnOne, 1);
  EXPECT_EQ(d.draftOrder, "F");
  EXPECT_EQ(d.ownerCount, 2);
  EXPECT_EQ(d.humanCount, 1);
  EXPECT_EQ(d.ownerIsComputer[1], 0);
  // The flags are set for all 16 places, not just for the two owners taking part.
  for (int o = 2; o <= 16; ++o) EXPECT_EQ(d.ownerIsComputer[static_cast<std::size_t>(o)], 1) << o;
  // Index 0 is unused, as positions count from 1. The seven requirements add up to the 60 rounds
  // expected below.
  const std::array<int, 8> expected = {0, 10, 10, 15, 5, 10, 5, 5};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(d.requirement[static_cast<std::size_t>(p)], expected[static_cast<std::size_t>(p)]);
  EXPECT_EQ(d.roundCount, 60);
  EXPECT_EQ(d.aidOn, 0);
  EXPECT_FALSE(std::filesystem::exists("LG.FZF"));
}

TEST_F(LeagueSetupTest, OrderKeyInEitherCaseAndARefusedKeyStartsAgain) {
  Keys({"x"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(h.platform.beeps(), 1);
  EXPECT_EQ(Text(1, 5, 56), "The standard you-versus-computer option pits you against");
  EXPECT_EQ(Text(5, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Text(6, 5, 61), "Alternatively, you may choose to draft against up to 15 other");
  EXPECT_EQ(Text(10, 5, 63), "designated order, you must identify the owner before each pick.");
  EXPECT_TRUE(RowHas(14, "Use Switchback (123321), Forward (123123), or Designated order (S/F/D) "));
  EXPECT_TRUE(RowHas(24, "Please press either S, F, or D"));

  // Neither "x" nor Esc answers the order question, and "d" is stored as a capital. The "2" has no
  // Enter after it, so the dialog still waits at the owner count with the digit showing.
  Keys({"x", keys::Esc, "d", "2"});  // the owner question, in designated order
  EXPECT_FALSE(Run());
  EXPECT_EQ(h.dc.settings.draftOrder, "D");
  EXPECT_TRUE(RowHas(3, "How many owners (computer or human) will participate (2-16)  2"));

  Keys({"s"});
  // Two owners without a human get no aid question, so the "y" after the 0 answers the
  // confirmation.
  Number(2);
  Number(0);
  Keys({"y"});
  Requirements("01010101010101");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.draftOrder, "S");
}

TEST_F(LeagueSetupTest, OwnerCountOutsideTwoToSixteenBeepsAndAsksAgain) {
  Keys({"f"});
  // Three bad entries, three beeps: above the range, below it, and not a number.
  Number(17);
  Number(1);
  Type("x");
  Keys({keys::Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(h.platform.beeps(), 3);
  EXPECT_TRUE(RowHas(3, "How many owners (computer or human) will participate (2-16) "));
  EXPECT_TRUE(RowHas(24, "Please enter a number and follow it with the ENTER key"));
}

TEST_F(LeagueSetupTest, NoHumansInATwoOwnerDraftAsksNoAidQuestion) {
  Keys({"f"});
  Number(2);
  Number(3);  // more humans than owners: asked again without a sound
  Number(0);
  EXPECT_FALSE(Run());
  EXPECT_EQ(h.platform.beeps(), 0);
  EXPECT_TRUE(RowHas(24, "Is all this information correct (Y/N) "));
  // The first run stopped at the confirmation. The full script starts again on a fresh platform.
  h.platform = HeadlessPlatform();
  Keys({"f"});
  Number(2);
  Number(0);
  Keys({"y"});
  Requirements("01010101010101");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.humanCount, 0);
  EXPECT_EQ(h.dc.settings.aidOn, 0);
  for (int o = 1; o <= 16; ++o) EXPECT_EQ(h.dc.settings.ownerIsComputer[static_cast<std::size_t>(o)], 1);
  // Seven positions at 1 each make seven rounds: the round count is the sum of the requirements.
  EXPECT_EQ(h.dc.settings.roundCount, 7);
}

TEST_F(LeagueSetupTest, EightOwnersThreeHumansWithTheirNamesAndTheAid) {
  Keys({"s"});
  Number(8);
  Number(3);
  Number(3);
  Type("Goats");
  Keys({keys::Enter});
  Number(9);  // beyond the owners: beep, asked again
  Number(7);
  // Exactly as long as the 14-character name field; Enter is still needed to end it.
  Type("Fourteen chars");
  Keys({keys::Enter});
  Number(3);  // the same owner again: stays human
  Keys({keys::Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(5, 1, 43), "Enter drafting position for human  1 (1-8) ");
  EXPECT_EQ(Text(6, 1, 43), "Enter drafting position for human  2 (1-8) ");
  EXPECT_EQ(Text(7, 1, 43), "Enter drafting position for human  3 (1-8) ");
  EXPECT_EQ(Text(5, 49, 28), "Enter Name: [Goats         ]");
  // The name begins at column 62: the prompt starts at column 49, and "Enter Name: [" takes 13
  // columns.
  EXPECT_EQ(Text(6, 62, 14), "Fourteen chars");
  // The humans take one row each from row 5, so with three of them the aid question stands on row
  // 8. Without humans it stands on row 5.
  EXPECT_TRUE(RowHas(8, "Do you want the special drafter's aid option (Y/N) "));
  EXPECT_TRUE(RowHas(24, "Drafter's aid presents 3 options for each computer to choose from"));
  EXPECT_EQ(h.platform.beeps(), 1);

  const DraftSettings& d = h.dc.settings;
  // The count stays at the number entered, although owner 3 was given twice and only two owners
  // are human.
  EXPECT_EQ(d.humanCount, 3);
  for (int o = 1; o <= 8; ++o) EXPECT_EQ(d.ownerIsComputer[static_cast<std::size_t>(o)], o == 3 || o == 7 ? 0 : 1) << o;
  EXPECT_EQ(d.ownerName[3], "              ");  // the last name typed for owner 3: none
  EXPECT_EQ(d.ownerName[7], "Fourteen chars");

  // The dialog is still waiting at the aid question, so the team names are written before it is
  // answered. There is one line per owner, computers included: 14 characters of name and 180
  // blanks, 194 in all.
  const auto lines = FileLines(ReadFile("LG.FZF"));
  ASSERT_EQ(lines.size(), 8u);
  for (const auto& line : lines) EXPECT_EQ(line.size(), 194u);
  EXPECT_EQ(lines[0], DefaultOwnerName(1) + std::string(180, ' '));
  EXPECT_EQ(lines[2], std::string(14, ' ') + std::string(180, ' '));
  EXPECT_EQ(lines[6], "Fourteen chars" + std::string(180, ' '));
}

TEST_F(LeagueSetupTest, AidQuestionTakesAnyKeyButNAsYes) {
  for (const auto& [key, aid] : std::vector<std::pair<std::string, int>>{{"x", 1}, {keys::Enter, 1}, {"N", 0}, {"n", 0}}) {
    h.platform = HeadlessPlatform();
    Keys({"f"});
    Number(3);
    Number(0);
    Keys({key, "y"});
    Requirements("01");
    Keys({"y"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(h.dc.settings.aidOn, aid);
    EXPECT_EQ(h.draft->aidOn, aid) << "the Draft is settled with the answer";
  }
  // A league without computer owners is not asked.
  h.platform = HeadlessPlatform();
  // This script has no answer for the aid. If the question were asked, the "y" meant for the
  // confirmation would be taken as a yes and leave the aid at 1.
  h.dc.settings.aidOn = 0;
  Keys({"f"});
  Number(3);
  Number(3);
  for (int o = 1; o <= 3; ++o) {
    Number(o);
    Keys({keys::Enter});
  }
  Keys({"y"});
  Requirements("01");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.aidOn, 0);
  EXPECT_EQ(h.dc.settings.humanCount, 3);
}

TEST_F(LeagueSetupTest, WithAdpInTheMasterFileTheComputersStrategyIsAskedAfterTheAid) {
  h.players->playerCount = 1;
  // One player with an ADP is enough for the question to be asked; playerCount has to reach that
  // player.
  h.players->draftDay[1].adpTenths = 12;
  struct Case {
    std::vector<std::string> keys;
    int byAdp;
    int beeps;
  };
  // Letters count in either case. In the last script "q" and Enter are each refused with a beep
  // before "a" is taken, hence two beeps.
  for (const Case& c : {Case{{"A"}, 1, 0}, Case{{"t"}, 0, 0}, Case{{"q", keys::Enter, "a"}, 1, 2}}) {
    h.platform = HeadlessPlatform();
    Keys({"f"});
    Number(3);
    Number(0);
    Keys({"n"});
    for (const std::string& key : c.keys) Keys({key});
    Keys({"y"});
    Requirements("01");
    Keys({"y"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(h.draft->draftByAdp, c.byAdp) << c.keys.front();
    EXPECT_EQ(h.platform.beeps(), c.beeps) << c.keys.front();
  }
  // The question stands on the row after the aid's.
  h.platform = HeadlessPlatform();
  Keys({"f"});
  Number(3);
  Number(0);
  Keys({"n"});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(RowHas(6, "Computer owners draft by ADP (A) or by tiers (T) ")) << Row(6);
  EXPECT_TRUE(RowHas(5, "Do you want the special drafter's aid option (Y/N) "));
}

TEST_F(LeagueSetupTest, TheStrategyIsNotAskedWithoutAdpNorWithoutComputerOwnersNorInContestMode) {
  // No ADP: the aid's answer is followed by the confirmation.
  h.players->playerCount = 1;
  // Preset to 1 so that the 0 expected below shows the dialog resetting it when the question is
  // skipped.
  h.dc.settings.draftByAdp = 1;
  Keys({"f"});
  Number(3);
  Number(0);
  Keys({"n", "y"});
  Requirements("01");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.draft->draftByAdp, 0);
  // Only people: nothing for the computer to draft.
  h.players->draftDay[1].overallRank = 1;
  h.platform = HeadlessPlatform();
  Keys({"f"});
  Number(2);
  Number(2);
  for (int o = 1; o <= 2; ++o) {
    Number(o);
    Keys({keys::Enter});
  }
  Keys({"y"});
  Requirements("01");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.draft->draftByAdp, 0);
  h.dc.settings.contestMode = 1;
  h.dc.settings.draftByAdp = 1;
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.draftByAdp, 0);
}

TEST_F(LeagueSetupTest, EscapeAtAHumanStartsTheHumansAgainWithTheEarlierOnesWithdrawn) {
  Keys({"f"});
  Number(4);
  Number(2);
  Number(2);
  Type("First");
  Keys({keys::Enter});
  Keys({keys::Esc});  // at human 2's position
  Number(3);
  Type("Third");
  Keys({keys::Enter});
  Number(4);
  Keys({keys::Esc});  // at human 2's name
  Number(1);
  Keys({keys::Enter});
  Number(4);
  Type("Four");
  Keys({keys::Enter});
  Keys({"n", "y"});
  Requirements("01010101010101");
  Keys({"y"});
  ASSERT_TRUE(Run());
  const DraftSettings& d = h.dc.settings;
  // Human 1 was given position 2, then 3, then 1 as each Esc started the humans over, and human 2
  // ended at 4. Only the last round counts, so owners 2 and 3 are computers again.
  for (int o = 1; o <= 4; ++o) EXPECT_EQ(d.ownerIsComputer[static_cast<std::size_t>(o)], o == 1 || o == 4 ? 0 : 1) << o;
  EXPECT_EQ(d.ownerName[4], "Four          ");
  EXPECT_EQ(d.ownerName[2], "First         ");  // typed names stay, the owner is a computer again
  EXPECT_EQ(d.aidOn, 0);
}

TEST_F(LeagueSetupTest, NoAtTheFirstConfirmationRepeatsTheWholeDialog) {
  Keys({"f"});
  Number(3);
  Number(1);
  Number(2);
  // Enter leaves the name empty, "y" takes the aid and "n" refuses the confirmation, so the next
  // key has to answer the order question again.
  Keys({keys::Enter, "y", "n"});
  Keys({"s"});
  Number(3);
  Number(0);
  Keys({"n", "y"});
  Requirements("01010101010101");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.draftOrder, "S");
  // Owner 2 was the human of the refused round; the second round, without humans, makes him a
  // computer again.
  EXPECT_EQ(h.dc.settings.ownerIsComputer[2], 1);
  EXPECT_EQ(h.dc.settings.humanCount, 0);
}

class RequirementsTest : public LeagueSetupTest {
 protected:
  // Ten owners, 45 quarterbacks and 100 of the other positions.
  void TenOwners() {
    // With ten owners, 45 quarterbacks give a maximum of 4 and 100 players a maximum of 10. The
    // function only queues keys, and the requirements must be queued after it.
    h.players->positionCount[1] = 45;
    Keys({"f"});
    Number(10);
    Number(0);
    Keys({"n", "y"});
  }
  // Position 1 is on row 8 and position 7 on row 14, each field in columns 50 and 51.
  std::string Field(int p) const { return Text(7 + p, 50, 2); }
};

TEST_F(RequirementsTest, ScreenShowsThePositionsTheirMaximumsAndTheLimit) {
  TenOwners();
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(5, 23, 34), "      Position Requirements    Max");
  EXPECT_EQ(Text(8, 31, 11), "Quarterback");
  EXPECT_EQ(Text(14, 31, 12), "Special Team");
  EXPECT_EQ(Text(8, 55, 2), " 4");
  EXPECT_EQ(Text(9, 55, 2), "10");
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(Field(p), " 0") << p;
  EXPECT_EQ(h.platform.screen().at(7, 28).ch, 201);
  EXPECT_EQ(h.platform.screen().at(15, 52).ch, 188);
  EXPECT_TRUE(RowHas(21, "You must stay under the stated maximums to the right of the positions as"));
  EXPECT_TRUE(RowHas(22, "well as below the total limitation of 33 players per roster."));
  EXPECT_TRUE(RowHas(24, "Use the arrows to move up or down - edit the numbers as you like"));
}

TEST_F(RequirementsTest, TotalWithinTheLimitFixesTheRounds) {
  TenOwners();
  Requirements("02040402010102");
  Keys({"y"});
  ASSERT_TRUE(Run());
  const std::array<int, 8> expected = {0, 2, 4, 4, 2, 1, 1, 2};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(h.dc.settings.requirement[static_cast<std::size_t>(p)], expected[static_cast<std::size_t>(p)]);
  EXPECT_EQ(h.dc.settings.roundCount, 16);
}

TEST_F(RequirementsTest, FieldsThatAreNotAWholeNumberWithinTheMaximumAreRefused) {
  for (const std::string qb : {"05", "-1", "2.", ".5", "1x", "x1"}) {
    SCOPED_TRACE("quarterbacks " + qb);
    h.platform = HeadlessPlatform();
    TenOwners();
    Type(qb + "01");  // quarterbacks, then one running back
    Keys({keys::Esc});
    EXPECT_FALSE(Run());
    // The editor takes these characters silently; the one beep comes from the check after Esc,
    // which clears the fields and opens the editing again.
    EXPECT_EQ(h.platform.beeps(), 1);
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(Field(p), " 0") << p;
    EXPECT_TRUE(RowHas(24, "Use the arrows to move up or down - edit the numbers as you like"));
  }
  for (const std::string qb : {"04", " 4", "4 ", "  "}) {
    SCOPED_TRACE("quarterbacks '" + qb + "'");
    h.platform = HeadlessPlatform();
    TenOwners();
    // A blank on either side of the digit is accepted, and two blanks count as 0. The one running
    // back keeps the total above 0 in that case, as a total of 0 is refused too.
    Type(qb + "01");
    Keys({keys::Esc, "y"});
    EXPECT_TRUE(Run());
    EXPECT_EQ(h.platform.beeps(), 0);
  }
}

TEST_F(RequirementsTest, RefusedFieldClearsEveryFieldAndTheNextTryCounts) {
  TenOwners();
  Type("0505");  // quarterbacks 5: above the maximum of 4
  Keys({keys::Esc});
  // Only the first field is typed this time, so a running back field left at 5 would give 9 rounds
  // instead of 4.
  Type("04");
  Keys({keys::Esc, "y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.platform.beeps(), 1);
  EXPECT_EQ(h.dc.settings.requirement[1], 4);
  EXPECT_EQ(h.dc.settings.requirement[2], 0);  // the earlier 5 was cleared
  EXPECT_EQ(h.dc.settings.roundCount, 4);
}

// The sample league's requirements typed one digit each, as a new user
// types them over the " 0" shown.
TEST_F(RequirementsTest, OneDigitTypedOverTheShownZeroIsThatNumber) {
  TenOwners();
  // A digit replaces the whole " 0" and Enter moves on. The seventh Enter, on the last field, ends
  // the editing, so no Esc is needed.
  for (const char* digit : {"2", "4", "4", "2", "1", "1", "2"}) Keys({digit, keys::Enter});
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.platform.beeps(), 0);
  const std::array<int, 8> typed = {0, 2, 4, 4, 2, 1, 1, 2};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(h.dc.settings.requirement[static_cast<std::size_t>(p)], typed[static_cast<std::size_t>(p)]) << p;
  EXPECT_EQ(h.dc.settings.roundCount, 16);
}

TEST_F(RequirementsTest, TotalAboveTheLimitOrNoneAtAllShowsTheLimitation) {
  TenOwners();
  // 4 + 10 + 10 + 10: each field is within its own maximum, and only the total is one too many.
  Requirements("04101010");  // 34 players
  EXPECT_FALSE(Run());
  EXPECT_TRUE(RowHas(24, "Total roster limitation for each team is 33 - hit a key to continue"));
  EXPECT_EQ(h.platform.beeps(), 1);

  h.platform = HeadlessPlatform();
  TenOwners();
  Requirements("04101010");
  Keys({"x"});
  EXPECT_FALSE(Run());
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(Field(p), " 0") << p;

  h.platform = HeadlessPlatform();
  TenOwners();
  Keys({keys::Esc});  // every field 0
  EXPECT_FALSE(Run());
  EXPECT_TRUE(RowHas(24, "Total roster limitation for each team is 33 - hit a key to continue"));
}

TEST_F(RequirementsTest, NoAtTheSecondConfirmationRepeatsOnlyTheRequirements) {
  TenOwners();
  Requirements("01");
  Keys({"n"});
  // The requirements are the next thing asked; no order, owner or aid answers are queued in
  // between.
  Requirements("0202");
  Keys({"y"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.dc.settings.requirement[1], 2);
  EXPECT_EQ(h.dc.settings.requirement[2], 2);
  EXPECT_EQ(h.dc.settings.roundCount, 4);
  EXPECT_EQ(h.dc.settings.ownerCount, 10);
}

class EditRequirementsTest : public LeagueSetupTest {
 protected:
  std::string Edit(std::initializer_list<std::string> keys) {
    RequirementFields fields{};
    for (int p = 1; p <= 7; ++p) fields[static_cast<std::size_t>(p)] = " 0";
    h.platform = HeadlessPlatform();
    Keys(keys);
    fields = EditRequirements(h.dc, fields);
    // The last key of each script must be the one that ends the editing: a key too few throws
    // KeysExhausted, and a key too many is left over here.
    EXPECT_EQ(h.platform.keysLeft(), 0u);
    std::string all;
    for (int p = 1; p <= 7; ++p) all += fields[static_cast<std::size_t>(p)] + "|";
    return all;
  }
};

TEST_F(EditRequirementsTest, TypingReplacesTheNumberAndMovesOn) {
  EXPECT_EQ(Edit({"5", keys::Esc}), "5 | 0| 0| 0| 0| 0| 0|");
  EXPECT_EQ(Edit({"2", keys::Enter, "3", keys::Down, "4", keys::Esc}), "2 |3 | 4| 0| 0| 0| 0|")
      << "Down keeps the column";
  // The first character typed after entering a field clears it and lands in the cursor's column.
  // Up keeps column 2, so "1" turns "2 " into " 1", not "21".
  EXPECT_EQ(Edit({"2", keys::Enter, "3", keys::Up, keys::Up, "1", keys::Esc}), " 1|3 | 0| 0| 0| 0| 0|");
  EXPECT_EQ(Edit({" ", "5", keys::Esc}), " 5| 0| 0| 0| 0| 0| 0|");
  EXPECT_EQ(Edit({"0", "5", "1", keys::Tab}), "05|1 | 0| 0| 0| 0| 0|");
  EXPECT_EQ(Edit({keys::Enter, keys::Enter, "7", keys::F(2)}), " 0| 0|7 | 0| 0| 0| 0|");
  EXPECT_EQ(Edit({keys::Down, keys::Right, "3", keys::F(3)}), " 0| 3| 0| 0| 0| 0| 0|");
  // Past the last field typing stays on its last character.
  EXPECT_EQ(Edit({"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "8", "9", keys::Esc}),
            "11|22|33|44|55|66|79|");
}

TEST_F(EditRequirementsTest, EnterOnTheLastFieldEndsTheEditing) {
  EXPECT_EQ(Edit({keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Enter, "1", keys::Enter}),
            " 0| 0| 0| 0| 0| 0|1 |");
}

TEST_F(EditRequirementsTest, ArrowsBeepAtTheEdgesAndInsDelShiftTheField) {
  // Up, Left and Backspace beep at the first character of the first field. The first Right moves
  // to the second character, and the next one beeps: four in all.
  EXPECT_EQ(Edit({keys::Up, keys::Left, keys::Backspace, keys::Right, keys::Right, keys::Esc}),
            " 0| 0| 0| 0| 0| 0| 0|");
  EXPECT_EQ(h.platform.beeps(), 4);
  EXPECT_EQ(Edit({keys::Del, keys::Esc}), "0 | 0| 0| 0| 0| 0| 0|");
  // Ins pushes the "4" one place to the right and puts a blank at the cursor.
  EXPECT_EQ(Edit({"4", keys::Left, keys::Ins, keys::Esc}), " 4| 0| 0| 0| 0| 0| 0|");
  EXPECT_EQ(h.platform.screen().text(8, 50, 2), " 4");
  // Backspace on the second character removes the one before it and draws the rest left, so "12"
  // becomes "2 ".
  EXPECT_EQ(Edit({"1", "2", keys::Up, keys::Right, keys::Backspace, keys::Esc}), "2 | 0| 0| 0| 0| 0| 0|");
  // Continues on the platform of the last Edit, which had no beeps. Six Downs reach the seventh
  // field, and the one after them beeps.
  for (int i = 0; i < 6; ++i) h.platform.pushKey(keys::Down);
  Keys({keys::Down, keys::Esc});
  EditRequirements(h.dc, RequirementFields{});
  EXPECT_EQ(h.platform.beeps(), 1);
}

TEST_F(EditRequirementsTest, OtherExtendedKeysDoNothing) {
  // The ignored keys neither end the editing nor count as typing, so "2" still replaces the whole
  // field and moves the cursor from column 50 to 51.
  EXPECT_EQ(Edit({keys::Home, keys::PgDn, keys::F(5), "2", keys::Esc}), "2 | 0| 0| 0| 0| 0| 0|");
  EXPECT_EQ(h.platform.screen().cursorRow(), 8);
  EXPECT_EQ(h.platform.screen().cursorColumn(), 51);
}

}  // namespace
}  // namespace grx::testing
