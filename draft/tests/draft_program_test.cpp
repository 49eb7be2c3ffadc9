// Whole runs of GRXDRAFT over the headless platform: all-computer drafts in
// every order, continued drafts, the naming screen's refusals, the three
// stops, and what the draft file holds afterwards.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "draft/start_up.h"
#include "draft/tests/draft_fixture.h"
#include "engine/draft.h"
#include "platform/error.h"

namespace grx::testing {
namespace {

constexpr std::array<int, 8> kTwelveEach = {0, 12, 12, 12, 12, 12, 12, 12};

// Header for a test draft file.
std::string Header(int owners, char order, const std::array<int, 8>& requirement, const std::string& kinds = "") {
  DraftHeader h;
  h.ownerCount = owners;
  h.order = order;
  for (int p = 1; p <= 7; ++p) {
    h.requirement[static_cast<std::size_t>(p)] = requirement[static_cast<std::size_t>(p)];
    h.roundCount += requirement[static_cast<std::size_t>(p)];
  }
  for (int o = 1; o <= 16; ++o)
    h.ownerIsComputer[static_cast<std::size_t>(o)] = o > static_cast<int>(kinds.size()) || kinds[static_cast<std::size_t>(o - 1)] != '0';
  return FormatHeader(h);
}

// The abbreviation of team t of the fixture's team file.
std::string TeamAbbrevOf(int team) {
  const std::string line = FileLines(TeamFile(6))[static_cast<std::size_t>(team - 1)];
  return line.substr(line.find(',') + 1);
}

class AllComputerDraftTest : public DraftProgramTest {
 protected:
  // The pick line of fixture player k for an owner, as the program writes it.
  std::string PickOf(int k, int owner) const {
    const FixturePlayer& fp = league[static_cast<std::size_t>(k - 1)];
    return FormatPickLine({k, fp.name, kPositionAbbrev[static_cast<std::size_t>(fp.position)],
                           TeamAbbrevOf(fp.team), owner}) +
           "\r\n";
  }

  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers(kTwelveEach);
    WriteLeague(league);
  }

  // Keys of a new three-owner all-computer draft up to the round loop.
  void QueueNewLeague(char order, int owners = 3, bool aid = false) {
    p.pushKeys({"n"});                 // not a contest
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter});
    p.pushKeys({std::string(1, order)});
    p.type(std::to_string(owners));
    p.pushKeys({keys::Enter, "0", keys::Enter});  // owners, no humans
    if (owners > 2) p.pushKeys({aid ? "y" : "n"});  // the drafter's aid
    p.pushKeys({"y"});
    p.type("01020201010101");                       // QB 1, RB 2, WR 2, TE 1, PK 1, DT 1, ST 1
    p.pushKeys({keys::Enter, "y"});                 // Enter on the last field ends the editing
  }

  // Runs until the program waits for a key it has not been given.
  void RunToFirstUnscriptedWait() {
    EXPECT_THROW(Run(p), KeysExhausted);
    if (std::getenv("GRX_DUMP"))
      for (const auto& r : p.dump()) std::cerr << r << "\n";
  }

  // Checks every pick line against the master file and the owners' turn
  // order, and every roster against the requirements.
  void CheckDraftFile(const std::vector<std::string>& lines, int owners, const std::vector<int>& turnOwners,
                      const std::array<int, 8>& requirement) {
    ASSERT_EQ(lines.size(), turnOwners.size() + 1);
    std::map<int, std::array<int, 8>> rosters;
    std::vector<int> seen;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      const std::string& line = lines[j];
      SCOPED_TRACE("pick line " + std::to_string(j) + ": " + line);
      const int player = static_cast<int>(ReadDecimal(line.substr(0, 4)));
      ASSERT_GE(player, 1);
      ASSERT_LE(player, static_cast<int>(league.size()));
      const FixturePlayer& fp = league[static_cast<std::size_t>(player - 1)];
      EXPECT_EQ(Columns(line, 1, 5), LeftField(FormatNumber(player) + " ", 5));
      EXPECT_EQ(Columns(line, 6, 25), LeftField(fp.name, 20));
      EXPECT_EQ(Columns(line, 26, 27), kPositionAbbrev[static_cast<std::size_t>(fp.position)]);
      EXPECT_EQ(Columns(line, 28, 28), " ");
      EXPECT_EQ(Columns(line, 29, 31), TeamAbbrevOf(fp.team));
      EXPECT_EQ(Columns(line, 32, 32), " ");
      EXPECT_EQ(line.substr(32), FormatNumber(turnOwners[j - 1]));
      rosters[turnOwners[j - 1]][static_cast<std::size_t>(fp.position)] += 1;
      seen.push_back(player);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a player was drafted twice";
    for (int o = 1; o <= owners; ++o)
      for (int pos = 1; pos <= 7; ++pos)
        EXPECT_EQ(rosters[o][static_cast<std::size_t>(pos)], requirement[static_cast<std::size_t>(pos)])
            << "owner " << o << " position " << pos;
  }

  // Notes which of `texts` the screen shows whenever the program waits for
  // a key (the last screen of a run need not be the one that matters).
  void Watch(std::vector<std::string> texts) {
    watched = std::move(texts);
    p.setOnRead([this](const HeadlessPlatform& h) {
      for (const auto& t : watched)
        if (h.shows(t)) seenTexts.insert(t);
    });
  }
  bool Saw(const std::string& text) const { return seenTexts.count(text) != 0; }

  std::vector<FixturePlayer> league;
  HeadlessPlatform p;
  std::vector<std::string> watched;
  std::set<std::string> seenTexts;
};

