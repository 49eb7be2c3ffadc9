// GRXRPT driven as a user would: scripted keys over fixture leagues made in
// a fresh folder for each test, the report files read back line by line.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/report_program.h"
#include "reports/tests/league_fixture.h"

namespace grx::testing {
namespace {

// A team's number is its place here counted from 1. The third name has 22 characters, more than
// the 19 the report has room for, so it shows how a long name is cut.
const std::vector<FixtureTeam> kTeams{
    {"Rivertown", "RVT"}, {"Harbor City", "HBC"}, {"Northern Lakes Rangers", "NLR"}, {"Mesa", "MES"}};

// Player k of the master file is kPlayers[k - 1].  Points are worked out by
// hand: rushing 1 per 10, receiving 1 per 5, passing 1 per 20, halves away
// from zero; kickers 2/5/10/15; defences 40/4/4/0; special teams 100 each.
const std::vector<FixturePlayer> kPlayers{
    {"Archer, Sam", 1, 1, 120, {45, 0, 30, 3}, {5, 0, 2, 15}},                // 1
    {"Baker, Tom", 1, 2, 150, {44, 12, 3000, 20}, {4, 2, 150, 100}},          // 2
    {"Carter, Joe", 1, 3, 120, {-5, 13, 10, 0}, {-1, 3, 1, 0}},               // 3
    {"Dunn, Lee", 1, 4, 200, {100, 100, 100, 1}, {10, 20, 5, 5}},             // 4, not drafted
    {"Evans, Ray", 2, 1, 5, {100, 10, 0, 1}, {10, 2, 0, 5}},                  // 5
    {"Fox, Ned", 2, 2, 5, {200, 0, 0, 2}, {20, 0, 0, 10}},                    // 6
    {"Gray, Al", 2, 3, 9, {50, 25, 0, 0}, {5, 5, 0, 0}},                      // 7
    {"Hart, Bo", 2, 4, 1, {0, 5, 0, 3}, {0, 1, 0, 15}},                       // 8
    {"Irwin, Maximilian Jr", 3, 1, -3, {-15, -13, 0, 1}, {-2, -3, 0, 5}},     // 9
    {"Jones, Kip", 5, 2, 99, {30, 5, 4, 2}, {60, 25, 40, 30}},                // 10
    {"Kent, Pat", 5, 3, 101, {20, 6, 2, 3}, {40, 30, 20, 45}},                // 11
    {"Rivertown Defense", 6, 1, 50, {2, 10, 30, 5}, {80, 40, 120, 0}},        // 12
    {"Harbor Defense", 6, 2, 60, {1, 12, 20, 0}, {40, 48, 80, 0}},            // 13
    {"Mesa Defense", 6, 4, 70, {3, 5, 25, 9}, {120, 20, 100, 0}},             // 14
    {"Rivertown Specials", 7, 1, 3, {1, 2, 0, 3}, {100, 200, 0, 300}},        // 15
    {"Mesa Specials", 7, 4, 4, {2, 0, 1, 0}, {200, 0, 100, 0}},               // 16
    {"Nobody, Ned", 0, 1, 10, {10, 10, 10, 10}, {0, 0, 0, 0}},                // 17, no position
    {"Long, Tim", 4, 2, 30, {10, 10, 10, 10}, {1, 2, 1, 50}},                 // 18, not drafted
};

// Two owners, eight complete rounds: every player but 4 and 18.
const std::vector<int> kDraftedPlayers{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The expected texts are spelled out here instead of being taken from the program's tables, so a
// text changed there by accident fails the comparison.
const std::array<std::string, 8> kPositionNames{"",          "Quarterback",  "Running Back",   "Wide Receiver",
                                                "Tight End", "Place Kicker", "Defensive Team", "Special Teams"};
const std::array<std::string, 6> kMethods{"",
                                          "Total Points for each position",
                                          "RUSH yds for QB/RB/REC - EPs   for PK - SCORES for TEAMS",
                                          "RECV yds for QB/RB/REC - FG<30 for PK - FR/INT for TEAMS",
                                          "PASS yds for QB/RB/REC - FG<40 for PK - SACKS  for TEAMS",
                                          "TDs      for QB/RB/REC - FG40+ for PK - PR/KRs for TEAMS"};

std::string Heading(int position) {
  // Padded to 16 columns, the width of the name field in the heading picture, so that the words
  // after it stand in the same columns for each position.
  const std::string name = Left(kPositionNames[static_cast<std::size_t>(position)], 16);
  switch (position) {
    case 5: return "RANK  " + name + "   REAL TEAM         EPs FG<30  FG<40  FG40+   TOTAL";
    case 6: return "RANK  " + name + "   REAL TEAM         TD/SF    FR/INT  SACKS    TOTAL";
    case 7: return "RANK  " + name + "   REAL TEAM           KR       PR      BK     TOTAL";
    default: return "RANK  " + name + "   REAL TEAM        RUSH  RECV   PASS    TDs   TOTAL";
  }
}

// Team numbers start at 1 while the list starts at 0. A number outside the list gives an empty
// name, as the report prints blanks for it.
std::string TeamName(const std::vector<FixtureTeam>& teams, int team) {
  return team >= 1 && team <= static_cast<int>(teams.size()) ? teams[static_cast<std::size_t>(team - 1)].name : "";
}

// The detail line as its columns lay it out: rank 1-3, name 7-22, team
// 24-42, then the figures and the total in 70-74.
std::string Detail(int rank, const FixturePlayer& p, const std::vector<FixtureTeam>& teams = kTeams) {
  // Left both pads and cuts, so a 20-character name loses its last four: "Irwin, Maximilian Jr" is
  // expected as "Irwin, Maximilia".
  const std::string lead = Right(rank, 3) + "   " + Left(p.name, 16) + " " + Left(TeamName(teams, p.team), 19);
  // Positions 6 and 7 print three figures. The fourth is left out here even for special teams, who
  // earn points for it and are ranked by it under method 5.
  if (p.position >= 6) {
    return lead + " " + Right(p.points[0], 4) + "     " + Right(p.points[1], 4) + "    " + Right(p.points[2], 4) +
           "     " + Right(p.total, 5);
  }
  return lead + Right(p.points[0], 4) + "  " + Right(p.points[1], 4) + "   " + Right(p.points[2], 4) + "   " +
         Right(p.points[3], 4) + "   " + Right(p.total, 5);
}

std::vector<std::string> PageHeader(int page, int method) {
  // The two blanks before the number are the one in the text and the one FormatNumber puts before
  // a positive number.
  const std::string pageText = "PAGE:  " + std::to_string(page) + " ";
  const std::string title = "RANKING based on: " + kMethods[static_cast<std::size_t>(method)];
  // The report name has 31 characters, so it starts at column INT((80 - 31) / 2) = 24 with 23
  // characters before it. The title below follows the same rule: 48 characters under method 1 give
  // column 16, hence 15 blanks.
  return {"", pageText + std::string(23 - pageText.size(), ' ') + "Vandrel Fantasy FOOTBALL Draft ",
          std::string(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2 - 1), ' ') + title, ""};
}

struct Ranked {
  int rank;
  int player;  // player number
};
using Blocks = std::map<int, std::vector<Ranked>>;  // position -> its lines in order

// A one-page report of `blocks` under `method`.
std::vector<std::string> OnePageReport(int method, const Blocks& blocks,
                                       const std::vector<FixturePlayer>& players = kPlayers) {
  // A position missing from `blocks` still gets its heading and two empty lines, so an empty map
  // describes the report of a draft with nobody marked.
  std::vector<std::string> lines = PageHeader(1, method);
  for (int p = 1; p <= 7; ++p) {
    lines.push_back(Heading(p));
    lines.push_back("");
    if (auto it = blocks.find(p); it != blocks.end()) {
      for (const Ranked& r : it->second) lines.push_back(Detail(r.rank, players[static_cast<std::size_t>(r.player - 1)]));
    }
    lines.push_back("");
  }
  // The form feed is written as a line of its own and so ends in CR LF like the others; SplitLines
  // gives it back as a single entry.
  lines.push_back("\f");
  return lines;
}

class ReportProgramTest : public grx::testing::TempDirTest {
 protected:
  // This override replaces the base class's own set-up, so it has to call it before anything else.
  // The program added here is the one a run ends by starting.
  void SetUp() override {
    TempDirTest::SetUp();
    platform.addProgram("GRXMNU");
  }

