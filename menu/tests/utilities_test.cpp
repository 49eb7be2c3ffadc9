/*
 * Opens the system utilities from the main menu with scripted keys and checks the directory
 * listing, the file view, the scoring rules and the colour settings. A script has to hold every
 * key before Run, ending with one Esc for the utilities menu and one for the main menu. Results
 * are read from the dumps kept at each key read, or from the files left in the test's folder.
 */
#include "menu_fixture.h"

namespace grx::testing {
namespace {

class UtilitiesTest : public MenuProgramTest {
 protected:
  // Main menu entry 5, then utility n.
  void Utility(int n) {
    Choose(5);
    // The pointer starts on the first entry, so utility n takes n - 1 Downs.
    for (int i = 1; i < n; ++i) platform.pushKey(keys::Down);
    platform.pushKey(keys::Space);
  }
  void LeaveAll() { platform.pushKeys({keys::Esc, keys::Esc}); }
};

TEST_F(UtilitiesTest, TheUtilitiesMenu) {
  WatchKeys();
  Choose(5);
  LeaveAll();
  Run();
  const auto& menu = ScreenShowing("SYSTEM UTILITIES");
  EXPECT_EQ(static_cast<unsigned char>(menu[5][23]), 16) << "the pointer stands beside the first entry";
  EXPECT_EQ(menu[2].substr(26, 26), "**** SYSTEM UTILITIES ****");
  EXPECT_EQ(menu[5].substr(24, 19), "List file directory");
  EXPECT_EQ(menu[8].substr(24, 30), "Box outline color modification");
}

TEST_F(UtilitiesTest, TheScoringRulesScreen) {
  WatchKeys();
  Utility(3);
  platform.pushKey("x");
  LeaveAll();
  Run();
  const auto& rules = ScreenShowing("The scoring rules");
  EXPECT_EQ(rules[0].substr(0, 65), "The scoring rules we use to determine relative player values are:");
  EXPECT_EQ(rules[16].substr(0, 62), "Spec.Teams - 100 pts for each punt, kick, or blocked return TD");
  EXPECT_EQ(rules[21].substr(0, 71), "the rules are general enough so that they should properly rank players.");
  EXPECT_NE(rules[24].find("Hit any key to continue"), std::string::npos);
}

TEST_F(UtilitiesTest, DirectoryListingWithEnterListsEveryFile) {
  WriteFile("MASTER.GRX", "x");
  WriteFile("DRAFT1.90F", "x");
  WatchKeys();
  Utility(1);
  platform.pushKeys({keys::Enter, "x"});
  LeaveAll();
  Run();
  EXPECT_TRUE(Showed("All files or a specific subset (A/S) ?"));
  EXPECT_TRUE(Showed("MASTER.GRX"));
  EXPECT_TRUE(Showed("DRAFT1.90F"));
  EXPECT_FALSE(Showed("Which files")) << "Enter lists *.* without asking";
}

TEST_F(UtilitiesTest, DirectoryListingOfASubsetAsksWithoutPausing) {
  WriteFile("MASTER.GRX", "x");
  WriteFile("DRAFT1.90F", "x");
  WatchKeys();
  Utility(1);
  platform.pushKey("s");
  platform.type("*.90F");
  platform.pushKeys({keys::Enter, "x"});
  LeaveAll();
  Run();
  EXPECT_TRUE(Showed("Which files - use DOS conventions (A:*.* / *.CTL / etc.) "));
  // The last three key reads are the "x" at the listing's pause and the two Escs of LeaveAll, so
  // the listing is the third dump from the end.
  const auto& listed = screens.at(screens.size() - 3);
  bool draft = false, master = false;
  for (const auto& row : listed) {
    draft |= row.find("DRAFT1.90F") != std::string::npos;
    master |= row.find("MASTER.GRX") != std::string::npos;
  }
  EXPECT_TRUE(draft);
  EXPECT_FALSE(master);
  EXPECT_FALSE(Showed("Press any key to continue ...."));
  EXPECT_NE(listed[20].find("Hit any key to continue"), std::string::npos) << "the pause is on row 21";
}

TEST_F(UtilitiesTest, FileViewPagesAtFormFeedsAndEveryTwentyTwoLines) {
  std::string text = "first page\r\n\f\r\n";
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  WriteFile("RANK.TXT", text);
  WatchKeys();
  Utility(2);
  platform.type("RANK.TXT");
  platform.pushKeys({keys::Enter, "x", "x", "x"});
  LeaveAll();
  Run();
  EXPECT_TRUE(Showed("Press the 'ESC' key to abort or space bar to pause"));
  EXPECT_TRUE(Showed("End of Page - Hit any key to continue"));
  EXPECT_TRUE(Showed("line 22"));
  EXPECT_TRUE(Showed("line 30"));
  for (const auto& screen : screens)
    for (const auto& row : screen) EXPECT_EQ(row.find('\f'), std::string::npos) << "a form feed is never shown";
}

// A file of 3 GB is shown a page at a time from its start, as any other:
// Esc at the first pause leaves it, and the menu goes on.
TEST_F(UtilitiesTest, AHugeFileIsShownFromItsStartAndEscLeavesIt) {
  // The 64-bit type is needed because 3 << 30 is 3221225472, more than a 32-bit int holds.
  WriteSparseFile("HUGE.DAT", std::int64_t{3} << 30);
  WatchKeys();
  Utility(2);
  platform.type("HUGE.DAT");
  platform.pushKeys({keys::Enter, keys::Esc});
  LeaveAll();
  Run();
  // The pause after the first page: the screen holds the file's NULs.
  const auto& page = ScreenShowing("Hit any key to continue");
  EXPECT_EQ(page[0], std::string(80, '\0'));
  EXPECT_TRUE(Showed("**** SYSTEM UTILITIES ****"));
  // No key left over means the single Esc ended the view at its first pause; the folder check
  // after it shows that no work file stayed behind.
  EXPECT_EQ(platform.keysLeft(), 0u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"HUGE.DAT"}));
}

