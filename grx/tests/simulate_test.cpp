// grx simulate on the sample league: a seeded run measured against the
// draft engine's own drafts, the same result whatever the jobs, shards
// whose merge is exactly the single run, the table and the progress line
// for a terminal, and every refusal with its exit status and the file (and
// line) it names.
#include <algorithm>
#include <map>
#include <set>
#include <memory>

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "datafiles/csv.h"
#include "grx/simulate.h"
#include "datafiles/text.h"
#include "grx/tests/grx_fixture.h"

namespace grx::testing {
namespace {

// Eight owners, 16 rounds: 128 of the sample's 204 players go in a draft.
const std::vector<std::string> kLeague = {"--owners", "8", "--order", "S", "--requirements", "2,4,4,2,1,1,2"};

// Imports the sample before each test. Most tests go through Simulate, which puts the eight-owner
// league ahead of the options under test; GrxOn is for those whose output depends on whether a
// stream is a terminal.
class SimulateTest : public GrxTest {
 protected:
  void SetUp() override {
    GrxTest::SetUp();
    const GrxRun run = Grx({"import", SamplePath("sample-players.csv"), SamplePath("sample-teams.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Takes args by value, so shared lists such as kLeague stay unchanged and calls can be nested.
  static std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  static GrxRun Simulate(const std::vector<std::string>& more) {
    return Grx(With(With({"simulate"}, kLeague), more));
  }

  // Calls RunGrx directly so that a test can choose the terminals: the first flag is for standard
  // output, the second for standard error, and an optional third value gives the width in columns.
  static GrxRun GrxOn(const std::vector<std::string>& args, Terminals terminals) {
    std::ostringstream out, err;
    GrxRun run;
    run.status = RunGrx(args, out, err, terminals);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // The CSV's rows by player number (the header row left out).
  static std::map<int, std::vector<std::string>> RowsByPlayer(const std::string& csv) {
    // Keyed by player number, so the file's order by average pick is lost; a test of that order
    // has to parse the CSV itself.
    std::map<int, std::vector<std::string>> rows;
    const auto records = ParseCsv(csv, "output");
    for (std::size_t i = 1; i < records.size(); ++i) rows[std::stoi(records[i].fields[0])] = records[i].fields;
    return rows;
  }

  // The line of the file that begins with `start`.
  static void ReplaceLineStarting(const std::string& file, const std::string& start, const std::string& line) {
    std::string text = ReadFile(file);
    const auto at = text.find(start);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find('\n', at) - at - 1, line);
    WriteFile(file, text);
  }
};

// The run's sums, worked out here from the engine's own drafts with draft
// i's generator: the count, the average pick and the extremes match.
TEST_F(SimulateTest, ASeededRunCountsEveryPickOfTheEnginesDrafts) {
  constexpr int kDrafts = 300;
  const GrxRun run = Simulate({"--drafts", std::to_string(kDrafts), "--seed", "7", "--jobs", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = RowsByPlayer(run.out);
  EXPECT_EQ(Lines(run.out)[0], "Player,Name,Position,Real Team,Drafts,Share,Average Pick,Std Dev,Earliest,Latest");

  // Builds by hand the league that kLeague describes. Teams, players and settings go in once, and
  // each draft then needs only a Restart.
  Draft draft;
  draft.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams));
  draft.LoadPlayers(ReadMasterFile(kMasterFileName, kMaxPlayers), false);
  DraftSettings settings;
  settings.ownerCount = 8;
  settings.draftOrder = "S";
  // The leading 0 fills index 0, so positions 1 to 7 index the array directly. The rest add up to
  // the 16 rounds set on the next line.
  settings.requirement = {0, 2, 4, 4, 2, 1, 1, 2};
  settings.roundCount = 16;
  for (int o = 1; o <= kMaxOwners; ++o) settings.ownerIsComputer[static_cast<std::size_t>(o)] = 1;
  draft.Settle(settings);
  const PlayerTable* players = &draft.players();
  // The starting extremes lie outside the possible picks, 1 to 128, so a player's first pick
  // replaces both.
  struct Sums {
    long count = 0, sum = 0;
    int earliest = 999, latest = 0;
  };
  std::map<int, Sums> expected;
  // A local struct cannot use the test's local variables, so it reaches the expected sums through
  // a pointer, which must be set before the first draft.
  struct Sink : PickSink {
    std::map<int, Sums>* sums = nullptr;
    void Append(const PlayerTable&, const RecordedPick& pick) override {
      // The entry is created at a player's first pick, so the map holds only players who were
      // drafted at least once.
      Sums& s = (*sums)[pick.player];
      s.count += 1;
      s.sum += pick.pickNumber;
      s.earliest = std::min(s.earliest, pick.pickNumber);
      s.latest = std::max(s.latest, pick.pickNumber);
    }
  } sink;
  sink.sums = &expected;
  draft.SetSink(&sink);
  for (int i = 0; i < kDrafts; ++i) {
    // Draft i takes its generator from the seed and i alone, not from the draft before it. That is
    // what lets this plain loop match a run split over three jobs.
    draft.Restart(DraftRandom(7, static_cast<std::uint64_t>(i)));
    ASSERT_EQ(RunComputerDraft(draft).stop, DraftStop::None);
  }

  // A player who went in no draft has no row, so the CSV and the map must be of equal size. With
  // at() below throwing on an unexpected player, the two must name the same players.
  ASSERT_EQ(rows.size(), expected.size());
  long picks = 0;
  double lastAverage = 0;
  for (const auto& record : ParseCsv(run.out, "output")) {
    if (record.line == 1) continue;
    const int player = std::stoi(record.fields[0]);
    const Sums& s = expected.at(player);
    SCOPED_TRACE("player " + std::to_string(player));
    // The player table is indexed by the player number itself, with no 1 taken off. Its names are
    // padded with blanks, which the CSV drops.
    std::string name = players->playerName[static_cast<std::size_t>(player)];
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(record.fields[1], Cp437ToUtf8(name));
    EXPECT_EQ(record.fields[2], kPositionAbbrev[static_cast<std::size_t>(players->playerPosition[static_cast<std::size_t>(player)])]);
    EXPECT_EQ(std::stol(record.fields[4]), s.count);
    // The tolerances are half a unit of the last decimal allowed for: 0.00005 for a share to four
    // places, 0.005 for an average to two.
    EXPECT_NEAR(std::stod(record.fields[5]), static_cast<double>(s.count) / kDrafts, 0.00005);
    const double average = static_cast<double>(s.sum) / static_cast<double>(s.count);
    EXPECT_NEAR(std::stod(record.fields[6]), average, 0.005);
    EXPECT_EQ(std::stoi(record.fields[8]), s.earliest);
    EXPECT_EQ(std::stoi(record.fields[9]), s.latest);
    // Compares the exact averages, not the rounded ones in the file, so two players who look tied
    // in the CSV must still be in the right order.
    EXPECT_GE(average, lastAverage) << "the rows go by average pick";
    lastAverage = average;
    picks += s.count;
  }
  // Each draft makes 8 x 16 = 128 picks, so the 300 drafts make 38,400; a pick lost or counted
  // twice would show here.
  EXPECT_EQ(picks, 128L * kDrafts);
  // Another seed drafts otherwise.
  EXPECT_NE(Simulate({"--drafts", std::to_string(kDrafts), "--seed", "8"}).out, run.out);
}

TEST_F(SimulateTest, EverySeedFromZeroToTheLargestIsItsOwn) {
  std::set<std::string> tables;
  // The last seed is 2^64 - 1, the largest an unsigned 64-bit number holds. A seed cut to fewer
  // bits or read as signed could fall together with another.
  for (const char* seed : {"0", "1", "18446744073709551615"}) {
    const GrxRun run = Simulate({"--drafts", "30", "--seed", seed});
    ASSERT_EQ(run.status, 0) << seed << ": " << run.err;
    tables.insert(run.out);
  }
  // The set drops equal outputs, so three entries mean that no two seeds gave the same table.
  EXPECT_EQ(tables.size(), 3u);
}

TEST_F(SimulateTest, TheResultIsTheSameWhateverTheJobs) {
  // The run with one job is the yardstick; the others must match it byte for byte, not just within
  // rounding.
  const GrxRun one = Simulate({"--drafts", "700", "--seed", "3", "--jobs", "1"});
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* jobs : {"2", "5", "16"}) {
    SCOPED_TRACE(jobs);
    EXPECT_EQ(Simulate({"--drafts", "700", "--seed", "3", "--jobs", jobs}).out, one.out);
  }
  EXPECT_EQ(Simulate({"--drafts", "700", "--seed", "3"}).out, one.out) << "every core";
}

TEST_F(SimulateTest, ShardsMergeIntoExactlyTheTableOfOneRun) {
  // 1001 does not divide by 4, so the shards cannot all be of one size, and a draft dropped or
  // repeated at a boundary would change the merged table.
  const std::vector<std::string> run = {"--drafts", "1001", "--seed", "11"};
  const GrxRun single = Simulate(run);
  ASSERT_EQ(single.status, 0) << single.err;
  std::vector<std::string> merge = {"simulate", "merge"};
  for (int k = 0; k < 4; ++k) {
    const std::string part = "part" + std::to_string(k) + ".sums";
    // Shard 2 runs on one job and the others on three, so the merge also shows that a part does
    // not depend on its jobs.
    const GrxRun shard = Simulate(With(run, {"--shard", std::to_string(k) + "/4", "-o", part, "--jobs", k == 2 ? "1" : "3"}));
    ASSERT_EQ(shard.status, 0) << shard.err;
    // With -o the sums go to the file and standard output stays empty.
    EXPECT_EQ(shard.out, "");
    merge.push_back(part);
  }
  // rfind with position 0 matches only at the very start of the line, so this tests a prefix:
  // seed, drafts and shard, separated by tabs.
  EXPECT_EQ(Lines(ReadFile("part1.sums"))[0].rfind("grx-simulate-sums\tseed=11\tdrafts=1001\tshard=1/4\t", 0), 0u);
  // The parts in any order.
  std::swap(merge[2], merge[4]);
  // The swap exchanged parts 0 and 2, the two words before them being the command, so the order is
  // now 2, 1, 0, 3.
  const GrxRun merged = Grx(merge);
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, single.out);
  // The table for a terminal too.
  EXPECT_EQ(GrxOn(merge, {true, false}).out, GrxOn(With(With({"simulate"}, kLeague), run), {true, false}).out);
  // The same league given by its draft file's header merges with them.
  WriteFile("MOCK.90F", " 8S161111111111111111 2 4 4 2 1 1 2\r\n");
  // Writes shard 0 again under its old name, hence --force. The merge list still names part0.sums,
  // so the same command now mixes a part made with --league with three made from options.
  ASSERT_EQ(Grx({"simulate", "--league", "MOCK", "--drafts", "1001", "--seed", "11", "--shard", "0/4", "-o", "part0.sums",
                 "--force"})
                .status,
            0);
  EXPECT_EQ(Grx(merge).out, single.out);
  // A shard of no draft at all.
  const GrxRun none = Simulate({"--drafts", "2", "--shard", "3/4"});
  // Two drafts over four shards leave shard 3 with nothing to do. That is still a success, and its
  // end line counts 0 players.
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(Lines(none.out).back().rfind("end\t0\t", 0), 0u) << Lines(none.out).back();
}

TEST_F(SimulateTest, ATerminalGetsATableAndAProgressLineOnlyWhereItIsOne) {
  const std::vector<std::string> args = With(With({"simulate"}, kLeague), {"--drafts", "200"});
  // No seed is given here, and the heading checked below shows that the default is 1.
  const GrxRun onTerminal = GrxOn(args, {true, true});
  ASSERT_EQ(onTerminal.status, 0) << onTerminal.err;
  const auto lines = Lines(onTerminal.out);
  // Each line fits the terminal's 80 columns.
  EXPECT_EQ(lines[0], "200 drafts, seed 1: 8 owners, switchback order, 16 rounds (QB 2, RB 4, WR 4,");
  // The heading wraps inside the list of positions because the whole of it would not fit in 80
  // columns.
  EXPECT_EQ(lines[1], "TE 2, PK 1, DT 1, ST 2)");
  EXPECT_EQ(lines[3], "  #  Player Name                 Pos Team  Taken  Average    SD  Earliest Latest");
  EXPECT_EQ(lines[4].substr(0, 3), "  1");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(onTerminal.out.find("players of the master file went in no draft."), std::string::npos);
  // The carriage return lets each progress line overwrite the one before; this is the last of
  // them, with all 24 cells filled.
  EXPECT_NE(onTerminal.err.find("\r[########################] 200/200 drafts"), std::string::npos) << onTerminal.err;

  const GrxRun piped = GrxOn(args, {false, false});
  // With neither stream a terminal there is no progress line at all, and standard output gets CSV
  // instead of the table.
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(piped.out.rfind("Player,Name,", 0), 0u);
  // -o FILE takes CSV even from a terminal, and the table does not go out.
  const GrxRun toFile = GrxOn(With(args, {"-o", "mock.csv"}), {true, false});
  EXPECT_EQ(toFile.out, "");
  // The file must equal the piped CSV byte for byte, so the destination changes nothing in the
  // content.
  EXPECT_EQ(ReadFile("mock.csv"), piped.out);
}

TEST_F(SimulateTest, TheProgressLineTellsDoneRateAndTimeLeft) {
  // With nothing done there is no rate to work out, so both the rate and the time left are
  // omitted.
  EXPECT_EQ(ProgressLine(0, 1000, 0), "[........................] 0/1,000 drafts");
  // 250 drafts in half a second are 500 a second; the 750 left need 1.5 seconds, shown as 0:02. A
  // quarter done fills 6 of the 24 cells.
  EXPECT_EQ(ProgressLine(250, 1000, 0.5), "[######..................] 250/1,000 drafts  500/s  0:02 left");
  // 1,000,000 drafts in 100 seconds are 10,000 a second, so the 7,000,000 left take 700 seconds,
  // or 11:40. One eighth done fills 3 cells.
  EXPECT_EQ(ProgressLine(1000000, 8000000, 100), "[###.....................] 1,000,000/8,000,000 drafts  10,000/s  11:40 left");
  EXPECT_EQ(ProgressLine(10, 10, 1), "[########################] 10/10 drafts  10/s  0:00 left");
}

TEST_F(SimulateTest, TheProgressLineFitsTheTerminalWhateverTheDrafts) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  // One call of ProgressLine and the exact text it should give; columns is the width of the
  // terminal, not of the line.
  struct Case {
    std::uint64_t done, total;
    double seconds;
    int columns;
    const char* line;
  };
  // The widest counts take 59 characters with the word drafts. At 80 columns that leaves room for
  // a bar of 17 cells and a line of 79; at 60 columns the counts alone fill the 59 allowed. Cells
  // are rounded down: a quarter of 9 cells shows 2.
  const std::vector<Case> cases{
      // A long count: the rate goes first, then the bar narrows, then the
      // time left goes.
      {500000000000, 1000000000000, 50, 80,
       "[############............] 500,000,000,000/1,000,000,000,000 drafts  0:50 left"},
      {5000000000000000, 10000000000000000, 50, 80,
       "[#######.......] 5,000,000,000,000,000/10,000,000,000,000,000 drafts  0:50 left"},
      {kMost / 2, kMost, 1, 80, "[########.........] 9,223,372,036,854,775,807/18,446,744,073,709,551,615 drafts"},
      // A narrow terminal: the bar goes too, and at last the counts are cut.
      {kMost / 2, kMost, 1, 60, "9,223,372,036,854,775,807/18,446,744,073,709,551,615 drafts"},
      {250, 1000, 0.5, 40, "[##.......] 250/1,000 drafts  0:02 left"},
      {250, 1000, 0.5, 12, "250/1,000 d"},
  };
  for (const Case& c : cases) {
    const std::string line = ProgressLine(c.done, c.total, c.seconds, c.columns);
    EXPECT_EQ(line, c.line) << c.columns;
    // The line must be shorter than the terminal, not equal to it: a character in the last column
    // can make a terminal wrap, and the carriage return would then go back to the wrong row.
    EXPECT_LT(line.size(), static_cast<std::size_t>(c.columns)) << line;
  }
  // Tries each width for a line that cannot fit most of them. At 1 column the limit is raised to
  // 2, so a single character is still accepted there.
  for (int columns = 1; columns <= 120; ++columns)
    EXPECT_LT(ProgressLine(kMost / 3, kMost, 7, columns).size(), static_cast<std::size_t>(std::max(columns, 2)));
  // The run on a terminal of 60 columns keeps its line within them.
  const GrxRun run = GrxOn(With(With({"simulate"}, kLeague), {"--drafts", "100"}), {false, true, 60});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each line is written over the last after a carriage return and ends
  // by clearing the rest of the row.
  std::string shown = run.err;
  // The clearing sequence is three bytes that take no room on the screen, so it is removed before
  // the lengths are measured.
  for (std::size_t at; (at = shown.find("\x1b[K")) != std::string::npos;) shown.erase(at, 3);
  // Turning carriage returns into line ends makes each redraw a line of its own; otherwise the
  // whole run would count as one long line.
  std::replace(shown.begin(), shown.end(), '\r', '\n');
  // Guards the loop below, which would pass without checking anything if no progress had been
  // written.
  EXPECT_NE(shown.find("drafts"), std::string::npos) << shown;
  for (const std::string& line : Lines(shown)) EXPECT_LT(line.size(), 60u) << line;
}

TEST_F(SimulateTest, ContestModeDraftsByTheOriginalPositions) {
  // The sample's first quarterback, moved to running back by the editor.
  std::string master = ReadFile("MASTER.GRX");
  // A record takes 82 bytes, its 80 characters and the line end. Offset 30 holds the original
  // position and offset 4 the current one, with 1 for quarterback and 2 for running back.
  std::size_t first = 0;
  while (master[first * 82 + 30] != '1') ++first;
  // Only the current position changes. The original one at offset 30 stays 1, and that difference
  // is what the two runs must show.
  master[first * 82 + 4] = '2';
  WriteFile("MASTER.GRX", master);
  const int player = static_cast<int>(first) + 1;
  const auto current = RowsByPlayer(Simulate({"--drafts", "50"}).out);
  const GrxRun contest = Simulate({"--drafts", "50", "--contest"});
  ASSERT_EQ(contest.status, 0) << contest.err;
  const auto original = RowsByPlayer(contest.out);
  // The player must go at least once in both runs, since at() below throws for a player without a
  // row.
  ASSERT_TRUE(current.count(player) && original.count(player));
  EXPECT_EQ(current.at(player)[2], "RB");
  EXPECT_EQ(original.at(player)[2], "QB");
}

// A two-owner league with one person: the computer drafts for him too and
// keeps its competition with him, so the league is another than two
// computers'.
TEST_F(SimulateTest, AOneOnOneLeagueIsAnotherLeague) {
  // The two headers differ in one digit, the first owner's flag after the round count: 0 for a
  // person, 1 for the computer.
  WriteFile("ONE.90F", " 2F 20111111111111111 1 1 0 0 0 0 0\r\n");
  WriteFile("TWO.90F", " 2F 21111111111111111 1 1 0 0 0 0 0\r\n");
  const GrxRun one = GrxOn({"simulate", "--league", "ONE", "--drafts", "20"}, {true, false});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(Lines(one.out)[0], "20 drafts, seed 1: 2 owners, forward order, 2 rounds (QB 1, RB 1, WR 0, TE 0,");
  EXPECT_EQ(Lines(one.out)[1], "PK 0, DT 0, ST 0), one on one");
  // The parts agree in seed, drafts and shard count and are shards 0 and 1 of 2, so the league is
  // the only ground left for refusing the merge.
  ASSERT_EQ(Grx({"simulate", "--league", "ONE", "--drafts", "20", "--shard", "0/2", "-o", "one0"}).status, 0);
  ASSERT_EQ(Grx({"simulate", "--league", "TWO", "--drafts", "20", "--shard", "1/2", "-o", "two1"}).status, 0);
  const GrxRun mixed = Grx({"simulate", "merge", "one0", "two1"});
  EXPECT_EQ(mixed.status, 1);
  // The message names the part that differs, with its line, and then the first part, which it was
  // compared with.
  EXPECT_NE(mixed.err.find("grx: two1:1: is of another league than one0"), std::string::npos) << mixed.err;
}

TEST_F(SimulateTest, ADraftThatRunsOutOfPlayersEndsTheRunAsBadData) {
  // Place kickers of tier 0 are never drafted by the computer.
  std::string master = ReadFile("MASTER.GRX");
  // Goes through the file record by record: where the current position at offset 4 is 5, a place
  // kicker, the tier at offset 35 is set to 0.
  for (std::size_t k = 0; k * 82 < master.size(); ++k)
    if (master[k * 82 + 4] == '5') master[k * 82 + 35] = '0';
  WriteFile("MASTER.GRX", master);
  // With four jobs a later draft may well fail first, yet the message must still name draft 0, the
  // same as with one job.
  for (const char* jobs : {"1", "4"}) {
    const GrxRun run = Simulate({"--drafts", "100", "--jobs", jobs, "-o", "mock.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "grx: MASTER.GRX: draft 0 ended before its last round: ran out of players at position PK: the rosters "
              "need more of them than the computer may draft (active, tier 1-9)\n");
    // A failed run must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists("mock.csv"));
  }
}

// One command line that must fail, used by both tests of refusals below.
struct Refusal {
  std::vector<std::string> args;
  int status;
  std::string message;  // the start of standard error
};

TEST_F(SimulateTest, RefusalsSayWhatIsWrongWhereWithTheirExitStatus) {
  // Each header is wrong in one way: DESIG has the designated order D, BROKEN has 0 owners, and
  // GREEDY asks for 3 kickers for each of 8 owners, 24 where the master file has 16.
  WriteFile("DESIG.90F", " 4D 21111111111111111 1 1 0 0 0 0 0\r\n");
  WriteFile("BROKEN.90F", " 0S 21111111111111111 1 1 0 0 0 0 0\r\n");
  WriteFile("GREEDY.90F", " 8S111111111111111111 2 2 2 2 3 0 0\r\n");
  // The file is there beforehand so that the -o case meets an existing file; its content is
  // compared at the end.
  WriteFile("mock.csv", "kept\n");
  // Status 2 is for a command line that is wrong in itself, status 1 for one that reads well but
  // fails on the files. So 3 PK per roster gives 1 even when it comes from --requirements, because
  // only the master file shows that 16 kickers are too few.
  const std::vector<Refusal> cases = {
      {{"simulate"}, 2, "grx: simulate: give the league, --league NAME or --owners N --order S|F --requirements LIST"},
      {{"simulate", "--owners", "17", "--order", "S", "--requirements", "1,1,1,1,1,1,1"}, 2, "--owners: Value 17 not in range"},
      {{"simulate", "--owners", "4", "--requirements", "1,1,1,1,1,1,1"}, 2, "--owners requires --order"},
      {{"simulate", "--owners", "4", "--order", "D", "--requirements", "1,1,1,1,1,1,1"}, 2,
       "grx: --order D: a designated order names its owner at every pick, so it cannot be simulated"},
      {{"simulate", "--owners", "4", "--order", "X", "--requirements", "1,1,1,1,1,1,1"}, 2, "grx: --order X: give S"},
      {{"simulate", "--owners", "4", "--order", "F", "--requirements", "1,1,1"}, 2,
       "grx: --requirements 1,1,1: give seven numbers"},
      {{"simulate", "--owners", "4", "--order", "F", "--requirements", "1,1,1,1,1,1,x"}, 2,
       "grx: --requirements 1,1,1,1,1,1,x: give seven whole numbers"},
      {{"simulate", "--owners", "4", "--order", "F", "--requirements", "0,0,0,0,0,0,0"}, 2,
       "grx: --requirements 0,0,0,0,0,0,0 make 0 rounds; a league of 4 owners drafts 1 to 60"},
      {{"simulate", "--owners", "16", "--order", "F", "--requirements", "2,5,6,2,2,2,3"}, 2,
       "grx: --requirements 2,5,6,2,2,2,3 make 22 rounds; a league of 16 owners drafts 1 to 21"},
      {With(With({"simulate"}, kLeague), {"--league", "X"}), 2, "--league excludes --owners"},
      {With(With({"simulate"}, kLeague), {"--shard", "4/4"}), 2, "grx: --shard 4/4: give K/N with K from 0 to N - 1"},
      {With(With({"simulate"}, kLeague), {"--shard", "two"}), 2, "grx: --shard two: give K/N"},
      {With(With({"simulate"}, kLeague), {"--shard", "1/"}), 2, "grx: --shard 1/: give K/N"},
      {With(With({"simulate"}, kLeague), {"--shard", "/2"}), 2, "grx: --shard /2: give K/N"},
      {With(With({"simulate"}, kLeague), {"--shard", "0/0"}), 2, "grx: --shard 0/0: give K/N"},
      {With(With({"simulate"}, kLeague), {"--shard", "-1/2"}), 2, "grx: --shard -1/2: give K/N"},
      {With(With({"simulate"}, kLeague), {"--drafts", "0"}), 2, "--drafts: give a whole number from 1, not 0"},
      {With(With({"simulate"}, kLeague), {"--jobs", "0"}), 2, "--jobs: give a whole number from 1, not 0"},
      {With(With({"simulate"}, kLeague), {"--drafts", "12x"}), 2, "--drafts: give a whole number from 1, not 12x"},
      {With(With({"simulate"}, kLeague), {"--jobs", "-3"}), 2, "--jobs: give a whole number from 1, not -3"},
      {With(With({"simulate"}, kLeague), {"--seed", "-1"}), 2,
       "--seed: give a whole number from 0 to 18446744073709551615, not -1"},
      {With(With({"simulate"}, kLeague), {"--seed", "18446744073709551616"}), 2,
       "--seed: give a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
      {With(With({"simulate"}, kLeague), {"--seed", "1e20"}), 2, "--seed: give a whole number from 0 to"},
      {With(With({"simulate"}, kLeague), {"--seed", "-18446744073709551615"}), 2, "--seed: give a whole number"},
      {With(With({"simulate"}, kLeague), {"--seed", "0x10"}), 2, "--seed: give a whole number"},
      {With(With({"simulate"}, kLeague), {"--seed", ""}), 2, "--seed: give a whole number"},
      {{"simulate", "--owners", "8", "--order", "F", "--requirements", "2,2,2,2,3,1,1"}, 1,
       "grx: MASTER.GRX: --requirements asks for 3 PK per roster, but MASTER.GRX's 16 players at Place Kicker give 8 "
       "owners at most 2 each"},
      {{"simulate", "--league", "NOSUCH"}, 1, "grx: NOSUCH.90F: is not here"},
      {{"simulate", "--league", "DESIG.90F"}, 1,
       "grx: DESIG.90F:1: is a draft in designated order, whose owner is named at every pick: it cannot be simulated"},
      {{"simulate", "--league", "BROKEN"}, 1, "grx: BROKEN.90F:1: "},
      {{"simulate", "--league", "GREEDY"}, 1,
       "grx: GREEDY.90F:1: requires 3 PK per roster, but MASTER.GRX's 16 players at Place Kicker give 8 owners at most "
       "2 each"},
      {With(With({"simulate"}, kLeague), {"-o", "mock.csv"}), 1, "grx: mock.csv: is already here; --force replaces it"},
      {{"simulate", "merge"}, 2, "parts is required"},
  };
  for (const Refusal& c : cases) {
    std::string line;
    // Joins the arguments into one line for the trace, so a failure shows which command it came
    // from.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const GrxRun run = Grx(c.args);
    EXPECT_EQ(run.status, c.status);
    // The text may stand anywhere in standard error, so a case can give just the part of the
    // message that matters.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // None of the refused commands may have touched the file that was already there.
  EXPECT_EQ(ReadFile("mock.csv"), "kept\n");
}

TEST_F(SimulateTest, MergeRefusesPartsThatDoNotMakeOneRun) {
  // An ASSERT inside the lambda leaves only the lambda, so after a failure here the test goes on
  // and the later steps fail too.
  auto shard = [this](const std::string& file, const std::vector<std::string>& more) {
    ASSERT_EQ(Simulate(With(more, {"-o", file, "--force"})).status, 0);
  };
  // a0 and a1 are the two halves of one run of 60 drafts. The next three differ from a1 in one
  // thing each: the seed, the number of drafts or the number of shards.
  shard("a0", {"--drafts", "60", "--shard", "0/2"});
  shard("a1", {"--drafts", "60", "--shard", "1/2"});
  shard("seed", {"--drafts", "60", "--shard", "1/2", "--seed", "9"});
  shard("many", {"--drafts", "61", "--shard", "1/2"});
  shard("three", {"--drafts", "60", "--shard", "1/3"});
  // Spelled out in full because Simulate would add the switchback order; apart from the order F it
  // is the same as a1.
  ASSERT_EQ(Grx({"simulate", "--owners", "8", "--order", "F", "--requirements", "2,4,4,2,1,1,2", "--drafts", "60",
                 "--shard", "1/2", "-o", "forward"})
                .status,
            0);
  // Shows that a0 merges with its true partner, so each refusal below comes from the one change
  // made to the other part.
  ASSERT_EQ(Grx({"simulate", "merge", "a0", "a1"}).status, 0);
  WriteFile("junk", "Player,Name\r\n");
  std::string cut = ReadFile("a1");
  // Only the file loses its end line; the string keeps the whole of a1 and is the base for the
  // next two.
  WriteFile("cut", cut.substr(0, cut.rfind("end")));
  std::string bad = cut;
  bad.replace(bad.find("\r\n") + 2, bad.find('\t', bad.find("\r\n")) - bad.find("\r\n") - 2, "x");
  WriteFile("bad", bad);
  // A player's name changed by hand: every line still reads, the checksum
  // of the lines fails.
  std::string renamed = cut;
  const auto tab = renamed.rfind('\t', renamed.find("\r\n", renamed.find("\r\n") + 2));
  renamed.insert(tab + 1, "X");
  WriteFile("renamed", renamed);
  std::string old = ReadFile("a1");
  // Cuts the last field, the checksum, off the end line together with its tab; the line end stays,
  // so the file is not taken for one cut short.
  old.erase(old.rfind('\t'), old.rfind('\r') - old.rfind('\t'));
  WriteFile("old", old);
  // Figures no drafts can give, in a file whose checksum holds: 30 picks
  // from 1 to 4 adding up to 120 are all 4, whose squares make 480.
  Tally tally = ParseSums(ReadFile("a1"), "a1");
  std::size_t first = 1;
  while (tally.sums[first].count == 0) ++first;
  // The values are count, sum, sum of squares, earliest and latest. The sum of 120 is just
  // possible, 30 x 4, so only the squares give it away: 30 x 16 = 480, not 192.
  tally.sums[first] = {30, 120, 192, 1, 4};
  WriteFile("squares", SumsText(tally));
  // Now the sum itself is one too high: 30 picks no later than 4 reach at most 120.
  tally.sums[first] = {30, 121, 400, 1, 4};
  WriteFile("sum", SumsText(tally));
  const std::string player = std::to_string(first);
  // In most cases a0 comes first and sets what the second part must match, so the message names
  // the second part and the line at fault.
  const std::vector<Refusal> cases = {
      {{"simulate", "merge", "a0", "a0"}, 1, "grx: a0:1: holds shard 0/2, which a0 holds too"},
      {{"simulate", "merge", "a0"}, 1, "grx: a0: is one shard of a run whose shards 1/2 are not among the parts given"},
      {{"simulate", "merge", "a0", "seed"}, 1, "grx: seed:1: is of seed 9, a0 of seed 1"},
      {{"simulate", "merge", "a0", "many"}, 1, "grx: many:1: is a shard of 61 drafts in 2 shards, a0 of 60 in 2"},
      {{"simulate", "merge", "a0", "three"}, 1, "grx: three:1: is a shard of 60 drafts in 3 shards"},
      {{"simulate", "merge", "a0", "forward"}, 1, "grx: forward:1: is of another league than a0"},
      {{"simulate", "merge", "a0", "junk"}, 1, "grx: junk:1: is not a file of partial sums"},
      {{"simulate", "merge", "a0", "cut"}, 1, "the file is cut short"},
      {{"simulate", "merge", "a0", "bad"}, 1, "grx: bad:2: is not a player's sums"},
      {{"simulate", "merge", "a0", "renamed"}, 1,
       "fails the checksum of its lines: it was changed after grx wrote it; run the shard again"},
      {{"simulate", "merge", "a0", "old"}, 1, "has no checksum of its lines on its end line"},
      {{"simulate", "merge", "a0", "squares"}, 1,
       "grx: squares:2: holds figures of player " + player +
           " that cannot hold together: the squares of 30 picks adding up to 120 are at least 480, not 192"},
      {{"simulate", "merge", "a0", "sum"}, 1,
       "grx: sum:2: holds figures of player " + player +
           " that cannot hold together: 30 picks from 1 to 4 add up to 30 to 120, not 121"},
      {{"simulate", "merge", "a0", "gone"}, 1, "grx: gone: cannot be read"},
  };
  for (const Refusal& c : cases) {
    // The last argument is the part under test, which is enough to tell the cases apart.
    SCOPED_TRACE(c.args.back());
    const GrxRun run = Grx(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refused merge must print nothing, so a partial table cannot be mistaken for a result.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace grx::testing