TEST_F(AllComputerDraftTest, SwitchbackDraftRunsToTheEndWithoutAKey) {
  QueueNewLeague('s');
  RunToFirstUnscriptedWait();
  EXPECT_EQ(p.row(24).find("Round 9 - The draft is complete - hit a key to continue") != std::string::npos, true)
      << p.row(24);
  const auto lines = DraftLines("LEAGUE1");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], " 3S 91111111111111111 1 2 2 1 1 1 1");
  std::vector<int> turns;
  for (int r = 1; r <= 9; ++r)
    for (int s = 1; s <= 3; ++s) turns.push_back(r % 2 == 1 ? s : 4 - s);
  CheckDraftFile(lines, 3, turns, {0, 1, 2, 2, 1, 1, 1, 1});
}

TEST_F(AllComputerDraftTest, CompletedDraftOffersThePrintoutAndStartsTheMenu) {
  QueueNewLeague('f');
  p.pushKeys({"x", keys::Esc});  // the completion message, then no printout
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  std::vector<int> turns;
  for (int r = 1; r <= 9; ++r)
    for (int s = 1; s <= 3; ++s) turns.push_back(s);
  CheckDraftFile(DraftLines("LEAGUE1"), 3, turns, {0, 1, 2, 2, 1, 1, 1, 1});
  EXPECT_EQ(p.keysLeft(), 0u);
}

TEST_F(AllComputerDraftTest, TheSameSeedDraftsTheSamePlayers) {
  QueueNewLeague('s');
  RunToFirstUnscriptedWait();
  const auto first = DraftLines("LEAGUE1");
  std::filesystem::remove("LEAGUE1.90F");
  HeadlessPlatform again;
  std::swap(p, again);
  QueueNewLeague('s');
  RunToFirstUnscriptedWait();
  EXPECT_EQ(DraftLines("LEAGUE1"), first);
}

TEST_F(AllComputerDraftTest, DesignatedOrderAsksForEveryOwnerAndAsksAgainForNumbersOutOfRange) {
  // Requirements QB 2, RB 2: four rounds of three turns.
  const std::array<int, 8> requirement = {0, 2, 2, 0, 0, 0, 0, 0};
  WriteFile("DESIG.90F", Header(3, 'D', requirement) + "\r\n" + PickOf(1, 2) + PickOf(13, 2) + PickOf(2, 1));
  p.pushKeys({"n"});
  p.type("DESIG");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  // Round 2: 17 and -1 are asked again without a word; 0 leads to the quit
  // question, declined with n.
  for (const char* owner : {"17", "-1", "0"}) {
    p.type(owner);
    p.pushKeys({keys::Enter});
  }
  p.pushKeys({"n"});
  const std::vector<int> named = {2, 2, 1, 1, 3, 3, 3, 1, 3};  // rounds 2-4
  for (int o : named) {
    p.type(std::to_string(o));
    p.pushKeys({keys::Enter});
  }
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(p.shows("Round 4 - The draft is complete - hit a key to continue"));
  std::vector<int> turns = {2, 2, 1};
  turns.insert(turns.end(), named.begin(), named.end());
  CheckDraftFile(DraftLines("DESIG"), 3, turns, requirement);
}

// A four-owner switchback draft of QB 1, RB 2, WR 1: three complete rounds
// and two picks of the fourth, one of them a free agent whom MASTER.GRX no
// longer holds.
class ContinuedDraftTest : public AllComputerDraftTest {
 protected:
  void SetUp() override {
    AllComputerDraftTest::SetUp();
    const int agent = static_cast<int>(league.size()) + 1;
    std::string bytes = Header(4, 'S', requirement) + "\r\n";
    // Round 1 owners 1-4, round 2 owners 4-1, round 3 owners 1-4.
    // Every owner needs QB 1, RB 2, WR 1; after round 3 owners 1 and 4 lack
    // a receiver, owners 2 and 3 a running back.
    const int picks[] = {1, 13, 25, 2, 14, 3, agent, 15, 16, 4, 17, 18, 26, 19};
    const int owners[] = {1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 3, 4, 4, 3};
    for (int j = 0; j < 14; ++j) {
      if (picks[j] == agent) {
        bytes += FormatPickLine({agent, "Newman, Fred", "WR", "ASH", owners[j]}) + "\r\n";
      } else {
        bytes += PickOf(picks[j], owners[j]);
      }
    }
    WriteFile("CONT.90F", bytes);
    original = FileLines(bytes);
  }
  const std::array<int, 8> requirement = {0, 1, 2, 1, 0, 0, 0, 0};
  std::vector<std::string> original;
};

