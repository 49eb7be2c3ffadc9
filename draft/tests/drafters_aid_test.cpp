// The drafter's aid: its three proposals, the prompt and its keys, and the
// proposals offered when fewer than three players can be found.
#include "draft/drafters_aid.h"
#include "draft/draft_program.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {
namespace {

std::string TrimmedName(const PlayerTable& pt, int player) {
  const std::string& name = pt.playerName[player];
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

// Owner 2 of three, a computer, with owner 1 human; the aid is on.
class DraftersAidTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    PlayerTable& pt = *h.players;
    pt.realTeamCount = 1;
    pt.realTeamName[1] = "Rivertown Otters        ";
    pt.realTeamAbbrev[1] = "RVT";
    DraftState& d = *h.draft;
    d.ownerCount = 3;
    d.humanCount = 1;
    d.ownerIsComputer = {0, 0, 1, 1};
    d.currentOwner = 2;
    d.currentRound = 1;
    d.aidOn = 1;
    d.requirement[1] = 2;
    d.requirement[2] = 2;
    for (int r = 1; r <= kMaxRounds; ++r) h.draft->priorityOrder[r] = "123456";
    DraftHeader header;
    header.ownerCount = 3;
    header.order = 'F';
    header.roundCount = 4;
    h.dc.file.Open(DraftFile::Create("AID", header));
  }
  void AddPlayer(const std::string& name, int position, int tier) {
    PlayerTable& pt = *h.players;
    const int k = ++pt.playerCount;
    pt.playerName[k] = LeftField(name, 20);
    pt.playerPosition[k] = position;
    pt.playerTeam[k] = 1;
    pt.tier[k] = tier;
    pt.lastYearTotal[k] = " 10";
    pt.positionPlayers[position][++pt.positionCount[position]] = k;
    if (tier == h.draft->currentTier) h.draft->tierLeft[position] += 1;
  }
  // The proposals the aid will make for the turn about to be played: the
  // engine's, from copies of the tables and the draws as they stand.
  Suggestions Expected() const {
    PlayerTable players = *h.players;
    DraftState draft = *h.draft;
    RandomSource random = h.engine.random();
    return SuggestPicks(players, draft, random);
  }
  void AddLeague() {
    for (int i = 1; i <= 6; ++i) AddPlayer("Quarter " + std::to_string(i), 1, 1);
    for (int i = 1; i <= 6; ++i) AddPlayer("Runner " + std::to_string(i), 2, 1);
  }
  std::vector<std::string> Picks() {
    auto lines = FileLines(ReadFile("AID.90F"));
    lines.erase(lines.begin());
    return lines;
  }

  ContextHarness h{99};
};

TEST_F(DraftersAidTest, PromptNamesThreeDifferentPlayersAndAKeyTakesOne) {
  AddLeague();
  h.platform.pushKeys({"2", "x"});  // suggestion 2, then the acknowledgement
  const Suggestions found = Expected();
  PlayComputerTurn(h.dc);
  ASSERT_EQ(found.count, 3);
  const auto& s = found.player;
  EXPECT_NE(s[1], s[2]);
  EXPECT_NE(s[1], s[3]);
  EXPECT_NE(s[2], s[3]);
  // Positions alternate through the last chosen one: QB, RB, QB.
  EXPECT_EQ(found.position[1], 1);
  EXPECT_EQ(found.position[2], 2);
  EXPECT_EQ(found.position[3], 1);
  const PlayerTable& pt = *h.players;
  EXPECT_EQ(SuggestionMessage(pt, found),
            "I suggest 1-" + pt.playerName[s[1]] + " 2-" + pt.playerName[s[2]] + " 3-" + pt.playerName[s[3]]);
  // The acknowledgement of the chosen suggestion is what the screen shows last.
  EXPECT_EQ(h.platform.screen().text(25, 15, 50), "Hit a key to acknowledge this pick and proceed ...");
  EXPECT_TRUE(h.platform.row(24).find("Owner 2 picked " + TrimmedName(pt, s[2])) != std::string::npos) << h.platform.row(24);
  EXPECT_EQ(h.platform.screen().text(12, 1, 11), LeftField(pt.playerName[s[2]], 11));
  // Only the chosen one is taken; the others are free again.
  EXPECT_EQ(pt.taken[s[2]], 1);
  EXPECT_EQ(pt.taken[s[1]], 0);
  EXPECT_EQ(pt.taken[s[3]], 0);
  EXPECT_EQ(h.draft->drafted[2][2], 1);
  const auto picks = Picks();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(ReadDecimal(picks[0].substr(0, 4)), s[2]);
  EXPECT_EQ(picks[0].substr(25, 2), "RB");
}

