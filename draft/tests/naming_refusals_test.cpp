// Drafts the naming screen refuses at their name, before the setup dialog:
// one another window holds (one draft in one window), and one whose files'
// names a folder has taken; and the draft program does not start on a
// league grx import is replacing.
#include <filesystem>

#include "draft_fixture.h"
#include "platform/locks.h"

namespace grx::testing {
namespace {

class NamingRefusalTest : public DraftProgramTest {
 protected:
  void SetUp() override {
    DraftProgramTest::SetUp();
    WriteLeague(GeneratedPlayers({0, 12, 12, 12, 12, 12, 12, 12}));
    p.setOnRead([this](const HeadlessPlatform& h) { screens.push_back(h.dump()); });
  }
  bool Showed(int row, const std::string& text) const {
    for (const auto& screen : screens)
      if (screen[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos) return true;
    return false;
  }
  HeadlessPlatform p;
  std::vector<std::vector<std::string>> screens;
};

// The other window holds TWO: its name is refused, whatever its letter case,
// and the naming screen comes again; once that window has let go, TWO is
// this window's.
TEST_F(NamingRefusalTest, ADraftBeingDraftedInAnotherWindowIsRefusedAtItsName) {
  std::optional<files::NameLock> other = files::NameLock::TryHold("TWO.90F");
  ASSERT_TRUE(other.has_value());
  p.pushKeys({"n"});
  p.type("two");
  p.pushKeys({keys::Enter, "x"});  // the name, then the refusal's key
  p.pushKeys({keys::Esc});         // the naming screen again: leave
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_TRUE(Showed(22, "TWO is being drafted in another window - Hit any key to continue"));
  EXPECT_FALSE(std::filesystem::exists("TWO.90F")) << "nothing is written for a refused draft";

  other.reset();
  screens.clear();
  p.pushKeys({"n"});
  p.type("TWO");
  p.pushKeys({keys::Enter, keys::Esc});  // on to the setup dialog; Esc there
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(Showed(14, "Use Switchback (123321), Forward (123123), or Designated order (S/F/D) "));
  EXPECT_FALSE(Showed(22, "is being drafted in another window"));
}

// The draft named is held from its naming to the end of the program, and
// nothing of the lock is left in the folder afterwards.
TEST_F(NamingRefusalTest, TheDraftIsHeldWhileTheProgramRunsAndLetGoAfter) {
  bool heldWhileRunning = false;
  p.setOnRead([&](const HeadlessPlatform& h) {
    if (h.row(14).find("Use Switchback") != std::string::npos) heldWhileRunning = !files::NameLock::TryHold("TWO.90F");
  });
  p.pushKeys({"n"});
  p.type("TWO");
  p.pushKeys({keys::Enter});
  EXPECT_THROW(Run(p), KeysExhausted);
  EXPECT_TRUE(heldWhileRunning);
  EXPECT_TRUE(files::NameLock::TryHold("TWO.90F").has_value());
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// A folder by the name of the draft file or of its team-name file is said,
// naming it, before the setup dialog; the naming screen comes again.
TEST_F(NamingRefusalTest, AFolderWhereADraftFileBelongsIsSaidBeforeTheSetup) {
  for (const char* folder : {"X.90F", "x.fzf"}) {
    SCOPED_TRACE(folder);
    screens.clear();
    std::filesystem::create_directory(folder);
    p.pushKeys({"n"});
    p.type("X");
    p.pushKeys({keys::Enter, "x", keys::Esc});  // the name, the message's key, leave
    const auto start = Run(p);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(p.keysLeft(), 0u);
    EXPECT_TRUE(Showed(22, std::string(folder) + " is a folder where a file belongs - Hit any key to continue"));
    EXPECT_FALSE(Showed(14, "Use Switchback")) << "the setup dialog is not reached";
    std::filesystem::remove(folder);
  }
}

TEST_F(NamingRefusalTest, TheDraftProgramDoesNotStartOnALeagueBeingImported) {
  const auto import = files::FolderUse::TryTake(files::FolderUse::Kind::Alone);
  ASSERT_TRUE(import.has_value());
  p.pushKeys({"x"});
  const auto start = Run(p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXMNU");
  EXPECT_EQ(p.keysLeft(), 0u);
  EXPECT_TRUE(Showed(24, "grx import is replacing the league in this folder - Hit any key to continue"));
  EXPECT_FALSE(Showed(12, "CONTEST MODE"));
}

}  // namespace
}  // namespace grx::testing
