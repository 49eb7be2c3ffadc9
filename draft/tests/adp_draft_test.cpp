// GRXDRAFT over a master file that carries ADP: the setup's question, the
// draft file's mark and a continued draft that keeps it, the computer's
// picks by ADP, the aid's proposals with their ADP and value, and the best
// available players at a person's turn (F11).
#include <filesystem>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {

namespace {

constexpr std::array<int, 8> kTwelveEach = {0, 12, 12, 12, 12, 12, 12, 12};

// Players 1-12 QB, 13-24 RB, 25-36 WR, 37-48 TE, 49-60 PK, 61-72 DT,
// 73-84 ST.  The ADP puts the kickers first, then the others position by
// position in turn (QB 1, RB 13, WR 25, TE 37, DT 61, ST 73, QB 2, ...),
// each without deviation, so the draft-day values are the ADP itself.
std::vector<int> AdpOrder() {
  std::vector<int> order;
  for (int k = 49; k <= 60; ++k) order.push_back(k);
  for (int i = 0; i < 12; ++i)
    for (int first : {1, 13, 25, 37, 61, 73}) order.push_back(first + i);
  return order;
}

std::string MasterWithAdp(const std::vector<FixturePlayer>& players) {
  std::string bytes = MasterFile(players);
  const std::vector<int> order = AdpOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t at = static_cast<std::size_t>(order[k] - 1) * 82;
    const std::string adp = ProjectionFieldText(static_cast<int>(10 * (k + 1)), kAdpColumns);
    bytes.replace(at + kAdpColumns.first - 1, adp.size(), adp);
    const std::string none = ProjectionFieldText(0, kAdpDeviationColumns);
    bytes.replace(at + kAdpDeviationColumns.first - 1, none.size(), none);
  }
  return bytes;
}

class AdpDraftTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers(kTwelveEach);
    WriteLeague(league);
    WriteFile("MASTER.GRX", MasterWithAdp(league));
  }

  // A new draft of three computers up to the round loop, the strategy
  // question answered with `strategy`.
  void QueueNewLeague(HeadlessPlatform& p, const std::string& strategy) {
    p.pushKeys({"n"});
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter, "s"});
    p.type("3");
    p.pushKeys({keys::Enter, "0", keys::Enter});
    p.pushKeys({"n", strategy, "y"});
    p.type("01020201010101");  // QB 1, RB 2, WR 2, TE 1, PK 1, DT 1, ST 1
    p.pushKeys({keys::Enter, "y"});
  }

  // The players of the pick lines, in order.
  std::vector<int> Picks(const std::string& name) {
    std::vector<int> picks;
    const auto lines = DraftLines(name);
    for (std::size_t j = 1; j < lines.size(); ++j) picks.push_back(static_cast<int>(ReadDecimal(lines[j].substr(0, 4))));
    return picks;
  }

  std::vector<FixturePlayer> league;
};

TEST_F(AdpDraftTest, ComputerOwnersDraftingByAdpTakeTheBestAdpTheirRostersNeed) {
  HeadlessPlatform p;
  QueueNewLeague(p, "a");
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("Round 9 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("LEAGUE1");
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], " 3S 91111111111111111 1 2 2 1 1 1 1 A");
  // Round 1 the three best kickers; then, each kicker place filled, the
  // order of the other positions, each owner passing over what it holds.
  const std::vector<int> picks = Picks("LEAGUE1");
  EXPECT_EQ(std::vector<int>(picks.begin(), picks.begin() + 9), (std::vector<int>{49, 50, 51, 1, 13, 25, 37, 61, 73}));
  // Every roster is whole.
  std::array<std::array<int, 8>, 4> held{};
  for (std::size_t j = 1; j < lines.size(); ++j) {
    const int owner = static_cast<int>(ReadDecimal(lines[j].substr(32)));
    held[static_cast<std::size_t>(owner)][static_cast<std::size_t>(PositionOfAbbrev(lines[j].substr(25, 2)))] += 1;
  }
  for (int o = 1; o <= 3; ++o)
    EXPECT_EQ(held[static_cast<std::size_t>(o)], (std::array<int, 8>{0, 1, 2, 2, 1, 1, 1, 1})) << "owner " << o;
}