TEST_F(ContinuedDraftTest, KeepsEveryPickAndResumesAtTheNextTurnOfTheRoundBegun) {
  p.pushKeys({"n"});
  p.type("cont");  // the field takes capitals
  p.pushKeys({keys::Enter});
  p.pushKeys({"y"});  // continue
  // The offer, then the aid question, whose answer starts the draft.
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("A 4 owner draft with this name exists with 3 rounds and 2 picks completed."));
  const std::string offer = "A 4 owner draft with this name exists with 3 rounds and 2 picks completed.";
  const std::string row = p.row(18);
  const std::size_t left = row.find_first_not_of(' '), right = row.size() - 1 - row.find_last_not_of(' ');
  EXPECT_EQ(row.substr(left, offer.size()), offer);
  EXPECT_LE(std::max(left, right) - std::min(left, right), 2u) << "centred: " << row;
  EXPECT_TRUE(p.shows("Do you want the special drafter's aid option (Y/N) "));
  EXPECT_EQ(DraftLines("CONT"), original) << "nothing changes before the answers are in";

  HeadlessPlatform second;
  second.pushKeys({"n"});
  second.type("CONT");
  second.pushKeys({keys::Enter, "y", "n"});
  EXPECT_THROW(Run(second), KeysExhausted);
  EXPECT_TRUE(second.shows("Round 4 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("CONT");
  ASSERT_EQ(lines.size(), 17u);
  for (std::size_t j = 0; j < original.size(); ++j) EXPECT_EQ(lines[j], original[j]) << j;
  // Round 4 is even: owners 4, 3, 2, 1; owners 4 and 3 had picked, so
  // owners 2 and 1 pick now.
  EXPECT_EQ(lines[15].substr(32), " 2") << lines[15];
  EXPECT_EQ(lines[16].substr(32), " 1") << lines[16];
  std::map<int, std::array<int, 8>> rosters;
  for (std::size_t j = 1; j < lines.size(); ++j) {
    const int owner = static_cast<int>(ReadDecimal(lines[j].substr(32)));
    const std::string abbrev = lines[j].substr(25, 2);
    for (int pos = 1; pos <= 7; ++pos)
      if (abbrev == kPositionAbbrev[static_cast<std::size_t>(pos)]) rosters[owner][static_cast<std::size_t>(pos)] += 1;
  }
  // The free agent read back from his pick line counts as owner 2's receiver.
  for (int o = 1; o <= 4; ++o)
    for (int pos = 1; pos <= 7; ++pos)
      EXPECT_EQ(rosters[o][static_cast<std::size_t>(pos)], requirement[static_cast<std::size_t>(pos)]) << o << " " << pos;
  EXPECT_FALSE(std::filesystem::exists("temprary.90F"));
}

// The last round whole: the offer names the rounds alone, and the draft
// goes on with the first turn of the next round.
TEST_F(ContinuedDraftTest, AWholeLastRoundKeepsTheOfferOfCompleteRounds) {
  std::string bytes;
  for (std::size_t j = 0; j < 13; ++j) bytes += original[j] + "\r\n";
  WriteFile("CONT.90F", bytes);
  Watch({"A 4 owner draft with this name exists with 3 rounds completed."});
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "y", "n"});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(Saw(watched[0]));
  const auto lines = DraftLines("CONT");
  ASSERT_EQ(lines.size(), 17u);
  for (std::size_t j = 0; j < 13; ++j) EXPECT_EQ(lines[j], original[j]) << j;
  const char* owners[] = {" 4", " 3", " 2", " 1"};
  for (std::size_t j = 13; j < 17; ++j) EXPECT_EQ(lines[j].substr(32), owners[j - 13]) << lines[j];
}

// Owner 1's second pick, a quarterback, was counted as a running back (as
// a human may count him); read back he is a quarterback again, so owner 1
// holds two of the one the league requires.  His last pick must be the
// running back he still lacks, not a third quarterback.
TEST_F(AllComputerDraftTest, AContinuedDraftDraftsNoMoreOfAPositionHeldBeyondItsRequirement) {
  const std::array<int, 8> requirement = {0, 1, 2, 0, 0, 0, 0, 0};
  const FixturePlayer& counted = league[2];
  WriteFile("OVER.90F", Header(2, 'F', requirement) + "\r\n" + PickOf(1, 1) + PickOf(2, 2) +
                            FormatPickLine({3, counted.name, "RB", TeamAbbrevOf(counted.team), 1}) + "\r\n" +
                            PickOf(13, 2));
  p.pushKeys({"n"});
  p.type("OVER");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(p.shows("Round 3 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("OVER");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5].substr(25, 2), "RB") << lines[5];
  EXPECT_EQ(lines[5].substr(32), " 1") << lines[5];
}

// A draft file whose lines end in CR alone holds its picks all the same:
// it is offered for continuation, not taken for a new draft and replaced.
TEST_F(ContinuedDraftTest, ADraftFileWithBareCrLineEndsIsOfferedToContinue) {
  std::string bytes = ReadFile("CONT.90F");
  std::string bareCr;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r')) bareCr += bytes[i];
  WriteFile("CONT.90F", bareCr);
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("A 4 owner draft with this name exists with 3 rounds"));
  EXPECT_TRUE(p.shows("Do you want to continue this draft (Y/N) "));
  EXPECT_EQ(ReadFile("CONT.90F"), bareCr);
}

// With 1,500 drafts the listing stops above the name box.
TEST_F(AllComputerDraftTest, ManyDraftsLeaveTheNameBoxWhole) {
  for (int i = 1; i <= 1500; ++i) WriteFile("D" + std::to_string(i) + ".90F", Header(2, 'F', kTwelveEach) + "\r\n");
  p.pushKeys({"n"});
  RunToFirstUnscriptedWait();  // at the name field
  EXPECT_EQ(p.screen().at(11, 35).ch, 201);
  EXPECT_EQ(p.screen().at(11, 44).ch, 187);
  EXPECT_EQ(p.screen().at(13, 35).ch, 200);
  EXPECT_EQ(p.screen().text(12, 36, 8), "        ");
  EXPECT_NE(p.row(10).find("Bytes free"), std::string::npos);
  EXPECT_NE(p.row(19).find("You may choose to draft many times."), std::string::npos);
  EXPECT_NE(p.row(22).find("Prior drafts are shown at top with remaining space"), std::string::npos);
}

TEST_F(ContinuedDraftTest, AnsweringNoAsksBeforeTheDraftStartsAnew) {
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "n", "y"});  // not continued; replaced
  // The setup dialog follows; the old file stays until it is done.
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("Use Switchback (123321), Forward (123123), or Designated order (S/F/D) "));
  EXPECT_EQ(DraftLines("CONT"), original);

  HeadlessPlatform second;
  std::swap(p, second);
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "n"});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.row(24).find("FILE CONT.90F ALREADY EXISTS - OK TO OVERWRITE (Y/N)?") != std::string::npos) << p.row(24);
}

