// A draft night with people at one keyboard: who is who after a draft is
// continued, and the computer's picks acknowledged by a key or by the pace.
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "draft/start_up.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {

class DraftNightTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    league = GeneratedPlayers({0, 12, 12, 12, 12, 12, 12, 12});
    WriteLeague(league);
  }

  // A forward draft file of `owners` whose kinds are `kinds` ("0" a person),
  // `quarterbacks` quarterbacks and one running back each, holding round 1.
  void WriteRoundOne(const std::string& name, int owners, const std::string& kinds, int quarterbacks = 1) {
    DraftHeader h;
    h.ownerCount = owners;
    h.order = 'F';
    h.requirement[1] = quarterbacks;
    h.requirement[2] = 1;
    h.roundCount = quarterbacks + 1;
    for (int o = 1; o <= 16; ++o)
      h.ownerIsComputer[static_cast<std::size_t>(o)] = o > owners || kinds[static_cast<std::size_t>(o - 1)] != '0';
    std::string bytes = FormatHeader(h) + "\r\n";
    for (int o = 1; o <= owners; ++o) {
      const FixturePlayer& fp = league[static_cast<std::size_t>(o - 1)];  // quarterbacks
      bytes += FormatPickLine({o, fp.name, "QB", "RVT", o}) + "\r\n";
    }
    WriteFile(name + ".90F", bytes);
  }

  // Keys up to the continued draft's round loop: not a contest, the name,
  // continue, `between`, no aid.
  void QueueContinue(const std::string& name, std::initializer_list<std::string> between = {}) {
    p.pushKeys({"n"});
    p.type(name);
    p.pushKeys({keys::Enter, "y"});
    p.pushKeys(between);
    p.pushKeys({"n"});
  }

  // Records every message row (22 and 24) and row 1 the program shows
  // while it waits.
  void WatchRows() {
    p.setOnRead([this](const HeadlessPlatform& h) {
      messages.insert(WithoutTrailingBlanks(h.row(22)));
      messages.insert(WithoutTrailingBlanks(h.row(24)));
      firstRows.insert(WithoutTrailingBlanks(h.row(1)));
    });
  }
  bool MessageHas(const std::string& text) const {
    for (const auto& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<FixturePlayer> league;
  HeadlessPlatform p;
  std::set<std::string> messages;
  std::set<std::string> firstRows;
};

TEST_F(DraftNightTest, AContinuedDraftNamesTheTeamsItWasSetUpWith) {
  WriteRoundOne("CONT", 4, "1110");
  std::vector<std::string> names(5);
  for (int o = 1; o <= 4; ++o) names[static_cast<std::size_t>(o)] = DefaultOwnerName(o);
  names[3] = "Commish Crew";
  names[4] = "Rivals Inc";
  WriteTeamNameFile("CONT", names);
  QueueContinue("CONT");
  p.pushKeys({" ", " ", " "});  // the picks of owners 1, 2 and 3 acknowledged
  WatchRows();
  EXPECT_THROW(Run(p), KeysExhausted);  // owner 4's turn waits
  EXPECT_TRUE(MessageHas("Owner 1 picked ")) << "a default name stays a number";
  EXPECT_TRUE(MessageHas("Commish Crew (Owner 3) picked "));
  EXPECT_FALSE(MessageHas("Owner 3 picked"));
  EXPECT_EQ(p.row(1).substr(0, 12), " Rivals Inc ") << "whose turn it is";
  EXPECT_EQ(firstRows.count(" Computer  4"), 0u);
}

TEST_F(DraftNightTest, WithoutANameFileTheOwnersKeepTheirNumbers) {
  WriteRoundOne("CONT", 4, "1110");
  QueueContinue("CONT");
  p.pushKeys({" ", " ", " "});
  WatchRows();
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(MessageHas("Owner 3 picked "));
  EXPECT_EQ(p.row(1).substr(0, 12), " Computer  4");
}

TEST_F(DraftNightTest, ANameFileThatCannotBeReadIsSaidAndTheDraftGoesOn) {
  WriteRoundOne("CONT", 4, "1110");
  std::filesystem::create_directory("CONT.FZF");
  QueueContinue("CONT", {" "});  // the message's key
  p.pushKeys({" ", " ", " "});
  WatchRows();
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_GT(p.beeps(), 0);
  EXPECT_TRUE(MessageHas("CONT.FZF cannot be read; the owners keep their numbers - hit a key"));
  EXPECT_EQ(p.row(1).substr(0, 12), " Computer  4");
  EXPECT_EQ(DraftLines("CONT").size(), 8u) << "every pick kept, owners 1-3 of round 2 added";
}

// Round 2 of a league whose owners 1-3 are the computer's and owner 4 a
// person: three computer picks are acknowledged before owner 4's turn.
TEST_F(DraftNightTest, AAtAComputersPickLetsThePicksGoOnByThemselves) {
  using std::chrono::milliseconds;
  const std::string kTime;  // stands for the time passing at a wait
  struct Case {
    const char* what;
    std::string pace;                 // GRX_PACE
    std::vector<std::string> keys;    // at the three waits, and any message between
    std::vector<milliseconds> timed;  // the waits that went on by themselves
  };
  const std::vector<Case> cases = {
      {"without A every pick waits for a key", "", {" ", "x", " "}, {}},
      {"A, then the pace", "", {"a", kTime, kTime}, {milliseconds(3000), milliseconds(3000)}},
      {"GRX_PACE sets the seconds", "7", {"A", kTime, kTime}, {milliseconds(7000), milliseconds(7000)}},
      {"any key goes on at once", "", {"a", "x", kTime}, {milliseconds(3000), milliseconds(3000)}},
      {"Esc turns it off", "", {"a", keys::Esc, " "}, {milliseconds(3000)}},
      {"A again turns it off", "", {"a", "a", " "}, {milliseconds(3000)}},
      {"a bad GRX_PACE is said and 3 are taken", "abc", {"a", " ", kTime, kTime},
       {milliseconds(3000), milliseconds(3000)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p = HeadlessPlatform();
    messages.clear();
    WriteRoundOne("PACE", 4, "1110");
    if (!c.pace.empty()) p.setSetting("GRX_PACE", c.pace);
    QueueContinue("PACE");
    for (const std::string& k : c.keys) {
      if (k.empty()) p.pushTimePasses(); else p.pushKey(k);
    }
    WatchRows();
    EXPECT_THROW(Run(p), KeysExhausted);  // at owner 4's turn
    EXPECT_EQ(p.timedWaits(), c.timed);
    for (const char* pick : {"Owner 1 picked ", "Owner 2 picked ", "Owner 3 picked "})
      EXPECT_TRUE(MessageHas(pick)) << "each pick is shown: " << pick;
    EXPECT_EQ(MessageHas("GRX_PACE must be whole seconds from 1 to 60: the pace is 3 seconds - hit a key"),
              c.pace == "abc");
    EXPECT_EQ(DraftLines("PACE").size(), 8u);
    EXPECT_EQ(p.row(1).substr(0, 12), " Computer  4") << "owner 4's turn";
  }
}

// The person picks the first quarterback left; the computer's picks after
// it must not show him in a list as if he could still be drafted.
TEST_F(DraftNightTest, AfterAPickNoListShowsThePlayerDrafted) {
  WriteRoundOne("LIST", 4, "0111", 2);
  const std::string drafted = league[4].name;  // players 1-4 went in round 1
  QueueContinue("LIST");
  p.pushKeys({keys::Space, keys::Space, "y"});  // quarterbacks, the first of them, confirmed
  p.pushKeys({" ", " ", " "});                  // owners 2-4 picks
  int listsWithHim = 0, waitsAfterThePick = 0;
  p.setOnRead([&](const HeadlessPlatform& h) {
    if (h.keysLeft() > 3) return;  // before the pick was confirmed
    ++waitsAfterThePick;
    if (h.shows(drafted)) ++listsWithHim;
  });
  EXPECT_THROW(Run(p), KeysExhausted);  // owner 1's turn of round 3
  ASSERT_EQ(DraftLines("LIST").size(), 9u);
  EXPECT_EQ(DraftLines("LIST")[5].substr(0, 25), FormatPickLine({5, drafted, "QB", "RVT", 1}).substr(0, 25));
  EXPECT_EQ(waitsAfterThePick, 4);
  EXPECT_EQ(listsWithHim, 0);
}

// In a contest the computer's opponent box stands where the LAST YEAR box
// of its pick stood, one row shorter: nothing of the LAST YEAR box may stay
// below it, at the turn or after a review.
TEST_F(DraftNightTest, TheLastYearBoxGoesWholeWhenTheOpponentBoxTakesItsPlace) {
  p.pushKeys({"y"});  // a contest
  p.type("BOX");
  p.pushKeys({keys::Enter});
  p.pushKeys({keys::Space, keys::Space, "y"});  // my quarterback
  p.pushKeys({" "});                            // the computer's pick acknowledged
  p.pushKeys({keys::F(5), " ", " "});           // both reviews by position
  std::vector<std::string> turnRows22;
  p.setOnRead([&](const HeadlessPlatform& h) {
    if (h.shows("Tolvanes")) turnRows22.push_back(h.row(22).substr(0, 11));
  });
  EXPECT_THROW(Run(p), KeysExhausted);
  ASSERT_GE(turnRows22.size(), 4u) << "the turn after the computer's pick, both reviews and the turn after them";
  for (const std::string& row : turnRows22) EXPECT_EQ(row, std::string(11, ' '));
  EXPECT_EQ(p.row(21).substr(0, 1), "\xc8") << "the opponent box ends on row 21";
}

TEST(PaceSecondsTest, AWholeNumberFromOneToSixty) {
  struct Case {
    const char* setting;
    std::optional<int> seconds;
  };
  const Case cases[] = {{"", 3}, {"1", 1}, {"60", 60}, {"007", 7}, {"0", std::nullopt}, {"61", std::nullopt},
                        {"2.5", std::nullopt}, {"-3", std::nullopt}, {" 3", std::nullopt}, {"abc", std::nullopt},
                        {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PaceSeconds(c.setting), c.seconds) << "\"" << c.setting << "\"";
}

}  // namespace grx::testing
