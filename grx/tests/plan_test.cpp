// grx plan: a plan made from owners, order, keepers and trades, checked
// and shown; every refusal of the command, naming its file and line and
// writing nothing.
#include <array>
#include <filesystem>
#include <set>

#include "engine/draft_plan.h"
#include "grx/tests/grx_fixture.h"
#include "vocabulary/decimal.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "draft/draft_program.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/report_program.h"
#include "plan/plan_file.h"

namespace grx::testing {
namespace {

class PlanTest : public GrxTest {
 protected:
  void SetUp() override {
    GrxTest::SetUp();
    WriteFile("players.csv",
              "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD\n"
              "Bodie Garfort,RB,RVT,900,100,,8\n"  // 1
              "Sam Archer,QB,RVT,100,,2000,20\n"   // 2
              "Jo Smith,WR,RVT,0,800,,5\n"         // 3
              "Jo Smith,WR,ASH,0,700,,4\n"         // 4
              "Cy Cole,QB,ASH,50,,1000,4\n"        // 5: made inactive below
              "Di Dunn,TE,ASH,0,300,,2\n"          // 6: his position blanked below
              "Al Ames,RB,ASH,600,50,,3\n");       // 7
    ASSERT_EQ(Grx({"import", "players.csv"}).status, 0);
    // The master file has 82 bytes to a player, line end included, and players are numbered from
    // 1. Player 5 starts at 4 * 82 = 328, and a '1' in his byte 9 makes him inactive; player 6
    // starts at 410, and his byte 4 holds the position. The edits replace single bytes, so the
    // later records keep their places.
    std::string master = ReadFile("MASTER.GRX");
    master[4 * 82 + 9] = '1';
    master[5 * 82 + 4] = ' ';
    WriteFile("MASTER.GRX", master);
  }
};

TEST_F(PlanTest, APlanOfTradesAndKeepersIsWrittenCheckedAndShown) {
  // From names the pick's original owner, not its present holder, and the lines apply in order:
  // "1,2,3" then "1,2,1" move one pick twice. Three lines thus give the 2 traded picks of the
  // summary.
  WriteFile("trades.csv", "Round,From,To\n2,3,2\n1,2,3\n1,2,1\n");
  // A keeper is given by number or by name; the name is found despite its leading space and its
  // letter case. The rows need not follow the order of the rounds.
  WriteFile("keepers.csv", "Owner,Player,Round\n3,\" garfort, BODIE\",3\n1,7,2\n2,2,2\n2,3,2\n");
  const GrxRun made = Grx({"plan", "league1", "--owners", "3", "--order", "R", "--rounds", "4", "--keepers",
                           "keepers.csv", "--trades", "trades.csv"});
  ASSERT_EQ(made.status, 0) << made.err;
  // The draft was typed as league1; the file's name is in capitals.
  EXPECT_EQ(made.out, "Wrote LEAGUE1.PLN: 3 owners, third-round reversal, 2 traded picks, 4 keepers, 4 rounds.\n");
  EXPECT_EQ(made.err, "");
  // Round 2 runs 3 2 1, and owner 3's pick of it went to owner 2, who
  // keeps players 2 and 3 there, the earlier pick first; round 1's pick of
  // owner 2 went to 3 and then to 1.  Round 3 runs as round 2 does.
  EXPECT_EQ(ReadFile("LEAGUE1.PLN"),
            "Round,Pick,Order,Owner,Original Owner,Keeper,Keeper Name\r\n"
            "1,1,R,1,1,,\r\n"
            "1,2,R,1,2,,\r\n"
            "1,3,R,3,3,,\r\n"
            "2,4,R,2,3,2,\"Archer, Sam\"\r\n"
            "2,5,R,2,2,3,\"Smith, Jo\"\r\n"
            "2,6,R,1,1,7,\"Ames, Al\"\r\n"
            "3,7,R,3,3,1,\"Garfort, Bodie\"\r\n"
            "3,8,R,2,2,,\r\n"
            "3,9,R,1,1,,\r\n"
            "4,10,R,1,1,,\r\n"
            "4,11,R,2,2,,\r\n"
            "4,12,R,3,3,,\r\n");

  const GrxRun checked = Grx({"plan", "check", "LEAGUE1"});
  ASSERT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.out, "LEAGUE1.PLN: 3 owners, third-round reversal, 2 traded picks, 4 keepers, 4 rounds: "
                         "ready to draft.\n");
  const GrxRun shown = Grx({"plan", "show", "LEAGUE1"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // A star marks a pick that is traded, kept or both, and the lines under the round say which.
  // Pick 4 is both and gets two lines; pick 2 is only traded, picks 5, 6 and 7 only kept.
  EXPECT_EQ(shown.out,
            "LEAGUE1.PLN: 3 owners, third-round reversal, 2 traded picks, 4 keepers, 4 rounds\n"
            "Round  1:  1   1*  3\n"
            "    pick 2: owner 1, from owner 2\n"
            "Round  2:  2*  2*  1*\n"
            "    pick 4: owner 2, from owner 3\n"
            "    pick 4: owner 2 keeps 2 (Archer, Sam, QB)\n"
            "    pick 5: owner 2 keeps 3 (Smith, Jo, WR)\n"
            "    pick 6: owner 1 keeps 7 (Ames, Al, RB)\n"
            "Round  3:  3*  2   1\n"
            "    pick 7: owner 3 keeps 1 (Garfort, Bodie, RB)\n"
            "Round  4:  1   2   3\n");

  // The plan is never replaced without --force.
  const GrxRun again = Grx({"plan", "LEAGUE1", "--owners", "4", "--order", "S"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("LEAGUE1.PLN: is already here; --force replaces it"), std::string::npos) << again.err;
  ASSERT_EQ(Grx({"plan", "LEAGUE1", "--owners", "4", "--order", "s", "--force"}).status, 0);
  // Without --rounds, the most rounds a league of 4 owners drafts.
  EXPECT_EQ(Lines(ReadFile("LEAGUE1.PLN")).size(), 1u + 4 * 60);
}

// A good plan file of 2 owners and 2 rounds in switchback order, with
// `row` (0 for none) replaced by `replacement`.
std::string PlanText(int row = 0, const std::string& replacement = "") {
  std::vector<std::string> rows = {"Round,Pick,Order,Owner,Original Owner,Keeper,Keeper Name",
                                   "1,1,S,1,1,,", "1,2,S,2,2,7,\"Ames, Al\"", "2,3,S,2,2,,", "2,4,S,1,1,,"};
  if (row > 0) rows[static_cast<std::size_t>(row)] = replacement;
  std::string text;
  for (const std::string& r : rows) text += r + "\r\n";
  return text;
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string keepers;  // keepers.csv when not empty
  std::string trades;   // trades.csv when not empty
  std::string plan;     // LEAGUE1.PLN when not empty (the checks)
  int status;
  const char* message;  // what standard error holds
};

TEST_F(PlanTest, EveryRefusalNamesItsFileAndLineAndWritesNothing) {
  // The cases are told apart below by comparing their arguments with this list, so a case that
  // needs keepers.csv and trades.csv written must use `make` itself.
  const std::vector<std::string> make = {"plan", "LEAGUE1", "--owners", "3", "--order", "S", "--rounds", "4",
                                         "--keepers", "keepers.csv", "--trades", "trades.csv"};
  const std::vector<std::string> check = {"plan", "check", "LEAGUE1"};
  const std::string kept = "Owner,Player,Round\n";
  const std::string traded = "Round,From,To\n";
  const Refusal cases[] = {
      // The keepers.
      {"keeper's owner out of range", make, kept + "4,1,2\n", traded, "", 1, "keepers.csv:2: owner 4 is not one of the owners 1-3"},
      {"keeper's round out of range", make, kept + "1,1,2\n2,2,5\n", traded, "", 1, "keepers.csv:3: round 5 is not one of the rounds 1-4"},
      {"keeper not in the master file by number", make, kept + "1,8,2\n", traded, "", 1,
       "keepers.csv:2: player 8 is not in MASTER.GRX (players 1-7)"},
      {"keeper not in the master file by name", make, kept + "1,\"Nobody, Joe\",2\n", traded, "", 1,
       "keepers.csv:2: no player of MASTER.GRX is named \"Nobody, Joe\""},
      {"a name several players share", make, kept + "1,\"smith, jo\",2\n", traded, "", 1,
       "keepers.csv:2: \"smith, jo\" is 2 players: 3 (Smith, Jo, WR), 4 (Smith, Jo, WR); give the number of the one meant"},
      {"inactive keeper", make, kept + "1,\"Cole, Cy\",2\n", traded, "", 1,
       "keepers.csv:2: player 5 (Cole, Cy, QB) is inactive in MASTER.GRX"},
      {"keeper without a position", make, kept + "1,6,2\n", traded, "", 1,
       "keepers.csv:2: player 6 (Dunn, Di) has no position in MASTER.GRX"},
      {"kept twice", make, kept + "1,1,2\n2,\"Garfort, Bodie\",3\n", traded, "", 1,
       "keepers.csv:3: player 1 (Garfort, Bodie, RB) is kept twice: line 2 keeps him already"},
      {"two keepers on one pick", make, kept + "1,1,2\n1,2,2\n", traded, "", 1,
       "keepers.csv:3: two keepers on one pick: owner 1 holds 1 pick in round 2"},
      {"keeper where the owner traded its pick away", make, kept + "3,1,2\n", traded + "2,3,1\n", "", 1,
       "keepers.csv:2: owner 3 holds no pick in round 2"},
      {"keeper's round not a number", make, kept + "1,1,ten\n", traded, "", 1,
       "keepers.csv:2: Round \"ten\" is not a whole number from 0"},
      {"keepers without a Round column", make, "Owner,Player\n1,1\n", traded, "", 1,
       "keepers.csv:1: no Round column (the columns are Owner, Player and Round)"},
      {"keepers not CSV", make, kept + "1,\"Garfort, Bodie,2\n", traded, "", 1, "keepers.csv:2: not CSV"},
      {"an empty keepers file", make, "", traded, "", 1, "keepers.csv: is empty"},
      // The trades.
      {"trade's round out of range", make, kept, traded + "0,1,2\n", "", 1, "trades.csv:2: round 0 is not one of the rounds 1-4"},
      {"trade from an owner out of range", make, kept, traded + "1,1,2\n1,9,2\n", "", 1,
       "trades.csv:3: owner 9 is not one of the owners 1-3"},
      {"trade to the pick's holder", make, kept, traded + "1,1,2\n1,1,2\n", "", 1,
       "trades.csv:3: the round-1 pick that was owner 1's belongs to owner 2 already"},
      // The plan file, checked.
      {"plan owner out of range", check, "", "", PlanText(3, "2,3,S,3,2,,"), 1,
       "LEAGUE1.PLN:4: owner 3 is not one of the owners 1-2"},
      {"plan of one owner", check, "", "", PlanText(2, "2,2,S,2,2,,"), 1,
       "LEAGUE1.PLN:2: round 1 has 1 pick; a plan has 2-16 owners"},
      {"plan round out of its place", check, "", "", PlanText(4, "1,4,S,1,1,,"), 1,
       "LEAGUE1.PLN:5: pick 4 is in round 2, not 1"},
      {"plan round out of range", check, "", "", PlanText(4, "3,4,S,1,1,,"), 1,
       "LEAGUE1.PLN:5: pick 4 is in round 2, not 3"},
      {"plan pick out of order", check, "", "", PlanText(4, "2,5,S,1,1,,"), 1,
       "LEAGUE1.PLN:5: pick 5 where pick 4 stands"},
      {"plan original owner not the order's", check, "", "", PlanText(3, "2,3,S,2,1,,"), 1,
       "LEAGUE1.PLN:4: in switchback order pick 3 first belongs to owner 2, not 1"},
      {"plan order unknown", check, "", "", PlanText(1, "1,1,D,1,1,,"), 1,
       "LEAGUE1.PLN:2: order \"D\" is not F (forward), S (switchback) or R (third-round reversal)"},
      {"plan orders differ", check, "", "", PlanText(4, "2,4,F,1,1,,"), 1,
       "LEAGUE1.PLN:5: order \"F\" where the plan's order is S"},
      {"plan keeper not in the master file", check, "", "", PlanText(3, "2,3,S,2,2,99,"), 1,
       "LEAGUE1.PLN:4: player 99 is not in MASTER.GRX (players 1-7)"},
      {"plan keeper inactive", check, "", "", PlanText(3, "2,3,S,2,2,5,"), 1,
       "LEAGUE1.PLN:4: player 5 (Cole, Cy, QB) is inactive in MASTER.GRX"},
      {"plan keeper kept twice", check, "", "", PlanText(4, "2,4,S,1,1,7,"), 1,
       "LEAGUE1.PLN:5: player 7 is kept twice, at picks 2 and 4"},
      {"plan keeper's name not his", check, "", "", PlanText(2, "1,2,S,2,2,1,\"Ames, Al\""), 1,
       "LEAGUE1.PLN:3: keeper 1 is Garfort, Bodie, not \"Ames, Al\""},
      {"plan keeper name without keeper", check, "", "", PlanText(2, "1,2,S,2,2,,\"Ames, Al\""), 1,
       "LEAGUE1.PLN:3: a Keeper Name without a Keeper"},
      {"plan not whole rounds", check, "", "", PlanText(4, ""), 1,
       "LEAGUE1.PLN:4: 3 picks are not whole rounds of 2 owners"},
      {"plan with a control byte", check, "", "", PlanText(2, "1,2,S\x01,2,2,,"), 1,
       "LEAGUE1.PLN:3: order \"S\\x01\" where the plan's order is S"},
      {"plan missing", check, "", "", "", 1, "LEAGUE1.PLN: is not here"},
      // The options.
      {"order D", {"plan", "LEAGUE1", "--owners", "3", "--order", "D"}, "", "", "", 2,
       "--order D: give S (switchback), F (forward) or R (third-round reversal)"},
      {"no owners", {"plan", "LEAGUE1", "--order", "R"}, "", "", "", 2, "give --owners N (2-16)"},
      {"17 owners", {"plan", "LEAGUE1", "--owners", "17", "--order", "R"}, "", "", "", 2, "--owners"},
      {"61 rounds", {"plan", "LEAGUE1", "--owners", "3", "--order", "R", "--rounds", "61"}, "", "", "", 2, "--rounds"},
      {"no draft name", {"plan", "--owners", "3", "--order", "R"}, "", "", "", 2, "give the draft's name"},
      {"a draft name with a folder", {"plan", "../LEAGUE1", "--owners", "3", "--order", "R"}, "", "", "", 2,
       "a draft's name is 1 to 8 letters"},
      {"keepers file missing", {"plan", "LEAGUE1", "--owners", "3", "--order", "R", "--keepers", "nokeep.csv"}, "",
       "", "", 1, "nokeep.csv: is not here"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so what the last one left is removed first; a leftover
    // LEAGUE1.PLN would change the result of the next. Removing a file that is not there is no
    // error.
    std::filesystem::remove("LEAGUE1.PLN");
    std::filesystem::remove("keepers.csv");
    std::filesystem::remove("trades.csv");
    if (!c.plan.empty()) WriteFile("LEAGUE1.PLN", c.plan);
    // Both files are written even when their text is empty: the case of an empty keepers file
    // needs keepers.csv to exist with no bytes in it. The other cases run without either file.
    if (c.args == make) {
      WriteFile("keepers.csv", c.keepers);
      WriteFile("trades.csv", c.trades);
    }
    const GrxRun run = Grx(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The case with a control byte puts a raw 0x01 after the order; it may appear in the message
    // only as the four characters \x01.
    EXPECT_EQ(run.err.find('\x01'), std::string::npos) << "a control byte reached the terminal";
    // Nothing written: no plan made, the plan checked as it was.
    EXPECT_EQ(std::filesystem::exists("LEAGUE1.PLN"), !c.plan.empty());
    if (!c.plan.empty()) {
      EXPECT_EQ(ReadFile("LEAGUE1.PLN"), c.plan);
    }
  }
}

TEST_F(PlanTest, APlanWithoutKeepersNeedsNoMasterFileButOneWithKeepersSaysSo) {
  std::filesystem::remove("MASTER.GRX");
  ASSERT_EQ(Grx({"plan", "LEAGUE1", "--owners", "2", "--order", "F", "--rounds", "2"}).status, 0);
  EXPECT_EQ(Grx({"plan", "check", "LEAGUE1"}).status, 0);
  WriteFile("LEAGUE1.PLN", PlanText());
  const GrxRun run = Grx({"plan", "check", "LEAGUE1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("LEAGUE1.PLN:3: the player 7 cannot be looked up: MASTER.GRX is not here"),
            std::string::npos)
      << run.err;
}

TEST_F(PlanTest, HelpShowsTheFormatsWithExamples) {
  const GrxRun help = Grx({"help", "plan"});
  ASSERT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("grx plan LEAGUE1 --owners 12 --order R --keepers keepers.csv --trades trades.csv"),
            std::string::npos);
  EXPECT_NE(help.out.find("check"), std::string::npos);
  const GrxRun list = Grx({"help"});
  EXPECT_NE(list.out.find("plan"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The plan of a 12-owner league of the sample players: third-round
// reversal, three traded picks (one traded twice), two keepers per owner.

class PlannedLeagueTest : public GrxTest {
 protected:
  // The files build on one another: the master file gives the numbers for keepers.csv, and the
  // plan is made from keepers.csv and trades.csv. The plan is then read back from the disk, so the
  // tests compare with what LEAGUE1.PLN really holds.
  void SetUp() override {
    GrxTest::SetUp();
    ASSERT_EQ(Grx({"import", SamplePath("sample-players.csv"), SamplePath("sample-teams.csv")}).status, 0);
    const std::vector<std::string> master = Lines(ReadFile("MASTER.GRX"));
    // Byte 4 of a record is the digit of the position and byte 9 is '1' for an inactive player,
    // who is passed over because he could not be kept. Line k holds player k + 1. The digit must
    // be 0 to 7 to stay inside `at`.
    for (std::size_t k = 0; k < master.size(); ++k)
      if (master[k][9] != '1') at[static_cast<std::size_t>(master[k][4] - '0')].push_back(static_cast<int>(k) + 1);
    // Each owner keeps a quarterback at the cost of its round-14 pick and
    // a running back at its round-9 pick; owner 9, given owner 5's round-2
    // pick, keeps a running back and a wide receiver there instead.
    std::string keepers = "Owner,Player,Round\n";
    for (int o = 1; o <= 12; ++o) {
      // Owner o takes entry o - 1 of each list, so no player is kept twice: owner 9 takes entry 8
      // of the running backs and of the wide receivers, which no other owner uses. The lists must
      // hold at least 12 quarterbacks and 12 running backs. Two keepers for each of the 12 owners
      // make 24.
      const std::size_t i = static_cast<std::size_t>(o - 1);
      if (o == 9) {
        keepers += "9," + std::to_string(at[2][i]) + ",2\n9," + std::to_string(at[3][i]) + ",2\n";
      } else {
        keepers += std::to_string(o) + "," + std::to_string(at[1][i]) + ",14\n";
        keepers += std::to_string(o) + "," + std::to_string(at[2][i]) + ",9\n";
      }
    }
    WriteFile("keepers.csv", keepers);
    // The first trade gives owner 9 a second pick in round 2, without which its two keepers there
    // would be refused. The last two lines move owner 12's round-5 pick to owner 4 and on to owner
    // 6, so four lines make 3 traded picks.
    WriteFile("trades.csv", "Round,From,To\n2,5,9\n10,3,7\n5,12,4\n5,12,6\n");
    // 16 rounds are one more than the 15 the tests' requirements add up to, 2 + 4 + 4 + 2 + 1 + 1
    // + 1. A plan may be longer than the draft; a shorter one is refused, as SHORT shows below.
    const GrxRun made = Grx({"plan", "LEAGUE1", "--owners", "12", "--order", "R", "--rounds", "16", "--keepers",
                             "keepers.csv", "--trades", "trades.csv"});
    ASSERT_EQ(made.status, 0) << made.err;
    plan = ReadPlanFile("LEAGUE1.PLN", ReadMasterFile("MASTER.GRX"));
  }

  std::array<std::vector<int>, 8> at;  // the active players of each position
  DraftPlan plan;
};

TEST_F(PlannedLeagueTest, TheSimulationDraftsAsPlannedWithTheKeepersOffTheBoard) {
  ASSERT_EQ(PlanSummary(plan), "12 owners, third-round reversal, 3 traded picks, 24 keepers");
  const GrxRun run = Grx({"simulate", "--plan", "LEAGUE1", "--requirements", "2,4,4,2,1,1,1", "--drafts", "200",
                          "-o", "mock.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRecord> rows = ParseCsv(ReadFile("mock.csv"), "mock.csv");
  ASSERT_GT(rows.size(), 1u);
  // The loop below reads columns by number: 0 is the player's number and 4 the drafts he was taken
  // in. This heading guards the second of them.
  ASSERT_EQ(rows[0].fields[4], "Drafts");
  std::set<int> listed;
  long drafted = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    listed.insert(std::stoi(rows[i].fields[0]));
    drafted += std::stol(rows[i].fields[4]);
  }
  for (const PlannedPick& p : plan.picks) {
    if (p.keeper != 0) {
      EXPECT_EQ(listed.count(p.keeper), 0u) << "kept player " << p.keeper << " was mock-drafted";
    }
  }
  // Every pick that keeps nobody drafts a player in every draft.
  EXPECT_EQ(drafted, 200L * (12 * 15 - 24));

  // The same seed gives the same table.
  const GrxRun again = Grx({"simulate", "--plan", "LEAGUE1", "--requirements", "2,4,4,2,1,1,1", "--drafts", "200"});
  EXPECT_EQ(again.out, ReadFile("mock.csv"));
}

TEST_F(PlannedLeagueTest, ASimulationThePlanDoesNotFitIsRefusedNamingTheFile) {
  // 14 rounds, one short of the 15 the requirements make.
  ASSERT_EQ(Grx({"plan", "SHORT", "--owners", "12", "--order", "R", "--rounds", "14"}).status, 0);
  struct Case {
    const char* plan;
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // With 0 running backs required, each owner's keeper at that position is too many; owner 9 is
  // named because its running back is kept in round 2 and the others' not before round 9. The case
  // without options fails because no LEAGUE1.90F exists yet to supply the requirements. Options
  // that exclude each other give status 2, a plan or draft file that is missing or does not fit
  // gives 1.
  const Case cases[] = {
      {"SHORT", {"--requirements", "2,4,4,2,1,1,1"}, 1, "SHORT.PLN: The plan holds 14 rounds; the requirements make 15"},
      {"LEAGUE1", {"--requirements", "2,0,4,2,1,1,1"}, 1,
       "LEAGUE1.PLN: Owner 9 keeps 1 at Running Back; the requirement is 0"},
      {"LEAGUE1", {}, 1, "LEAGUE1.90F: is not here to give the requirements: give --requirements LIST"},
      {"LEAGUE1", {"--league", "LEAGUE1"}, 2, "excludes --plan"},
      {"LEAGUE1", {"--owners", "12", "--order", "S", "--requirements", "2,4,4,2,1,1,2"}, 2, "excludes"},
      {"NOPLAN", {"--requirements", "2,4,4,2,1,1,1"}, 1, "NOPLAN.PLN: is not here"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"simulate", "--plan", c.plan, "--drafts", "5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GrxRun run = Grx(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// GRXDRAFT drafts the planned league by the computer alone; the draft
// file, grx export and GRXRPT's ranking report agree with the plan.
TEST_F(PlannedLeagueTest, TheDraftFileTheExportAndTheRankingReportAgreeWithThePlan) {
  {
    // The keys are queued before the program runs and must answer its questions in their order;
    // one missing or extra would shift the rest. The inner block ends this platform before the
    // draft file is read.
    HeadlessPlatform p;
    p.addProgram("GRXMNU");
    // A fixed seed makes the computer's picks the same on each run.
    p.setSetting("GRX_SEED", "2026");
    p.pushKeys({"n"});  // not a contest
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter});
    p.type("0");
    p.pushKeys({keys::Enter, "n", "y"});  // no humans, no aid
    // Two digits for each position, the same 2, 4, 4, 2, 1, 1, 1 as in the simulations: 15 rounds.
    p.type("02040402010101");
    p.pushKeys({keys::Enter, "y"});
    // The program asks for another key once the draft is over, and none is left, so the exception
    // is the expected end. The check of the screen after it tells this end from keys that ran out
    // halfway.
    EXPECT_THROW(RunDraftProgram(p), KeysExhausted);
    ASSERT_TRUE(p.shows("Round 15 - The draft is complete")) << p.row(24);
  }
  const std::size_t picks = 12 * 15;
  const std::vector<std::string> file = Lines(ReadFile("LEAGUE1.90F"));
  ASSERT_EQ(file.size(), 1 + picks);
  EXPECT_TRUE(ParseHeader(file[0]).planned);

  const GrxRun exported = Grx({"export", "LEAGUE1"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  const std::vector<CsvRecord> rows = ParseCsv(exported.out, "export");
  ASSERT_EQ(rows.size(), 1 + picks);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"Round", "Pick", "Owner", "Team Name", "Player", "Name",
                                                      "Position", "Real Team", "Total", "Keeper", "Original Owner"}));
  int kept = 0, traded = 0;
  std::set<std::string> names;
  // The heading is entry 0 of both `rows` and `file`, and the plan counts its picks from 1, so j
  // names the same pick in all three.
  for (std::size_t j = 1; j <= picks; ++j) {
    SCOPED_TRACE("pick " + std::to_string(j));
    const std::vector<std::string>& f = rows[j].fields;
    const PlannedPick& planned = plan.pick(static_cast<int>(j));
    const PickLine line = ParsePickLine(file[j]);
    EXPECT_EQ(std::stoi(f[2]), planned.owner);
    EXPECT_EQ(line.owner, planned.owner);
    EXPECT_EQ(std::stoi(f[4]), line.playerNumber);
    EXPECT_EQ(f[9], planned.keeper != 0 ? "yes" : "no");
    if (planned.keeper != 0) {
      EXPECT_EQ(line.playerNumber, planned.keeper);
      ++kept;
    }
    // The column is filled only for a traded pick; one still with its first owner leaves it empty.
    EXPECT_EQ(f[10], planned.traded() ? std::to_string(planned.originalOwner) : "");
    traded += planned.traded() ? 1 : 0;
    // Brought to 16 characters because the report's name column, cut out below by substr(6, 16),
    // has that width; the two sets could not be equal otherwise.
    names.insert(LeftField(f[5], 16));
  }
  EXPECT_EQ(kept, 24);
  EXPECT_EQ(traded, 3);

  // GRXRPT ranks every pick, the kept players with the rest.
  HeadlessPlatform p;
  p.addProgram("GRXMNU");
  p.type("LEAGUE1");
  p.pushKeys({keys::Enter, keys::Space, "F"});
  p.type("RANKS.TXT");
  p.pushKeys({keys::Enter, keys::Space, keys::Esc});
  EXPECT_TRUE(RunReportProgram(p).has_value());
  std::set<std::string> ranked;
  // Player lines are known by their shape: 74 characters, no R at the start, and something in the
  // first three columns. The length is tested first, so line[0] is not read from an empty line.
  for (const std::string& line : Lines(ReadFile("RANKS.TXT")))
    if (line.size() == 74 && line[0] != 'R' && line.find_first_not_of(' ') < 3) ranked.insert(line.substr(6, 16));
  EXPECT_EQ(ranked, names);
  const GrxRun ranking = Grx({"export", "--ranking", "1", "LEAGUE1"});
  ASSERT_EQ(ranking.status, 0) << ranking.err;
  EXPECT_EQ(ParseCsv(ranking.out, "ranking").size(), 1 + picks);

  // Without its plan, or with one that no longer agrees, the export still
  // writes every pick and says why the two columns are empty.
  const std::string good = ReadFile("LEAGUE1.PLN");
  DraftPlan changed = plan;
  // ApplyTrade returns a value only when it refuses the trade. This one, made on a copy, gives
  // owner 1's round-1 pick to owner 2, while the finished draft has pick 1 with owner 1.
  ASSERT_FALSE(ApplyTrade(changed, {1, 1, 2}).has_value());
  struct Case {
    const char* name;
    std::string plan;  // empty: no plan
    const char* warning;
  };
  const Case cases[] = {
      {"no plan", "", "grx: LEAGUE1.PLN: warning: is not here; the Keeper and Original Owner columns are left empty"},
      {"a plan changed", FormatPlan(changed, ReadMasterFile("MASTER.GRX")),
       "grx: LEAGUE1.PLN: warning: pick 1 went to owner 1; the plan gives it to owner 2; the Keeper and Original "
       "Owner columns are left empty"},
      {"a plan broken", "Round,Pick\r\n", "grx: LEAGUE1.PLN:1: warning: no Order column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("LEAGUE1.PLN");
    // The broken plan of the case before must not stay for the next one, hence the removal above;
    // the first case then runs with no plan at all.
    if (!c.plan.empty()) WriteFile("LEAGUE1.PLN", c.plan);
    const GrxRun run = Grx({"export", "LEAGUE1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    const std::vector<CsvRecord> again = ParseCsv(run.out, "export");
    ASSERT_EQ(again.size(), 1 + picks);
    for (std::size_t j = 1; j <= picks; ++j) {
      // One pick that disagrees empties both columns in every row, not only in its own. The
      // players are compared with the first export, which shows that the plan has no say in who
      // was drafted.
      EXPECT_EQ(again[j].fields[9], "");
      EXPECT_EQ(again[j].fields[10], "");
      EXPECT_EQ(again[j].fields[4], rows[j].fields[4]);
    }
  }
  // The last case left a broken plan behind; the good one goes back so that the refusal below can
  // only be about the draft being planned.
  WriteFile("LEAGUE1.PLN", good);
  // simulate --league names the planned draft's own way.
  const GrxRun league = Grx({"simulate", "--league", "LEAGUE1", "--drafts", "5"});
  EXPECT_EQ(league.status, 1);
  EXPECT_NE(league.err.find("is a planned draft: grx simulate --plan LEAGUE1 simulates it"), std::string::npos)
      << league.err;
}

}  // namespace
}  // namespace grx::testing
