// Whole runs of GRXDRAFT that take picks back with F12: each is checked
// against a run that never made the picks taken back, through the same
// keys otherwise: the draft file and the screen must be the same.
#include <filesystem>
#include <set>

#include "datafiles/draft_file.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {
namespace {

constexpr std::array<int, 8> kTwelveEach = {0, 12, 12, 12, 12, 12, 12, 12};
const std::string kNineRounds = "01020201010101";  // QB 1, RB 2, WR 2, TE, PK, DT, ST 1

class TakeBackTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers(kTwelveEach);
    WriteLeague(league);
  }

  // Keys of a new league draft named `name` up to its first turn; the
  // owners in `humans` are people.
  static void QueueLeague(HeadlessPlatform& p, const std::string& name, char order, int owners,
                          const std::vector<int>& humans) {
    p.pushKeys({"n"});
    p.type(name);
    p.pushKeys({keys::Enter, std::string(1, order)});
    p.type(std::to_string(owners));
    p.pushKeys({keys::Enter});
    p.type(std::to_string(humans.size()));
    p.pushKeys({keys::Enter});
    for (int h : humans) {
      p.type(std::to_string(h));
      p.pushKeys({keys::Enter});
      p.type("Person " + std::to_string(h));
      p.pushKeys({keys::Enter});
    }
    if (owners - static_cast<int>(humans.size()) > 0 && owners > 2) p.pushKeys({"n"});  // no aid
    p.pushKeys({"y"});
    p.type(kNineRounds);
    p.pushKeys({keys::Enter, "y"});
  }

  // The first player of position `pos` picked by position and confirmed.
  static void Pick(HeadlessPlatform& p, int pos) {
    for (int i = 1; i < pos; ++i) p.pushKeys({keys::Down});
    p.pushKeys({keys::Space, keys::Space, "y"});
  }
  // Acknowledges `n` computer picks.
  static void Acknowledge(HeadlessPlatform& p, int n) {
    for (int i = 0; i < n; ++i) p.pushKeys({"x"});
  }
  static void Owner(HeadlessPlatform& p, int owner) {
    p.type(std::to_string(owner));
    p.pushKeys({keys::Enter});
  }

  // Runs until the program waits for a key it was not given, noting on the
  // way which of the watched texts were shown while a key was awaited.
  void RunOut(HeadlessPlatform& p) {
    p.setOnRead([this](const HeadlessPlatform& h) {
      for (const auto& t : watched)
        if (h.shows(t)) seen.insert(t);
    });
    EXPECT_THROW(Run(p), KeysExhausted);
    if (std::getenv("GRX_DUMP"))
      for (const auto& r : p.dump()) std::cerr << r << "\n";
  }
  bool Saw(const std::string& text) const { return seen.count(text) != 0; }

  std::vector<std::string> PickLines(const std::string& name) {
    auto lines = DraftLines(name);
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  // The same draft file and the same screen.
  void ExpectSameDraft(const HeadlessPlatform& taken, const std::string& takenName, const HeadlessPlatform& never,
                       const std::string& neverName) {
    EXPECT_EQ(DraftLines(takenName), DraftLines(neverName));
    EXPECT_EQ(taken.dump(), never.dump());
    EXPECT_FALSE(std::filesystem::exists(kCutBackFileName));
  }

  static std::string Question(const std::string& player, int after) {
    std::string later;
    if (after == 1) later = " and the pick after it";
    if (after > 1) later = " and the " + std::to_string(after) + " picks after it";
    return "Take back the pick of " + player + later + " (Y/N) ";
  }

  std::vector<FixturePlayer> league;
  std::vector<std::string> watched;
  std::set<std::string> seen;
};

// The draft's first pick, made by a person, and the four computer picks
// after it go; at the turn that results nothing is left to take back.
TEST_F(TakeBackTest, TheFirstPickAndTheComputersPicksAfterItGoAsIfNeverMade) {
  const std::string question = Question("P1-1, Test", 4);
  watched = {question};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {1});
  Pick(taken, 1);
  Acknowledge(taken, 4);              // round 1 owners 2, 3; round 2 owners 3, 2
  taken.pushKeys({keys::F(12), "y"});  // at owner 1's second turn
  taken.pushKeys({keys::F(12)});       // nothing left: a beep
  Pick(taken, 2);
  Acknowledge(taken, 4);
  RunOut(taken);
  EXPECT_TRUE(Saw(question));

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'S', 3, {1});
  Pick(never, 2);
  Acknowledge(never, 4);
  RunOut(never);

  ExpectSameDraft(taken, "TAKEN", never, "NEVER");
  EXPECT_EQ(taken.beeps(), never.beeps() + 1);
  const auto lines = PickLines("TAKEN");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Columns(lines[0], 6, 25), LeftField("P2-1, Test", 20));
  EXPECT_EQ(taken.screen().text(3, 3, 8), "QB: 0/ 1");
  EXPECT_EQ(taken.screen().text(4, 3, 8), "RB: 1/ 2");
}