TEST_F(ContinuedDraftTest, KeepingTheFileAtTheOverwriteQuestionGoesBackToTheNamingScreen) {
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "n", "n", keys::Esc});  // not continued, not replaced, no other name
  p.pushKeys({keys::Esc});                         // the naming screen again: leave
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_EQ(DraftLines("CONT"), original);
}

TEST_F(ContinuedDraftTest, ReplacedAfterTheOverwriteQuestionTheFileHoldsTheNewDraft) {
  p.pushKeys({"n"});
  p.type("CONT");
  p.pushKeys({keys::Enter, "n", "y"});
  p.pushKeys({"f"});
  p.type("3");
  p.pushKeys({keys::Enter, "0", keys::Enter, "n", "y"});
  p.type("01020201010101");
  p.pushKeys({keys::Enter, "y"});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("Round 9 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("CONT");
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], " 3F 91111111111111111 1 2 2 1 1 1 1");
}

TEST_F(ContinuedDraftTest, PlayersMissingFromTheMasterFileAreSaidAndTheirPlacesStayEmpty) {
  const std::array<int, 8> req = {0, 1, 1, 0, 0, 0, 0, 0};
  const int beyond = static_cast<int>(league.size()) + 3;  // two numbers missing before him
  WriteFile("GAP.90F", Header(2, 'F', req) + "\r\n" + PickOf(1, 1) +
                           FormatPickLine({beyond, "Newman, Fred", "QB", "ASH", 2}) + "\r\n");
  p.pushKeys({"n"});
  p.type("GAP");
  p.pushKeys({keys::Enter, "y"});
  EXPECT_THROW(Run(p), KeysExhausted);
  const std::string missing = "MASTER.GRX lacks players " + std::to_string(beyond - 2) + "-" +
                              std::to_string(beyond - 1) + "; their places stay empty - hit a key";
  EXPECT_TRUE(p.row(22).find(missing) != std::string::npos) << p.row(22);

  HeadlessPlatform second;
  second.pushKeys({"n"});
  second.type("GAP");
  second.pushKeys({keys::Enter, "y", "x", "n"});  // the message's key, no aid
  EXPECT_THROW(Run(second), KeysExhausted);
  EXPECT_TRUE(second.shows("Round 2 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("GAP");
  ASSERT_EQ(lines.size(), 5u);
  // Both need a running back now; the quarterback counts for owner 2.
  EXPECT_EQ(lines[3].substr(25, 2), "RB");
  EXPECT_EQ(lines[4].substr(25, 2), "RB");
}

// Ten owners, forward order, two rounds (QB 1, RB 1); the draft stopped
// after two picks of its first round.
TEST_F(AllComputerDraftTest, ADraftStoppedInItsFirstRoundIsOfferedAndGoesOnWithItsThirdPick) {
  const std::array<int, 8> requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  const std::string bytes = Header(10, 'F', requirement) + "\r\n" + PickOf(1, 1) + PickOf(13, 2);
  WriteFile("EARLY.90F", bytes);
  const std::string offer = "A 10 owner draft with this name exists with 0 rounds and 2 picks completed.";
  Watch({offer, "ALREADY EXISTS", "(S/F/D)"});
  p.pushKeys({"n"});
  p.type("EARLY");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(Saw(offer));
  EXPECT_FALSE(Saw("(S/F/D)")) << "no new setup";
  EXPECT_TRUE(p.shows("Round 2 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("EARLY");
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n", bytes);
  std::vector<int> turns;
  for (int r = 1; r <= 2; ++r)
    for (int o = 1; o <= 10; ++o) turns.push_back(o);
  CheckDraftFile(lines, 10, turns, requirement);
}

// Designated order: a round of three turns with two taken asks for one
// owner more, then the next round's three.
TEST_F(AllComputerDraftTest, ADesignatedRoundBegunAsksOnlyForItsTurnsLeft) {
  const std::array<int, 8> requirement = {0, 1, 1, 1, 0, 0, 0, 0};
  WriteFile("DBEGUN.90F", Header(3, 'D', requirement) + "\r\n" + PickOf(1, 2) + PickOf(2, 1) + PickOf(3, 3) +
                              PickOf(13, 3) + PickOf(14, 1));
  p.pushKeys({"n"});
  p.type("DBEGUN");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  for (int o : {2, 1, 2, 3}) {
    p.type(std::to_string(o));
    p.pushKeys({keys::Enter});
  }
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(p.shows("Round 3 - The draft is complete - hit a key to continue"));
  CheckDraftFile(DraftLines("DBEGUN"), 3, {2, 1, 3, 3, 1, 2, 1, 2, 3}, requirement);
}

// A last line without its line end was cut short by a failed write: it is
// no pick, and the file is repaired (through temprary.90F) before the draft
// goes on.  Every whole pick line stays.
TEST_F(AllComputerDraftTest, ALastLineCutShortIsSaidAndTakenAwayAndEveryWholePickStays) {
  const std::array<int, 8> requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  const std::string whole = Header(2, 'F', requirement) + "\r\n" + PickOf(1, 1);
  WriteFile("TORN.90F", whole + PickOf(13, 2).substr(0, 3));  // " 13": would read as player 13
  const std::string offer = "A 2 owner draft with this name exists with 0 rounds and 1 picks completed.";
  const std::string note = "Its last line was cut short when written: it is no pick and goes";
  Watch({offer, note});
  p.pushKeys({"n"});
  p.type("TORN");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(Saw(offer));
  EXPECT_TRUE(Saw(note));
  EXPECT_TRUE(p.shows("Round 2 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("TORN");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0] + "\r\n" + lines[1] + "\r\n", whole);
  CheckDraftFile(lines, 2, {1, 2, 1, 2}, requirement);
  EXPECT_FALSE(std::filesystem::exists("temprary.90F"));
}

TEST_F(AllComputerDraftTest, AHeaderOnlyFileIsANewDraftReplacedWithoutAQuestion) {
  WriteFile("LEAGUE1.90F", Header(2, 'F', {0, 1, 0, 0, 0, 0, 0, 0}) + "\r\n");
  Watch({"ALREADY EXISTS", "owner draft with this name exists"});
  QueueNewLeague('f');
  RunToFirstUnscriptedWait();
  EXPECT_FALSE(Saw("ALREADY EXISTS"));
  EXPECT_FALSE(Saw("owner draft with this name exists"));
  EXPECT_EQ(DraftLines("LEAGUE1").size(), 28u);
  EXPECT_EQ(DraftLines("LEAGUE1")[0], " 3F 91111111111111111 1 2 2 1 1 1 1");
}

// The file named held no pick, but picks reached it while the setup dialog
// ran (another run drafting under the same name): it is not replaced
// without the overwrite question.
TEST_F(AllComputerDraftTest, PicksThatReachTheFileDuringTheSetupAreNotReplacedWithoutAQuestion) {
  const std::string header = Header(2, 'F', {0, 1, 0, 0, 0, 0, 0, 0}) + "\r\n";
  WriteFile("LEAGUE1.90F", header);
  const std::string grown = header + PickOf(1, 1);
  bool written = false;
  p.setOnRead([&](const HeadlessPlatform& h) {
    if (!written && h.shows("How many owners (computer or human)")) {
      WriteFile("LEAGUE1.90F", grown);
      written = true;
    }
  });
  QueueNewLeague('f');
  p.pushKeys({"n", keys::Esc, keys::Esc});  // keep the file, no other name; leave at the naming screen
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_TRUE(p.keysLeft() == 0u);
  EXPECT_EQ(ReadFile("LEAGUE1.90F"), grown);
}

TEST_F(DraftProgramTest, AMasterFileWithNoPlayerToDraftSaysSoAndTheNamingScreenComesAgain) {
  // One player of each position for two owners: every maximum is 0.
  WriteLeague(GeneratedPlayers({0, 1, 1, 1, 1, 1, 1, 1}));
  HeadlessPlatform p;
  const std::string said = "MASTER.GRX holds no players to draft for 2 owners - hit a key to continue";
  bool saw = false;
  p.setOnRead([&](const HeadlessPlatform& h) { saw = saw || h.row(24).find(said) != std::string::npos; });
  p.pushKeys({"n"});
  p.type("NONE");
  p.pushKeys({keys::Enter, "f"});
  p.type("2");
  p.pushKeys({keys::Enter, "0", keys::Enter, "y"});  // two owners, no human; correct
  p.pushKeys({"x"});                                // the message's key
  p.pushKeys({keys::Esc});                          // the naming screen again: leave
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_TRUE(saw);
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_FALSE(std::filesystem::exists("NONE.90F"));
}

struct BadDraftFile {
  const char* what;
  std::string bytes;
  const char* message;
};

class BadDraftFileTest : public AllComputerDraftTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadDraftFileTest, IsNeitherContinuedNorReplacedAndTheNamingScreenComesAgain) {
  const std::array<int, 8> requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  const std::string good = Header(2, 'D', requirement);
  const std::string pick = FormatPickLine({1, league[0].name, "QB", "RVT", 1}) + "\r\n";
  auto pickOf = [this](int k, int owner) { return FormatPickLine({k, league[static_cast<std::size_t>(k - 1)].name, "QB", "RVT", owner}) + "\r\n"; };
  const BadDraftFile cases[] = {
      {"no owners", " 0S 2" + good.substr(5) + "\r\n" + pick + pick, "the owner count 0 is not 2-16"},
      {"seventeen owners", "17S 2" + good.substr(5) + "\r\n" + pick + pick, "the owner count 17 is not 2-16"},
      {"61 rounds", " 2S61" + good.substr(5) + "\r\n" + pick + pick, "the round count 61 is not 1-60"},
      {"a header of nines", std::string(35, '9') + "\r\n" + pick, "the owner count 99 is not 2-16"},
      {"a binary header", std::string(" 2\x01\xff\x00", 5) + std::string(30, '\x02') + "\r\n" + pick,
       "the draft order is not S, F or D"},
      {"a header-only file of nines", std::string(35, '9') + "\r\n", "the owner count 99 is not 2-16"},
      {"player beyond the table", good + "\r\n" + pick + FormatPickLine({700, "X", "QB", "RVT", 2}) + "\r\n",
       "pick 2 names player 700, not 1-640"},
      {"player 0", good + "\r\n" + pick + FormatPickLine({1, "X", "QB", "RVT", 2}).replace(0, 5, "     ") + "\r\n",
       "pick 2 names player 0, not 1-640"},
      {"owner outside the draft", good + "\r\n" + pick + FormatPickLine({2, "X", "QB", "RVT", 5}) + "\r\n",
       "pick 2 names owner 5; the owners are 1-2"},
      {"a player drafted twice", good + "\r\n" + pickOf(1, 1) + pickOf(2, 2) + pickOf(1, 2), "player 1 drafted twice (picks 1 and 3)"},
      {"more picks than owners x rounds", good + "\r\n" + pickOf(1, 1) + pickOf(2, 2) + pickOf(3, 1) + pickOf(4, 2) + pickOf(5, 1),
       "5 picks; 2 owners x 2 rounds make 4"},
  };
  const BadDraftFile& c = cases[GetParam()];
  SCOPED_TRACE(c.what);
  WriteFile("BAD.90F", c.bytes);
  Watch({"Cannot continue BAD.90F, which is left as it is:", std::string(c.message) + " - hit a key"});
  p.pushKeys({"n"});
  p.type("BAD");
  p.pushKeys({keys::Enter, "x", keys::Esc});  // the refusal's key; the naming screen again: leave
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_TRUE(Saw(watched[0]));
  EXPECT_TRUE(Saw(watched[1])) << watched[1];
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_EQ(ReadFile("BAD.90F"), c.bytes);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"BAD.90F", "FOOTBALL.TEM", "MASTER.GRX"}));
}
INSTANTIATE_TEST_SUITE_P(Cases, BadDraftFileTest, ::testing::Range(0, 11));

TEST_F(AllComputerDraftTest, NamesThatCouldLeaveTheFolderAreRefusedWithABeep) {
  p.pushKeys({"n"});
  for (const std::string& name : std::vector<std::string>{"A.B", "A/B", "..\\X", "A\x01", "A B", ""}) {
    p.type(name);
    p.pushKeys({keys::Enter});
  }
  p.type("sample");
  p.pushKeys({keys::Enter, "x"});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_EQ(p.beeps(), 6);
  EXPECT_EQ(p.tones(), 1);
  const auto entries = Entries();
  EXPECT_EQ(entries, (std::vector<std::string>{"FOOTBALL.TEM", "MASTER.GRX"}));
  EXPECT_TRUE(p.shows("Enter a filename for this draft of 8 characters or less"));
}

TEST(DraftNameTest, DosNamesStayAllowed) {
  for (const char* name : {"A", "LEAGUE90", "MY-DRAFT", "X_1", "(1)", "$$$", "~A!#%&'@"})
    EXPECT_TRUE(IsAcceptableDraftName(name)) << name;
  for (const char* name : {"", "A.90F", "A/B", "A\\B", "A B", "A*", "A?", "A:B", "A\x7f", "ABCDEFGHI", "A\xe9"})
    EXPECT_FALSE(IsAcceptableDraftName(name)) << name;
}

TEST_F(AllComputerDraftTest, EscapeAtTheNameReturnsToTheMenuWritingNothing) {
  p.pushKeys({"n", keys::Esc});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOOTBALL.TEM", "MASTER.GRX"}));
}

class StartUpTest : public DraftProgramTest {};

TEST_F(StartUpTest, MissingFilesAreNamedAndTheMenuStarts) {
  for (const char* missing : {"FOOTBALL.TEM", "MASTER.GRX"}) {
    WriteLeague(GeneratedPlayers(kTwelveEach));
    std::filesystem::remove(missing);
    HeadlessPlatform p;
    p.pushKeys({"x"});
    const auto start = Run(p);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->name, "GRXMNU");
    EXPECT_EQ(p.keysLeft(), 0u);
  }
}

TEST_F(StartUpTest, LoadingCountsBy10sAndFillsTheTable) {
  std::array<int, 8> counts = {0, 0, 74, 0, 0, 0, 0, 0};
  auto league = GeneratedPlayers(counts);
  league[3].inactive = 1;
  league[3].tier = 1;
  league[4].position = 2;
  league[4].original = 1;  // a quarterback in a contest, a running back otherwise
  league[5].position = 6;
  league[5].figures = {0, 1, 2, 3, 3};
  league[6].figures = {0, 125, 123, 0, 0};
  WriteLeague(league);
  for (int contest : {0, 1}) {
    ContextHarness h;
    h.dc.settings.contestMode = contest;
    LoadPlayers(h.dc);
    const PlayerTable& pt = *h.players;
    ASSERT_EQ(pt.playerCount, 74);
    EXPECT_EQ(pt.taken[4], 1);
    EXPECT_EQ(pt.playerPosition[5], contest ? 1 : 2);
    EXPECT_EQ(pt.positionCount[2], contest ? 72 : 73);
    EXPECT_EQ(pt.positionPlayers[6][1], 6);
    EXPECT_EQ(pt.lastYearPoints[6], (std::array<int, 5>{0, 20, 4, 6, 150}));
    EXPECT_EQ(pt.lastYearPoints[7], (std::array<int, 5>{0, 13, 25, 0, 0}));
    EXPECT_EQ(pt.playerName[1], LeftField(league[0].name, 20));
    EXPECT_EQ(pt.lastYearTotal[2], league[1].total);
    EXPECT_EQ(h.platform.screen().text(1, 1, 32), " 10  20  30  40  50  60  70     ");
  }
}

// A record that cannot be read stops the load: the count shows the tens
// read before it, and the table is left for the error to be told.
TEST_F(StartUpTest, ACountStopsAtTheRecordThatCannotBeRead) {
  std::array<int, 8> counts = {0, 0, 40, 0, 0, 0, 0, 0};
  WriteLeague(GeneratedPlayers(counts));
  std::string bytes = ReadFile("MASTER.GRX");
  bytes[24 * 82 + 4] = '9';  // record 25 in column 5
  WriteFile("MASTER.GRX", bytes);
  ContextHarness h;
  try {
    LoadPlayers(h.dc);
    ADD_FAILURE() << "record 25 was taken";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kTypeMismatch);
    EXPECT_NE(e.detail().find("record 25 has position code 9"), std::string::npos) << e.detail();
  }
  EXPECT_EQ(h.platform.screen().text(1, 1, 12), " 10  20     ");
}

