/*
 * Checks LoadRealTeams and RealTeamLine against small FOOTBALL.TEM files that the tests write with
 * WriteFile. Loads that succeed are checked for the count, the numbering from 1 in file order and
 * the padding. Loads that fail go through ErrorOf, which turns the thrown GrxError into a value
 * whose number and detail can be compared. Two parameterized suites run tables of faulty files,
 * and the last test reads written lines back through the loader.
 */
#include "datafiles/real_teams.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/tests/temp_dir.h"

namespace grx {
namespace {

using grx::testing::TempDirTest;

// An action that returns normally gives number 0, so a missing error shows up as a failed
// comparison in the test. Exceptions of other types pass through.
GrxError ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e;
  }
  return GrxError(0);
}

// The remainder keeps the abbreviation at three characters or fewer: team 48 becomes "Team
// 48,T48".
std::string Teams(int count) {
  std::string text;
  for (int t = 1; t <= count; ++t) text += "Team " + std::to_string(t) + ",T" + std::to_string(t % 100) + "\r\n";
  return text;
}

class RealTeamsTest : public TempDirTest {};

TEST_F(RealTeamsTest, PairsInFileOrderWithShortNamesPadded) {
  const std::string twenty = "Twenty Characters Ab";
  const std::string nineteen = "Nineteen Characters";
  // The names sit on both sides of the padding limit: 19 characters are filled up to 24, while 20
  // and 21 characters stay as they are. The quotes keep the comma of the last name from splitting
  // it.
  WriteFile("FOOTBALL.TEM", "Rivertown,RVT\r\n" + twenty + ",TWE\r\n" + nineteen + ",NIN\r\n" +
                                "\"Hill City, Upper Town\",HIL\r\n");
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 4);
  EXPECT_EQ(teams.names[1], "Rivertown" + std::string(15, ' '));
  EXPECT_EQ(teams.abbrevs[1], "RVT");
  EXPECT_EQ(teams.names[2], twenty);
  EXPECT_EQ(teams.names[3], nineteen + std::string(5, ' '));
  EXPECT_EQ(teams.abbrevs[3], "NIN");  // the third line is team 3
  EXPECT_EQ(teams.names[4], "Hill City, Upper Town");
  EXPECT_EQ(teams.abbrevs[4], "HIL");
}

TEST_F(RealTeamsTest, ItemsMayShareLinesOrSpreadOverThem) {
  // Pairs are formed from successive items, not from lines: two teams share the first line and the
  // third is spread over two. Leading blanks are dropped, and the empty last line adds no team.
  // The name is asked for in another letter case than it was written in.
  WriteFile("football.tem", "  One,ONE,Two,TWO\nThree\n  THR\n\n");
  const RealTeams teams = LoadRealTeams("FOOTBALL.tem");
  ASSERT_EQ(teams.count, 3);
  EXPECT_EQ(teams.abbrevs[2], "TWO");
  EXPECT_EQ(teams.abbrevs[3], "THR");
}

TEST_F(RealTeamsTest, LinesEndedByABareCrAreTeamsOfTheirOwn) {
  WriteFile("FOOTBALL.TEM", "Rivertown,RVT\rHill City,HIL\rLake,LAK\r");
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 3);
  EXPECT_EQ(teams.names[2], "Hill City" + std::string(15, ' '));
  EXPECT_EQ(teams.abbrevs[2], "HIL");
  EXPECT_EQ(teams.abbrevs[3], "LAK");
}

// The detail is compared in full, so a reworded message in the loader has to be changed here too.
struct HalfPair {
  const char* text;
  const char* detail;
};

class RealTeamsHalfPairs : public TempDirTest, public ::testing::WithParamInterface<HalfPair> {};