// F12 again at the turn a take-back leads to goes one person's pick
// further back: the person's picks 6 and 1 go, with the computers' picks
// between them, as if the draft had started with the last keys alone.
TEST_F(TakeBackTest, PressedAgainItGoesOnePersonsPickFurtherBack) {
  const std::string last = Question("P2-2, Test", 0);  // P2-1 went to a computer
  const std::string first = Question("P1-1, Test", 4);
  watched = {last, first};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {1});
  Pick(taken, 1);                      // pick 1
  Acknowledge(taken, 4);               // picks 2-5
  Pick(taken, 2);                      // pick 6, the last of round 2
  taken.pushKeys({keys::F(12), "y"});  // at pick 7: pick 6 goes
  taken.pushKeys({keys::F(12), "y"});  // at pick 6: pick 1 and the four after it go
  Pick(taken, 2);
  Acknowledge(taken, 4);
  RunOut(taken);
  EXPECT_TRUE(Saw(last));
  EXPECT_TRUE(Saw(first));

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'S', 3, {1});
  Pick(never, 2);
  Acknowledge(never, 4);
  RunOut(never);
  ExpectSameDraft(taken, "TAKEN", never, "NEVER");
  EXPECT_EQ(PickLines("TAKEN").size(), 5u);
}

// Switchback order, the person last in round 1 and first in round 2: the
// pick of round 1 is taken back, the draft is in round 1 again; then one
// person's pick further back there is none (the computers' picks stay).
TEST_F(TakeBackTest, ARoundBoundaryInSwitchbackOrderIsCrossedBack) {
  const std::string question = Question("P1-1, Test", 0);
  watched = {question, "Round: 1 "};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {3});
  Acknowledge(taken, 2);
  Pick(taken, 1);                      // pick 3, the last of round 1
  taken.pushKeys({keys::F(12), "y"});  // at pick 4, round 2's first
  taken.pushKeys({keys::F(12)});       // the picks before are the computers'
  RunOut(taken);
  EXPECT_TRUE(Saw(question));
  EXPECT_EQ(taken.screen().text(23, 2, 9), "Round: 1 ");
  EXPECT_EQ(taken.screen().text(3, 3, 8), "QB: 0/ 1");
  EXPECT_EQ(PickLines("TAKEN").size(), 2u);

  HeadlessPlatform again;
  QueueLeague(again, "TAKEN2", 'S', 3, {3});
  Acknowledge(again, 2);
  Pick(again, 1);
  again.pushKeys({keys::F(12), "y", keys::F(12)});
  Pick(again, 2);
  Pick(again, 1);
  Acknowledge(again, 4);
  RunOut(again);

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'S', 3, {3});
  Acknowledge(never, 2);
  Pick(never, 2);
  Pick(never, 1);
  Acknowledge(never, 4);
  RunOut(never);
  ExpectSameDraft(again, "TAKEN2", never, "NEVER");
  EXPECT_EQ(again.beeps(), never.beeps() + 1);
}

// Designated order: after the take-back the owner question comes again for
// the pick taken back.
TEST_F(TakeBackTest, DesignatedOrderAsksForTheOwnerOfThePickTakenBack) {
  const std::string question = Question("P1-1, Test", 1);
  watched = {question};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'D', 3, {2});
  Owner(taken, 1);
  Acknowledge(taken, 1);
  Owner(taken, 2);
  Pick(taken, 1);
  Owner(taken, 3);
  Acknowledge(taken, 1);
  Owner(taken, 2);
  taken.pushKeys({keys::F(12), "y"});
  RunOut(taken);
  EXPECT_TRUE(Saw(question));
  EXPECT_TRUE(taken.shows("Enter the number of the owner picking (and ENTER) or 0 to exit"));
  EXPECT_EQ(PickLines("TAKEN").size(), 1u);

  HeadlessPlatform again;
  QueueLeague(again, "TAKEN2", 'D', 3, {2});
  Owner(again, 1);
  Acknowledge(again, 1);
  Owner(again, 2);
  Pick(again, 1);
  Owner(again, 3);
  Acknowledge(again, 1);
  Owner(again, 2);
  again.pushKeys({keys::F(12), "y"});
  Owner(again, 3);
  Acknowledge(again, 1);
  Owner(again, 2);
  Pick(again, 2);
  RunOut(again);

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'D', 3, {2});
  Owner(never, 1);
  Acknowledge(never, 1);
  Owner(never, 3);
  Acknowledge(never, 1);
  Owner(never, 2);
  Pick(never, 2);
  RunOut(never);
  ExpectSameDraft(again, "TAKEN2", never, "NEVER");
}

