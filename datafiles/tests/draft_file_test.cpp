/*
 * Tests the draft file from its text layout up to whole files on disk. The first groups check
 * header and pick lines as strings, written and read back, then the arithmetic that turns a line
 * number into a round, slot and owner. The later groups run in a temporary directory and create,
 * append to, read, judge and cut back real files. The helpers build one standard ten-owner draft,
 * which the cases change in a single respect so that a failure points to one rule.
 */
#include "datafiles/draft_file.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/tests/temp_dir.h"

namespace grx {
namespace {

using grx::testing::TempDirTest;

// Runs the action and hands back the GrxError it threw, so that number and detail can both be
// checked. Number 0 stands for an action that threw no GrxError; exceptions of other types pass
// through and fail the test.
GrxError ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e;
  }
  return GrxError(0);
}

// Ten owners, owners 1 and 5 human, switchback, 16 rounds.
DraftHeader TenOwners() {
  DraftHeader h;
  h.ownerCount = 10;
  h.order = 'S';
  h.roundCount = 16;
  for (int o = 1; o <= 16; ++o) h.ownerIsComputer[static_cast<std::size_t>(o)] = o != 1 && o != 5;
  // Entry 0 is a placeholder, as the requirements count from 1. The other seven add up to 16, the
  // round count, which a usable header must satisfy.
  h.requirement = {0, 2, 4, 4, 2, 1, 1, 2};
  return h;
}

// The name follows from the player number, and position and team are fixed, so two picks differ
// only in player and owner.
PickLine Pick(int player, int owner) {
  return {player, "PLAYER " + std::to_string(player), "RB", "RVT", owner};
}

// ------------------------------------------------------------ header

TEST(DraftHeader, IsWrittenColumnByColumn) {
  // Columns 1-2 hold the owner count, 3 the order, 4-5 the rounds, 6-21 one digit for each of
  // sixteen owners (0 for a human), and 22-35 seven requirements of two columns each. That makes 2
  // + 1 + 2 + 16 + 14 = 35.
  const std::string line = FormatHeader(TenOwners());
  EXPECT_EQ(line, "10S160111011111111111 2 4 4 2 1 1 2");
  EXPECT_EQ(line.size(), 35u);
}

TEST(DraftHeader, OwnersBeyondTheCountAreWrittenAsComputers) {
  DraftHeader h;
  h.ownerCount = 2;
  h.order = 'F';
  h.roundCount = 1;
  h.requirement = {0, 1, 0, 0, 0, 0, 0, 0};
  // The flags are left at their defaults: owners 1 and 2 come out as 0, and the fourteen places
  // after them as 1.
  EXPECT_EQ(FormatHeader(h), " 2F 10011111111111111 1 0 0 0 0 0 0");
}

TEST(DraftHeader, ReadsBackWhatWasWritten) {
  const DraftHeader h = ParseHeader(FormatHeader(TenOwners()));
  EXPECT_EQ(h.ownerCount, 10);
  EXPECT_EQ(h.order, 'S');
  EXPECT_EQ(h.roundCount, 16);
  EXPECT_EQ(h.ownerIsComputer, TenOwners().ownerIsComputer);
  EXPECT_EQ(h.requirement, TenOwners().requirement);
  // Writing the parsed header again must give the same text, which also covers what the field
  // checks above leave out.
  EXPECT_EQ(FormatHeader(h), FormatHeader(TenOwners()));
}