TEST_F(StartUpTest, TierOneCountIncludesInactivePlayers) {
  std::array<int, 8> counts = {0, 6, 0, 0, 0, 0, 0, 0};
  auto league = GeneratedPlayers(counts, 6, 3);  // tiers 1, 1, 2, 2, 3, 3
  league[0].inactive = 1;
  WriteLeague(league);
  ContextHarness h;
  LoadPlayers(h.dc);
  EXPECT_EQ(h.draft->tierLeft[1], 2);
  EXPECT_EQ(h.draft->currentTier, 1);
}

struct TooBig {
  const char* what;
  std::array<int, 8> perPosition;
  int teams;
  const char* needle;
};

class TooBigLeagueTest : public DraftProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(TooBigLeagueTest, IsReportedThroughTheErrorHandler) {
  const TooBig cases[] = {
      {"641 players", {0, 200, 200, 200, 41, 0, 0, 0}, 6, "more than 640"},
      {"201 quarterbacks", {0, 201, 0, 0, 0, 0, 0, 0}, 6, "more than 200 players of position 1"},
      {"49 teams", {0, 10, 0, 0, 0, 0, 0, 0}, 49, "more than 48 real teams"},
  };
  const TooBig& c = cases[GetParam()];
  SCOPED_TRACE(c.what);
  WriteLeague(GeneratedPlayers(c.perPosition), c.teams);
  HeadlessPlatform p;
  if (c.teams <= 48) p.pushKeys({"n"});  // the teams are read before the contest question
  EXPECT_THROW(Run(p), KeysExhausted);     // at the error handler's key
  EXPECT_TRUE(p.row(20).find(c.needle) != std::string::npos) << p.row(20);
}
INSTANTIATE_TEST_SUITE_P(Cases, TooBigLeagueTest, ::testing::Range(0, 3));