// A continued draft takes back a pick read from the file, and goes on as a
// continuation of the file cut there does (with the same seed).
TEST_F(TakeBackTest, AContinuedDraftTakesBackAPickReadFromTheFile) {
  DraftHeader h;
  h.ownerCount = 3;
  h.order = 'S';
  h.roundCount = 9;
  h.requirement = {0, 1, 2, 2, 1, 1, 1, 1};
  h.ownerIsComputer = {false, true, false, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
  const auto pick = [this](int k, int owner) {
    const FixturePlayer& fp = league[static_cast<std::size_t>(k - 1)];
    const std::string team = FileLines(TeamFile(6))[static_cast<std::size_t>(fp.team - 1)];
    return FormatPickLine({k, fp.name, kPositionAbbrev[static_cast<std::size_t>(fp.position)],
                           team.substr(team.find(',') + 1), owner}) +
           "\r\n";
  };
  // Round 1 owners 1-3, round 2 owners 3, 2 (the person's second pick).
  const std::string header = FormatHeader(h) + "\r\n";
  const std::string four = pick(1, 1) + pick(13, 2) + pick(25, 3) + pick(26, 3);
  WriteFile("CONT.90F", header + four + pick(14, 2));
  WriteFile("FOUR.90F", header + four);
  const auto continueDraft = [](HeadlessPlatform& p, const std::string& name) {
    p.pushKeys({"n"});
    p.type(name);
    p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  };
  const std::string question = Question("P2-2, Test", 2);
  watched = {question};

  HeadlessPlatform taken;
  continueDraft(taken, "CONT");
  Acknowledge(taken, 2);               // owner 1 ends round 2 and begins round 3
  taken.pushKeys({keys::F(12), "y"});  // at owner 2's turn of round 3
  Pick(taken, 3);                      // owner 2's turn of round 2 again
  Acknowledge(taken, 2);
  RunOut(taken);
  EXPECT_TRUE(Saw(question));

  HeadlessPlatform never;
  continueDraft(never, "FOUR");
  Pick(never, 3);
  Acknowledge(never, 2);
  RunOut(never);
  ExpectSameDraft(taken, "CONT", never, "FOUR");
  const auto lines = PickLines("CONT");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Columns(lines[4], 26, 27), "WR");
  EXPECT_EQ(DraftLines("CONT")[1] + "\r\n" + DraftLines("CONT")[2] + "\r\n" + DraftLines("CONT")[3] + "\r\n" +
                DraftLines("CONT")[4] + "\r\n",
            four);
}

// One-on-one: the computer's box follows the take-back; the turn screen is
// the draft's first again.
TEST_F(TakeBackTest, OneOnOneTheComputersBoxFollows) {
  const auto contest = [](HeadlessPlatform& p, const std::string& name) {
    p.pushKeys({"y"});
    p.type(name);
    p.pushKeys({keys::Enter});
  };
  const std::string question = Question("P1-1, Test", 1);
  watched = {question};
  HeadlessPlatform taken;
  contest(taken, "TAKEN");
  Pick(taken, 1);
  Acknowledge(taken, 1);
  taken.pushKeys({keys::F(12), "y"});
  RunOut(taken);
  EXPECT_TRUE(Saw(question));
  for (int row = 14; row <= 20; ++row) EXPECT_EQ(taken.screen().text(row, 6, 2), " 0") << taken.row(row);
  for (int row = 3; row <= 9; ++row) EXPECT_EQ(taken.screen().text(row, 6, 2), " 0") << taken.row(row);

  HeadlessPlatform again;
  contest(again, "TAKEN2");
  Pick(again, 1);
  Acknowledge(again, 1);
  again.pushKeys({keys::F(12), "y"});
  Pick(again, 2);
  Acknowledge(again, 1);
  RunOut(again);
  HeadlessPlatform never;
  contest(never, "NEVER");
  Pick(never, 2);
  Acknowledge(never, 1);
  RunOut(never);
  ExpectSameDraft(again, "TAKEN2", never, "NEVER");
}