TEST_F(AdpDraftTest, ByTiersTheDraftIsTheTierRulesDraftOfTheFileWithoutAdp) {
  HeadlessPlatform p;
  QueueNewLeague(p, "t");
  EXPECT_THROW(Run(p), KeysExhausted);
  const auto byTiers = DraftLines("LEAGUE1");
  EXPECT_EQ(byTiers[0], " 3S 91111111111111111 1 2 2 1 1 1 1");

  // The same draft on the master file without ADP, which asks no question.
  std::filesystem::remove("LEAGUE1.90F");
  WriteFile("MASTER.GRX", MasterFile(league));
  HeadlessPlatform q;
  q.pushKeys({"n"});
  q.type("LEAGUE1");
  q.pushKeys({keys::Enter, "s"});
  q.type("3");
  q.pushKeys({keys::Enter, "0", keys::Enter, "n", "y"});
  q.type("01020201010101");
  q.pushKeys({keys::Enter, "y"});
  EXPECT_THROW(Run(q), KeysExhausted);
  EXPECT_EQ(DraftLines("LEAGUE1"), byTiers);
}

TEST_F(AdpDraftTest, AContinuedDraftKeepsDraftingByAdpWithoutAskingAgain) {
  // Two whole rounds as the ADP draft makes them, then a round begun.
  const std::vector<int> first{49, 50, 51, 1, 13, 25, 37};
  const std::vector<int> owners{1, 2, 3, 3, 2, 1, 1};
  DraftHeader h;
  h.ownerCount = 3;
  h.order = 'S';
  h.requirement = {0, 1, 2, 2, 1, 1, 1, 1};
  h.roundCount = 9;
  h.draftByAdp = true;
  h.ownerIsComputer.fill(true);
  std::string bytes = FormatHeader(h) + "\r\n";
  for (std::size_t j = 0; j < first.size(); ++j) {
    const FixturePlayer& fp = league[static_cast<std::size_t>(first[j] - 1)];
    bytes += FormatPickLine({first[j], fp.name, kPositionAbbrev[static_cast<std::size_t>(fp.position)],
                             FileLines(TeamFile(6))[static_cast<std::size_t>(fp.team - 1)].substr(
                                 FileLines(TeamFile(6))[static_cast<std::size_t>(fp.team - 1)].find(',') + 1),
                             owners[j]}) +
             "\r\n";
  }
  WriteFile("CONT.90F", bytes);
  HeadlessPlatform p;
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_FALSE(p.shows("Computer owners draft by ADP (A) or by tiers (T)"));
  EXPECT_TRUE(p.shows("Round 9 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("CONT");
  EXPECT_EQ(lines[0], FormatHeader(h));
  const std::vector<int> picks = Picks("CONT");
  ASSERT_EQ(picks.size(), 27u);
  // The round begun goes on: owners 2 and 3 take the defence and the
  // special team the ADP names next.
  EXPECT_EQ(std::vector<int>(picks.begin(), picks.begin() + 9), (std::vector<int>{49, 50, 51, 1, 13, 25, 37, 61, 73}));
}

TEST_F(AdpDraftTest, TheAidShowsEachProposalsAdpAndValueAndF11ListsTheBestAvailable) {
  // Three owners, the person third; the aid on.  Owners 1 and 2 take their
  // first proposals; at the person's turn F11 lists the best available of
  // every position by ADP, and its first entry is picked as from any list.
  HeadlessPlatform p;
  p.pushKeys({"n"});
  p.type("AID");
  p.pushKeys({keys::Enter, "f"});
  p.type("3");
  p.pushKeys({keys::Enter});
  p.type("1");
  p.pushKeys({keys::Enter});
  p.type("3");
  p.pushKeys({keys::Enter});
  p.type("Me");
  p.pushKeys({keys::Enter, "y", "a", "y"});
  p.type("01020201010101");
  p.pushKeys({keys::Enter, "y"});
  p.pushKeys({"1", "x", "1", "x", keys::F(11), keys::Space, "y"});
  // The screens at the first proposals and at the list.
  std::vector<std::string> proposals, best;
  p.setOnRead([&](const HeadlessPlatform& h) {
    auto rows = [&h] {
      std::vector<std::string> all;
      for (int r = 1; r <= 25; ++r) all.push_back(h.row(r));
      return all;
    };
    if (proposals.empty() && h.shows("I suggest 1-P5-1, Test")) proposals = rows();
    if (best.empty() && h.shows("Best available by ADP")) best = rows();
  });
  EXPECT_THROW(Run(p), KeysExhausted);

  ASSERT_FALSE(proposals.empty());
  auto at = [](const std::vector<std::string>& rows, int row, int column) {
    return rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), 20);
  };
  // Owner 1's proposals, the three best kickers, each in its list box.
  EXPECT_EQ(at(proposals, 3, 14), LeftField("1-P5-1, Test", 20));
  EXPECT_EQ(at(proposals, 4, 14), LeftField("PK, tier 1", 20));
  EXPECT_EQ(at(proposals, 5, 14), "ADP              1.0");
  EXPECT_EQ(at(proposals, 3, 37), LeftField("2-P5-2, Test", 20));
  EXPECT_EQ(at(proposals, 5, 37), "ADP              2.0");
  EXPECT_EQ(at(proposals, 5, 60), "ADP              3.0");
  // Value over the baseline of kickers, the third best (three owners,
  // one each): totals 100, 99 and 98.
  EXPECT_EQ(at(proposals, 6, 14), "Value           +2.0");
  EXPECT_EQ(at(proposals, 6, 60), "Value           +0.0");
  EXPECT_EQ(at(proposals, 7, 14), "Last year        100");
  // The LAST YEAR box stays.
  bool lastYear = false;
  for (const std::string& row : proposals) lastYear = lastYear || row.find("LAST YEAR") != std::string::npos;
  EXPECT_TRUE(lastYear);

  ASSERT_FALSE(best.empty());
  EXPECT_EQ(at(best, 3, 14), "P5-3, Test  PK1   98");
  EXPECT_EQ(at(best, 4, 14), "P5-4, Test  PK1   97");
  // Row 25 keeps its key bar.
  EXPECT_EQ(best[24].find("F11"), std::string::npos);
  const std::vector<int> picks = Picks("AID");
  ASSERT_GE(picks.size(), 3u);
  EXPECT_EQ(std::vector<int>(picks.begin(), picks.begin() + 3), (std::vector<int>{49, 50, 51}));
}

TEST_F(AdpDraftTest, F11WithoutAdpInTheMasterFileOnlyBeeps) {
  WriteFile("MASTER.GRX", MasterFile(league));
  HeadlessPlatform p;
  p.pushKeys({"n"});
  p.type("NOADP");
  p.pushKeys({keys::Enter, "f"});
  p.type("2");
  p.pushKeys({keys::Enter});
  p.type("2");
  p.pushKeys({keys::Enter});
  p.type("1");
  p.pushKeys({keys::Enter});
  p.type("A");
  p.pushKeys({keys::Enter});
  p.type("2");
  p.pushKeys({keys::Enter});
  p.type("B");
  p.pushKeys({keys::Enter, "y"});
  p.type("01020201010101");
  p.pushKeys({keys::Enter, "y", keys::F(11)});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_EQ(p.beeps(), 1);
  EXPECT_FALSE(p.shows("Best available"));
  EXPECT_TRUE(p.shows("Select next pick by POSITION"));
}

}  // namespace
}  // namespace grx::testing