  // Writes the team and master files but no draft, for tests that need none or bring their own.
  void WriteLeague(const std::vector<FixturePlayer>& players = kPlayers) {
    WriteFile("FOOTBALL.TEM", TeamFile(kTeams));
    WriteFile("MASTER.GRX", MasterFile(players));
  }
  void WriteStandardLeague() {
    WriteLeague();
    // Sixteen picks by two owners fill the eight rounds exactly, so the draft is accepted as
    // complete.
    WriteFile("LEAGUE.90F", DraftFile(2, 8, kDraftedPlayers));
  }

  // Keys are queued before Run and used up in that order, so a test has to list them in the order
  // the program will ask.
  void NameDraft(const std::string& name) {
    platform.type(name);
    platform.pushKey(keys::Enter);
  }
  void PickMethod(int method) {
    // The Down keys are counted from the first method, so the pointer must stand there when the
    // menu comes up.
    for (int i = 1; i < method; ++i) platform.pushKey(keys::Down);
    platform.pushKey(keys::Space);
  }
  void OutputToFile(const std::string& name) {
    platform.pushKey("F");
    platform.type(name);
    platform.pushKey(keys::Enter);
  }
  // One report to a file, acknowledged, then Esc back to the menu program.
  void ReportToFile(int method, const std::string& name) {
    // The Esc that leaves the method menu is pushed by the callers, so that one run can make
    // several reports.
    PickMethod(method);
    OutputToFile(name);
    platform.pushKey(keys::Space);  // REPORT COMPLETE
  }

  std::optional<ProgramStart> Run() { return RunReportProgram(platform); }
  // The failed ASSERT would leave only this helper, not the test that called it. No keys left over
  // means the program asked as many times as the script foresaw, so a prompt that was skipped
  // shows up here.
  void ExpectBackAtMenuProgram(const std::optional<ProgramStart>& start) {
    ASSERT_TRUE(start.has_value());
    // An ending through the error handler is expected as GRXmnu in the tests below, so this
    // spelling also tells that the run ended in the ordinary way.
    EXPECT_EQ(start->name, "grxMNU");
    EXPECT_EQ(platform.keysLeft(), 0u);
  }
  // A blank row gives an empty string, since the first erase already clears it and the second then
  // has nothing to remove.
  std::string Trimmed(int row) const {
    std::string text = platform.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    return text;
  }

  HeadlessPlatform platform;
};

// ---------------------------------------------------------------- start-up

TEST_F(ReportProgramTest, MissingRealTeamFileIsNamedAndTheMenuProgramStarts) {
  // The master file is there, so the missing team file alone stops the run. The single key answers
  // the message.
  WriteFile("MASTER.GRX", MasterFile(kPlayers));
  platform.pushKey(keys::Space);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(22), "*****FILE FOOTBALL.TEM IS NOT ON DISK");
  EXPECT_EQ(Trimmed(24), "FOOTBALL.TEM must be on the disk (in this directory) - hit a key to continue");
}

TEST_F(ReportProgramTest, NoDraftAtAllEndsTheProgram) {
  WriteLeague();
  platform.pushKey(keys::Space);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(22), "No draft exists for this league and setup file - Hit any key to continue");
}

// The copy a draft's cut-back leaves when it is killed is no draft.
TEST_F(ReportProgramTest, TheCutBacksCopyIsNotListedAsADraft) {
  WriteLeague();
  // The content is a complete draft that would be accepted under another name, so the name alone
  // must keep it off the list.
  WriteFile("temprary.90F", DraftFile(2, 8, kDraftedPlayers));
  platform.pushKey(keys::Space);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(22), "No draft exists for this league and setup file - Hit any key to continue");
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(platform.row(row).find("temprary"), std::string::npos) << row;
}

TEST_F(ReportProgramTest, DraftsAreListedAndTheNameFieldIsBoxed) {
  WriteStandardLeague();
  // This draft has a header and no picks; it must be listed all the same.
  WriteFile("OTHER.90F", DraftFile(2, 8, {}));
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_NE(platform.row(1).find("LEAGUE.90F"), std::string::npos);
  EXPECT_NE(platform.row(1).find("OTHER.90F"), std::string::npos);
  EXPECT_EQ(Trimmed(22), "Available drafts are shown up at the top - do not enter the extension");
  EXPECT_EQ(Trimmed(24), "Enter a filename for this particular draft of 8 characters or less");
  // Corners at columns 35 and 44 leave columns 36 to 43 between them, eight in all.
  EXPECT_EQ(platform.screen().at(11, 35).ch, 201);  // the box round the 8-column field at row 12
  EXPECT_EQ(platform.screen().at(11, 44).ch, 187);
}

