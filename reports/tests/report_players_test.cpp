// The player table, the reading of the master file with its progress count,
// and the acceptance of a draft, seen on the screen they leave behind.
#include <algorithm>

#include <gtest/gtest.h>

#include "console/console_state.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/draft_choice.h"
#include "ranking/report_players.h"
#include "reports/tests/league_fixture.h"

namespace grx::testing {
namespace {

class ReportPlayersTest : public grx::testing::TempDirTest {
 protected:
  // A blank row comes back as an empty string: the search for the last character finds nothing,
  // npos + 1 wraps to 0 and the erase clears the text. The test for npos then keeps substr from
  // throwing.
  std::string Trimmed(int row) const {
    std::string text = platform.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : text.substr(first);
  }
  HeadlessPlatform platform;
  // Declared after the platform because it is built on it; members are constructed in order of
  // declaration.
  ConsoleState cs{platform};
};

// Undrafted player 3 and player 5, who has no position, are left out of the lists but still
// counted, so the later players keep the numbers 4 and 6.
TEST_F(ReportPlayersTest, PositionListsHoldTheDraftedPlayersInFileOrder) {
  std::vector<FixturePlayer> players{
      {"Runner One", 2, 1, 10, {45, 0, 0, 0}, {}},  {"Passer One", 1, 1, 20, {}, {}},
      {"Runner Two", 2, 1, 30, {}, {}},             {"Runner Three", 2, 1, 40, {}, {}},
      {"No Position", 0, 1, 50, {}, {}},            {"Passer Two", 1, 1, 60, {}, {}}};
  WriteFile("MASTER.GRX", MasterFile(players));
  DraftedMarks marks{};
  for (int n : {1, 2, 4, 5, 6}) marks[static_cast<std::size_t>(n)] = true;  // not 3

  const ReportPlayers table = ReadPlayerDataBase(cs, "master.grx", 6, marks);

  EXPECT_EQ(table.playerCount(), 6);
  EXPECT_EQ(table.positionLists[1], (std::vector<int>{2, 6}));
  EXPECT_EQ(table.positionLists[2], (std::vector<int>{1, 4}));
  for (int p = 3; p <= 7; ++p) EXPECT_TRUE(table.positionLists[static_cast<std::size_t>(p)].empty()) << p;
  EXPECT_EQ(table.player(1).name, "Runner One          ");
  EXPECT_EQ(table.player(1).points[1], 5);
  EXPECT_EQ(table.player(4).totalPoints, 40);
}

TEST_F(ReportPlayersTest, ProgressCountsEveryTenthRecordOnRow15) {
  std::vector<FixturePlayer> players(25, FixturePlayer{"Somebody", 1, 1, 10, {}, {}});
  WriteFile("MASTER.GRX", MasterFile(players));
  ReadPlayerDataBase(cs, "master.grx", 25, DraftedMarks{});
  // 25 records round down to 20. The second blank before it is the one FormatNumber puts before a
  // positive number.
  EXPECT_EQ(Trimmed(15), "Reading the 25 player data base:  20");
}

// A record that cannot be read stops the reading with the count of the
// tens read before it on the screen.
TEST_F(ReportPlayersTest, ProgressStopsAtTheRecordThatCannotBeRead) {
  std::vector<FixturePlayer> players(45, FixturePlayer{"Somebody", 1, 1, 10, {}, {}});
  std::string bytes = MasterFile(players);
  // Each record takes 80 characters and CR LF, so 36 records of 82 bytes come before this one, and
  // offset 30 within it is column 31.
  bytes[36 * 82 + 30] = '8';  // record 37 in column 31
  WriteFile("MASTER.GRX", bytes);
  try {
    ReadPlayerDataBase(cs, "master.grx", 45, DraftedMarks{});
    ADD_FAILURE() << "record 37 was taken";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kTypeMismatch);
    EXPECT_NE(e.detail().find("record 37 has position code 8"), std::string::npos) << e.detail();
  }
  EXPECT_EQ(Trimmed(15), "Reading the 45 player data base:  30");
}

// Too many drafted players of one position is told once every record is
// read, with the count of them all.
TEST_F(ReportPlayersTest, TooManyDraftedOfOnePositionIsToldAfterTheWholeCount) {
  // The limit is 200 to a position, so the 201st is one too many. A count of 210 on the screen,
  // not 200, shows that reading went on past it.
  std::vector<FixturePlayer> players(215, FixturePlayer{"Somebody", 2, 1, 10, {}, {}});
  WriteFile("MASTER.GRX", MasterFile(players));
  DraftedMarks marks{};
  marks.fill(true);
  try {
    ReadPlayerDataBase(cs, "master.grx", 215, marks);
    ADD_FAILURE() << "201 drafted running backs were taken";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kSubscript);
    EXPECT_NE(e.detail().find("More than 200 drafted players"), std::string::npos) << e.detail();
  }
  EXPECT_EQ(Trimmed(15), "Reading the 215 player data base:  210");
}