// An empty data file is no "Error 62" alone: the row below names the file
// and says it is empty.
TEST_F(StartUpTest, AnEmptyDataFileIsNamedBelowTheErrorText) {
  for (const char* empty : {"FOOTBALL.TEM", "MASTER.GRX"}) {
    SCOPED_TRACE(empty);
    WriteLeague(GeneratedPlayers(kTwelveEach));
    WriteFile(empty, "");
    HeadlessPlatform p;
    p.pushKeys({"n", "x"});
    const auto start = Run(p);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->name, "GRXmnu");
    EXPECT_NE(p.row(20).find("Error  62 at line  0 Please note!"), std::string::npos) << p.row(20);
    EXPECT_NE(p.row(21).find(std::string("The file ") + empty + " is empty"), std::string::npos) << p.row(21);
    EXPECT_NE(p.row(22).find("Press any key to return to the main menu"), std::string::npos);
  }
}

TEST_F(StartUpTest, TwoTeamFilesByOneNameStopTheProgramNamingBoth) {
  WriteLeague(GeneratedPlayers(kTwelveEach));
  WriteFile("football.tem", TeamFile(3));
  HeadlessPlatform p;
  p.pushKeys({"x"});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_NE(p.row(21).find("FOOTBALL.TEM and football.tem differ only in letter case"), std::string::npos)
      << p.row(21);
}