TEST(DraftHeader, DraftingByAdpIsABlankAndAnAAfterTheRequirements) {
  DraftHeader h = TenOwners();
  h.draftByAdp = true;
  const std::string line = FormatHeader(h);
  EXPECT_EQ(line, "10S160111011111111111 2 4 4 2 1 1 2 A");
  const DraftHeader back = ParseHeader(line);
  EXPECT_TRUE(back.draftByAdp);
  // The rest reads as without the mark, and the mark makes no problem.
  EXPECT_EQ(back.requirement, TenOwners().requirement);
  EXPECT_EQ(back.roundCount, 16);
  EXPECT_FALSE(HeaderProblem(back).has_value());
  // None of these carries the mark: there is none at all, another letter, an A without its blank,
  // or a line that ends long before the place.
  for (const char* other : {"10S160111011111111111 2 4 4 2 1 1 2", "10S160111011111111111 2 4 4 2 1 1 2 T",
                            "10S160111011111111111 2 4 4 2 1 1 2A", "10S160"})
    EXPECT_FALSE(ParseHeader(other).draftByAdp) << other;
  // A planned draft by ADP: the plan's mark, then the ADP's.
  DraftHeader both = TenOwners();
  both.order = 'D';
  both.planned = true;
  both.draftByAdp = true;
  EXPECT_EQ(FormatHeader(both), "10D160111011111111111 2 4 4 2 1 1 2 PLAN A");
  const DraftHeader read = ParseHeader(FormatHeader(both));
  EXPECT_TRUE(read.planned);
  EXPECT_TRUE(read.draftByAdp);
  // The A inside PLAN must not be taken for the ADP mark.
  EXPECT_FALSE(ParseHeader("10D160111011111111111 2 4 4 2 1 1 2 PLAN").draftByAdp);
}

// A planned draft's header carries its mark past the columns every reader
// takes: the same settings read from it, and a reader that knows no plans
// sees a designated-order draft of the same header.
TEST(DraftHeader, APlannedDraftIsMarkedWhereNoReaderLooks) {
  DraftHeader planned = TenOwners();
  planned.order = 'D';
  planned.planned = true;
  const std::string line = FormatHeader(planned);
  EXPECT_EQ(line, "10D160111011111111111 2 4 4 2 1 1 2 PLAN");
  const DraftHeader h = ParseHeader(line);
  EXPECT_TRUE(h.planned);
  EXPECT_EQ(h.order, 'D');
  EXPECT_EQ(h.requirement, planned.requirement);
  EXPECT_EQ(h.ownerIsComputer, planned.ownerIsComputer);
  EXPECT_FALSE(HeaderProblem(h).has_value());
  // The first 35 columns are the whole header without its mark, so cutting there must lose the
  // plan and nothing else.
  EXPECT_FALSE(ParseHeader(line.substr(0, 35)).planned);
  EXPECT_FALSE(ParseHeader(FormatHeader(TenOwners())).planned);
}

TEST(DraftHeader, ReadingIsByDecimalValue) {
  // A blank or letter reads 0: human.  A short line has no more pairs.
  const DraftHeader h = ParseHeader(" 3Dx5 1a           5 5");
  // The rounds column holds "x5", which reads as 0 and not as 5: a letter in front spoils the
  // whole number. Of the first three owner flags, a blank, a 1 and an a, only the 1 makes a
  // computer.
  EXPECT_EQ(h.ownerCount, 3);
  EXPECT_EQ(h.order, 'D');
  EXPECT_EQ(h.roundCount, 0);
  EXPECT_FALSE(h.ownerIsComputer[1]);
  EXPECT_TRUE(h.ownerIsComputer[2]);
  EXPECT_FALSE(h.ownerIsComputer[3]);
  EXPECT_EQ(h.requirement[1], 5);
  EXPECT_EQ(h.requirement[2], 0);
}

// A header line and whether HeaderProblem should accept what ParseHeader makes of it.
struct HeaderCase {
  const char* line;
  bool usable;
};

class HeaderChecks : public ::testing::TestWithParam<HeaderCase> {};

// Parsing itself does not refuse these lines; the judgement is left to HeaderProblem, so even an
// empty line gets as far as the check.
TEST_P(HeaderChecks, FindTheHeadersThatCannotBeUsed) {
  EXPECT_EQ(!HeaderProblem(ParseHeader(GetParam().line)).has_value(), GetParam().usable) << GetParam().line;
}

