// grx import: what it writes, how it reads projection files, and every
// refusal, each of which names the line and writes nothing.
#include <filesystem>

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "grx/import.h"
#include "datafiles/text.h"
#include "grx/tests/grx_fixture.h"
#include "platform/locks.h"

namespace grx::testing {
namespace {

class ImportTest : public GrxTest {
 protected:
  GrxRun Import(const std::string& csv, std::vector<std::string> extra = {}) {
    WriteFile("players.csv", csv);
    std::vector<std::string> args{"import", "players.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Grx(args);
  }
  std::vector<PlayerRecord> Master() { return ReadMasterFile(kMasterFileName); }
};

TEST_F(ImportTest, WritesBothFilesWithEveryFigureInItsColumns) {
  const GrxRun run = Import(std::string(kAllColumns) + "\r\n" +
                            "Sam Archer,QB,RVT,125,0,\"4,012\",30,,,,,,,,,,,\r\n"
                            "Lee Boot,K,ASH,,,,,40,5,8,6,,,,,,,\r\n"
                            "Otters Defense,DST,RVT,,,,,,,,,3,12,9,40,,,\r\n"
                            "Otters Specials,ST,RVT,,,,,,,,,,,,,2,1,1\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 2);
  EXPECT_EQ(teams.abbrevs[1], "RVT");
  EXPECT_EQ(teams.abbrevs[2], "ASH");
  EXPECT_EQ(ReadFile("MASTER.GRX").size(), 4u * 82);
  const auto m = Master();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].playerName, "Archer, Sam         ");
  EXPECT_EQ(m[0].leadingNumber, 1);
  EXPECT_EQ(m[0].currentPosition, 1);
  EXPECT_EQ(m[0].originalPosition, 1);
  EXPECT_EQ(m[0].realTeamNumber, 1);
  EXPECT_EQ(m[0].inactive, 0);
  EXPECT_EQ(m[0].lastYearFigures, (std::array<int, 5>{0, 125, 0, 4012, 30}));
  // The report program's rules: 125 / 10 rounds to 13, 4012 / 20 to 201, 30 TDs 150.
  EXPECT_EQ(m[0].lastYearTotal, 13 + 201 + 150);
  EXPECT_EQ(m[1].lastYearFigures, (std::array<int, 5>{0, 40, 5, 8, 6}));
  EXPECT_EQ(m[1].lastYearTotal, 80 + 25 + 80 + 90);
  EXPECT_EQ(m[1].realTeamNumber, 2);
  // A defence: scores, interceptions and fumble recoveries together, sacks.
  EXPECT_EQ(m[2].playerName, "Otters Defense      ");
  EXPECT_EQ(m[2].lastYearFigures, (std::array<int, 5>{0, 3, 21, 40, 0}));
  EXPECT_EQ(m[2].lastYearTotal, 120 + 84 + 160);
  EXPECT_EQ(m[3].lastYearFigures, (std::array<int, 5>{0, 2, 1, 1, 0}));
  EXPECT_EQ(m[3].lastYearTotal, 400);
  // Only one player a position: each stands alone in tier 1.
  for (const auto& r : m) EXPECT_EQ(r.tier, 1) << r.playerName;
  EXPECT_NE(run.out.find("MASTER.GRX (4 players"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(".FOOTBALL.TEM.tmp"));
  EXPECT_FALSE(std::filesystem::exists(".MASTER.GRX.tmp"));
}

TEST_F(ImportTest, OtherSpellingsOfTheColumnsAndPositionsAreFoundWithoutRegardToCase) {
  const GrxRun run = Import("name,POSITION,tm,tds,fpts,tier\n"
                            "Al Gray,pk,kc,,101.5,3\n"
                            "Bo Hart,Def,kc,2,88.4,0\n"
                            "Cy Ives,DT,GB,,-3,9\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].currentPosition, 5);
  EXPECT_EQ(m[1].currentPosition, 6);
  EXPECT_EQ(m[2].currentPosition, 6);
  // The Points column gives the total, rounded half away from zero.
  EXPECT_EQ(m[0].lastYearTotal, 102);
  EXPECT_EQ(m[1].lastYearTotal, 88);
  EXPECT_EQ(m[2].lastYearTotal, -3);
  // A defence's touchdowns come from TD when there is no Def TD column.
  EXPECT_EQ(m[1].lastYearFigures[1], 2);
  EXPECT_EQ(m[0].tier, 3);
  EXPECT_EQ(m[1].tier, 0);
  EXPECT_EQ(m[2].tier, 9);
  // Two-letter abbreviations are upper case and take three columns.
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 2);
  EXPECT_EQ(teams.abbrevs[1], "KC ");
  EXPECT_EQ(teams.abbrevs[2], "GB ");
  EXPECT_EQ(teams.names[1].substr(0, 3), "KC ");
}

TEST_F(ImportTest, ColumnOptionTakesAFieldFromAnyHeader) {
  const GrxRun run = Import("\xEF\xBB\xBFWho,Pos,Club,Rushing Yards,TD\n"
                            "Al Gray,RB,RVT,1000,10\n",
                            {"--column", "name=Who", "--column", "Team=club", "--column", "rush yds=rushing yards"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].playerName.view().substr(0, 9), "Gray, Al ");
  EXPECT_EQ(m[0].lastYearFigures[1], 1000);
  EXPECT_EQ(m[0].lastYearTotal, 150);
}

TEST_F(ImportTest, TeamNamesComeFromTheTeamsFileAndTeamsAreNumberedAsTheyFirstAppear) {
  WriteFile("teams.csv", "Abbreviation,Name\nASH,Ashgrove Herons\nRVT,\"Rivertown, Otters\"\n");
  const GrxRun run = Import("Player,Pos,Team\nA One,QB,RVT\nB Two,QB,LRK\nC Three,RB,ASH\nD Four,RB,RVT\n",
                            {"teams.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const RealTeams teams = LoadRealTeams();
  ASSERT_EQ(teams.count, 3);
  EXPECT_EQ(teams.names[1], "Rivertown, Otters       ");
  EXPECT_EQ(teams.abbrevs[1], "RVT");
  EXPECT_EQ(teams.names[2].substr(0, 4), "LRK ");
  EXPECT_EQ(teams.names[3], "Ashgrove Herons         ");
  const auto m = Master();
  EXPECT_EQ(m[0].realTeamNumber, 1);
  EXPECT_EQ(m[1].realTeamNumber, 2);
  EXPECT_EQ(m[2].realTeamNumber, 3);
  EXPECT_EQ(m[3].realTeamNumber, 1);
  // A team the teams file does not name is said, not refused.
  EXPECT_NE(run.err.find("players.csv:3: warning: real team LRK is not in teams.csv"), std::string::npos) << run.err;
}

TEST_F(ImportTest, LongNamesAreCutWithAWarningNamingTheLine) {
  const GrxRun run = Import("Player,Pos,Team\nBartholomew Featherstonehaugh,WR,RVT\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Master()[0].playerName, "Featherstonehaugh, B");
  EXPECT_NE(run.err.find("players.csv:2: warning: name cut to 20 characters"), std::string::npos) << run.err;
}

TEST_F(ImportTest, AccentedNamesAreWrittenInTheLeaguesCodePage) {
  const GrxRun run = Import("Player,Pos,Team\nZo\xC3\xAB M\xC3\xBCller,WR,RVT\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Master()[0].playerName, "M\x81ller, Zo\x89         ");
}

TEST(LastNameFirst, KeepsSuffixesAndParticlesWithTheLastName) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Sam Archer", "Archer, Sam"},
      {"Odell Beckham Jr.", "Beckham Jr., Odell"},
      {"Robert Griffin III", "Griffin III, Robert"},
      {"Equanimeous St. Brown", "St. Brown, Equanimeous"},
      {"Mary Lou Van Dyke", "Van Dyke, Mary Lou"},
      {"Archer,Sam", "Archer, Sam"},
      {"  Archer ,  Sam ", "Archer, Sam"},
      {"Cher", "Cher"},
      {"Jr.", "Jr."},
      {"A  B", "B, A"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(LastNameFirst(given), expected) << given;
}

TEST_F(ImportTest, ExistingLeagueFilesAreKeptWithoutForceAndReplacedWithIt) {
  WriteFile("master.grx", "old master\r\n");
  const std::string csv = "Player,Pos,Team\nA One,QB,RVT\n";
  const GrxRun refused = Import(csv);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("grx: master.grx: is already here; grx import --force replaces it"), std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadFile("master.grx"), "old master\r\n");
  EXPECT_FALSE(std::filesystem::exists("FOOTBALL.TEM"));

  const GrxRun forced = Import(csv, {"--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  // The file is replaced under the name it had, not beside it.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOOTBALL.TEM", "master.grx", "players.csv"}));
  EXPECT_EQ(ReadMasterFile("master.grx").size(), 1u);
}

// A league that GRXDRAFT or GRXEDIT is working on is not replaced: exit
// status 1, the old files as they were; once the program has ended, the
// import goes ahead and leaves no lock behind.
TEST_F(ImportTest, ALeagueInUseByAProgramIsNotReplaced) {
  WriteFile("MASTER.GRX", "old master\r\n");
  const std::string csv = "Player,Pos,Team\nA One,QB,RVT\n";
  {
    const auto program = files::FolderUse::TryTake(files::FolderUse::Kind::Shared);
    ASSERT_TRUE(program.has_value());
    const GrxRun refused = Import(csv, {"--force"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "grx: GRXDRAFT or GRXEDIT is running on the league in this folder; end it, then import again\n");
    EXPECT_EQ(ReadFile("MASTER.GRX"), "old master\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"MASTER.GRX", "players.csv"}));
  }
  const GrxRun imported = Import(csv, {"--force"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOOTBALL.TEM", "MASTER.GRX", "players.csv"}));
}

struct Refusal {
  const char* what;
  std::string csv;
  int line;
  const char* message;
  // The rows are given only as far as the case needs: the rest of their
  // cells, empty, are added (a row short of its header is refused).
  bool padded = true;
};
TEST_F(ImportTest, TheSummaryCountsOneOfEachInTheSingular) {
  GrxRun run = Import("Player,Pos,Team\nA One,QB,RVT\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote FOOTBALL.TEM (1 real team) and MASTER.GRX (1 player, tiers computed from the totals).\n");
  run = Import("Player,Pos,Team\nA One,QB,RVT\nB Two,QB,ASH\n", {"--force"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote FOOTBALL.TEM (2 real teams) and MASTER.GRX (2 players, tiers computed from the totals).\n");
}

// Every row of `csv` below its header given the header's number of cells.
std::string Padded(const std::string& csv) {
  const auto cellsOf = [](const std::string& line) {
    std::size_t cells = 1;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) ++cells;
    }
    return cells;
  };
  const std::vector<std::string> lines = Lines(csv);
  if (lines.empty()) return csv;
  const std::size_t cells = cellsOf(lines[0]);
  std::string out = lines[0] + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i)
    out += lines[i] + std::string(cells - std::min(cells, cellsOf(lines[i])), ',') + "\n";
  return out;
}

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

std::string Rows(int n, const std::function<std::string(int)>& row) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += row(i);
  return text;
}

const char* kPositions[] = {"QB", "RB", "WR", "TE", "K", "DST", "ST"};

std::vector<Refusal> Refusals() {
  const std::string h = "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,Points\n";
  const std::string withTier = "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,Points,Tier\n";
  return {
      {"unknown position", h + "A One,QB,RVT\nB Two,LB,RVT\n", 3, "unknown position \"LB\""},
      {"no position", h + "A One,,RVT\n", 2, "no position"},
      {"missing name", h + "A One,QB,RVT\n,RB,RVT\n", 3, "no player name"},
      {"no real team", h + "A One,QB,\n", 2, "no real team"},
      {"team too long", h + "A One,QB,RIVER\n", 2, "longer than the 3 characters"},
      {"team not letters", h + "A One,QB,R&V\n", 2, "real team \"R&V\" is not letters and digits"},
      {"same player twice", h + "A One,QB,RVT\nB Two,QB,RVT\nA  One,qb,rvt\n", 4,
       "the same player as on line 2: One, A"},
      {"more than 640 players",
       h + Rows(641, [](int i) { return "P" + std::to_string(i) + " X," + kPositions[i % 7] + ",RVT\n"; }), 642,
       "more than 640 players"},
      {"more than 200 of one position", h + Rows(201, [](int i) { return "P" + std::to_string(i) + " X,WR,RVT\n"; }),
       202, "more than 200 players of position WR"},
      {"more than 48 teams", h + Rows(49, [](int i) { return "P" + std::to_string(i) + " X,WR,T" + std::to_string(i) + "\n"; }),
       50, "more than 48 real teams"},
      {"figure too wide", h + "A One,QB,RVT,,,10000\n", 2, "Pass Yds \"10000\" is too wide for the 4 columns"},
      {"negative figure too wide", h + "A One,QB,RVT,-1000\n", 2, "Rush Yds \"-1000\" is too wide"},
      {"figure too wide as written", h + "A One,QB,RVT,,\"12,345.6\"\n", 2, "Rec Yds \"12,345.6\" is too wide"},
      {"a megabyte of digits", h + "A One,QB,RVT," + std::string(1 << 20, '7') + "\n", 2,
       "Rush Yds \"777777777777777777777777777777777777777777777777777777777777\"... (1048576 characters) is too wide "
       "for the 4 columns of its field"},
      {"total too wide", h + "A One,QB,RVT,,,,,1000\n", 2, "Points \"1000\" is too wide for the 3 columns"},
      {"made total too wide", h + "A One,QB,RVT,,,9999,200\n", 2, "the total of 1500 points is too wide"},
      {"figure not a number", h + "A One,QB,RVT,12x\n", 2, "Rush Yds \"12x\" is not a number"},
      {"misplaced thousands", h + "A One,QB,RVT,\"1,23\"\n", 2, "Rush Yds \"1,23\" is not a number"},
      {"points not a number", h + "A One,QB,RVT,,,,,n/a\n", 2, "Points \"n/a\" is not a number"},
      {"tier not a digit", withTier + "A One,QB,RVT,,,,,,10\n", 2, "tier \"10\" is not a digit 0-9"},
      {"tier missing", withTier + "A One,QB,RVT,,,,,,1\nB Two,QB,RVT\n", 3, "tier \"\" is not a digit"},
      {"no name column", "Pos,Team\nQB,RVT\n", 1, "no name column (Player or Name"},
      {"no team column", "Player,Pos\nA One,QB\n", 1, "no team column (Team or Tm"},
      {"empty file", "", 1, "no header row"},
      {"header only", h, 1, "no players below the header row"},
      {"quote out of place", h + "A One,QB,RVT\nB \"Two\",QB,RVT\n", 3, "not CSV"},
      {"quote never closed", h + "A One,QB,RVT\n\"B Two,QB,RVT\nC Three,QB,RVT\n", 3, "a quoted field is never closed"},
      {"not UTF-8", h + "A One,QB,RVT\nB \xE9t\xE9,QB,RVT\n", 3,
       "not UTF-8 text (save it as CSV in UTF-8): \"B \\xe9t\\xe9,QB,RVT"},
      {"not UTF-8 in a column import does not read", "Player,Pos,Team,Notes\nA One,QB,RVT,caf\xE9\n", 2,
       "not UTF-8 text"},
      {"a NUL byte in a row", h + "A One,QB,RVT\n" + std::string("B Two\0,QB,RVT\n", 14), 3,
       "holds NUL bytes: a binary file, not CSV text (save it as CSV)"},
      {"a spreadsheet's own file", std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14), 1,
       "holds NUL bytes: a binary file", false},
      {"an image", "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 1, "not UTF-8 text (save it as CSV in UTF-8): \"\\x89PNG\"", false},
      {"UTF-16 text", std::string("\xff\xfeP\0l\0a\0y\0", 10), 1, "not UTF-8 text", false},
      {"a terminal title in a cell", h + "A One,QB,\x1b]2;owned\x07\n", 2,
       "real team \"\\x1b]2;OWNED\\x07\" is longer than the 3 characters"},
      {"a megabyte position", h + "A One," + std::string(1 << 20, 'Q') + ",RVT\n", 2,
       "unknown position \"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ\"... (1048576 characters)"},
      {"a row short of its header", "Player,Team,Pos,FPTS\nJosh Allen,BUF,QB\n", 2,
       "the row has 3 of the header's 4 cells: it ends before \"FPTS\" (an empty cell is still written, between its "
       "commas)",
       false},
      {"a later row short of its header", "Player,Pos,Team,Rush Yds,TD\nA One,QB,RVT,10,1\nB Two,QB,RVT\n", 3,
       "the row has 3 of the header's 5 cells: it ends before \"Rush Yds\"", false},
      {"ADP not a number", "Player,Pos,Team,ADP\nA One,QB,RVT,12.3\nB Two,QB,RVT,early\n", 3,
       "ADP \"early\" is not a number"},
      {"ADP below the first pick", "Player,Pos,Team,ADP\nA One,QB,RVT,0.4\n", 2, "ADP \"0.4\" is below 1"},
      {"ADP too wide", "Player,Pos,Team,ADP\nA One,QB,RVT,1000\n", 2, "ADP \"1000\" is too wide for the 6 columns"},
      {"negative deviation", "Player,Pos,Team,SD\nA One,QB,RVT,-2\n", 2, "Std Dev \"-2\" is below 0"},
      {"rank not whole", "Player,Pos,Team,Rank\nA One,QB,RVT,1st\n", 2, "Rank \"1st\" is not a number"},
      {"rank too wide", "Player,Pos,Team,ECR\nA One,QB,RVT,1000\n", 2, "Rank \"1000\" is too wide for the 4 columns"},
      {"projection too wide", "Player,Pos,Team,Proj\nA One,QB,RVT,1000\n", 2, "Proj \"1000\" is too wide"},
  };
}

class ImportRefusalTest : public ImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImportRefusalTest, NamesTheLineAndWritesNothing) {
  const Refusal& r = GetParam();
  const GrxRun run = Import(r.padded ? Padded(r.csv) : r.csv);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string where = "grx: players.csv:" + std::to_string(r.line) + ": ";
  EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  EXPECT_EQ(Entries(), std::vector<std::string>{"players.csv"});
  // One line, nothing in it that acts on a terminal, and short whatever
  // the cell it quotes.
  EXPECT_EQ(run.err.find_first_of(std::string("\x00\x07\x1b\r\x7f", 5)), std::string::npos);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
  EXPECT_LT(run.err.size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(EveryRefusal, ImportRefusalTest, ::testing::ValuesIn(Refusals()),
                         [](const ::testing::TestParamInfo<Refusal>& param) {
                           std::string name = param.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(ImportTest, ABadTeamsFileIsRefusedByItsOwnNameAndLine) {
  const std::string players = "Player,Pos,Team\nA One,QB,RVT\n";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"RVT,Rivertown\nRVT,Otters\n", "grx: teams.csv:2: real team RVT is named again (first on line 1)"},
      {"Abbrev,Name\nRVT\n", "grx: teams.csv:2: real team RVT has no name"},
      {"RVT,\"Say \"\"Otters\"\"\"\n", "grx: teams.csv:1: a real team name cannot hold a double quote"},
      {"RIVER,Rivertown\n", "grx: teams.csv:1: real team \"RIVER\" is longer than the 3 characters"},
  };
  for (const auto& [teams, message] : cases) {
    WriteFile("teams.csv", teams);
    const GrxRun run = Import(players, {"teams.csv"});
    EXPECT_EQ(run.status, 1) << teams;
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"players.csv", "teams.csv"}));
  }
}

TEST_F(ImportTest, AnEmptyCellThatIsThereStaysZero) {
  const GrxRun run = Import("Player,Team,Pos,Rush Yds,FPTS\nJosh Allen,BUF,QB,,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].lastYearFigures[1], 0);
  EXPECT_EQ(m[0].lastYearTotal, 0);
}

TEST_F(ImportTest, EachFieldAndEachColumnIsGivenOnce) {
  const std::string csv = "Player,Pos,Team,TD,Yds,Rush\nA One,RB,RVT,1,2,3\n";
  struct Case {
    std::vector<std::string> columns;
    int status;
    const char* message;
  };
  const std::vector<Case> cases{
      {{"--column", "rush-yds=Yds", "--column", "Rush Yds=Rush"}, 2,
       "grx: --column Rush Yds=Rush: the field is given twice (--column rush-yds=Yds before); give each field once\n"},
      {{"--column", "rush-yds=Yds", "--column", "rec-yds= yds"}, 2,
       "grx: --column rec-yds= yds: the column is given to another field too (--column rush-yds=Yds); a column gives "
       "one field\n"},
      {{"--column", "rush-yds=td"}, 1,
       "grx: players.csv:1: the column \"TD\" would give both rush-yds and td (--column); a column gives one field\n"},
      {{"--column", "name=Pos"}, 1,
       "grx: players.csv:1: the column \"Pos\" would give both name and position (--column); a column gives one "
       "field\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns[1]);
    const GrxRun run = Import(csv, c.columns);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(Entries(), std::vector<std::string>{"players.csv"});
  }
  // A field taken from another column than its own header's is one field.
  const GrxRun moved = Import(csv, {"--column", "rush-yds=Rush", "--column", "Name=Player"});
  ASSERT_EQ(moved.status, 0) << moved.err;
  EXPECT_EQ(Master()[0].lastYearFigures[1], 3);
}

TEST_F(ImportTest, AColumnOptionNamingAMissingHeaderIsBadData) {
  const GrxRun run = Import("Player,Pos,Team\nA One,QB,RVT\n", {"--column", "tier=Rank Tier"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("grx: players.csv:1: no column \"Rank Tier\" for tier (given by --column)", 0), 0u) << run.err;
}

TEST_F(ImportTest, AMissingInputFileIsNamed) {
  const GrxRun run = Grx({"import", "nothere.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("grx: nothere.csv: cannot be read", 0), 0u) << run.err;
}

struct Spelling {
  const char* header;
  int adp, deviation, rank, projected;  // what a cell of 12.3 gives each field; -1 for none
};

class ProjectionSpelling : public ImportTest, public ::testing::WithParamInterface<Spelling> {};

TEST_P(ProjectionSpelling, IsFoundWithoutRegardToCaseAndStoredInItsColumns) {
  const Spelling& sp = GetParam();
  auto value = [](int tenths) { return tenths < 0 ? std::nullopt : std::optional<int>(tenths); };
  for (const std::string& header : {std::string(sp.header), Upper(sp.header), Folded(sp.header)}) {
    const GrxRun run = Import("Player,Pos,Team," + header + "\nA One,QB,RVT,12.3\n", {"--force"});
    ASSERT_EQ(run.status, 0) << header << ": " << run.err;
    const auto m = Master();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].adpTenths, value(sp.adp)) << header;
    EXPECT_EQ(m[0].adpDeviationTenths, value(sp.deviation)) << header;
    EXPECT_EQ(m[0].overallRank, value(sp.rank)) << header;
    EXPECT_EQ(m[0].projectedTenths, value(sp.projected)) << header;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EverySpelling, ProjectionSpelling,
    ::testing::Values(Spelling{"ADP", 123, -1, -1, -1}, Spelling{"AVG", 123, -1, -1, -1},
                      Spelling{"Avg. Pick", 123, -1, -1, -1}, Spelling{"Average Pick", 123, -1, -1, -1},
                      Spelling{"ADP (PPR)", 123, -1, -1, -1}, Spelling{"Std Dev", -1, 123, -1, -1},
                      Spelling{"StDev", -1, 123, -1, -1}, Spelling{"SD", -1, 123, -1, -1},
                      // A rank is a whole number, rounded.
                      Spelling{"Rank", -1, -1, 12, -1}, Spelling{"Overall Rank", -1, -1, 12, -1},
                      Spelling{"RK", -1, -1, 12, -1}, Spelling{"ECR", -1, -1, 12, -1},
                      Spelling{"Proj", -1, -1, -1, 123}, Spelling{"Projected", -1, -1, -1, 123},
                      Spelling{"FPTS", -1, -1, -1, 123}),
    [](const ::testing::TestParamInfo<Spelling>& param) {
      std::string name = param.param.header;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(ImportTest, ProjectionFieldsAreRoundedToTenthsAndAnEmptyCellIsNone) {
  const GrxRun run = Import("Player,Pos,Team,Points,ADP,Std Dev,Rank,Proj\n"
                            "A One,QB,RVT,300,1.25,0.44,1,301.96\n"
                            "B Two,RB,RVT,250,,,,\n"
                            "C Three,DST,RVT,80,150,12,150,-4.05\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].adpTenths, 13);
  EXPECT_EQ(m[0].adpDeviationTenths, 4);
  EXPECT_EQ(m[0].overallRank, 1);
  EXPECT_EQ(m[0].projectedTenths, 3020);
  EXPECT_FALSE(m[1].adpTenths || m[1].adpDeviationTenths || m[1].overallRank || m[1].projectedTenths);
  EXPECT_EQ(m[2].projectedTenths, -41);
  // The Points column stays the total; FPTS would serve as both.
  EXPECT_EQ(m[0].lastYearTotal, 300);
  const std::string bytes = ReadFile("MASTER.GRX");
  EXPECT_EQ(bytes.substr(56, 24), "   1.3  0.4   1 302.0   ");
  EXPECT_EQ(bytes.substr(82 + 56, 24), std::string(24, ' '));
}

TEST_F(ImportTest, ColumnOptionNamesAProjectionFieldsOtherSpelling) {
  const GrxRun run = Import("Player,Pos,Team,Consensus ADP,Spread,FPTS\nA One,QB,RVT,4.5,1.5,280\n",
                            {"--column", "adp=consensus adp", "--column", "adp-sd=Spread"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  EXPECT_EQ(m[0].adpTenths, 45);
  EXPECT_EQ(m[0].adpDeviationTenths, 15);
  // FPTS: the total and the projection alike.
  EXPECT_EQ(m[0].projectedTenths, 2800);
  EXPECT_EQ(m[0].lastYearTotal, 280);
}

TEST_F(ImportTest, TiersFromTheTotalsGroupPlayersAlike) {
  // Four kickers and one of every other position: one tier per total would
  // leave the best kicker alone in tier 1.
  const GrxRun run = Import("Player,Pos,Team,Points\nK One,K,RVT,120\nK Two,K,RVT,118\nK Three,K,RVT,110\n"
                            "K Four,K,RVT,100\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = Master();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].tier, 1);
  EXPECT_EQ(m[1].tier, 1);
  EXPECT_EQ(m[2].tier, 2);
  EXPECT_EQ(m[3].tier, 3);
}

}  // namespace
}  // namespace grx::testing
