// grx export: a draft's picks and its rankings as CSV, partial drafts,
// output files that are never replaced without --force, and the usage and
// help of the program.
#include <filesystem>

#include "datafiles/draft_file.h"
#include "grx/tests/grx_fixture.h"

namespace grx::testing {
namespace {

class ExportTest : public GrxTest {
 protected:
  void SetUp() override {
    GrxTest::SetUp();
    WriteFile("players.csv",
              "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,Def TD,Int,FR,Sacks\n"
              "Sam Archer,QB,RVT,100,,2000,20,,,,\n"    // 10 + 100 + 100 = 210
              "Bo Baker,QB,ASH,200,,1800,20,,,,\n"      // 20 + 90 + 100 = 210
              "Cy Cole,QB,RVT,50,,1000,4,,,,\n"         // 5 + 50 + 20 = 75
              "Di Dunn,QB,ASH,0,,2600,18,,,,\n"         // 0 + 130 + 90 = 220
              "Otters Defense,DST,RVT,,,,,2,10,5,30\n"
              "Herons Defense,DST,ASH,,,,,1,12,6,35\n");
    ASSERT_EQ(Grx({"import", "players.csv"}).status, 0);
  }

  // A two-owner switchback draft of the given player numbers.
  void WriteDraft(const std::vector<int>& picks, const std::vector<std::string>& owners = {"", "Smith, Jo", "Computer  2"}) {
    DraftHeader h;
    h.ownerCount = 2;
    h.order = 'S';
    h.requirement = {0, 2, 0, 0, 0, 0, 1, 0};
    h.roundCount = 3;
    for (int o = 1; o <= 16; ++o) h.ownerIsComputer[static_cast<std::size_t>(o)] = o != 1;
    std::string text = FormatHeader(h) + "\r\n";
    const std::vector<std::string> lines = Lines(ReadFile("MASTER.GRX"));
    for (std::size_t j = 0; j < picks.size(); ++j) {
      // A number beyond the master file stands for a player it lost.
      const std::string record = static_cast<std::size_t>(picks[j]) <= lines.size()
                                     ? lines[static_cast<std::size_t>(picks[j] - 1)]
                                     : "   01    0Ghost, A            1 1";
      const int owner = PlaceOfPick(static_cast<int>(j) + 1, 2, 'S', 0).owner;
      const std::string pos = record[4] == '1' ? "QB" : "DT";
      const std::string team = record.substr(31, 2) == " 1" ? "RVT" : "ASH";
      text += FormatPickLine({picks[j], record.substr(10, 20), pos, team, owner}) + "\r\n";
    }
    WriteFile("LEAGUE.90F", text);
    WriteTeamNameFile("LEAGUE", owners);
  }
};

TEST_F(ExportTest, PicksInDraftOrderWithOwnersTeamNamesAndTotals) {
  WriteDraft({4, 1, 5, 6, 2});  // two rounds and one pick of the third
  const GrxRun run = Grx({"export", "LEAGUE"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Round,Pick,Owner,Team Name,Player,Name,Position,Real Team,Total\r\n"
            "1,1,1,\"Smith, Jo\",4,\"Dunn, Di\",QB,ASH,220\r\n"
            "1,2,2,Computer  2,1,\"Archer, Sam\",QB,RVT,210\r\n"
            "2,3,2,Computer  2,5,Otters Defense,DT,RVT,260\r\n"
            "2,4,1,\"Smith, Jo\",6,Herons Defense,DT,ASH,252\r\n"
            "3,5,1,\"Smith, Jo\",2,\"Baker, Bo\",QB,ASH,210\r\n");
}

TEST_F(ExportTest, RankingByAdpOrValueTakesEveryPositionTogether) {
  // Without ADP in the master file there is nothing to rank by.
  WriteDraft({4, 1, 5, 6, 2});
  const GrxRun none = Grx({"export", "--ranking", "adp", "LEAGUE"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("MASTER.GRX: carries no ADP, rank or projected points"), std::string::npos) << none.err;

  WriteFile("players.csv",
            "Player,Pos,Team,ADP,Proj\n"
            "Sam Archer,QB,RVT,3,300\n"
            "Bo Baker,QB,ASH,1,280\n"
            "Cy Cole,QB,RVT,5,150\n"
            "Di Dunn,QB,ASH,2,320\n"
            "Otters Defense,DST,RVT,6,120\n"
            "Herons Defense,DST,ASH,4,110\n");
  ASSERT_EQ(Grx({"import", "players.csv", "--force"}).status, 0);
  WriteDraft({4, 1, 5, 6, 2});
  // Two owners, two quarterbacks and a defence each: the baselines are the
  // 4th quarterback's 150 and the 2nd defence's 110.
  const GrxRun adp = Grx({"export", "--ranking", "adp", "LEAGUE"});
  ASSERT_EQ(adp.status, 0) << adp.err;
  EXPECT_EQ(adp.out,
            "Rank,Name,Real Team,Position,Tier,ADP,Value,Projected,Pick\r\n"
            "1,\"Baker, Bo\",ASH,QB,1,1.0,130.0,280.0,5\r\n"
            "2,\"Dunn, Di\",ASH,QB,1,2.0,170.0,320.0,1\r\n"
            "3,\"Archer, Sam\",RVT,QB,1,3.0,150.0,300.0,2\r\n"
            "4,Herons Defense,ASH,DT,1,4.0,0.0,110.0,4\r\n"
            "5,Otters Defense,RVT,DT,1,6.0,10.0,120.0,3\r\n");
  const GrxRun value = Grx({"export", "--ranking", "Value", "LEAGUE"});
  ASSERT_EQ(value.status, 0) << value.err;
  EXPECT_EQ(value.out,
            "Rank,Name,Real Team,Position,Tier,ADP,Value,Projected,Pick\r\n"
            "1,\"Dunn, Di\",ASH,QB,1,2.0,170.0,320.0,1\r\n"
            "2,\"Archer, Sam\",RVT,QB,1,3.0,150.0,300.0,2\r\n"
            "3,\"Baker, Bo\",ASH,QB,1,1.0,130.0,280.0,5\r\n"
            "4,Otters Defense,RVT,DT,1,6.0,10.0,120.0,3\r\n"
            "5,Herons Defense,ASH,DT,1,4.0,0.0,110.0,4\r\n");
  const GrxRun other = Grx({"export", "--ranking", "vbd", "LEAGUE"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("--ranking"), std::string::npos) << other.err;
}

TEST_F(ExportTest, RankingSharesRanksAsTheReportDoes) {
  WriteDraft({4, 1, 5, 6, 2, 3});
  const GrxRun run = Grx({"export", "--ranking", "1", "LEAGUE.90F"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Equal totals share a rank and the next takes its place number; the two
  // at 210 stand in the order of the report's sort.
  EXPECT_EQ(run.out,
            "Rank,Name,Real Team,Position,Points 1,Points 2,Points 3,Points 4,Total\r\n"
            "1,\"Dunn, Di\",ASH,QB,0,0,130,90,220\r\n"
            "2,\"Archer, Sam\",RVT,QB,10,0,100,100,210\r\n"
            "2,\"Baker, Bo\",ASH,QB,20,0,90,100,210\r\n"
            "4,\"Cole, Cy\",RVT,QB,5,0,50,20,75\r\n"
            "1,Otters Defense,RVT,DT,80,60,120,,260\r\n"
            "2,Herons Defense,ASH,DT,40,72,140,,252\r\n");
  // Under method 5 no defence scores: all share rank 1.
  const GrxRun five = Grx({"export", "--ranking", "5", "LEAGUE"});
  ASSERT_EQ(five.status, 0) << five.err;
  const auto lines = Lines(five.out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5].substr(0, 2), "1,");
  EXPECT_EQ(lines[6].substr(0, 2), "1,");
}

TEST_F(ExportTest, OutputFileIsWrittenAndNeverReplacedWithoutForce) {
  WriteDraft({4, 1});
  ASSERT_EQ(Grx({"export", "LEAGUE", "-o", "picks.csv"}).status, 0);
  const std::string first = ReadFile("picks.csv");
  EXPECT_EQ(Lines(first).size(), 3u);
  WriteDraft({4, 1, 5, 6});
  const GrxRun refused = Grx({"export", "LEAGUE", "-o", "PICKS.CSV"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "grx: picks.csv: is already here; --force replaces it\n");
  EXPECT_EQ(ReadFile("picks.csv"), first);
  ASSERT_EQ(Grx({"export", "LEAGUE", "-o", "picks.csv", "--force"}).status, 0);
  EXPECT_EQ(Lines(ReadFile("picks.csv")).size(), 5u);
  EXPECT_FALSE(std::filesystem::exists(".picks.csv.tmp"));
}

TEST_F(ExportTest, BadDraftsAreNamedWithTheirLine) {
  const GrxRun missing = Grx({"export", "NOPE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "grx: NOPE.90F: is not here\n");

  WriteFile("BAD.90F", " 0X 0\r\n");
  const GrxRun header = Grx({"export", "BAD"});
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(header.err.rfind("grx: BAD.90F:1: ", 0), 0u) << header.err;

  WriteDraft({4, 1, 9});
  const GrxRun beyond = Grx({"export", "LEAGUE"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "grx: LEAGUE.90F:4: player 9 is not in MASTER.GRX (6 players)\n");
}

// The drafts GRXDRAFT and GRXRPT refuse are refused for the same reason,
// with the line at fault, and nothing is written.
TEST_F(ExportTest, ADraftTheProgramsRefuseIsRefusedNamingItsLine) {
  WriteDraft({4, 1, 5, 6, 2, 3});
  const std::string whole = ReadFile("LEAGUE.90F");
  const std::vector<std::string> lines = Lines(whole);
  auto withLine = [&lines](std::size_t k, const std::string& line) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == k ? line : lines[i]) + "\r\n";
    return text;
  };
  std::string many = whole;
  for (int j = 0; j < 1000; ++j) many += lines[1] + "\r\n";
  std::string nul = lines[3];
  nul[12] = '\0';
  std::string position = lines[2];
  position.replace(25, 2, "XX");
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"more picks than the slots", many, "grx: LEAGUE.90F:8: 1006 picks; 2 owners x 3 rounds make 6\n"},
      {"a player drafted twice", withLine(5, lines[2]), "grx: LEAGUE.90F:6: player 1 drafted twice (picks 2 and 5)\n"},
      {"an unknown position", withLine(2, position), "grx: LEAGUE.90F:3: pick 2 names an unknown position XX\n"},
      {"a NUL in a name", withLine(3, nul), "grx: LEAGUE.90F:4: pick 3 holds a control character\n"},
      {"a player past any table", withLine(1, " 641" + lines[1].substr(4)),
       "grx: LEAGUE.90F:2: pick 1 names player 641, not 1-640\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("LEAGUE.90F", c.text);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "LEAGUE", "-o", "picks.csv"},
                                                 std::vector<std::string>{"export", "--ranking", "1", "LEAGUE"}}) {
      const GrxRun run = Grx(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.message);
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(std::filesystem::exists("picks.csv"));
    }
  }
}

TEST_F(ExportTest, AMissingTeamNameFileLeavesTheNamesEmptyAndSaysSo) {
  WriteDraft({4, 1});
  std::filesystem::remove("LEAGUE.FZF");
  const GrxRun run = Grx({"export", "LEAGUE"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "grx: LEAGUE.FZF: warning: is not here; the team names are left empty\n");
  EXPECT_EQ(Lines(run.out)[1], "1,1,1,,4,\"Dunn, Di\",QB,ASH,220");
}

struct Usage {
  std::vector<std::string> args;
  int status;
  const char* stream;  // "out" or "err"
  const char* text;
};

TEST_F(ExportTest, UsageHelpAndExitStatus) {
  const std::vector<Usage> cases{
      {{}, 2, "err", "Usage: grx"},
      {{"frobnicate"}, 2, "err", "frobnicate"},
      {{"export"}, 2, "err", "draft is required"},
      {{"export", "--ranking", "6", "LEAGUE"}, 2, "err", "not in range 1 to 5"},
      {{"export", "--ranking", "x", "LEAGUE"}, 2, "err", "--ranking"},
      {{"import", "players.csv", "--column", "nonsense=Header"}, 2, "err", "--column nonsense=Header: give FIELD=HEADER"},
      {{"import", "players.csv", "--column", "tier"}, 2, "err", "give FIELD=HEADER"},
      {{"import", "--bogus", "players.csv"}, 2, "err", "--bogus"},
      {{"help"}, 0, "out", "import"},
      {{"help", "import"}, 0, "out", "Example:\n  grx import players.csv"},
      {{"help", "export"}, 0, "out", "Examples:\n  grx export LEAGUE1 -o picks.csv"},
      {{"import", "--help"}, 0, "out", "Example:\n  grx import"},
      {{"export", "--help"}, 0, "out", "grx export --ranking 1 LEAGUE1"},
      {{"help", "nothing"}, 2, "err", "no command named \"nothing\""},
      {{"help", "import", "export"}, 2, "err", "one command at most"},
  };
  for (const Usage& u : cases) {
    const GrxRun run = Grx(u.args);
    std::string shown;
    for (const auto& a : u.args) shown += a + " ";
    EXPECT_EQ(run.status, u.status) << shown << "\n" << run.err;
    const std::string& stream = std::string(u.stream) == "out" ? run.out : run.err;
    EXPECT_NE(stream.find(u.text), std::string::npos) << shown << "\nout: " << run.out << "\nerr: " << run.err;
  }
  // Nothing a usage error stopped was written.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOOTBALL.TEM", "MASTER.GRX", "players.csv"}));
}

}  // namespace
}  // namespace grx::testing