TEST_F(DraftersAidTest, AnyOtherKeyTakesTheFirstSuggestionWithoutAFurtherMessage) {
  AddLeague();
  h.platform.pushKeys({keys::Enter});
  const Suggestions found = Expected();
  PlayComputerTurn(h.dc);
  EXPECT_EQ(h.platform.keysLeft(), 0u);
  EXPECT_EQ(h.players->taken[found.player[1]], 1);
  EXPECT_EQ(Picks().size(), 1u);
  EXPECT_TRUE(h.platform.row(24).find("I suggest 1-") != std::string::npos);
  EXPECT_TRUE(h.platform.row(25).find("Select 1, 2, or 3 to pick a suggestion or ESCape to override") != std::string::npos);
}

TEST_F(DraftersAidTest, EscapeRecordsNothingAndAsksForTheOverride) {
  AddLeague();
  h.platform.pushKeys({keys::Esc});
  const Suggestions found = Expected();
  EXPECT_EQ(ComputerTurn(h.dc).kind, TurnOutcome::Kind::HandedOver);
  EXPECT_TRUE(Picks().empty());
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(h.players->taken[found.player[static_cast<std::size_t>(s)]], 0);
  EXPECT_EQ(h.platform.row(25), std::string(79, ' ') + h.platform.row(25).substr(79));
}

TEST_F(DraftersAidTest, FewerPlayersThanSuggestionsOffersTheOnesFound) {
  // Owner 2 needs one more quarterback, and one is left.
  AddPlayer("Quarter 1", 1, 1);
  AddPlayer("Quarter 2", 1, 2);
  h.players->taken[1] = 1;
  h.draft->drafted[2][1] = 1;
  h.draft->drafted[2][2] = 2;
  h.platform.pushKeys({"3", "1", "x"});  // 3 means nothing here: suggestion 1 as for any other key
  EXPECT_EQ(Expected().count, 1);
  PlayComputerTurn(h.dc);
  EXPECT_TRUE(h.platform.shows("Select 1 to pick the suggestion or ESCape to override"));
  const auto picks = Picks();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(ReadDecimal(picks[0].substr(0, 4)), 2);
  EXPECT_EQ(h.platform.keysLeft(), 2u);  // "3" took suggestion 1 at once
}

TEST_F(DraftersAidTest, TwoFoundAreOfferedAsTwo) {
  AddPlayer("Quarter 1", 1, 1);
  AddPlayer("Quarter 2", 1, 1);
  h.draft->drafted[2][2] = 2;  // only quarterbacks open
  h.platform.pushKeys({"2", "x"});
  const Suggestions found = Expected();
  PlayComputerTurn(h.dc);
  EXPECT_EQ(found.count, 2);
  EXPECT_TRUE(h.platform.row(25).find("Hit a key to acknowledge") != std::string::npos);
  EXPECT_EQ(ReadDecimal(Picks().at(0).substr(0, 4)), found.player[2]);
}

TEST_F(DraftersAidTest, NoPlayerForTheFirstSuggestionIsTheRanOutStop) {
  AddPlayer("Quarter 1", 1, 1);
  h.players->taken[1] = 1;
  h.draft->drafted[2][2] = 2;
  EXPECT_THROW(PlayComputerTurn(h.dc), KeysExhausted);  // at the stop's key
  EXPECT_TRUE(h.platform.row(25).find("ran out of players at position= 1Hit any key to continue") != std::string::npos);
}

TEST_F(DraftersAidTest, OneOnOneIgnoresTheAid) {
  AddLeague();
  h.draft->ownerCount = 2;
  h.draft->oneOnOne = 1;
  h.platform.pushKeys({keys::Esc});  // only acknowledges
  PlayComputerTurn(h.dc);
  EXPECT_FALSE(h.platform.shows("I suggest")) << "no proposals offered";
  EXPECT_EQ(Picks().size(), 1u);
  EXPECT_TRUE(h.platform.row(25).find("Hit a key to acknowledge this pick and proceed ....") != std::string::npos);
  EXPECT_TRUE(h.platform.row(24).find("I picked ") != std::string::npos);
}

TEST_F(DraftersAidTest, WithoutHumansNothingWaitsAndTheFirstSuggestionIsDrafted) {
  AddLeague();
  h.draft->humanCount = 0;
  h.draft->ownerIsComputer = {0, 1, 1, 1};
  const Suggestions found = Expected();
  PlayComputerTurn(h.dc);
  EXPECT_EQ(h.players->taken[found.player[1]], 1);
  EXPECT_EQ(found.count, 3);
  EXPECT_TRUE(h.platform.shows("Please wait while I review the available players and present my choices"));
}

}  // namespace
}  // namespace grx::testing
