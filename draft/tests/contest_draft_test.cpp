// A whole contest-mode draft with the human: the turn screen, a pick by
// position, a pick by real team counted under another position, the
// computer's acknowledged picks, and the quit question with a printout.
#include "draft/tests/draft_fixture.h"

namespace grx::testing {
namespace {

class ContestDraftTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers({0, 25, 25, 35, 15, 25, 15, 15});
    WriteLeague(league);
    p.pushKeys({"y"});  // a contest
    p.type("CONTEST");
    p.pushKeys({keys::Enter});
  }
  std::vector<FixturePlayer> league;
  HeadlessPlatform p;
};

TEST_F(ContestDraftTest, FirstTurnScreenOfTheHuman) {
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_EQ(p.screen().text(1, 2, 9), "Your team");
  EXPECT_EQ(p.screen().text(3, 3, 8), "QB: 0/10");
  EXPECT_EQ(p.screen().text(5, 3, 8), "WR: 0/15");
  EXPECT_EQ(p.screen().text(12, 2, 8), "Tolvanes");
  EXPECT_EQ(p.screen().text(23, 2, 9), "Round: 1 ");
  EXPECT_TRUE(p.row(24).find("Select next pick by POSITION") != std::string::npos);
  const auto lines = DraftLines("CONTEST");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], " 2F600111111111111111101015 510 5 5");
  EXPECT_FALSE(std::filesystem::exists("CONTEST.FZF"));
}

TEST_F(ContestDraftTest, PicksByPositionAndByTeamThenQuitWithAPrintout) {
  p.pushKeys({keys::Space, keys::Space, "y"});  // round 1: the first quarterback
  p.pushKeys({"x"});                            // the computer's pick acknowledged
  p.pushKeys({keys::F(3), keys::Space, keys::Space, "c", "4"});  // round 2: team 1's first, as a tight end
  p.pushKeys({"x"});
  p.pushKeys({keys::Esc, "y", "y", "f"});       // round 3: quit, with a printout to a file
  p.type("PICKS.TXT");
  p.pushKeys({keys::Enter, "x", "n"});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_EQ(p.keysLeft(), 0u);

  const auto lines = DraftLines("CONTEST");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], " 1   " + LeftField(league[0].name, 20) + "QB RVT  1");
  EXPECT_EQ(Columns(lines[2], 33, 34), " 2");
  const int teamPick = static_cast<int>(ReadDecimal(lines[3].substr(0, 4)));
  EXPECT_EQ(league[static_cast<std::size_t>(teamPick - 1)].team, 1);
  EXPECT_EQ(Columns(lines[3], 26, 34), "TE RVT  1");
  EXPECT_EQ(Columns(lines[4], 33, 34), " 2");

  // The review of the two teams: rounds 1 and 2 (round 3 has no pick of
  // the human), then the totals of last season.
  const auto report = FileLines(ReadFile("PICKS.TXT"));
  ASSERT_EQ(report.size(), 6u);
  EXPECT_EQ(report[0], "Round Your team        Team Psn  1990  Round Tolvanes          Team Psn  1990");
  EXPECT_EQ(report[2].substr(0, 23), "   1  " + LeftField(league[0].name, 17));
  EXPECT_EQ(report[3].substr(0, 6), "   2  ");
  EXPECT_EQ(report[3].substr(24, 3), "RVT");
  EXPECT_EQ(report[5].substr(0, 29), "      your players           ");
  long mine = 0, theirs = 0;
  for (std::size_t j : {1u, 3u}) mine += ReadDecimal(league[static_cast<std::size_t>(ReadDecimal(lines[j].substr(0, 4)) - 1)].total);
  for (std::size_t j : {2u, 4u}) theirs += ReadDecimal(league[static_cast<std::size_t>(ReadDecimal(lines[j].substr(0, 4)) - 1)].total);
  EXPECT_EQ(ReadDecimal(report[5].substr(29, 8)), mine);
  EXPECT_EQ(ReadDecimal(report[5].substr(69, 8)), theirs);
}

TEST_F(ContestDraftTest, QuitDeclinedGivesTheSameTurnAgain) {
  p.pushKeys({keys::Esc, "n"});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_EQ(p.screen().text(1, 2, 9), "Your team");
  EXPECT_EQ(p.screen().text(23, 2, 9), "Round: 1 ");
  EXPECT_EQ(DraftLines("CONTEST").size(), 1u);
}

TEST_F(ContestDraftTest, PrintoutThatCannotBeWrittenIsReportedAndEveryPickIsKept) {
  struct Case {
    const char* what;
    std::string outputKey;
    std::string fileName;
  };
  const Case cases[] = {
      // The name passes the question; the file cannot be made when written.
      {"a file whose temporary copy a folder blocks", "f", "x.txt"},
  };
  std::filesystem::create_directory(".x.txt.tmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("CONTEST.90F");
    HeadlessPlatform fresh;
    std::swap(p, fresh);
    p.setSetting("GRX_PRINTER", "nodir/printer.out");
    p.pushKeys({"y"});
    p.type("CONTEST");
    p.pushKeys({keys::Enter, keys::Space, keys::Space, "y", "x"});  // one round
    p.pushKeys({keys::Esc, "y", "y", c.outputKey});
    p.type(c.fileName);
    if (!c.fileName.empty()) p.pushKeys({keys::Enter});
    p.pushKeys({"x", "x", "x"});
    const auto start = Run(p);
    ASSERT_TRUE(start.has_value());
    std::string started = start->name;
    for (char& ch : started) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(started, "GRXMNU");  // by the error handler
    EXPECT_NE(p.row(20), std::string(80, ' '));
    // Below the error, and below its detail when it has one.
    EXPECT_TRUE(p.row(21).find("Press any key to return to the main menu") != std::string::npos ||
                p.row(22).find("Press any key to return to the main menu") != std::string::npos);
    EXPECT_EQ(DraftLines("CONTEST").size(), 3u);
  }
}

// A printer fault in a review or in the printout at the end goes to the
// printer-error prompt; Esc there ends the printout and the draft goes on.
TEST_F(ContestDraftTest, APrinterFaultGoesToThePromptAndTheDraftGoesOn) {
  p.setSetting("GRX_PRINTER", "|cat > /dev/null; echo 'lp: Error - No default destination.' >&2; exit 1");
  std::vector<std::vector<std::string>> prompts;
  p.setOnRead([&](const HeadlessPlatform& hp) {
    if (hp.row(24).find("Hardware error detected! Press any key when ready, or Esc to give up the job") == 0)
      prompts.push_back(hp.dump());
  });
  p.pushKeys({keys::Space, keys::Space, "y", "x"});  // one round
  // F4 to the printer: the printer preparation, the end of the review, Esc at the prompt.
  p.pushKeys({keys::F(4), "p", "x", "x", keys::Esc});
  // The turn again: quit with a printout to the printer, Esc at the prompt, no other printout.
  p.pushKeys({keys::Esc, "y", "y", "p", "x", "x", keys::Esc, "n"});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU") << "the normal way back, not the error handler's";
  EXPECT_EQ(p.keysLeft(), 0u);
  ASSERT_EQ(prompts.size(), 2u);
  for (const auto& screen : prompts) EXPECT_EQ(screen[22].substr(0, 35), "lp: Error - No default destination.");
  EXPECT_FALSE(p.shows("Press any key to return to the main menu"));
  EXPECT_EQ(DraftLines("CONTEST").size(), 3u);
}

}  // namespace
}  // namespace grx::testing
