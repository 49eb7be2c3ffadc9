// GRXDRAFT with a draft plan: the setup's plan line, the requirements its
// keepers do not fit, kept picks that make themselves, a planned draft
// continued by its plan, and the plans it refuses, naming file and line.
#include <filesystem>
#include <map>

#include "datafiles/draft_file.h"
#include "draft/tests/draft_fixture.h"
#include "engine/draft_plan.h"
#include "plan/plan_file.h"

namespace grx::testing {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

constexpr std::array<int, 8> kPerPosition = {0, 40, 70, 70, 40, 20, 20, 40};
constexpr std::array<int, 8> kRequirement = {0, 2, 4, 4, 2, 1, 1, 2};

// Twelve owners in third-round reversal, three traded picks, two keepers
// per owner: a quarterback in round 14 and a running back in round 9, but
// owner 9, given owner 5's round-2 pick, keeps a running back and a wide
// receiver there.
class PlannedDraftTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers(kPerPosition);
    WriteLeague(league);
    const PlanPlayers players = ReadMasterFile("MASTER.GRX");
    auto nth = [this](int position, int n) {
      int seen = 0;
      for (std::size_t k = 0; k < league.size(); ++k)
        if (league[k].position == position && ++seen == n) return static_cast<int>(k) + 1;
      return 0;
    };
    plan = MakePlan(12, 'R', 16);
    for (const Trade& t : std::vector<Trade>{{2, 5, 9}, {10, 3, 7}, {5, 12, 4}, {5, 12, 6}})
      EXPECT_FALSE(ApplyTrade(plan, t).has_value());
    for (int o = 1; o <= 12; ++o) {
      const std::vector<Keeper> keepers = o == 9 ? std::vector<Keeper>{{9, nth(2, o), 2}, {9, nth(3, o), 2}}
                                                 : std::vector<Keeper>{{o, nth(1, o), 14}, {o, nth(2, o), 9}};
      for (const Keeper& k : keepers) EXPECT_FALSE(PlaceKeeper(plan, k).problem.has_value());
    }
    WriteFile("LEAGUE1.PLN", FormatPlan(plan, players));
    p.setOnRead([this](const HeadlessPlatform& h) {
      for (int row = 1; row <= 25; ++row) screens.insert(h.row(row));
    });
  }

  bool Saw(const std::string& text) const {
    for (const std::string& row : screens)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  // A new draft of LEAGUE1 with `humans` people, up to the requirements.
  void QueueSetup(const std::vector<int>& humans = {}) {
    p.pushKeys({"n"});  // not a contest
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter});
    p.type(std::to_string(humans.size()));
    p.pushKeys({keys::Enter});
    for (const int owner : humans) {
      p.type(std::to_string(owner));
      p.pushKeys({keys::Enter});
      p.type("Team " + std::to_string(owner));
      p.pushKeys({keys::Enter});
    }
    p.pushKeys({"n", "y"});  // no drafter's aid; all correct
  }
  void QueueRequirements(const std::string& typed) {
    p.type(typed);
    p.pushKeys({keys::Enter});
  }

  void RunToFirstUnscriptedWait() { EXPECT_THROW(Run(p), KeysExhausted); }

  // Every pick line against the plan: its owner the pick's holder, a kept
  // pick's player the keeper, and no player twice.
  void CheckAgainstPlan(const std::vector<std::string>& lines, std::size_t picks) {
    ASSERT_EQ(lines.size(), picks + 1);
    std::set<int> seen;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      SCOPED_TRACE("pick " + std::to_string(j) + ": " + lines[j]);
      const PickLine line = ParsePickLine(lines[j]);
      const PlannedPick& planned = plan.pick(static_cast<int>(j));
      EXPECT_EQ(line.owner, planned.owner);
      if (planned.keeper != 0) {
        EXPECT_EQ(line.playerNumber, planned.keeper);
      }
      EXPECT_TRUE(seen.insert(line.playerNumber).second);
    }
  }

  std::vector<FixturePlayer> league;
  DraftPlan plan;
  HeadlessPlatform p;
  std::set<std::string> screens;
};

