#include <filesystem>

#include "console_fixture.h"

namespace grx::testing {
namespace {

using FilePromptTest = ConsoleTest;

TEST_F(FilePromptTest, AnEmptyOrMissingFileIsFreeWithoutAsking) {
  WriteFile("EMPTY.TXT", "");
  cs.fileName = "EMPTY.TXT";
  ConfirmOverwrite(cs);
  cs.fileName = "NONE.TXT";
  ConfirmOverwrite(cs);
  EXPECT_EQ(platform.beeps(), 0);
  EXPECT_EQ(cs.failed, 0);
}

TEST_F(FilePromptTest, OverwriteIsAcceptedByEveryKeyButN) {
  WriteFile("REPORT.TXT", "data\r\n");
  for (const std::string& key : {std::string("y"), keys::Enter, keys::Esc}) {
    cs.fileName = "REPORT.TXT";
    platform.pushKey(key);
    ConfirmOverwrite(cs);
    EXPECT_EQ(cs.fileName, "REPORT.TXT");
    EXPECT_EQ(cs.failed, 0);
  }
  EXPECT_NE(platform.row(24).find("FILE REPORT.TXT ALREADY EXISTS - OK TO OVERWRITE (Y/N)?"), std::string::npos);
}

TEST_F(FilePromptTest, NAsksForANewNameThatIsTriedInTurn) {
  WriteFile("A.TXT", "data\r\n");
  WriteFile("B.TXT", "data\r\n");
  cs.fileName = "A.TXT";
  cs.messageRow = 24;
  std::vector<int> fieldColumns;
  platform.setOnRead([&](const HeadlessPlatform& p) { fieldColumns.push_back(p.screen().cursorColumn()); });
  platform.pushKeys({"n"});
  platform.type("b.txt");
  platform.pushKeys({keys::Enter, "n", keys::Esc});
  ConfirmOverwrite(cs);
  EXPECT_EQ(fieldColumns.at(1), 55) << "the new-name field follows the 30-character prompt at column 25";
  EXPECT_EQ(cs.failed, 1);
  EXPECT_EQ(cs.fileName, "b.txt") << "the name tried last stays";
  EXPECT_EQ(platform.beeps(), 2);
}

TEST_F(FilePromptTest, CheckFileExistsSaysAMissingFileUnlessQuiet) {
  cs.fileName = "GONE.DAT";
  CheckFileExists(cs);
  EXPECT_EQ(cs.notFound, 1);
  EXPECT_EQ(platform.row(22).substr(0, 30), "*****FILE GONE.DAT IS NOT ON D");
  EXPECT_EQ(platform.beeps(), 1);
  ClearScreen(cs);
  cs.quietFiles = 1;
  CheckFileExists(cs);
  EXPECT_EQ(cs.notFound, 1);
  EXPECT_EQ(platform.row(22), std::string(80, ' '));
  WriteFile("HERE.DAT", "x\r\n");
  cs.fileName = "here.dat";
  cs.quietFiles = 0;
  CheckFileExists(cs);
  EXPECT_EQ(cs.notFound, 0);
}

TEST_F(FilePromptTest, AnEmptyFileIsAnErrorForTheLoudCheck) {
  WriteFile("EMPTY.DAT", "");
  cs.fileName = "EMPTY.DAT";
  EXPECT_THROW(CheckFileExists(cs), GrxError);
  cs.quietFiles = 1;
  CheckFileExists(cs);
  EXPECT_EQ(cs.notFound, 1);
}

TEST_F(FilePromptTest, GivenListingShowsNamesAndFreeSpaceThenPauses) {
  WriteFile("ONE.90F", "x");
  WriteFile("TWO.90F", "x");
  WriteFile("OTHER.TXT", "x");
  cs.fileSpec = "*.90f";
  platform.pushKeys({"x"});
  platform.screen().locate(1, 1);
  ListGivenFiles(cs);
  const std::string first = platform.row(1);
  EXPECT_NE(first.find("ONE.90F"), std::string::npos);
  EXPECT_NE(first.find("TWO.90F"), std::string::npos);
  EXPECT_EQ(first.find("OTHER"), std::string::npos);
  EXPECT_NE(platform.row(2).find("Bytes free"), std::string::npos);
  EXPECT_EQ(platform.row(3).substr(0, 30), "Press any key to continue ....");
  EXPECT_EQ(platform.keysLeft(), 0u);
}

TEST_F(FilePromptTest, NothingMatchingAsksAgainOnRow22) {
  cs.fileSpec = "*.XYZ";
  platform.pushKeys({"Q", keys::Enter});
  ListGivenFiles(cs);
  EXPECT_EQ(cs.failed, 1);
  EXPECT_EQ(platform.row(21).substr(0, 36), "NONE FOUND THAT FIT THAT DESCRIPTION");
  EXPECT_EQ(platform.row(22).substr(0, 57), "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  EXPECT_EQ(Text(22, 58, 1), "Q");
}

TEST_F(FilePromptTest, AskingFormEndsOnQOrEnterAndSilentlyOnALowerCaseQ) {
  cs.quietFiles = 1;
  platform.pushKeys({"Q", keys::Enter});
  ListFiles(cs);
  EXPECT_EQ(cs.failed, 0);
  platform.pushKeys({keys::Enter});
  ListFiles(cs);
  EXPECT_EQ(cs.failed, 0);
  platform.pushKeys({"q", keys::Enter});
  ListFiles(cs);
  EXPECT_EQ(cs.failed, 1);
  EXPECT_EQ(platform.beeps(), 0);
}

}  // namespace
}  // namespace grx::testing