// A player given another position at a pick by real team has his own
// again once the pick is taken back: the team list shows him as before.
TEST_F(TakeBackTest, APlayerMovedToAnotherPositionGetsHisOwnBack) {
  const std::string question = Question("P1-7, Test", 0);
  watched = {question, "Quarterback filled - type new position number or ESCape"};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {1});
  Pick(taken, 1);
  Acknowledge(taken, 4);
  taken.pushKeys({keys::F(3), keys::Space, keys::Space, "2", "y"});  // team 1's first: a quarterback, as a back
  taken.pushKeys({keys::F(12), "y"});                                // at pick 7, round 3's first
  taken.pushKeys({keys::F(3), keys::Space});                         // team 1's list again
  RunOut(taken);
  EXPECT_TRUE(Saw(question));
  EXPECT_TRUE(Saw("Quarterback filled - type new position number or ESCape"));

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'S', 3, {1});
  Pick(never, 1);
  Acknowledge(never, 4);
  never.pushKeys({keys::F(3), keys::Space});
  RunOut(never);
  ExpectSameDraft(taken, "TAKEN", never, "NEVER");
  EXPECT_EQ(taken.screen().text(3, 14, 20).substr(0, 10), "P1-7, Test");
  EXPECT_EQ(taken.screen().text(3, 14, 20).substr(17, 3), "-QB");
}

// F12 at the wait after a computer's pick asks for the take-back as soon
// as that pick is made: the person's pick and the computer's after it go,
// as if never made.  Another function key there has no use and beeps.
TEST_F(TakeBackTest, F12AtAComputersPickOffersTheTakeBackOnceItIsMade) {
  const std::string question = Question("P1-1, Test", 1);
  watched = {question};
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {1});
  Pick(taken, 1);
  taken.pushKeys({keys::F(12), keys::F(3), "x", "y"});  // owner 2's pick acknowledged, then taken back
  Pick(taken, 2);
  Acknowledge(taken, 4);
  RunOut(taken);
  EXPECT_TRUE(Saw(question));

  HeadlessPlatform never;
  QueueLeague(never, "NEVER", 'S', 3, {1});
  Pick(never, 2);
  Acknowledge(never, 4);
  RunOut(never);

  ExpectSameDraft(taken, "TAKEN", never, "NEVER");
  EXPECT_EQ(taken.beeps(), never.beeps() + 1) << "F3 has no use at the wait";
}

// Any key but Y leaves the turn as it was: the same screen, the same file.
TEST_F(TakeBackTest, AnyOtherKeyReturnsToTheTurnAsItWas) {
  for (const std::string& key : {std::string("n"), keys::Esc, keys::Enter}) {
    SCOPED_TRACE(key);
    seen.clear();
    HeadlessPlatform asked;
    QueueLeague(asked, "ASKED", 'S', 3, {1});
    Pick(asked, 1);
    Acknowledge(asked, 4);
    asked.pushKeys({keys::F(12), key});
    RunOut(asked);
    HeadlessPlatform plain;
    QueueLeague(plain, "PLAIN", 'S', 3, {1});
    Pick(plain, 1);
    Acknowledge(plain, 4);
    RunOut(plain);
    EXPECT_EQ(DraftLines("ASKED"), DraftLines("PLAIN"));
    EXPECT_EQ(asked.dump(), plain.dump());
  }
}

// A draft file that cannot be cut back is said, and nothing is taken back.
TEST_F(TakeBackTest, ACutBackThatFailsIsSaidAndTakesNothingBack) {
  std::filesystem::create_directory(kCutBackFileName);
  HeadlessPlatform taken;
  QueueLeague(taken, "TAKEN", 'S', 3, {1});
  Pick(taken, 1);
  Acknowledge(taken, 4);
  taken.pushKeys({keys::F(12), "y"});
  RunOut(taken);
  EXPECT_TRUE(taken.shows("temprary.90F is a folder where a file belongs"));
  EXPECT_TRUE(taken.shows("Nothing was taken back - hit a key to continue"));
  const auto before = DraftLines("TAKEN");
  ASSERT_EQ(before.size(), 6u);

  HeadlessPlatform again;
  QueueLeague(again, "TAKEN2", 'S', 3, {1});
  Pick(again, 1);
  Acknowledge(again, 4);
  again.pushKeys({keys::F(12), "y", "x"});  // the error acknowledged
  Pick(again, 2);
  RunOut(again);
  const auto lines = DraftLines("TAKEN2");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Columns(lines[1], 6, 25), LeftField("P1-1, Test", 20));
  EXPECT_EQ(Columns(lines[6], 26, 27), "RB");
}

}  // namespace
}  // namespace grx::testing