TEST_F(PlannedDraftTest, TheComputerDraftsTwelveOwnersByThePlanWithoutAKey) {
  QueueSetup();
  QueueRequirements("02040402010102");
  p.pushKeys({"y"});
  RunToFirstUnscriptedWait();
  // Wider than the message line, the plan's line goes on the row below its name.
  EXPECT_TRUE(Saw(" Draft plan LEAGUE1.PLN: "));
  EXPECT_TRUE(Saw(" 12 owners, third-round reversal, 3 traded picks, 24 keepers "));
  EXPECT_FALSE(Saw("Use Switchback (123321)")) << "the plan gives the order";
  EXPECT_TRUE(p.shows("Round 16 - The draft is complete - hit a key to continue"));
  const std::vector<std::string> lines = DraftLines("LEAGUE1");
  ASSERT_FALSE(lines.empty());
  // Designated order, so that every reader takes each pick's owner from
  // its line; the plan's mark past the columns readers take.
  EXPECT_EQ(lines[0], "12D161111111111111111 2 4 4 2 1 1 2 PLAN");
  CheckAgainstPlan(lines, 12 * 16);
  // The keepers counted from the first pick: the owners who hold 16 picks
  // end with exactly the rosters required.
  std::map<int, std::array<int, 8>> rosters;
  for (std::size_t j = 1; j < lines.size(); ++j) {
    const PickLine line = ParsePickLine(lines[j]);
    rosters[line.owner][At(league[At(line.playerNumber - 1)].position)] += 1;
  }
  for (const int o : {1, 2, 8, 10, 11})
    EXPECT_EQ(rosters[o], kRequirement) << "owner " << o;
}

TEST_F(PlannedDraftTest, RequirementsTheKeepersDoNotFitAreRefusedNamingOwnerAndPosition) {
  QueueSetup();
  // No running back: owner 9 keeps one in round 2.  Then 13 rounds, past
  // the quarterbacks kept in round 14.  Then the plan's requirements.
  QueueRequirements("02000402010102");
  p.pushKeys({"x"});
  QueueRequirements("02040401010001");
  p.pushKeys({"x"});
  QueueRequirements("02040402010102");
  p.pushKeys({"y"});
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(Saw("Owner 9 keeps 1 at Running Back; the requirement is 0 - hit a key"));
  EXPECT_TRUE(Saw("Owner 1 keeps a Quarterback in round 14, past the last round, 13 - hit a key"));
  EXPECT_TRUE(p.shows("Round 16 - The draft is complete"));
  CheckAgainstPlan(DraftLines("LEAGUE1"), 12 * 16);
}

// A planned draft continued by a person holding a kept pick: the pick is
// said with the plan's words and waits for his key; the draft goes on by
// the plan.  A plan changed so that it no longer agrees with the picks made
// is refused, naming it, and the draft file stays as it was.
TEST_F(PlannedDraftTest, AContinuedDraftGoesOnByItsPlanAndAPersonsKeptPickIsSaid) {
  QueueSetup();
  QueueRequirements("02040402010102");
  p.pushKeys({"y"});
  RunToFirstUnscriptedWait();
  const std::vector<std::string> whole = DraftLines("LEAGUE1");
  ASSERT_EQ(whole.size(), 1u + 12 * 16);
  // The first 15 picks, owner 9 a person: his kept pick, the 16th, is next.
  DraftHeader header = ParseHeader(whole[0]);
  header.ownerIsComputer[9] = false;
  std::string bytes = FormatHeader(header) + "\r\n";
  for (std::size_t j = 1; j <= 15; ++j) bytes += whole[j] + "\r\n";
  WriteFile("LEAGUE1.90F", bytes);

  auto fresh = [this] {
    HeadlessPlatform other;
    std::swap(p, other);
    screens.clear();
    p.setOnRead([this](const HeadlessPlatform& h) {
      for (int row = 1; row <= 25; ++row) screens.insert(h.row(row));
    });
  };
  DraftPlan changed = plan;
  ASSERT_FALSE(ApplyTrade(changed, {1, 2, 3}).has_value());
  const std::string good = ReadFile("LEAGUE1.PLN");
  WriteFile("LEAGUE1.PLN", FormatPlan(changed, ReadMasterFile("MASTER.GRX")));
  fresh();
  p.pushKeys({"n"});
  p.type("LEAGUE1");
  p.pushKeys({keys::Enter, "y", "x"});
  RunToFirstUnscriptedWait();
  EXPECT_TRUE(Saw("The draft cannot be drafted by its plan LEAGUE1.PLN:"));
  EXPECT_TRUE(Saw("pick 2 went to owner 2; the plan gives it to owner 3"));
  EXPECT_TRUE(p.shows("Enter a filename for this draft")) << "the naming screen comes again";
  EXPECT_EQ(ReadFile("LEAGUE1.90F"), bytes);

  WriteFile("LEAGUE1.PLN", good);
  fresh();
  p.pushKeys({"n"});
  p.type("LEAGUE1");
  p.pushKeys({keys::Enter, "y", "n"});  // continue, no aid
  p.pushKeys({"x", "x", "x", "x"});     // the kept pick 16, the computer's 17-19
  RunToFirstUnscriptedWait();
  const PlannedPick& kept = plan.pick(16);
  EXPECT_EQ(kept.owner, 9);
  EXPECT_TRUE(Saw("Owner 9 keeps " + WithoutTrailingBlanks(league[At(kept.keeper - 1)].name) + " - round 2"));
  const std::vector<std::string> lines = DraftLines("LEAGUE1");
  ASSERT_EQ(lines.size(), 1u + 19);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 17),
            std::vector<std::string>(whole.begin() + 1, whole.begin() + 17));
  CheckAgainstPlan(lines, 19);
}

