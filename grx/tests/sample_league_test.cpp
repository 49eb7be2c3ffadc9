// The whole road a new league takes: the sample CSV imported by grx, an
// all-computer draft on the result in GRXDRAFT, its picks exported, and
// every ranking exported with the ranks GRXRPT prints.
#include <map>
#include <set>

#include "vocabulary/positions.h"
#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "draft/draft_program.h"
#include "datafiles/csv.h"
#include "grx/tests/grx_fixture.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/report_program.h"

namespace grx::testing {
namespace {

// The draft's owner prompt and the expected figures both use this number: 8 owners over 15 rounds
// make 120 picks, so an export holds 121 rows with its header.
constexpr int kOwners = 8;
constexpr int kRounds = 15;  // 2 QB, 4 RB, 4 WR, 2 TE, 1 PK, 1 DT, 1 ST

// Imports the sample before each test, so the tests work on the files grx itself wrote.
// DraftLeague has to run before ReportLines, which opens LEAGUE1 by name.
class SampleLeagueTest : public GrxTest {
 protected:
  void SetUp() override {
    GrxTest::SetUp();
    const GrxRun run = Grx({"import", SamplePath("sample-players.csv"), SamplePath("sample-teams.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "") << "the sample imports without a warning";
  }

  // A new all-computer draft of eight owners in switchback order, run to
  // the completion message.
  void DraftLeague() {
    HeadlessPlatform p;
    p.addProgram("GRXMNU");
    p.setSetting("GRX_SEED", "2026");
    p.pushKeys({"n"});  // not a contest
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter, "s"});
    p.type(std::to_string(kOwners));
    p.pushKeys({keys::Enter, "0", keys::Enter, "n", "y"});  // no humans, no aid
    // Two digits for each position, in the order given at kRounds; 2+4+4+2+1+1+1 must add up to
    // kRounds or the pick count below fails.
    p.type("02040402010101");
    p.pushKeys({keys::Enter, "y"});
    // The program is still waiting for a key when the script runs out, so the exception is the
    // expected end. A wrongly ordered script would end the same way; only the completion message
    // tells the two apart.
    EXPECT_THROW(RunDraftProgram(p), KeysExhausted);
    EXPECT_TRUE(p.shows("The draft is complete")) << p.row(24);
  }

  // GRXRPT's report of `method` written to a file, as its lines.
  std::vector<std::string> ReportLines(int method) {
    HeadlessPlatform p;
    p.addProgram("GRXMNU");
    p.type("LEAGUE1");
    p.pushKey(keys::Enter);
    // The menu starts on method 1, so method 1 needs no Down and method 3 needs two.
    for (int i = 1; i < method; ++i) p.pushKey(keys::Down);
    p.pushKeys({keys::Space, "F"});
    const std::string file = "RANKS" + std::to_string(method) + ".TXT";
    p.type(file);
    p.pushKeys({keys::Enter, keys::Space, keys::Esc});
    // If the script falls short of the prompts, the screen is dumped to show where the program
    // stopped, and the rethrow fails the test.
    try {
      EXPECT_TRUE(RunReportProgram(p).has_value());
    } catch (const KeysExhausted&) {
      for (const auto& r : p.dump()) std::cerr << r << "\n";
      throw;
    }
    return Lines(ReadFile(file));
  }
};

TEST_F(SampleLeagueTest, ImportsIntoALeagueEveryProgramReads) {
  const RealTeams teams = LoadRealTeams();
  EXPECT_EQ(teams.count, 16);
  const std::vector<PlayerRecord> players = ReadMasterFile();
  EXPECT_EQ(players.size(), 204u);
  std::map<int, std::set<int>> tiers;
  for (const PlayerRecord& r : players) {
    EXPECT_EQ(r.line.size(), 80u);
    EXPECT_GE(r.realTeamNumber, 1);
    EXPECT_LE(r.realTeamNumber, 16);
    tiers[r.currentPosition].insert(r.tier);
  }
  ASSERT_EQ(tiers.size(), 7u);
  // The sets are sorted, so the first element is the lowest tier in use at the position and the
  // last is the highest.
  for (const auto& [position, used] : tiers) {
    EXPECT_EQ(*used.begin(), 1) << position;
    EXPECT_LE(*used.rbegin(), 9) << position;
  }
}

TEST_F(SampleLeagueTest, AllComputerDraftThenPicksAndRankingsExported) {
  DraftLeague();
  const std::vector<PlayerRecord> players = ReadMasterFile();

  const GrxRun picks = Grx({"export", "LEAGUE1"});
  ASSERT_EQ(picks.status, 0) << picks.err;
  const auto rows = ParseCsv(picks.out, "picks");
  ASSERT_EQ(rows.size(), 1u + kOwners * kRounds);
  std::set<std::string> taken;
  std::map<std::string, int> perOwner;
  for (std::size_t j = 1; j < rows.size(); ++j) {
    const auto& f = rows[j].fields;
    ASSERT_EQ(f.size(), 9u);
    const int round = std::stoi(f[0]);
    // Pick 8 gives 7 / 8 = 0, so round 1; pick 9 gives round 2.
    EXPECT_EQ(round, static_cast<int>((j - 1) / kOwners) + 1);
    EXPECT_EQ(std::stoi(f[1]), static_cast<int>(j));
    const int slot = static_cast<int>((j - 1) % kOwners) + 1;
    // Even rounds run backwards: pick 9 is slot 1 of round 2 and belongs to owner 8, while pick 16
    // is slot 8 and belongs to owner 1.
    EXPECT_EQ(std::stoi(f[2]), round % 2 == 1 ? slot : kOwners + 1 - slot) << "switchback order";
    EXPECT_EQ(f[3], "Computer " + RightField(FormatNumber(std::stoi(f[2])), 2));
    // Player numbers count from 1, the records from 0.
    const PlayerRecord& player = players.at(static_cast<std::size_t>(std::stoi(f[4]) - 1));
    std::string name = player.playerName.str();
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(f[5], name);
    EXPECT_EQ(f[6], kPositionAbbrev[static_cast<std::size_t>(player.currentPosition)]);
    EXPECT_EQ(f[8], std::to_string(player.lastYearTotal));
    EXPECT_TRUE(taken.insert(f[4]).second) << "player " << f[4] << " drafted twice";
    ++perOwner[f[2]];
  }
  for (const auto& [owner, count] : perOwner) EXPECT_EQ(count, kRounds) << owner;

  for (int method = 1; method <= 5; ++method) {
    SCOPED_TRACE("method " + std::to_string(method));
    const GrxRun ranking = Grx({"export", "--ranking", std::to_string(method), "LEAGUE1"});
    ASSERT_EQ(ranking.status, 0) << ranking.err;
    const auto ranked = ParseCsv(ranking.out, "ranking");
    ASSERT_EQ(ranked.size(), 1u + kOwners * kRounds);
    // The report's detail lines: rank in columns 1-3, the name cut to 16
    // in 7-22, the total in 70-74.
    std::vector<std::string> printed;
    for (const std::string& line : ReportLines(method)) {
      // Keeps a line only if it is exactly 74 long, does not start with R and has its first
      // nonblank in the rank columns. A blank line gives npos and drops out.
      if (line.size() == 74 && line[0] != 'R' && line.find_first_not_of(' ') < 3)
        printed.push_back(std::to_string(ReadDecimal(line.substr(0, 3))) + "|" + line.substr(6, 16) + "|" +
                          std::to_string(ReadDecimal(line.substr(69, 5))));
    }
    std::vector<std::string> exported;
    for (std::size_t k = 1; k < ranked.size(); ++k) {
      const auto& f = ranked[k].fields;
      exported.push_back(f[0] + "|" + LeftField(f[1], 16) + "|" + f[8]);
    }
    // Comparing whole vectors checks the order and the number of players as well as each rank,
    // name and total.
    EXPECT_EQ(exported, printed);
  }
}

}  // namespace
}  // namespace grx::testing