// ------------------------------------------------------- choosing the draft

struct RefusalCase {
  // Also used as the last part of the test's name, so it may hold letters and digits only and must
  // not occur twice.
  std::string name;
  std::string draftFile;  // written as NAME.90F when not empty
  // What the user types, and the base name under which the draft file is written.
  std::string typed;
  std::string row18;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DraftRefusalTest : public ReportProgramTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DraftRefusalTest, SaysWhyAndAsksForTheNameAgain) {
  const RefusalCase& c = GetParam();
  WriteLeague();
  if (!c.draftFile.empty()) WriteFile(c.typed + ".90F", c.draftFile);
  // A good draft is always there as well. In the MissingName case the folder would otherwise hold
  // no draft at all, and the program would end before asking for a name.
  WriteFile("LEAGUE.90F", DraftFile(2, 8, kDraftedPlayers));
  NameDraft(c.typed);
  platform.pushKey(keys::Esc);  // at the name field, asked again
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(18), c.row18);
  EXPECT_EQ(Trimmed(24), "Enter a filename for this particular draft of 8 characters or less");
  if (!c.draftFile.empty()) {
    // A refused draft must be left on the disk byte for byte as it was.
    EXPECT_EQ(ReadFile(c.typed + ".90F"), c.draftFile);
  }
}

// Gives `count` player numbers in a row from `first`. The unnamed namespace keeps it from clashing
// with the helper of the same name in the other test file.
std::vector<int> Numbers(int first, int count) {
  std::vector<int> picks;
  for (int i = 0; i < count; ++i) picks.push_back(first + i);
  return picks;
}

// A header is two columns of owners, one for the order, two for the rounds, sixteen owner digits
// and seven two-column requirements. Some headers break several rules, and the expected text fixes
// which is told first: the nines have a bad order too, yet the owner count is named. The binary
// header needs its explicit length of 6 because it contains a zero byte. In SHORT, 159 picks by
// ten owners make 15 full rounds and nine picks over.
INSTANTIATE_TEST_SUITE_P(
    ReportProgram, DraftRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingName", "", "NOPE", "No draft named NOPE.90f exists on this diskette - please try again"},
        RefusalCase{"FifteenOfSixteenRounds", DraftFile(10, 16, Numbers(1, 159)), "SHORT",
                    "This draft had only 15 rounds drafted out of 16 - please try again"},
        RefusalCase{"NoOwners", " 0S 8" + std::string(30, '1') + "\r\n" + PickLine(1, 1) + "\r\n", "ZERO",
                    "ZERO.90f: the owner count 0 is not 2-16 - please try again"},
        RefusalCase{"OwnerCountNotANumber", "XXS 8" + std::string(30, '1') + "\r\n" + PickLine(1, 1) + "\r\n",
                    "LETTERS", "LETTERS.90f: the owner count 0 is not 2-16 - please try again"},
        // A header of nines or of binary bytes, with and without picks.
        RefusalCase{"HeaderOfNines", std::string(35, '9') + "\r\n", "NINES",
                    "NINES.90f: the owner count 99 is not 2-16 - please try again"},
        RefusalCase{"BinaryHeader", std::string(" 2\x01\xff\x00\x7f", 6) + std::string(29, '\x02') + "\r\n" +
                                        PickLine(1, 1) + "\r\n",
                    "BINARY", "BINARY.90f: the draft order is not S, F or D - please try again"},
        RefusalCase{"RequirementsNotTheRounds", " 2S 81111111111111111 2 4 4 2 1 1 2\r\n", "SUM",
                    "SUM.90f: the requirements add up to 16, not 8 rounds - please try again"},
        RefusalCase{"MorePicksThanOwnersTimesRounds", DraftFile(4, 4, Numbers(1, 17)), "MANY",
                    "MANY.90f: 17 picks; 4 owners x 4 rounds make 16 - please try again"},
        RefusalCase{"PlayerDraftedTwice", DraftFile(2, 2, {1, 2, 3, 2}), "TWICE",
                    "TWICE.90f: player 2 drafted twice (picks 2 and 4) - please try again"},
        RefusalCase{"PlayerBeyondTheTable", DraftFile(2, 2, {1, 700, 3, 5}), "ODD",
                    "ODD.90f: pick 2 names player 700, not 1-640 - please try again"},
        RefusalCase{"PlayerZero", DraftFile(2, 2, {1, 2, 0, 5}), "ZEROP",
                    "ZEROP.90f: pick 3 names player 0, not 1-640 - please try again"}),
    [](const auto& test) { return test.param.name; });

// The empty file is the only draft in the folder, yet the name is still asked for; the refusal
// then reads as if the file were not there.
TEST_F(ReportProgramTest, EmptyFileIsNoDraft) {
  WriteLeague();
  WriteFile("EMPTY.90F", "");
  NameDraft("EMPTY");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(18), "No draft named EMPTY.90f exists on this diskette - please try again");
}

// An empty answer is refused by the beep alone, with no words on row 18.
TEST_F(ReportProgramTest, EmptyNameBeepsAndAsksAgain) {
  WriteStandardLeague();
  platform.pushKey(keys::Enter);
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(Trimmed(18), "");
}

