/*
 * Tests that help can interrupt a menu or a question and then give the screen back. The set-up
 * draws a menu and a message so that there is something to restore, and WatchKeys stores the
 * screen at every key read, which is when the help text stands on it. The tests then compare the
 * screen before, during and after help, and some check that the screen-save file GRXSCR.TMP is
 * gone.
 */
#include <filesystem>

#include "console_fixture.h"

namespace grx::testing {
namespace {

class HelpTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ShowList(cs, area, items, true);
    ShowMessage(cs, 25, "Use F1 for help");
  }
  const Area area{.topRow = 5, .startColumn = 10, .rows = 3};
  MenuList items{"One", "Two", "Three"};
  // The screen as it stood when the n-th key (from 0) was read.
  void WatchKeys() {
    platform.setOnRead([this](const HeadlessPlatform& p) { screens.push_back(p.dump()); });
  }
  // The first index is the key read, the second the row from 0, so screens[0][23] is row 24 at the
  // first read.
  std::vector<std::vector<std::string>> screens;
};

TEST_F(HelpTest, HelpDuringAMenuPutsTheScreenBackAndSwallowsItsKey) {
  WriteFile("KVT.HLP", "Help line one\r\nHelp line two\r\n");
  // Down moves the pointer to Two, F1 opens help, Esc closes it and the space bar marks Two. The
  // four reads give screen 1 before F1, screen 2 with help and screen 3 after it.
  platform.pushKeys({keys::Down, keys::F(1), keys::Esc, keys::Space});
  WatchKeys();
  const MenuChoice choice = SelectFromList(cs, area, items);
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2][0].substr(0, 13), "Help line one");
  EXPECT_EQ(screens[2][1].substr(0, 13), "Help line two");
  EXPECT_EQ(screens[2][23].substr(27, 23), "Hit any key to continue");
  EXPECT_EQ(screens[3], screens[1]) << "the menu screen, pointer included, is back";
  EXPECT_EQ(choice.selectedIndex, 2) << "the Esc that closed the help did not end the menu";
  EXPECT_TRUE(choice.space);
  EXPECT_FALSE(choice.escape);
  EXPECT_FALSE(choice.functionKeys.any());
  EXPECT_FALSE(std::filesystem::exists("GRXSCR.TMP"));
}

TEST_F(HelpTest, HelpRestoresTheWholeImageAndItsClosingKeyIsNoAnswer) {
  WriteFile("kvt.hlp", "Help\n");
  ShowMessage(cs, 22, "question ");
  const auto saved = platform.screen().save();
  // F1 opens help, F2 closes it and y answers; were F2 passed on, it would be recorded in
  // functionKeys.
  platform.pushKeys({keys::F(1), keys::F(2), "y"});
  const Key key = WaitKey(cs);
  EXPECT_EQ(platform.screen().save(), saved);
  EXPECT_EQ(key.text, "y");
  EXPECT_FALSE(key.functionKeys[2]) << "the key that closed the help recorded nothing";
}

TEST_F(HelpTest, TwoHelpFilesByOneNameAreNamedAndTheWorkGoesOn) {
  WriteFile("KVT.HLP", "one\r\n");
  WriteFile("kvt.hlp", "other\r\n");
  WatchKeys();
  platform.pushKeys({"x"});
  const auto saved = platform.screen().save();
  // The clash of names is shown on row 24 and not thrown, unlike in CheckFileExists.
  ShowHelp(cs);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0][23].find("KVT.HLP and kvt.hlp differ only in letter case"), std::string::npos);
  EXPECT_EQ(platform.screen().save(), saved);
}

TEST_F(HelpTest, AMissingHelpFileIsSaidOnABlankScreen) {
  WatchKeys();
  platform.pushKeys({"x"});
  const auto saved = platform.screen().save();
  ShowHelp(cs);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][0], std::string(80, ' '));
  const std::string expected = "Help file KVT.HLP not on disk - Hit any key to continue";
  EXPECT_NE(screens[0][23].find(expected), std::string::npos);
  EXPECT_EQ(platform.screen().save(), saved);
}

TEST_F(HelpTest, ALongHelpTextScrollsItsFirstLinesAway) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  WriteFile("KVT.HLP", text);
  WatchKeys();
  platform.pushKeys({"x"});
  ShowHelp(cs);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][22].substr(0, 7), "line 30");
  EXPECT_EQ(screens[0][0].substr(0, 7), "line 8 ");
}

// A help file of 3 GB: help shows its start, says it stops there, and puts
// the screen back; the screen-save file is gone.
TEST_F(HelpTest, AHugeHelpFileShowsItsStartAndSaysSo) {
  // The shift is done in 64 bits because 3 << 30 does not fit a 32-bit int.
  WriteSparseFile("KVT.HLP", std::int64_t{3} << 30);
  WatchKeys();
  platform.pushKeys({"x"});
  const auto saved = platform.screen().save();
  ShowHelp(cs);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0][23].find("KVT.HLP is longer than help shows (64 KB) - Hit any key to continue"),
            std::string::npos)
      << screens[0][23];
  EXPECT_EQ(platform.screen().save(), saved);
  EXPECT_FALSE(std::filesystem::exists("GRXSCR.TMP"));
}

// However help is left, by an error or the end of the program while it
// waits, the screen-save file does not stay behind.
TEST_F(HelpTest, HelpLeftByAnErrorLeavesNoScreenSaveFile) {
  WriteFile("KVT.HLP", "Help\r\n");
  // The exception leaves ShowHelp during its wait, so removing the file must not depend on a key
  // arriving.
  EXPECT_THROW(ShowHelp(cs), KeysExhausted);  // no key to close it
  EXPECT_FALSE(std::filesystem::exists("GRXSCR.TMP"));
}

TEST_F(HelpTest, AScreenThatCannotBeSavedLeavesOnlyRow24Blank) {
  std::filesystem::create_directory("GRXSCR.TMP");  // the image cannot be written over a folder
  WriteFile("KVT.HLP", "Help\r\n");
  platform.screen().locate(24, 1);
  platform.screen().write("row 24 text");
  WatchKeys();
  platform.pushKeys({"x"});
  ShowHelp(cs);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0][23].find("Not enough disk space to use help - Hit any key to continue"), std::string::npos);
  EXPECT_EQ(Text(5, 10, 6), " One  ") << "the screen was not cleared";
  // With no saved image, row 24's own text is not brought back after the message.
  EXPECT_EQ(platform.row(24), std::string(80, ' '));
}

}  // namespace
}  // namespace grx::testing
