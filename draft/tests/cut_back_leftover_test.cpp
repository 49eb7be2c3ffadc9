// The cut-back's copy, temprary.90F, left by a kill between the copy and its
// rename: no listing shows it as a draft, the next start of the draft
// program takes it away, and the draft stands as it was.
#include <filesystem>

#include "datafiles/draft_file.h"
#include "draft_fixture.h"
#include "platform/locks.h"

namespace grx::testing {
namespace {

class CutBackLeftoverTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    const auto players = GeneratedPlayers({0, 12, 12, 12, 12, 12, 12, 12});
    WriteLeague(players);
    DraftHeader header;
    header.ownerCount = 2;
    header.roundCount = 2;
    header.requirement = {0, 1, 1, 0, 0, 0, 0, 0};
    draft = FormatHeader(header) + "\r\n";
    for (int k = 1; k <= 3; ++k)
      draft += FormatPickLine({k, players[static_cast<std::size_t>(k - 1)].name, "QB", "RVT", (k - 1) % 2 + 1}) + "\r\n";
    WriteFile("LEAGUE.90F", draft);
    // The copy of a take-back back to the first pick, never put in place.
    WriteFile("temprary.90F", draft.substr(0, draft.find("\r\n", draft.find("\r\n") + 2) + 2));
    p.setOnRead([this](const HeadlessPlatform& h) { screens.push_back(h.dump()); });
  }
  bool Showed(const std::string& text) const {
    for (const auto& screen : screens)
      for (const auto& row : screen)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }
  std::string draft;
  HeadlessPlatform p;
  std::vector<std::vector<std::string>> screens;
};

TEST_F(CutBackLeftoverTest, TheNextStartTakesTheCopyAwayAndTheDraftStandsAsItWas) {
  p.pushKeys({"n", keys::Esc});  // not a contest; Esc at the naming screen
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_FALSE(std::filesystem::exists("temprary.90F"));
  EXPECT_EQ(ReadFile("LEAGUE.90F"), draft);
  EXPECT_TRUE(Showed("LEAGUE.90F"));
  EXPECT_FALSE(Showed("temprary.90F")) << "the copy is never listed as a draft";
  EXPECT_FALSE(Showed("TEMPRARY.90F"));
}

// The copy of a cut-back under way in another window is left to it, and
// still not listed; that window's cut-back is the only one at a time.
TEST_F(CutBackLeftoverTest, ACutBackUnderWayInAnotherWindowIsLeftToFinish) {
  std::optional<files::NameLock> other = files::NameLock::TryHold(kCutBackFileName);
  ASSERT_TRUE(other.has_value());
  p.pushKeys({"n", keys::Esc});
  ASSERT_TRUE(Run(p).has_value());
  EXPECT_TRUE(std::filesystem::exists("temprary.90F"));
  EXPECT_FALSE(Showed("temprary.90F"));
  try {
    CutBack("LEAGUE.90F", 1);
    ADD_FAILURE() << "two cut-backs at once";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kFileAlreadyOpen);
    EXPECT_EQ(e.detail(), "temprary.90F is in use in another window");
  }
  EXPECT_EQ(ReadFile("LEAGUE.90F"), draft);
  other.reset();
  CutBack("LEAGUE.90F", 1).Close();
  EXPECT_EQ(FileLines(ReadFile("LEAGUE.90F")).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists("temprary.90F"));
}

// A draft of that name would be taken for the copy and taken away.
TEST_F(CutBackLeftoverTest, TheCopysNameIsNoDraftName) {
  p.pushKeys({"n"});
  p.type("temprary");
  p.pushKeys({keys::Enter, "x", keys::Esc});  // the name, the refusal's key, leave
  ASSERT_TRUE(Run(p).has_value());
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_TRUE(Showed("You may not use TEMPRARY - Hit any key to continue"));
}

}  // namespace
}  // namespace grx::testing