struct PlanRefusal {
  const char* name;
  std::string plan;  // LEAGUE1.PLN; empty: removed
  const char* where;
  const char* problem;
};

TEST_F(PlannedDraftTest, APlanThatCannotBeDraftedIsRefusedNamingFileAndLineAndWritesNothing) {
  const std::string good = ReadFile("LEAGUE1.PLN");
  std::string badOwner = good;
  badOwner.replace(badOwner.find("\r\n1,3,R,3,3,"), 12, "\r\n1,3,R,13,3,");
  const PlanRefusal cases[] = {
      {"owner out of range", badOwner, "LEAGUE1.PLN:4:", "owner 13 is not one of the owners 1-12"},
      {"not CSV", "Round,Pick,Order,Owner,Original Owner,Keeper\r\n1,1,R,1,1,\"\r\n", "LEAGUE1.PLN:2:",
       "not CSV"},
  };
  for (const PlanRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("LEAGUE1.PLN", c.plan);
    std::filesystem::remove("LEAGUE1.90F");
    HeadlessPlatform fresh;
    std::swap(p, fresh);
    screens.clear();
    p.setOnRead([this](const HeadlessPlatform& h) {
      for (int row = 1; row <= 25; ++row) screens.insert(h.row(row));
    });
    p.pushKeys({"n"});
    p.type("LEAGUE1");
    p.pushKeys({keys::Enter, "x"});
    RunToFirstUnscriptedWait();
    EXPECT_TRUE(Saw(std::string("The draft cannot be drafted by its plan ") + c.where));
    EXPECT_TRUE(Saw(c.problem));
    EXPECT_TRUE(p.shows("Enter a filename for this draft"));
    EXPECT_FALSE(std::filesystem::exists("LEAGUE1.90F"));
    EXPECT_EQ(ReadFile("LEAGUE1.PLN"), c.plan);
  }
}

// Without a plan nothing changes: a planned draft's name beside another
// draft's plan leaves that draft as it always was.
TEST_F(PlannedDraftTest, ADraftWithoutAPlanOfItsOwnIsDraftedAsBefore) {
  p.pushKeys({"n"});
  p.type("OTHER");
  p.pushKeys({keys::Enter, "s"});
  p.type("3");
  p.pushKeys({keys::Enter, "0", keys::Enter, "n", "y"});
  QueueRequirements("01020201010101");
  p.pushKeys({"y"});
  RunToFirstUnscriptedWait();
  EXPECT_FALSE(Saw("Draft plan"));
  const std::vector<std::string> lines = DraftLines("OTHER");
  ASSERT_EQ(lines.size(), 1u + 3 * 9);
  EXPECT_EQ(lines[0], " 3S 91111111111111111 1 2 2 1 1 1 1");
}

}  // namespace
}  // namespace grx::testing