// The third line sits at the upper limits, with 16 owners and 60 rounds (6 x 9 + 6). The refused
// lines mostly break one rule each: with 61 rounds the requirements also add up to 61, so only the
// round limit can refuse it, and with 15 rounds the sum of 16 is what disagrees.
INSTANTIATE_TEST_SUITE_P(Table, HeaderChecks,
                         ::testing::Values(HeaderCase{"10S160111011111111111 2 4 4 2 1 1 2", true},
                                           HeaderCase{" 2F 10011111111111111 1 0 0 0 0 0 0", true},
                                           HeaderCase{"16D600000000000000000 9 9 9 9 9 9 6", true},
                                           HeaderCase{" 0S160111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{" 1S160111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{"17S160111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{"xxS160111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{"10X160111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{"10S 00111011111111111 0 0 0 0 0 0 0", false},
                                           HeaderCase{"10S610111011111111111 9 9 9 9 9 9 7", false},
                                           HeaderCase{"10S150111011111111111 2 4 4 2 1 1 2", false},
                                           HeaderCase{"", false}));

// ------------------------------------------------------------ pick lines

TEST(PickLineText, PlayerNumbersFillColumnsOneToFive) {
  // The number starts in column 2 and is filled with blanks on the right, so the name starts in
  // column 6 whether the number has one digit or three.
  EXPECT_EQ(FormatPickLine(Pick(7, 3)).substr(0, 5), " 7   ");
  EXPECT_EQ(FormatPickLine(Pick(123, 3)).substr(0, 5), " 123 ");
  EXPECT_EQ(FormatPickLine(Pick(640, 3)).substr(0, 5), " 640 ");
}

TEST(PickLineText, IsLaidOutByColumns) {
  const std::string line = FormatPickLine({640, "NEWMAN, ALFRED", "TE", "RVT", 3});
  // Counted from 0, the number is at 0-4, the name at 5-24, the position at 25-26, the team at
  // 28-30 and the owner from 32. Later tests patch lines at these offsets.
  EXPECT_EQ(line, " 640 NEWMAN, ALFRED      TE RVT  3");
  EXPECT_EQ(line.size(), 34u);
  const std::string twelve = FormatPickLine({7, "A NAME OF MORE THAN TWENTY", "QB", "HIL", 12});
  // The name is cut to 20 characters, the last of them the blank before QB. An owner of two digits
  // makes the line one character longer, 35 instead of 34.
  EXPECT_EQ(twelve, " 7   A NAME OF MORE THAN QB HIL  12");
  EXPECT_EQ(twelve.size(), 35u);
}

TEST(PickLineText, ReadsBackWhatWasWritten) {
  const PickLine p = ParsePickLine(FormatPickLine({601, "FREE, AGENT", "WR", "RVT", 12}));
  EXPECT_EQ(p.playerNumber, 601);
  // The name comes back with its fill, 11 characters and 9 blanks, so a caller that compares names
  // must allow for the padding.
  EXPECT_EQ(p.playerName, "FREE, AGENT         ");
  EXPECT_EQ(p.positionAbbrev, "WR");
  EXPECT_EQ(p.teamAbbrev, "RVT");
  EXPECT_EQ(p.owner, 12);
}

TEST(PickLineText, MalformedLinesReadAsBlanksAndZeros) {
  const PickLine p = ParsePickLine("abcd NAME");
  // Letters in the number columns read as 0, and columns past the end of the line read as blanks
  // at their full width, so the text fields keep their lengths of 20, 2 and 3.
  EXPECT_EQ(p.playerNumber, 0);
  EXPECT_EQ(p.playerName, "NAME                ");
  EXPECT_EQ(p.positionAbbrev, "  ");
  EXPECT_EQ(p.teamAbbrev, "   ");
  EXPECT_EQ(p.owner, 0);
}

TEST(PickLineText, NumbersThatDoNotFitAreRefused) {
  // A fourth digit would leave no blank before the name within the five columns. Number 0 is
  // refused too, which keeps it free as the mark of an unreadable number.
  EXPECT_THROW(FormatPickLine(Pick(1000, 1)), std::invalid_argument);
  EXPECT_THROW(FormatPickLine(Pick(0, 1)), std::invalid_argument);
}

// ------------------------------------------------------------ places

struct PlaceCase {
  // The pick's place in the file, counted from 1 without the header line.
  int j;
  int owners;
  char order;
  // The owner written on the pick line, which decides the result only for order 'D'; the 'S' and
  // 'F' cases pass 0.
  int written;
  PickPlace place;
};

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, GiveRoundSlotAndOwner) {
  const auto& c = GetParam();
  // Round and slot follow from j and the owner count in every order: pick 31 of ten owners has 30
  // picks before it, so it is slot 1 of round 4. Switchback turns even rounds round, which gives
  // owner 10 + 1 - 1 = 10 there.
  const PickPlace p = PlaceOfPick(c.j, c.owners, c.order, c.written);
  EXPECT_EQ(p.round, c.place.round) << "line " << c.j;
  EXPECT_EQ(p.slot, c.place.slot) << "line " << c.j;
  EXPECT_EQ(p.owner, c.place.owner) << "line " << c.j;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Places,
    ::testing::Values(
        // Four owners, switchback: 1 2 3 4, then 4 3 2 1, then 1 again.
        PlaceCase{1, 4, 'S', 0, {1, 1, 1}}, PlaceCase{2, 4, 'S', 0, {1, 2, 2}}, PlaceCase{3, 4, 'S', 0, {1, 3, 3}},
        PlaceCase{4, 4, 'S', 0, {1, 4, 4}}, PlaceCase{5, 4, 'S', 0, {2, 1, 4}}, PlaceCase{6, 4, 'S', 0, {2, 2, 3}},
        PlaceCase{7, 4, 'S', 0, {2, 3, 2}}, PlaceCase{8, 4, 'S', 0, {2, 4, 1}}, PlaceCase{9, 4, 'S', 0, {3, 1, 1}},
        // Forward: every round in owner order.
        PlaceCase{5, 4, 'F', 0, {2, 1, 1}}, PlaceCase{8, 4, 'F', 0, {2, 4, 4}},
        // Designated: the written owner, the round still n picks long.
        PlaceCase{2, 3, 'D', 2, {1, 2, 2}}, PlaceCase{3, 3, 'D', 2, {1, 3, 2}}, PlaceCase{4, 3, 'D', 1, {2, 1, 1}},
        // Ten owners, switchback: the first pick of round 4 is owner 10.
        PlaceCase{31, 10, 'S', 0, {4, 1, 10}}, PlaceCase{31, 10, 'F', 0, {4, 1, 1}}));

TEST(CompleteRounds, CountWholeRoundsAfterTheHeader) {
  // One line is the header: 181 - 1 = 180 picks make 15 rounds of 12, while 179 picks make only
  // 14, the unfinished round not being counted.
  EXPECT_EQ(CompleteRounds(181, 12), 15);
  EXPECT_EQ(CompleteRounds(180, 12), 14);
  EXPECT_EQ(CompleteRounds(35, 10), 3);
  EXPECT_EQ(CompleteRounds(1, 10), 0);
  EXPECT_EQ(CompleteRounds(10, 10), 0);
  // Without even a header the result is -1, not 0. Plain integer division of -1 by 10 would give
  // 0, so this case needs care when the formula changes.
  EXPECT_EQ(CompleteRounds(0, 10), -1);
  // An owner count of 0 must be refused before it is used as a divisor.
  EXPECT_THROW(CompleteRounds(5, 0), std::invalid_argument);
}

// ------------------------------------------------------------ files

class DraftFileTest : public TempDirTest {};

TEST_F(DraftFileTest, CreateWritesTheHeaderAndEveryPickIsOnDiskAtOnce) {
  DraftFile file = DraftFile::Create("LEAGUE", TenOwners());
  // Create is given the bare league name and adds the extension itself; lines end in CR LF.
  EXPECT_EQ(ReadFile("LEAGUE.90F"), FormatHeader(TenOwners()) + "\r\n");
  file.Append(Pick(7, 1));
  // Read while the draft file is still open: nothing waits in a buffer.
  EXPECT_EQ(ReadFile("LEAGUE.90F"), FormatHeader(TenOwners()) + "\r\n" + FormatPickLine(Pick(7, 1)) + "\r\n");
  file.Append(Pick(123, 2));
  file.Sync();
  file.Close();
  EXPECT_EQ(ReadFile("LEAGUE.90F"), FormatHeader(TenOwners()) + "\r\n" + FormatPickLine(Pick(7, 1)) + "\r\n" +
                                        FormatPickLine(Pick(123, 2)) + "\r\n");
}

TEST_F(DraftFileTest, CreateReplacesAnOlderDraftOfTheSameName) {
  WriteFile("league.90f", "old draft\r\n");
  DraftFile file = DraftFile::Create("LEAGUE", TenOwners());
  file.Close();
  // The old file is found although its name is in lower case, and it keeps that spelling, so no
  // second file appears beside it.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"league.90f"}));
  EXPECT_EQ(ReadFile("league.90f"), FormatHeader(TenOwners()) + "\r\n");
}

TEST_F(DraftFileTest, ReadDraftGivesHeaderAndPickLines) {
  {
    // The inner block ends the draft file's life before the same file is read.
    DraftFile file = DraftFile::Create("LEAGUE", TenOwners());
    for (int j = 1; j <= 12; ++j) file.Append(Pick(j, 1));
  }
  const DraftContents d = ReadDraft("league.90f");
  EXPECT_EQ(d.header.ownerCount, 10);
  ASSERT_EQ(d.pickLines.size(), 12u);
  // The count includes the header: 1 + 12 = 13 lines, from which CompleteRounds gets 12 / 10 = 1
  // whole round.
  EXPECT_EQ(d.lineCount(), 13);
  EXPECT_EQ(ParsePickLine(d.pickLines[11]).playerNumber, 12);
  EXPECT_EQ(CompleteRounds(d.lineCount(), d.header.ownerCount), 1);
}

TEST_F(DraftFileTest, ADesignatedRoundWithOneOwnerTwiceReadsBack) {
  DraftHeader h;
  h.ownerCount = 3;
  h.order = 'D';
  h.roundCount = 2;
  h.requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  {
    DraftFile file = DraftFile::Create("DESIG", h);
    // The players repeat here (12, 12, 11, 13, 11, 12), yet ReadDraft returns all six lines: it
    // refuses an unusable header, while repeated players are a matter for DraftProblem.
    for (int owner : {2, 2, 1, 3, 1, 2}) file.Append(Pick(10 + owner, owner));
  }
  const DraftContents d = ReadDraft("DESIG.90F");
  ASSERT_EQ(d.pickLines.size(), 6u);
  EXPECT_EQ(d.pickLines[0].substr(32, 2), " 2");
  EXPECT_EQ(d.pickLines[1].substr(32, 2), " 2");
  std::vector<int> owners, rounds;
  for (int j = 1; j <= 6; ++j) {
    // In a designated draft the owner has to come from the line itself, so each line is parsed
    // before its place is worked out. The rounds still change after every third pick, whoever made
    // them.
    const PickPlace p = PlaceOfPick(j, 3, 'D', ParsePickLine(d.pickLines[static_cast<std::size_t>(j - 1)]).owner);
    owners.push_back(p.owner);
    rounds.push_back(p.round);
  }
  EXPECT_EQ(owners, (std::vector<int>{2, 2, 1, 3, 1, 2}));
  EXPECT_EQ(rounds, (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST_F(DraftFileTest, UnusableDraftFilesAreReportedWithAReason) {
  WriteFile("EMPTY.90F", "");
  // Three failures have three numbers: a file with no header line, a header that reads but cannot
  // be used, and a file that is not there.
  EXPECT_EQ(ErrorOf([] { ReadDraft("EMPTY.90F"); }).number(), err::kInputPastEnd);
  WriteFile("ZERO.90F", " 0S160111011111111111 2 4 4 2 1 1 2\r\n 7   X\r\n");
  const GrxError e = ErrorOf([] { ReadDraft("ZERO.90F"); });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  EXPECT_NE(e.detail().find("owner count 0"), std::string::npos) << e.detail();
  EXPECT_EQ(ErrorOf([] { ReadDraft("NONE.90F"); }).number(), err::kFileNotFound);
}

// The contents of a draft file of the ten-owner header and these picks.
DraftContents TenOwnerDraft(const std::vector<PickLine>& picks) {
  DraftContents d;
  d.header = TenOwners();
  // The lines go through FormatPickLine, which refuses numbers such as 0, so cases that need a
  // malformed line patch the text afterwards.
  for (const PickLine& pick : picks) d.pickLines.push_back(FormatPickLine(pick));
  return d;
}

// Players 1 to count, all different, so that a long draft has no repeated player. All name owner
// 1, which does no harm in a switchback draft, where the written owner is not used.
std::vector<PickLine> Picks(int count) {
  std::vector<PickLine> picks;
  for (int j = 1; j <= count; ++j) picks.push_back(Pick(j, 1));
  return picks;
}

struct ProblemCase {
  const char* what;
  DraftContents contents;
  // The full text expected, so a change of wording has to be made here as well.
  const char* problem;  // nullptr: none
};

TEST(DraftProblem, NamesWhatIsWrongWithAFile) {
  // Builds a valid draft and then lets `change` spoil it, which reaches states the formatting
  // helpers would not produce.
  auto with = [](const std::vector<PickLine>& picks, auto change) {
    DraftContents d = TenOwnerDraft(picks);
    change(d);
    return d;
  };
  const ProblemCase cases[] = {
      {"a header only", TenOwnerDraft({}), nullptr},
      {"a whole draft", TenOwnerDraft(Picks(160)), nullptr},
      {"a free agent numbered 640", TenOwnerDraft({Pick(640, 1)}), nullptr},
      {"one pick more than 10 x 16", TenOwnerDraft(Picks(161)), "161 picks; 10 owners x 16 rounds make 160"},
      {"a player twice", TenOwnerDraft({Pick(7, 1), Pick(8, 2), Pick(7, 3)}), "player 7 drafted twice (picks 1 and 3)"},
      {"player 641", TenOwnerDraft({Pick(1, 1), Pick(641, 2)}), "pick 2 names player 641, not 1-640"},
      {"player 0", with({Pick(1, 1), Pick(2, 2)}, [](DraftContents& d) { d.pickLines[1].replace(0, 5, "     "); }),
       "pick 2 names player 0, not 1-640"},
      {"an owner outside a designated draft",
       with({Pick(1, 1), Pick(2, 11)}, [](DraftContents& d) { d.header.order = 'D'; }),
       "pick 2 names owner 11; the owners are 1-10"},
      {"the owner written in forward order is not read", with({Pick(1, 11)}, [](DraftContents& d) { d.header.order = 'F'; }),
       nullptr},
      {"an unusable header", with({}, [](DraftContents& d) { d.header.ownerCount = 99; }),
       "the owner count 99 is not 2-16"},
      {"requirements that are not the rounds", with({}, [](DraftContents& d) { d.header.requirement[1] = 3; }),
       "the requirements add up to 17, not 16 rounds"},
      {"an unknown position", with({Pick(1, 1), Pick(2, 2)}, [](DraftContents& d) { d.pickLines[1].replace(25, 2, "XX"); }),
       "pick 2 names an unknown position XX"},
      {"a line too short for its position", with({Pick(1, 1)}, [](DraftContents& d) { d.pickLines[0].resize(24); }),
       "pick 1 names no position"},
      {"a NUL in a name", with({Pick(1, 1)}, [](DraftContents& d) { d.pickLines[0][8] = '\0'; }),
       "pick 1 holds a control character"},
      {"an escape in a team", with({Pick(1, 1)}, [](DraftContents& d) { d.pickLines[0][29] = '\x1b'; }),
       "pick 1 holds a control character"},
  };
  for (const ProblemCase& c : cases) {
    // 640 is the highest player number allowed: player 640 passes and 641 is refused.
    const auto problem = DraftProblem(c.contents, 640);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem.has_value()) << c.what << ": " << problem.value_or("");
    } else {
      // The fallback "none" makes a missed problem show up as a readable mismatch instead of an
      // access to an empty optional.
      EXPECT_EQ(problem.value_or("none"), c.problem) << c.what;
    }
  }
}

TEST(FindDraftFault, NamesTheLineAtFault) {
  DraftContents header = TenOwnerDraft({});
  header.header.ownerCount = 99;
  DraftContents twice = TenOwnerDraft({Pick(7, 1), Pick(8, 2), Pick(7, 3)});
  const std::vector<std::pair<DraftContents, int>> cases{
      {header, 1},
      {TenOwnerDraft(Picks(170)), 162},  // the first pick past 10 x 16
      {twice, 4},                        // pick 3
  };
  for (const auto& [contents, line] : cases) {
    const auto fault = FindDraftFault(contents, 640);
    ASSERT_TRUE(fault.has_value()) << line;
    EXPECT_EQ(fault->line, line);
    // Both functions must give the same reason, so a message shown with a line number never
    // differs from one shown without.
    EXPECT_EQ(fault->reason, DraftProblem(contents, 640).value_or(""));
  }
  EXPECT_FALSE(FindDraftFault(TenOwnerDraft(Picks(160)), 640).has_value());
}

TEST_F(DraftFileTest, ALastLineWithoutItsLineEndIsNoPick) {
  const std::string whole = FormatHeader(TenOwners()) + "\r\n" + FormatPickLine(Pick(7, 1)) + "\r\n";
  WriteFile("TORN.90F", whole + " 12");
  // The trailing " 12" is left out of the picks and only reported through the flag, so half a line
  // is not mistaken for player 12.
  const DraftContents torn = ReadDraftLines("TORN.90F");
  EXPECT_TRUE(torn.lastLineCutShort);
  ASSERT_EQ(torn.pickLines.size(), 1u);
  WriteFile("WHOLE.90F", whole);
  EXPECT_FALSE(ReadDraftLines("WHOLE.90F").lastLineCutShort);
  // A header without a line end is still the header.
  WriteFile("HEADER.90F", FormatHeader(TenOwners()));
  EXPECT_FALSE(ReadDraftLines("HEADER.90F").lastLineCutShort);
  EXPECT_EQ(ReadDraftLines("HEADER.90F").header.ownerCount, 10);
  // Read without judging: a header of nines reads, ReadDraft refuses it.
  WriteFile("NINES.90F", std::string(35, '9') + "\r\n");
  // Thirty-five nines fill every header column, so the owner count reads 99, which ReadDraftLines
  // passes on and ReadDraft rejects.
  EXPECT_EQ(ReadDraftLines("NINES.90F").header.ownerCount, 99);
  EXPECT_EQ(ErrorOf([] { ReadDraft("NINES.90F"); }).number(), err::kTypeMismatch);
}

TEST_F(DraftFileTest, CutBackKeepsTheWholeLinesAndDropsTheCutShortOne) {
  const std::string whole = FormatHeader(TenOwners()) + "\r\n" + FormatPickLine(Pick(7, 1)) + "\r\n" +
                            FormatPickLine(Pick(8, 2)) + "\r\n";
  WriteFile("TORN.90F", whole + " 12");
  // The count is of picks to keep, without the header. The unfinished " 12" has to be gone before
  // Append, or the next pick would be joined onto it.
  DraftFile file = CutBack("torn.90f", 2);
  file.Append(Pick(9, 3));
  file.Close();
  EXPECT_EQ(ReadFile("TORN.90F"), whole + FormatPickLine(Pick(9, 3)) + "\r\n");
  // The file was asked for in lower case but keeps its own spelling on disk.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TORN.90F"}));
}

TEST_F(DraftFileTest, CutBackKeepsTheLinesAskedForAndAppendsAfterThem) {
  std::string lines = FormatHeader(TenOwners()) + "\r\n";
  for (int j = 1; j <= 34; ++j) lines += FormatPickLine(Pick(j, 1)) + "\r\n";
  WriteFile("LEAGUE.90F", lines);
  const DraftContents before = ReadDraft("LEAGUE.90F");
  const int rounds = CompleteRounds(before.lineCount(), before.header.ownerCount);
  // 34 picks of ten owners are three whole rounds and four picks of the fourth; cutting back to 10
  // x 3 = 30 drops those four.
  ASSERT_EQ(rounds, 3);

  std::string kept = FormatHeader(TenOwners()) + "\r\n";
  for (int j = 1; j <= 30; ++j) kept += FormatPickLine(Pick(j, 1)) + "\r\n";
  DraftFile file = CutBack("league.90f", 10L * rounds);
  // Read before anything is appended: the cut is already on disk when CutBack returns.
  EXPECT_EQ(ReadFile("LEAGUE.90F"), kept);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LEAGUE.90F"}));  // no temprary.90F left
  file.Append(Pick(500, 10));
  EXPECT_EQ(ReadFile("LEAGUE.90F"), kept + FormatPickLine(Pick(500, 10)) + "\r\n");
}

TEST_F(DraftFileTest, CutBackToNoPickKeepsOnlyTheHeader) {
  // The lines end in a bare LF here, while the file that CutBack leaves has CR LF, so the kept
  // lines are written anew with the usual line end.
  WriteFile("LEAGUE.90F", FormatHeader(TenOwners()) + "\n" + FormatPickLine(Pick(1, 1)) + "\n");
  CutBack("LEAGUE.90F", 0).Close();
  EXPECT_EQ(ReadFile("LEAGUE.90F"), FormatHeader(TenOwners()) + "\r\n");
}

TEST_F(DraftFileTest, CutBackOfAShorterFileLeavesIt) {
  const std::string lines = FormatHeader(TenOwners()) + "\r\n" + FormatPickLine(Pick(1, 1)) + "\r\n";
  WriteFile("LEAGUE.90F", lines);
  // Ten picks are asked for and only one is there. The failure must leave the original byte for
  // byte as it was, with no work file beside it.
  EXPECT_EQ(ErrorOf([] { CutBack("LEAGUE.90F", 10); }).number(), err::kInputPastEnd);
  EXPECT_EQ(ReadFile("LEAGUE.90F"), lines);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LEAGUE.90F"}));
}

TEST_F(DraftFileTest, TeamNameFileHoldsFourteenCharactersAndHundredEightyBlanks) {
  // Entry 0 is a placeholder, since owners count from 1, and no line is written for it. Each other
  // line is 14 + 180 = 194 characters before its line end, with longer names cut to 14.
  WriteTeamNameFile("LEAGUE", {"", "ABCD", "Computer 2", "A name longer than fourteen"});
  const std::string fill(180, ' ');
  EXPECT_EQ(ReadFile("LEAGUE.FZF"), "ABCD          " + fill + "\r\n" + "Computer 2    " + fill + "\r\n" +
                                        "A name longer " + fill + "\r\n");
}

TEST_F(DraftFileTest, TeamNameFileReadsBackTheFourteenCharacterNames) {
  WriteTeamNameFile("LEAGUE", {"", "ABCD", "Computer  2", "A name longer than fourteen"});
  const std::vector<std::string> names = ReadTeamNameFile("league");
  // Three lines give four entries, because the unused entry 0 is put back and names[o] is again
  // owner o. The names keep their fill, and the two blanks inside "Computer  2" survive.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "ABCD          ");
  EXPECT_EQ(names[2], "Computer  2   ");
  EXPECT_EQ(names[3], "A name longer ");
}

}  // namespace
}  // namespace grx
