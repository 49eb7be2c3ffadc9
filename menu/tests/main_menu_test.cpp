/*
 * Plays scripted keys to the menu program on the headless platform and checks the main menu's
 * screens, its beeps and the program it returns. Every key is queued before Run, which comes back
 * only once the menu has ended. Tests of waiting screens call WatchKeys first, so that a dump is
 * kept at each key read; the others look at what is left on the platform afterwards. Dumps count
 * rows and columns from 0, platform.row and screen().at from 1.
 */
#include "menu_fixture.h"

namespace grx::testing {
namespace {

using MainMenuTest = MenuProgramTest;

TEST_F(MainMenuTest, TheMenuAndItsBox) {
  WatchKeys();
  platform.pushKeys({keys::Esc});
  Run();
  const auto& menu = screens.at(0);
  EXPECT_EQ(menu[2].substr(32, 13), "DRAFTING MENU");
  // The cast is needed where char is signed: 201 would come out as -55 and never match.
  EXPECT_EQ(static_cast<unsigned char>(menu[4][23]), 201) << "box top-left at row 5, column 24";
  EXPECT_EQ(static_cast<unsigned char>(menu[5][24]), 16) << "the pointer on the first entry";
  EXPECT_EQ(menu[5].substr(25, 18), "CHANGE player data");
  EXPECT_EQ(menu[9].substr(25, 16), "System utilities");
  EXPECT_NE(menu[24].find("Use F1 for help : (Esc)ape to exit : Space bar to select"), std::string::npos);
}

TEST_F(MainMenuTest, EscEndsWithTheBackUpReminder) {
  platform.pushKeys({keys::Esc});
  EXPECT_FALSE(Run().has_value());
  EXPECT_NE(platform.row(22).find("Don't forget to back up your data! If all data is in this directory, use"),
            std::string::npos);
  EXPECT_NE(platform.row(23).find("    COPY *.* d:   (where d is the destination drive)"), std::string::npos);
  EXPECT_EQ(platform.row(24).substr(31, 15), "SO LONG FOR NOW");
  EXPECT_EQ(platform.row(25), std::string(80, ' '));
}

TEST_F(MainMenuTest, EnterWithoutTheSpaceBarBeepsAndKeepsThePointer) {
  WatchKeys();
  // Two Downs go from entry 1 to entry 3, Enter draws the beep and the message, "x" answers its
  // wait, and Esc leaves from the redrawn menu.
  platform.pushKeys({keys::Down, keys::Down, keys::Enter, "x", keys::Esc});
  Run();
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_TRUE(Showed("Please use the space bar to make a selection - Hit any key to continue"));
  const auto& redrawn = screens.back();
  EXPECT_EQ(static_cast<unsigned char>(redrawn[7][24]), 16) << "back on the third entry";
}

struct LaunchCase {
  int entry;
  const char* program;
};

class LaunchTest : public MenuProgramTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, EntriesOneToThreeStartTheirProgram) {
  // Registered in lower case but expected back as "grxEDIT" and the like, so a program must be
  // found whatever the case of its name.
  platform.addProgram("grxedit");
  platform.addProgram("grxdraft");
  platform.addProgram("grxrpt");
  Choose(GetParam().entry);
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, GetParam().program);
  EXPECT_NE(platform.row(22).find("Loading your selection, one moment please ...."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Entries, LaunchTest,
                         ::testing::Values(LaunchCase{1, "grxEDIT"}, LaunchCase{2, "grxDRAFT"}, LaunchCase{3, "grxRPT"}));

TEST_F(MainMenuTest, AProgramThatIsNotThereIsReportedAndTheMenuComesBack) {
  WatchKeys();
  // No program was added, so this choice must fail; the "x" below answers the message.
  Choose(2);
  platform.pushKeys({"x", keys::Esc});
  EXPECT_FALSE(Run().has_value());
  EXPECT_TRUE(Showed("The function you requested is not on this disk - check your installation"));
  EXPECT_TRUE(Showed("Press any key to return to the main menu"));
  EXPECT_EQ(screens.back()[2].substr(32, 13), "DRAFTING MENU");
}

// GRXDRAFT would refuse the seed and end the kit: the menu says why on
// its message row, a key goes on, and the menu stays.
TEST_F(MainMenuTest, ASeedGrxdraftWouldRefuseIsSaidAndTheMenuStays) {
  struct Case {
    std::string seed;
    std::string message;
  };
  const std::string wide(70, '9');
  // The shorter wording keeps the message within the 80 columns of a row. With "abc" the long one
  // takes 75, but with 4294967296 it would take 82. Control characters are expected as \x escapes,
  // and a long value cut after 20 characters.
  const std::vector<Case> cases = {
      {"abc", "GRX_SEED must be a whole number from 0 to 4294967295, not \"abc\" - hit a key"},
      {"4294967296", "GRX_SEED must be 0 to 4294967295, not \"4294967296\" - hit a key"},
      {"\x1b]2;x\x07", "GRX_SEED must be 0 to 4294967295, not \"\\x1b]2;x\\x07\" - hit a key"},
      {wide, "GRX_SEED must be 0 to 4294967295, not \"" + std::string(20, '9') + "\"... - hit a key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // A new platform drops the last seed's keys, beeps and key-read hook, hence the new WatchKeys
    // call; screens belongs to the fixture and is cleared by hand.
    platform = HeadlessPlatform();
    screens.clear();
    platform.addProgram("grxdraft");
    platform.setSetting("GRX_SEED", c.seed);
    WatchKeys();
    Choose(2);
    platform.pushKeys({"x", keys::Esc});
    EXPECT_FALSE(Run().has_value()) << "the menu stays until Esc";
    const auto& said = ScreenShowing(c.message);
    EXPECT_NE(said[24].find(c.message), std::string::npos) << "on the menu's message row";
    EXPECT_EQ(said[2].substr(32, 13), "DRAFTING MENU");
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(static_cast<unsigned char>(screens.back()[6][24]), 16) << "the pointer back on DRAFT";
  }
  platform = HeadlessPlatform();
  platform.addProgram("grxdraft");
  platform.setSetting("GRX_SEED", "4294967295");
  Choose(2);
  const auto start = Run();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "grxDRAFT");
}

TEST_F(MainMenuTest, HelpShowsTheMenusHelpFileAndPutsTheMenuBack) {
  WriteFile("KVT.HLP", "The menu keys\r\n");
  WatchKeys();
  // Three key reads give three dumps: the menu, the help text, and the menu again.
  platform.pushKeys({keys::F(1), "x", keys::Esc});
  Run();
  EXPECT_EQ(screens.at(1)[0].substr(0, 13), "The menu keys");
  EXPECT_EQ(screens.at(2), screens.at(0));
  EXPECT_FALSE(std::filesystem::exists("velSCR.TMP"));
}

TEST_F(MainMenuTest, BoxColoursComeFromTheSettingsFile) {
  // Two digits for each kind of box: 09 is the first, 10 the second, which the main menu must
  // take.
  WriteFile("COLORS.KSV", "09101214000000Y\r\n");
  WatchKeys();
  platform.pushKeys({keys::Esc});
  Run();
  EXPECT_EQ(platform.screen().at(5, 24).foreground(), 10) << "the main menu uses the second kind of box";
}

}  // namespace
}  // namespace grx::testing