TEST_F(StartUpTest, ATeamWithoutItsAbbreviationIsRefusedNamingItsLine) {
  WriteLeague(GeneratedPlayers(kTwelveEach));
  WriteFile("FOOTBALL.TEM", "Rivertown Otters,RVT\r\nAshgrove Herons,\r\nPort Kellan Gulls,PKG\r\n");
  HeadlessPlatform p;
  p.pushKeys({"x"});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_NE(p.row(20).find("FOOTBALL.TEM line 2: team 2 has no abbreviation"), std::string::npos) << p.row(20);
}

TEST_F(StartUpTest, PositionDigitNineIsReportedThroughTheErrorHandler) {
  auto players = GeneratedPlayers(kTwelveEach);
  WriteLeague(players);
  std::string bytes = ReadFile("MASTER.GRX");
  bytes[5 * 82 + 4] = '9';
  WriteFile("MASTER.GRX", bytes);
  HeadlessPlatform p;
  p.pushKeys({"n"});
  EXPECT_THROW(Run(p), KeysExhausted);  // the error handler's key
  EXPECT_TRUE(p.row(20).find("position code 9") != std::string::npos) << p.row(20);
}

// The stops of the computer's drafting, each in a continued draft.
class StopsTest : public AllComputerDraftTest {
 protected:
  void Continue(const std::string& name, const std::string& bytes, std::initializer_list<std::string> extra) {
    WriteFile(name + ".90F", bytes);
    p.pushKeys({"n"});
    p.type(name);
    p.pushKeys({keys::Enter, "y"});
    for (const auto& k : extra) p.pushKey(k);
  }
};

TEST_F(StopsTest, RanOutOfPlayersOffersThePrintoutAndEndsKeepingEveryPick) {
  // Three owners need 5 quarterbacks each, 15 of the 12; a round is complete.
  const std::array<int, 8> requirement = {0, 5, 0, 0, 0, 0, 0, 0};
  std::string bytes = Header(3, 'F', requirement) + "\r\n";
  for (int o = 1; o <= 3; ++o) bytes += PickOf(o, o);
  Continue("OUT", bytes, {"n"});  // no aid
  EXPECT_THROW(Run(p), KeysExhausted);  // at the stop's key
  EXPECT_TRUE(p.row(25).find("ran out of players at position= 1Hit any key to continue") != std::string::npos)
      << p.row(25);
  EXPECT_EQ(DraftLines("OUT").size(), 13u);  // all 12 quarterbacks drafted are in the file

  HeadlessPlatform again;
  std::swap(p, again);
  Continue("OUT", bytes, {"n", "x", keys::Esc});  // the stop's key, then no printout
  const auto start = Run(p);
  EXPECT_FALSE(start.has_value()) << "the stop ends the program without the menu";
  EXPECT_EQ(DraftLines("OUT").size(), 13u);
  EXPECT_EQ(p.keysLeft(), 0u);
}