// A pair with one item empty would shift every later team onto the next
// team's number; it is refused, naming its line.
TEST_P(RealTeamsHalfPairs, AreRefusedNamingTheirLine) {
  WriteFile("FOOTBALL.TEM", GetParam().text);
  const GrxError e = ErrorOf([] { LoadRealTeams(); });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  EXPECT_EQ(e.detail(), GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RealTeamsHalfPairs,
    ::testing::Values(HalfPair{"Rivertown,RVT\r\nHill City,\r\nLake,LAK\r\nSea,SEA\r\n",
                               "FOOTBALL.TEM line 2: team 2 has no abbreviation"},
                      HalfPair{"Rivertown,RVT\r\n,HIL\r\nLake,LAK\r\n", "FOOTBALL.TEM line 2: team 2 has no name"},
                      HalfPair{"Rivertown,RVT\rHill City,HIL\rLake,  \rSea,SEA\r",
                               "FOOTBALL.TEM line 3: team 3 has no abbreviation"},
                      HalfPair{"Rivertown,RVT\r\n\"\",HIL\r\nLake,LAK\r\n", "FOOTBALL.TEM line 2: team 2 has no name"},
                      HalfPair{"Rivertown,RVT\r\nHill City,\"   \"\r\n", "FOOTBALL.TEM line 2: team 2 has no abbreviation"}));

TEST_F(RealTeamsTest, ControlBytesInNamesAndAbbreviationsReadAsBlanks) {
  // A hex escape runs on over any hex digits that follow it, so each one here is followed by a
  // character that is none.
  WriteFile("FOOTBALL.TEM", "River\x1b]2;x\atown,R\x7fT\r\n\"Hill\x0c City\",H\x01L\r\n\x1b\x1b,BAD\r\n");
  const GrxError onlyControls = ErrorOf([] { LoadRealTeams(); });
  EXPECT_EQ(onlyControls.number(), err::kTypeMismatch);  // a name of control bytes alone is no name
  EXPECT_NE(onlyControls.detail().find("team 3 has no name"), std::string::npos) << onlyControls.detail();

  // Without the third line the same file loads. Each control byte becomes exactly one blank, so
  // the first name keeps its 15 characters and gets 9 more blanks to reach 24.
  WriteFile("FOOTBALL.TEM", "River\x1b]2;x\atown,R\x7fT\r\n\"Hill\x0c City\",H\x01L\r\n");
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 2);
  EXPECT_EQ(teams.names[1], "River ]2;x town" + std::string(9, ' '));
  EXPECT_EQ(teams.abbrevs[1], "R T");
  EXPECT_EQ(teams.names[2], "Hill  City" + std::string(14, ' '));
  EXPECT_EQ(teams.abbrevs[2], "H L");
}

TEST_F(RealTeamsTest, FortyEightTeamsFitFortyNineDoNot) {
  WriteFile("FOOTBALL.TEM", Teams(48));
  EXPECT_EQ(LoadRealTeams().count, 48);
  WriteFile("FOOTBALL.TEM", Teams(49));
  const GrxError e = ErrorOf([] { LoadRealTeams(); });
  EXPECT_EQ(e.number(), err::kSubscript);
  EXPECT_EQ(e.detail(), "FOOTBALL.TEM holds more than 48 real teams");
}

// Only the number is compared exactly; the detail merely has to say something.
struct BadTeams {
  const char* text;
  int number;
};

class RealTeamsFaults : public TempDirTest, public ::testing::WithParamInterface<BadTeams> {};

TEST_P(RealTeamsFaults, AreReportedWithTheirNumberAndAReason) {
  WriteFile("FOOTBALL.TEM", GetParam().text);
  const GrxError e = ErrorOf([] { LoadRealTeams(); });
  EXPECT_EQ(e.number(), GetParam().number);
  EXPECT_FALSE(e.detail().empty());
}

// Here the file ends before a pair is complete, or before there is one. A bare comma at the very
// end counts as running out of input, whereas the quoted blanks ending a file in the table above
// are an empty item.
INSTANTIATE_TEST_SUITE_P(Table, RealTeamsFaults,
                         ::testing::Values(BadTeams{"", err::kInputPastEnd}, BadTeams{"\r\n  \r\n", err::kInputPastEnd},
                                           BadTeams{"Rivertown,RVT\r\nHill City\r\n", err::kInputPastEnd},
                                           BadTeams{"Rivertown,RVT,Hill City,\r\n", err::kInputPastEnd}));

TEST_F(RealTeamsTest, AMissingFileIs53) {
  EXPECT_EQ(ErrorOf([] { LoadRealTeams(); }).number(), err::kFileNotFound);
}

TEST_F(RealTeamsTest, WrittenLinesReadBackAsTheyWereGiven) {
  // One plain line, one name with a comma beside an abbreviation ending in a blank, and one name
  // with a leading blank: the last two need quotes to survive the reading.
  const std::vector<std::pair<std::string, std::string>> teams{
      {"Rivertown Otters", "RVT"}, {"Port Kellan, Gulls", "PK "}, {" Leading blank", "LB"}};
  std::string file;
  for (const auto& [name, abbrev] : teams) file += RealTeamLine(name, abbrev) + "\r\n";
  EXPECT_EQ(file, "Rivertown Otters,RVT\r\n\"Port Kellan, Gulls\",\"PK \"\r\n\" Leading blank\",LB\r\n");
  WriteFile("FOOTBALL.TEM", file);
  const RealTeams read = LoadRealTeams();
  ASSERT_EQ(read.count, 3);
  EXPECT_EQ(read.names[2], "Port Kellan, Gulls      ");
  EXPECT_EQ(read.abbrevs[2], "PK ");
  EXPECT_EQ(read.names[3].substr(0, 14), " Leading blank");
  // These are std::invalid_argument rather than GrxError, so ErrorOf would not catch them.
  EXPECT_THROW(RealTeamLine("Say \"Otters\"", "RVT"), std::invalid_argument);
  EXPECT_THROW(RealTeamLine("", "RVT"), std::invalid_argument);
}

}  // namespace
}  // namespace grx