TEST_F(ReportProgramTest, ANewAnswerReplacesTheWholeOfTheOldOne) {
  WriteStandardLeague();
  WriteFile("SHORT.90F", DraftFile(10, 16, Numbers(1, 159)));
  NameDraft("NOPE");
  NameDraft("SHORT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  // Both refusals are written on row 18. Comparing the whole row would reveal any piece of the
  // first message left behind the second.
  EXPECT_EQ(Trimmed(18), "This draft had only 15 rounds drafted out of 16 - please try again");
  EXPECT_EQ(platform.screen().text(12, 36, 8), "        ");  // the field is blank again
}

TEST_F(ReportProgramTest, AFullDraftIsAcceptedAndEveryPickLineMarked) {
  // 10 owners, 16 rounds: 160 picks make 16 complete rounds.
  std::vector<FixturePlayer> players;
  // The position runs through all seven codes, so the 160 drafted players are spread over them,
  // about 23 to each, far below the limit of 200.
  for (int i = 1; i <= 170; ++i)
    players.push_back({"Player " + std::to_string(i), 1 + (i % 7), 1, i % 100, {0, 0, 0, 0}, {0, 0, 0, 0}});
  WriteLeague(players);
  WriteFile("FULL.90F", DraftFile(10, 16, Numbers(1, 160)));
  NameDraft("full");  // the name is found whatever its letter case
  ReportToFile(1, "FULL.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::string report = ReadFile("FULL.TXT");
  // The blank after the number matters: without it "Player 1" would also be found in "Player 10".
  EXPECT_NE(report.find("Player 1 "), std::string::npos);
  EXPECT_NE(report.find("Player 160 "), std::string::npos);
  EXPECT_EQ(report.find("Player 161 "), std::string::npos);
}

// The master file is looked for after the draft has been accepted, so the script names a draft
// first and then needs one key for the message.
TEST_F(ReportProgramTest, MissingMasterFileEndsTheProgram) {
  WriteStandardLeague();
  std::filesystem::remove("MASTER.GRX");
  NameDraft("LEAGUE");
  platform.pushKey(keys::Space);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(24), "Master file not in this directory - Hit any key to continue");
}

// GRXDRAFT never makes a draft whose name holds a folder; a name that does
// would read a draft of another folder.
TEST_F(ReportProgramTest, ADraftNameWithAFolderIsRefused) {
  WriteStandardLeague();
  std::filesystem::create_directory("ab");
  // This is a complete draft that could be read, so nothing but the separator in the typed name
  // can cause the refusal. Both kinds of slash are tried.
  WriteFile("ab/T1.90F", DraftFile(2, 8, kDraftedPlayers));
  NameDraft("ab/T1");
  NameDraft("ab\\T1");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  // One beep for each of the two refused names.
  EXPECT_EQ(platform.beeps(), 2);
  EXPECT_EQ(Trimmed(18), "A draft name is letters, digits and !#$%&'()-@^_`{}~ - please try again");
  EXPECT_FALSE(platform.shows("A file with this name exists"));
}

TEST_F(ReportProgramTest, AnEmptyMasterFileIsSaidToBeEmpty) {
  WriteStandardLeague();
  // Replaces the good master file with one of no bytes. It exists, so the message must differ from
  // the one for a missing file.
  WriteFile("MASTER.GRX", "");
  NameDraft("LEAGUE");
  platform.pushKey(keys::Space);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(Trimmed(24), "Master file MASTER.GRX is empty - Hit any key to continue");
}

// "master.grx" and "MASTER.GRX" both there: the report would rank one
// while the editor changes the other; the program stops, naming both.
TEST_F(ReportProgramTest, TwoMasterFilesByOneNameStopTheProgramNamingBoth) {
  WriteStandardLeague();
  // Needs a file system that tells letter case apart; on another, this would overwrite the first
  // file and leave nothing to refuse.
  WriteFile("master.grx", MasterFile(kPlayers));
  NameDraft("LEAGUE");
  platform.pushKey(keys::Space);  // the error handler's key
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_EQ(Trimmed(20), "Error  58 at line  0 Please note!");
  EXPECT_EQ(Trimmed(21), "MASTER.GRX and master.grx differ only in letter case - keep one of them");
  EXPECT_EQ(Trimmed(22), "Press any key to return to the main menu");
}

TEST_F(ReportProgramTest, ADraftFileWithBareCrLineEndsIsReadLineByLine) {
  WriteLeague();
  std::string draft = DraftFile(2, 8, kDraftedPlayers);
  std::string bareCr;
  // Drops each LF that follows a CR, which leaves the CR alone as the end of every line.
  for (std::size_t i = 0; i < draft.size(); ++i)
    if (!(draft[i] == '\n' && i > 0 && draft[i - 1] == '\r')) bareCr += draft[i];
  WriteFile("LEAGUE.90F", bareCr);
  NameDraft("LEAGUE");
  ReportToFile(1, "CR.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::string report = ReadFile("CR.TXT");
  // Player 2 has the highest total of the drafted quarterbacks, 150, and so leads his block.
  // Finding his line shows that the picks were read one by one and not as a single long line.
  EXPECT_NE(report.find(Detail(1, kPlayers[1])), std::string::npos);
}

// With 1,500 drafts the listing stops above the name box.
TEST_F(ReportProgramTest, AListingOfManyDraftsLeavesTheNameBoxWhole) {
  WriteStandardLeague();
  for (int i = 1; i <= 1500; ++i) WriteFile("D" + std::to_string(i) + ".90F", DraftFile(2, 8, {}));
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  // The listing may fill rows 1 to 10, ending in the line of free bytes. The box takes rows 11 to
  // 13, and its corners and blank field must survive.
  EXPECT_EQ(platform.screen().at(11, 35).ch, 201);
  EXPECT_EQ(platform.screen().at(11, 44).ch, 187);
  EXPECT_EQ(platform.screen().at(13, 35).ch, 200);
  EXPECT_EQ(platform.screen().text(12, 36, 8), "        ");
  EXPECT_NE(platform.row(10).find("Bytes free"), std::string::npos);
  EXPECT_EQ(Trimmed(22), "Available drafts are shown up at the top - do not enter the extension");
}

// Part of a name has been typed when Esc comes; it is dropped without being looked up.
TEST_F(ReportProgramTest, EscAtTheNameFieldEndsTheProgram) {
  WriteStandardLeague();
  platform.type("LEA");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
}

TEST_F(ReportProgramTest, HeaderOnlyDraftIsAcceptedWithNobodyMarked) {
  WriteLeague();
  WriteFile("START.90F", DraftHeaderLine(4, 15) + "\r\n");
  NameDraft("START");
  ReportToFile(1, "EMPTY.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  // With nobody marked, all seven positions still appear, as headings without players, and fit on
  // one page.
  EXPECT_EQ(SplitLines(ReadFile("EMPTY.TXT")), OnePageReport(1, {}));
}

// ------------------------------------------------------- the five methods

struct MethodCase {
  int method;
  Blocks blocks;  // worked out by hand from kPlayers with the sort procedure
};

// Names the case by its method in GoogleTest's messages instead of a dump of its bytes.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << "method " << c.method; }

class RankingMethodTest : public ReportProgramTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(RankingMethodTest, FileHoldsEveryPositionRankedByTheMethod) {
  const MethodCase& c = GetParam();
  WriteStandardLeague();
  NameDraft("LEAGUE");
  ReportToFile(c.method, "RANKS.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::vector<std::string> expected = OnePageReport(c.method, c.blocks);
  const std::vector<std::string> actual = SplitLines(ReadFile("RANKS.TXT"));
  // Stops the test on a different line count, because the loop below reads both lists by the same
  // index.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

// Blocks give rank and player number. Players 4 and 18 were not drafted and 17 has no position, so
// they never appear; 18 is the only tight end, which leaves position 4 without a block. As an
// example, under method 3 the running backs 5 to 8 have 2, 0, 5 and 1 receiving points, hence the
// order 7, 5, 8, 6.
INSTANTIATE_TEST_SUITE_P(
    ReportProgram, RankingMethodTest,
    ::testing::Values(
        // Totals from the record (the kickers' 99 and 101 are not the sums of
        // their figures).  The four running backs 5, 5, 9, 1 come out 9, then
        // the second 5 before the first, ranks 1, 2, 2, 4; the quarterbacks'
        // two 120s keep their order and share rank 2.
        MethodCase{1,
                   {{1, {{1, 2}, {2, 1}, {2, 3}}},
                    {2, {{1, 7}, {2, 6}, {2, 5}, {4, 8}}},
                    {3, {{1, 9}}},
                    {5, {{1, 11}, {2, 10}}},
                    {6, {{1, 14}, {2, 13}, {3, 12}}},
                    {7, {{1, 16}, {2, 15}}}}},
        // Rushing: 45 yards are 5 points, 44 are 4, -5 are -1.
        MethodCase{2,
                   {{1, {{1, 1}, {2, 2}, {3, 3}}},
                    {2, {{1, 6}, {2, 5}, {3, 7}, {4, 8}}},
                    {3, {{1, 9}}},
                    {5, {{1, 10}, {2, 11}}},
                    {6, {{1, 14}, {2, 12}, {3, 13}}},
                    {7, {{1, 16}, {2, 15}}}}},
        MethodCase{3,
                   {{1, {{1, 3}, {2, 2}, {3, 1}}},
                    {2, {{1, 7}, {2, 5}, {3, 8}, {4, 6}}},
                    {3, {{1, 9}}},
                    {5, {{1, 11}, {2, 10}}},
                    {6, {{1, 13}, {2, 12}, {3, 14}}},
                    {7, {{1, 15}, {2, 16}}}}},
        // No running back passed: all four share rank 1 in file order.
        MethodCase{4,
                   {{1, {{1, 2}, {2, 1}, {3, 3}}},
                    {2, {{1, 5}, {1, 6}, {1, 7}, {1, 8}}},
                    {3, {{1, 9}}},
                    {5, {{1, 10}, {2, 11}}},
                    {6, {{1, 12}, {2, 14}, {3, 13}}},
                    {7, {{1, 16}, {2, 15}}}}},
        // Every defence scores 0 on figure 4 and shares rank 1; the special
        // teams are ranked by their unprinted figure 4 (300 against 0).
        MethodCase{5,
                   {{1, {{1, 2}, {2, 1}, {3, 3}}},
                    {2, {{1, 8}, {2, 6}, {3, 5}, {4, 7}}},
                    {3, {{1, 9}}},
                    {5, {{1, 11}, {2, 10}}},
                    {6, {{1, 12}, {1, 13}, {1, 14}}},
                    {7, {{1, 15}, {2, 16}}}}}),
    [](const auto& test) { return "Method" + std::to_string(test.param.method); });

TEST_F(ReportProgramTest, ReportLayoutToTheColumn) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  ReportToFile(2, "RANKS.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::vector<std::string> lines = SplitLines(ReadFile("RANKS.TXT"));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], "PAGE:  1               Vandrel Fantasy FOOTBALL Draft ");
  EXPECT_EQ(lines[2], "  RANKING based on: RUSH yds for QB/RB/REC - EPs   for PK - SCORES for TEAMS");
  EXPECT_EQ(lines[4], "RANK  Quarterback        REAL TEAM        RUSH  RECV   PASS    TDs   TOTAL");
  // The total of 120 is the one in the player's record, not the sum of the printed points, which
  // would be 22. The 30 passing yards are 1.5 points and print as 2.
  EXPECT_EQ(lines[6], "  1   Archer, Sam      Rivertown             5     0      2     15     120");
  const std::string bytes = ReadFile("RANKS.TXT");
  EXPECT_NE(bytes.find("  1   Irwin, Maximilia Rivertown            -2    -3      0      5      -3\r\n"),
            std::string::npos);
  // The team name is cut to 19 characters and the first figure's field follows with no blank
  // between, so a four-digit figure would touch the name.
  EXPECT_NE(bytes.find("  3   Gray, Al         Northern Lakes Rang   5     5      0      0       9\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("  1   Mesa Defense     Mesa                 120       20     100        70\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
}

// The title has 48 characters, so it starts at column (80 - 48) / 2 = 16, after 15 blanks.
TEST_F(ReportProgramTest, MethodOneTitleIsCentred) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  ReportToFile(1, "RANKS.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(SplitLines(ReadFile("RANKS.TXT"))[2], "               RANKING based on: Total Points for each position");
}

// The draft is named once and serves both reports, since the program goes back to the method menu
// after each.
TEST_F(ReportProgramTest, ReportsFollowOneAnotherUntilEsc) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  ReportToFile(1, "ONE.TXT");
  ReportToFile(5, "FIVE.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_EQ(SplitLines(ReadFile("ONE.TXT"))[2], "               RANKING based on: Total Points for each position");
  EXPECT_EQ(SplitLines(ReadFile("FIVE.TXT"))[2], "  RANKING based on: " + kMethods[5]);
}

TEST_F(ReportProgramTest, FileReportEndsWithReportComplete) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  PickMethod(1);
  OutputToFile("RANKS.TXT");
  // The script runs dry on purpose: the first read without a key throws, and the screen stays as
  // it was at that prompt. The other tests that expect KeysExhausted look at the screen in the
  // same way.
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(Trimmed(24), "REPORT COMPLETE - Hit any key to continue");
  // The program puts an "s" after the position name whatever its ending, and the last position is
  // the one still showing.
  EXPECT_EQ(Trimmed(12), "Processing Special Teamss");
  EXPECT_TRUE(std::filesystem::exists("RANKS.TXT"));
}

// A real team file holding escape sequences and other control bytes: the
// report file, which goes on to the printer, carries blanks in their place.
TEST_F(ReportProgramTest, ControlBytesInRealTeamNamesAreBlankInTheReportFile) {
  const std::vector<FixtureTeam> hostile{{"River\x1b]2;owned\atown", "R\x1bV"},
                                         {"Harbor\x0c City\x7f", "HBC"},
                                         {"Northern Lakes Rangers", "N\x01R"},
                                         {"Mesa", "MES"}};
  // The files are written one by one because WriteLeague would put the plain team names in their
  // place.
  WriteFile("FOOTBALL.TEM", TeamFile(hostile));
  WriteFile("MASTER.GRX", MasterFile(kPlayers));
  WriteFile("LEAGUE.90F", DraftFile(2, 8, kDraftedPlayers));
  NameDraft("LEAGUE");
  ReportToFile(1, "RANKS.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::string report = ReadFile("RANKS.TXT");
  for (const std::string& line : SplitLines(report)) {
    if (line == "\f") continue;  // the page break is the report's own
    // The cast makes bytes above 127 count as large values; as a signed char they would be
    // negative and fail the comparison.
    for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 32) << line;
    EXPECT_EQ(line.find('\x7f'), std::string::npos) << line;
  }
  // Each control byte becomes one blank, so the columns keep their places. The name has exactly 19
  // characters and is shown whole.
  EXPECT_NE(report.find("River ]2;owned town"), std::string::npos);
}

// A report file name with a folder in it is said and asked again; the
// report then goes to the name typed next.
TEST_F(ReportProgramTest, AReportFileNameWithAFolderIsAskedAgain) {
  WriteStandardLeague();
  std::filesystem::create_directory("sub");
  bool said = false;
  // Looks at the screen whenever the program reads a key, because the message is gone by the end
  // of the run. Once seen, it stays noted.
  platform.setOnRead([&said](const HeadlessPlatform& p) {
    said = said || p.row(24).find("A report file name cannot hold / or \\ - hit a key") != std::string::npos;
  });
  NameDraft("LEAGUE");
  PickMethod(1);
  OutputToFile("sub/RANKS.TXT");
  platform.pushKey("x");  // the message's key
  // The question is asked again for the name alone; the choice of a file is not repeated.
  platform.type("RANKS.TXT");
  platform.pushKeys({keys::Enter, keys::Space, keys::Esc});  // REPORT COMPLETE, leave
  ExpectBackAtMenuProgram(Run());
  EXPECT_TRUE(said);
  EXPECT_TRUE(std::filesystem::exists("RANKS.TXT"));
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

TEST_F(ReportProgramTest, MethodMenuLayout) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(Trimmed(7), "Methods available for player rankings");
  EXPECT_EQ(Trimmed(24), "Select by using the arrow keys and pressing the space bar or ESC to exit");
  // Box inner width 57 from column 11; the items one column right of the
  // pointer.
  EXPECT_EQ(platform.screen().at(9, 10).ch, 201);
  // An inner width of 57 from column 11 ends at column 67, so the right corner stands at 68.
  EXPECT_EQ(platform.screen().at(9, 68).ch, 187);
  EXPECT_EQ(platform.screen().at(10, 11).ch, 16);
  // The longest texts have 56 characters and start at column 12, so they end at column 67, the
  // last one inside the box.
  for (int m = 1; m <= 5; ++m)
    EXPECT_EQ(platform.screen().text(9 + m, 12, static_cast<int>(kMethods[static_cast<std::size_t>(m)].size())),
              kMethods[static_cast<std::size_t>(m)]);
}

TEST_F(ReportProgramTest, NoMarkOrACancelledOutputQuestionShowsTheMenuAgain) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  platform.pushKey(keys::Enter);  // no mark
  PickMethod(1);
  platform.pushKey(keys::Esc);    // at the output question
  ReportToFile(3, "THREE.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  // The title of method 3 shows that neither the unmarked Enter nor the cancelled choice of method
  // 1 carried over into the later pick.
  EXPECT_EQ(SplitLines(ReadFile("THREE.TXT"))[2], "  RANKING based on: " + kMethods[3]);
}

// ------------------------------------------------------------- the screen

TEST_F(ReportProgramTest, ScreenReportPausesAfterEveryPosition) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  PickMethod(1);
  platform.pushKey("S");
  // After the last line of a position the line count is set to 21, which forces a pause however
  // short the list is. Three quarterbacks are enough to reach it.
  EXPECT_THROW(Run(), KeysExhausted);  // at the first pause
  EXPECT_EQ(Trimmed(2), "PAGE:  1               Vandrel Fantasy FOOTBALL Draft");
  EXPECT_EQ(platform.row(5).substr(0, 74), Heading(1));
  // A detail line is 74 columns wide; the rest of the screen row is left out of the comparison.
  EXPECT_EQ(platform.row(7).substr(0, 74), Detail(1, kPlayers[1]));
  EXPECT_EQ(platform.row(9).substr(0, 74), Detail(2, kPlayers[2]));
  EXPECT_EQ(Trimmed(10), "");
  EXPECT_EQ(Trimmed(24), "Hit any key to continue");
}

TEST_F(ReportProgramTest, ScreenReportTakesAKeyPerPositionThenCompletes) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  PickMethod(1);
  platform.pushKey("S");
  // One key for the pause after each position. The next read is the one at REPORT COMPLETE, where
  // the script ends.
  for (int p = 1; p <= 7; ++p) platform.pushKey(keys::Space);
  EXPECT_THROW(Run(), KeysExhausted);
  EXPECT_EQ(Trimmed(24), "REPORT COMPLETE - Hit any key to continue");
}

TEST_F(ReportProgramTest, EscAtAScreenPauseAbandonsTheReport) {
  WriteStandardLeague();
  NameDraft("LEAGUE");
  PickMethod(1);
  platform.pushKey(keys::Enter);  // Enter at the output question is the screen
  platform.pushKey(keys::Space);  // after the quarterbacks
  platform.pushKey(keys::Esc);    // after the running backs
  EXPECT_THROW(Run(), KeysExhausted);
  // Esc leads back to the method menu, not out of the program, and the keys run out there.
  EXPECT_EQ(Trimmed(7), "Methods available for player rankings");
  EXPECT_FALSE(platform.shows("REPORT COMPLETE"));
}

TEST_F(ReportProgramTest, LongScreenListPausesEveryTwentyOneLines) {
  std::vector<FixturePlayer> players;
  // The totals fall from 199 to 160 without a tie, so the ranks run from 1 to 40 in file order and
  // line i belongs to player i.
  for (int i = 1; i <= 40; ++i)
    players.push_back({"Passer " + std::to_string(100 + i), 1, 2, 200 - i, {0, 0, 0, 0}, {0, 0, 0, 0}});
  WriteLeague(players);
  WriteFile("BIG.90F", DraftFile(4, 10, Numbers(1, 40)));
  NameDraft("BIG");
  PickMethod(1);
  platform.pushKey("S");
  EXPECT_THROW(Run(), KeysExhausted);
  // Header (4 rows), heading and its empty line, then 14 players: 21 lines
  // counted.
  EXPECT_EQ(platform.row(7).substr(0, 74), Detail(1, players[0]));
  // The header fills rows 1 to 4 and the heading rows 5 and 6, so player 14 stands on row 20. The
  // header counts as 5 lines, which makes 5 + 2 + 14 = 21 and brings the pause one row earlier
  // than the rows alone would.
  EXPECT_EQ(platform.row(20).substr(0, 74), Detail(14, players[13]));
  EXPECT_EQ(Trimmed(21), "");
  EXPECT_EQ(Trimmed(24), "Hit any key to continue");

  // After the key the lines go on at the foot of the screen, scrolling it,
  // and the next pause comes twenty lines later.
  NameDraft("BIG");
  PickMethod(1);
  platform.pushKey("S");
  // This second run starts from the beginning with its own keys; the Space takes it past the first
  // pause.
  platform.pushKey(keys::Space);
  EXPECT_THROW(Run(), KeysExhausted);
  // The pause ends with an empty line and a count of 1. Twenty more players, 15 to 34, bring it to
  // 21 again.
  EXPECT_EQ(platform.row(4).substr(0, 74), Detail(15, players[14]));
  EXPECT_EQ(platform.row(23).substr(0, 74), Detail(34, players[33]));
  EXPECT_EQ(Trimmed(24), "Hit any key to continue");
}

// ------------------------------------------------------------ the printer

class PrinterReportTest : public ReportProgramTest {
 protected:
  void SetUp() override {
    ReportProgramTest::SetUp();
    // Sends what is printed to a file in the test's folder, where Print reads it back.
    platform.setSetting("GRX_PRINTER", (dir_ / "printer.out").string());
  }
  // A league of `qbs` quarterbacks and `rbs` running backs (an even number
  // of players), all drafted by two owners, printed under method 1.
  std::vector<std::string> Print(int qbs, int rbs) {
    // Falling totals give each player a rank of his own, in file order, so the expected lines can
    // be built by counting.
    for (int i = 1; i <= qbs; ++i)
      players_.push_back({"Passer " + std::to_string(100 + i), 1, 1, 500 - i, {}, {}});
    for (int i = 1; i <= rbs; ++i)
      players_.push_back({"Runner " + std::to_string(100 + i), 2, 2, 500 - i, {}, {}});
    WriteLeague(players_);
    // The halving is why the number of players must be even: with an odd number the picks would
    // exceed owners times rounds and the draft would be refused.
    WriteFile("BIG.90F", DraftFile(2, (qbs + rbs) / 2, Numbers(1, qbs + rbs)));
    NameDraft("BIG");
    PickMethod(1);
    platform.pushKey("P");
    platform.pushKey(keys::Space);
    platform.pushKey(keys::Esc);
    ExpectBackAtMenuProgram(Run());
    return SplitLines(ReadFile("printer.out"));
  }
  std::vector<std::string> EmptyBlocks(int from) const {
    std::vector<std::string> lines;
    // An empty position takes three lines: its heading, the empty line under it and the one that
    // closes the block.
    for (int p = from; p <= 7; ++p) lines.insert(lines.end(), {Heading(p), "", ""});
    return lines;
  }
  std::vector<FixturePlayer> players_;
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(PrinterReportTest, LongPositionBreaksThePageAndRepeatsItsHeading) {
  const std::vector<std::string> printed = Print(60, 10);
  std::vector<std::string> qb1, qb2, rb;
  for (int i = 0; i < 55; ++i) qb1.push_back(Detail(i + 1, players_[static_cast<std::size_t>(i)]));
  // The second page has used 5 + 2 + 5 + 1 = 13 lines after the last quarterbacks. With ten
  // running backs that makes 23, well within 59, so they follow on the same page.
  for (int i = 55; i < 60; ++i) qb2.push_back(Detail(i + 1, players_[static_cast<std::size_t>(i)]));
  for (int i = 60; i < 70; ++i) rb.push_back(Detail(i - 59, players_[static_cast<std::size_t>(i)]));
  // 4 header lines (counted as 5), the heading and 55 players make 62
  // counted lines, past the 61 a page may take.
  const std::vector<std::string> expected =
      Concat({PageHeader(1, 1), {Heading(1), ""}, qb1, {"\f"}, PageHeader(2, 1), {Heading(1), ""}, qb2, {""},
              {Heading(2), ""}, rb, {""}, EmptyBlocks(3), {"\f"}});
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
}

TEST_F(PrinterReportTest, PositionThatDoesNotFitStartsANewPage) {
  const std::vector<std::string> printed = Print(50, 20);
  std::vector<std::string> qb, rb;
  // The 58 lines are 5 for the header, 2 for the heading, 50 players and the closing empty line.
  // That is below the 62 that would break the page within the list, so the break comes between the
  // positions and no heading is repeated.
  for (int i = 0; i < 50; ++i) qb.push_back(Detail(i + 1, players_[static_cast<std::size_t>(i)]));
  for (int i = 50; i < 70; ++i) rb.push_back(Detail(i - 49, players_[static_cast<std::size_t>(i)]));
  // 58 lines used after the quarterbacks; 20 more would pass 59.
  const std::vector<std::string> expected = Concat({PageHeader(1, 1), {Heading(1), ""}, qb, {""}, {"\f"},
                                                    PageHeader(2, 1), {Heading(2), ""}, rb, {""}, EmptyBlocks(3),
                                                    {"\f"}});
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
}

TEST_F(PrinterReportTest, LastPageOfOnlyHeadingsIsStillEjected) {
  // 52 quarterbacks leave 60 lines used: even the empty running-back list
  // does not fit, so a new page takes the six empty positions.
  const std::vector<std::string> printed = Print(52, 0);
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed[printed.size() - 1], "\f");
  EXPECT_EQ(printed[printed.size() - 2], "");
  // The last block ends the page with its heading and two empty lines, which puts the heading
  // fourth from the end, before the form feed.
  EXPECT_EQ(printed[printed.size() - 4], Heading(7));
  // One form feed starts the second page and one ejects it.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "\f"), 2);
}

// A printer fault goes to the printer-error prompt with the system's words
// above it; Esc abandons the report and the method menu comes back.
TEST_F(ReportProgramTest, PrinterThatFailsGoesToThePrinterErrorPrompt) {
  // Writes to this Linux device always fail for lack of space, which stands for a broken printer;
  // systems without it skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteStandardLeague();
  platform.setSetting("GRX_PRINTER", "/dev/full");
  std::vector<std::vector<std::string>> prompts;
  // Keeps a copy of the screen each time the prompt is waiting for a key, since the method menu
  // has replaced it by the end.
  platform.setOnRead([&](const HeadlessPlatform& p) {
    if (p.row(24).find("Hardware error detected! Press any key when ready, or Esc to give up the job") == 0)
      prompts.push_back(p.dump());
  });
  NameDraft("LEAGUE");
  PickMethod(1);
  platform.pushKey("P");
  platform.pushKey("x");           // the first line is lost; the next one fails too
  platform.pushKey(keys::Esc);     // abandoned
  platform.pushKey(keys::Esc);     // the method menu: leave
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "grxMNU");
  // One prompt for the first line and one for the next, so the key "x" went on with the job and
  // Esc gave it up.
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0][22].substr(0, 23), "No space left on device");
  EXPECT_FALSE(platform.shows("Press any key to return to the main menu"));
  EXPECT_FALSE(platform.shows("REPORT COMPLETE"));
}

// --------------------------------------------------------------- the mends

TEST_F(ReportProgramTest, ReportFileThatCannotBeWrittenLeavesTheOldOne) {
  WriteStandardLeague();
  WriteFile("RANKS.TXT", "the old report\r\n");
  NameDraft("LEAGUE");
  PickMethod(1);
  OutputToFile("RANKS.TXT");
  platform.pushKey("Y");          // overwrite
  platform.pushKey(keys::Space);  // the error handler's key
  // A file-size limit makes the disk "full" after a few bytes.
  std::signal(SIGXFSZ, SIG_IGN);
  // The old limit is kept so that it can be put back; only the soft limit is lowered, which a
  // process may raise again by itself. With SIGXFSZ ignored, a write past 200 bytes fails with an
  // error instead of killing the test.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto start = Run();
  // The limit holds for the whole process, so it is lifted before the ASSERT below can leave the
  // test early and before other files are written.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, SIG_DFL);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_EQ(Trimmed(21), "Press any key to return to the main menu");
  EXPECT_FALSE(platform.shows("REPORT COMPLETE"));
  EXPECT_FALSE(Trimmed(20).empty());  // the error in words
  EXPECT_EQ(ReadFile("RANKS.TXT"), "the old report\r\n");
  // No partly written file named after the report may be left beside it either.
  for (const auto& name : Entries()) EXPECT_EQ(name.find("RANKS.TXT."), std::string::npos) << name;
}

TEST_F(ReportProgramTest, FigurePointsBeyondSixteenBitsAreShownInFull) {
  // 400 returns at 100 points are 40000, above the 32767 a signed 16-bit number can hold. Cut to
  // 16 bits it would be -25536 and rank below the other team's 100.
  std::vector<FixturePlayer> players{{"Big Returners", 7, 1, 4, {400, 0, 0, 0}, {40000, 0, 0, 0}},
                                     {"Small Returners", 7, 2, 1, {1, 0, 0, 0}, {100, 0, 0, 0}}};
  WriteLeague(players);
  WriteFile("ST.90F", DraftFile(2, 1, {1, 2}));
  NameDraft("ST");
  ReportToFile(2, "ST.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  const std::string bytes = ReadFile("ST.TXT");
  // Five digits in the four places of the field: the line grows by one.
  EXPECT_NE(bytes.find("  1   Big Returners    Rivertown           40000        0       0         4\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("  2   Small Returners  Harbor City          100        0       0         1\r\n"),
            std::string::npos);
}

TEST_F(ReportProgramTest, MoreThan200DraftedOfOnePositionIsRefusedInWords) {
  std::vector<FixturePlayer> players;
  for (int i = 1; i <= 204; ++i) players.push_back({"Passer " + std::to_string(i), 1, 1, 10, {}, {}});
  WriteLeague(players);
  // 12 owners and 17 rounds take all 204 players, so the draft itself is complete and the limit on
  // one position is what stops the run.
  WriteFile("BIG.90F", DraftFile(12, 17, Numbers(1, 204)));
  NameDraft("BIG");
  // The refusal comes while the table is built, before the method menu, so the script picks no
  // method.
  platform.pushKey(keys::Space);  // the error handler's key
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_EQ(Trimmed(20), "More than 200 drafted players hold the position Quarterback - too many to rank");
  EXPECT_EQ(Trimmed(21), "Press any key to return to the main menu");
}

TEST_F(ReportProgramTest, ExactlyTwoHundredOfOnePositionAreRanked) {
  std::vector<FixturePlayer> players;
  // All totals are equal, so the full list of 200 is one long tie; the last player must still be
  // printed.
  for (int i = 1; i <= 200; ++i) players.push_back({"Passer " + std::to_string(i), 1, 1, 10, {}, {}});
  WriteLeague(players);
  WriteFile("BIG.90F", DraftFile(4, 50, Numbers(1, 200)));
  NameDraft("BIG");
  ReportToFile(1, "BIG.TXT");
  platform.pushKey(keys::Esc);
  ExpectBackAtMenuProgram(Run());
  EXPECT_NE(ReadFile("BIG.TXT").find("Passer 200 "), std::string::npos);
}

TEST_F(ReportProgramTest, MoreThan640RecordsIsRefusedInWords) {
  // One record more than the table holds. The draft names players up to 17 only, so the length of
  // the master file is the sole reason to stop.
  WriteLeague(std::vector<FixturePlayer>(641, FixturePlayer{"Somebody", 1, 1, 10, {}, {}}));
  WriteFile("LEAGUE.90F", DraftFile(2, 8, kDraftedPlayers));
  NameDraft("LEAGUE");
  platform.pushKey(keys::Space);
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_NE(Trimmed(20).find("more than 640 players"), std::string::npos) << Trimmed(20);
}

}  // namespace
}  // namespace grx::testing