TEST_F(StopsTest, EveryonePickedEndsTheProgramWhenAnOwnerIsNamedTooOften) {
  const std::array<int, 8> requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  std::string bytes = Header(2, 'D', requirement) + "\r\n" + PickOf(1, 1) + PickOf(2, 2);
  Continue("EVERY", bytes, {"n", "1", keys::Enter, "1", keys::Enter});
  const auto start = Run(p);
  EXPECT_FALSE(start.has_value());
  EXPECT_TRUE(p.shows("shouldn't get here - everyone picked!"));
  EXPECT_EQ(DraftLines("EVERY").size(), 4u);
}

TEST_F(StopsTest, TierNineIsDraftedOnceTiersOneToEightAreUsedUp) {
  // Three tier-1 players of each position and tier 9 after them: once the
  // tier-1 players are gone the draft goes on with tier 9 to its end.
  for (std::size_t k = 0; k < league.size(); ++k) league[k].tier = k % 12 < 3 ? 1 : 9;
  WriteLeague(league);
  const std::array<int, 8> requirement = {0, 2, 2, 2, 0, 0, 0, 0};
  std::string bytes = Header(2, 'F', requirement) + "\r\n" + PickOf(1, 1) + PickOf(2, 2);
  Continue("TIER", bytes, {"n"});  // no aid
  EXPECT_THROW(Run(p), KeysExhausted);  // at the completion message
  EXPECT_FALSE(p.shows("LOGIC ERROR"));
  EXPECT_TRUE(p.shows("Round 6 - The draft is complete - hit a key to continue"));
  const auto lines = DraftLines("TIER");
  ASSERT_EQ(lines.size(), 13u);
  int tierNine = 0;
  for (std::size_t j = 1; j < lines.size(); ++j)
    tierNine += league[static_cast<std::size_t>(ParsePickLine(lines[j]).playerNumber - 1)].tier == 9;
  // Nine tier-1 players for twelve picks.
  EXPECT_EQ(tierNine, 3);
}

TEST_F(AllComputerDraftTest, AidWithoutHumansShowsTheWaitingLineAndDraftsTheFirstSuggestion) {
  const std::array<int, 8> requirement = {0, 1, 1, 1, 0, 0, 0, 0};
  std::string bytes = Header(3, 'F', requirement) + "\r\n";
  for (int o = 1; o <= 3; ++o) bytes += PickOf(o, o);
  WriteFile("AID.90F", bytes);
  p.pushKeys({"n"});
  p.type("AID");
  p.pushKeys({keys::Enter, "y", "y"});  // continue, aid on
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(p.shows("Round 3 - The draft is complete - hit a key to continue"));
  std::vector<int> turns = {1, 2, 3, 1, 2, 3, 1, 2, 3};
  CheckDraftFile(DraftLines("AID"), 3, turns, requirement);
}

// The draft engine alone, over tables built from the same files with the
// same seed, drafts exactly what GRXDRAFT's all-computer draft writes.
TEST_F(AllComputerDraftTest, TheEngineAloneDraftsWhatTheProgramDraftsWithTheSameSeed) {
  struct Case {
    char order;
    int owners;
    bool aid;
  };
  for (const Case c : {Case{'s', 3, false}, Case{'f', 5, false}, Case{'s', 4, true}}) {
    SCOPED_TRACE(std::string(1, c.order) + " " + std::to_string(c.owners) + (c.aid ? " aid" : ""));
    std::filesystem::remove("LEAGUE1.90F");
    HeadlessPlatform fresh;
    std::swap(p, fresh);
    QueueNewLeague(c.order, c.owners, c.aid);
    RunToFirstUnscriptedWait();
    const auto lines = DraftLines("LEAGUE1");

    Draft draft(RandomSource(12345));  // the seed Run gives the program
    draft.SetRealTeams(LoadRealTeams("FOOTBALL.TEM", kMaxRealTeams));
    draft.LoadPlayers(ReadMasterFile("MASTER.GRX", kMaxPlayers), false);
    DraftSettings d;
    d.ownerCount = c.owners;
    d.draftOrder = std::string(1, static_cast<char>(c.order - 'a' + 'A'));
    const std::array<int, 8> requirement = {0, 1, 2, 2, 1, 1, 1, 1};
    for (int pos = 1; pos <= 7; ++pos) d.requirement[static_cast<std::size_t>(pos)] = requirement[static_cast<std::size_t>(pos)];
    d.roundCount = 9;
    d.aidOn = c.aid ? 1 : 0;
    for (int o = 1; o <= kMaxOwners; ++o) d.ownerIsComputer[static_cast<std::size_t>(o)] = 1;
    draft.Settle(d);
    struct Lines : PickSink {
      void Append(const PlayerTable& pt, const RecordedPick& pick) override {
        text.push_back(FormatPickLine(PickLineOf(pt, pick)));
      }
      std::vector<std::string> text;
    } sink;
    draft.SetSink(&sink);
    const DraftRun run = RunComputerDraft(draft);
    EXPECT_EQ(run.stop, DraftStop::None);
    ASSERT_EQ(lines.size(), sink.text.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), sink.text);
  }
}

}  // namespace
}  // namespace grx::testing