// The answers go through the kinds in order: 14 replaces 01, Tab keeps 02, and 99 is refused, then
// deleted and replaced by 8, saved as 08. Esc at the fourth question still saves, with 04 to 07
// unchanged. The character after the 14 digits becomes Y, and the text behind it is kept.
TEST_F(UtilitiesTest, ColourSettingsWriteTheAnswersAndKeepSkippedKinds) {
  WriteFile("COLORS.KSV", "01020304050607 extra\r\n");
  WatchKeys();
  Utility(4);
  platform.type("14");
  platform.pushKeys({keys::Enter, keys::Tab});
  platform.type("99");  // refused, the field is edited again
  platform.pushKey(keys::Enter);
  platform.pushKeys({keys::Del, keys::Del, "8", keys::Enter, keys::Esc});
  LeaveAll();
  Run();
  EXPECT_EQ(ReadFile("COLORS.KSV"), "14020804050607Yextra\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"COLORS.KSV"}));
  EXPECT_TRUE(Showed("1st Working Boxes -  Yellow -  high intensity"));
  EXPECT_TRUE(Showed("3rd Working Boxes -   Gray  -  high intensity"));
  EXPECT_TRUE(Showed("Above are low intensity colors. Below are high intensity colors."));
}

TEST_F(UtilitiesTest, AColourTypedAfterARefusedOneIsReadAsTyped) {
  WriteFile("COLORS.KSV", "01020304050607Y\r\n");
  Utility(4);
  platform.type("20");  // refused; the field still shows it
  // No Del this time: the 9 must replace the refused 20 as a whole and be saved as 09, not be
  // mixed with the digits still showing.
  platform.pushKeys({keys::Enter, "9", keys::Enter, keys::Esc});
  LeaveAll();
  Run();
  EXPECT_EQ(ReadFile("COLORS.KSV"), "09020304050607Y\r\n");
}

TEST_F(UtilitiesTest, UpAtTheFirstQuestionSavesAStartingLineWhenThereWasNone) {
  // There is no settings file yet, so leaving with Up must create one with 07 for all seven kinds,
  // followed by Y.
  Utility(4);
  platform.pushKey(keys::Up);
  LeaveAll();
  Run();
  // A new settings file is named as every program reads it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"COLORS.KSV"});
  EXPECT_EQ(ReadFile("COLORS.KSV"), "07070707070707Y\r\n");
}

// A settings file under another case of its name is written again under
// that name: there is never a second file whose colours nobody reads.
TEST_F(UtilitiesTest, ColourSettingsKeepTheNameTheFileHasOnDisk) {
  WriteFile("colors.ksv", "01020304050607Y\r\n");
  Utility(4);
  // Up changes no colour, so the same line must come back, and under the lower-case name.
  platform.pushKey(keys::Up);
  LeaveAll();
  Run();
  EXPECT_EQ(Entries(), std::vector<std::string>{"colors.ksv"});
  EXPECT_EQ(ReadFile("colors.ksv"), "01020304050607Y\r\n");
}

TEST_F(UtilitiesTest, TheSampleBoxesShowEveryColour) {
  WatchKeys();
  Utility(4);
  platform.pushKey(keys::Esc);
  LeaveAll();
  Run();
  const auto& samples = ScreenShowing("Above are low intensity");
  // One low and one high intensity box are checked; in both, the colour's number stands two rows
  // below its name.
  EXPECT_EQ(samples[1].substr(1, 7), "  Blue ");
  EXPECT_EQ(samples[3].substr(4, 3), " 1 ");
  EXPECT_EQ(samples[9].substr(51, 7), " Yellow");
  EXPECT_EQ(samples[11].substr(54, 4), " 14 ");
}

}  // namespace
}  // namespace grx::testing