// The heading shows the count the caller passes, 9 here, although the file holds three records.
// Fewer than ten records read leave no progress count after the colon.
TEST_F(ReportPlayersTest, RecordCountShownIsTheLengthOverEightyTwo) {
  std::vector<FixturePlayer> players(3, FixturePlayer{"Somebody", 1, 1, 10, {}, {}});
  WriteFile("MASTER.GRX", MasterFile(players));
  ReadPlayerDataBase(cs, "master.grx", 9, DraftedMarks{});
  EXPECT_EQ(Trimmed(15), "Reading the 9 player data base:");
}

std::vector<int> Numbers(int first, int count) {
  std::vector<int> picks;
  for (int i = 0; i < count; ++i) picks.push_back(first + i);
  return picks;
}

TEST_F(ReportPlayersTest, AcceptedDraftSaysSoAndMarksEveryPick) {
  // Ten owners and 16 rounds make exactly 160 picks, so player 161 must stay unmarked.
  WriteFile("FULL.90F", DraftFile(10, 16, Numbers(1, 160)));
  platform.type("FULL");
  platform.pushKey(keys::Enter);
  const auto marks = ChooseDraft(cs);
  ASSERT_TRUE(marks.has_value());
  EXPECT_EQ(Trimmed(18), "A file with this name exists with 16 rounds drafted.");
  EXPECT_EQ(Trimmed(20), "Please wait while I read in the data");
  for (int n = 1; n <= 160; ++n) EXPECT_TRUE((*marks)[static_cast<std::size_t>(n)]) << n;
  EXPECT_FALSE((*marks)[161]);
}

// One pick among ten owners completes no round, so the draft counts as not begun: row 18 stays
// blank and even the picked player 5 is not marked.
TEST_F(ReportPlayersTest, HeaderOnlyDraftIsAcceptedSilently) {
  WriteFile("START.90F", DraftHeaderLine(10, 16) + "\r\n" + PickLine(5, 1) + "\r\n");  // not one round
  platform.type("START");
  platform.pushKey(keys::Enter);
  const auto marks = ChooseDraft(cs);
  ASSERT_TRUE(marks.has_value());
  EXPECT_EQ(Trimmed(18), "");
  EXPECT_EQ(std::count(marks->begin(), marks->end(), true), 0);
}

// The header and four lines after it make five. The empty line and the one with letters are not
// skipped but give player 0, so a pick's place in the list still matches its line.
TEST_F(ReportPlayersTest, DraftSummaryTakesTheCountsAndColumnsOneToFour) {
  WriteFile("D.90F", "12D15" + std::string(30, '1') + "\r\n 640 Somebody\r\n  7  x\r\n\r\nabc\r\n");
  const DraftSummary d = ReadDraftSummary("D.90F");
  EXPECT_EQ(d.lineCount, 5);
  EXPECT_EQ(d.ownerCount, 12);
  EXPECT_EQ(d.roundCount, 15);
  EXPECT_EQ(d.pickedPlayers, (std::vector<int>{640, 7, 0, 0}));
}

}  // namespace
}  // namespace grx::testing
