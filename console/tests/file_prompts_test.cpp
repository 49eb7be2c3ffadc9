/*
 * Tests the questions and lists around file names: the overwrite question, the check that a file
 * exists, and directory listings. The tests write real files into the temporary folder, script the
 * keys before the call and then read the screen, the beeps or the keys left over. Since a read
 * past the script throws KeysExhausted, a call without scripted keys also shows that nothing was
 * asked.
 */
#include <filesystem>

#include "console_fixture.h"

namespace grx::testing {
namespace {

class FilePromptTest : public ConsoleTest {
 protected:
  // `row` and `column` are the first cell inside the box; the frame lies one row above and one
  // below, so row 12 takes rows 11 to 13.
  void DrawBoxAround(int row, int column, int width) {
    DrawBox(cs, Area{.topRow = row, .startColumn = column, .width = width, .rows = 1});
  }
};

TEST_F(FilePromptTest, AnEmptyOrMissingFileIsFreeWithoutAsking) {
  WriteFile("EMPTY.TXT", "");
  EXPECT_EQ(ConfirmOverwrite(cs, "EMPTY.TXT", 24), "EMPTY.TXT");
  EXPECT_EQ(ConfirmOverwrite(cs, "NONE.TXT", 24), "NONE.TXT");
  EXPECT_EQ(platform.beeps(), 0);
}

TEST_F(FilePromptTest, OverwriteIsAcceptedByEveryKeyButN) {
  WriteFile("REPORT.TXT", "data\r\n");
  // Esc is among the accepting keys here, though at the new-name field it gives up.
  for (const std::string& key : {std::string("y"), keys::Enter, keys::Esc}) {
    platform.pushKey(key);
    EXPECT_EQ(ConfirmOverwrite(cs, "REPORT.TXT", 24), "REPORT.TXT");
  }
  EXPECT_NE(platform.row(24).find("FILE REPORT.TXT ALREADY EXISTS - OK TO OVERWRITE (Y/N)?"), std::string::npos);
}

TEST_F(FilePromptTest, NAsksForANewNameThatIsTriedInTurn) {
  WriteFile("A.TXT", "data\r\n");
  WriteFile("B.TXT", "data\r\n");
  std::vector<int> fieldColumns;
  // The cursor is noted at each key read: entry 0 is the Y/N question, entry 1 the first read in
  // the name field, 25 + 30 = 55.
  platform.setOnRead([&](const HeadlessPlatform& p) { fieldColumns.push_back(p.screen().cursorColumn()); });
  // The first n refuses A.TXT. The typed b.txt finds B.TXT, since names match in either case, and
  // brings a second question; n refuses that too and Esc leaves the name field.
  platform.pushKeys({"n"});
  platform.type("b.txt");
  platform.pushKeys({keys::Enter, "n", keys::Esc});
  EXPECT_EQ(ConfirmOverwrite(cs, "A.TXT", 24), std::nullopt) << "Esc at the new name gives up";
  EXPECT_EQ(fieldColumns.at(1), 55) << "the new-name field follows the 30-character prompt at column 25";
  EXPECT_EQ(platform.beeps(), 2) << "the typed name, which holds data too, was asked about";
  WriteFile("C.TXT", "data\r\n");
  platform.pushKeys({"n"});
  platform.type("new.txt");
  platform.pushKeys({keys::Enter});
  EXPECT_EQ(ConfirmOverwrite(cs, "C.TXT", 22), "new.txt") << "a free new name is taken";
  EXPECT_NE(platform.row(22).find("Please enter the new filename"), std::string::npos);
}

TEST_F(FilePromptTest, CheckFileExistsSaysAMissingFileUnlessQuiet) {
  EXPECT_FALSE(CheckFileExists(cs, "GONE.DAT", false));
  EXPECT_EQ(platform.row(22).substr(0, 30), "*****FILE GONE.DAT IS NOT ON D");
  EXPECT_EQ(platform.beeps(), 1);
  ClearScreen(cs);
  EXPECT_FALSE(CheckFileExists(cs, "GONE.DAT", true));
  EXPECT_EQ(platform.row(22), std::string(80, ' '));
  WriteFile("HERE.DAT", "x\r\n");
  EXPECT_TRUE(CheckFileExists(cs, "here.dat", false));
}

TEST_F(FilePromptTest, AnEmptyFileIsAnErrorForTheLoudCheck) {
  WriteFile("EMPTY.DAT", "");
  EXPECT_THROW(CheckFileExists(cs, "EMPTY.DAT", false), GrxError);
  // Quiet, an empty file is reported just like a missing one.
  EXPECT_FALSE(CheckFileExists(cs, "EMPTY.DAT", true));
}

TEST_F(FilePromptTest, AnEmptyFileIsNamedAndSaidToBeEmpty) {
  WriteFile("FOOTBALL.TEM", "");
  try {
    CheckFileExists(cs, "football.tem", false);
    FAIL() << "an empty data file passed the check";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kInputPastEnd);
    // The message has the name in capitals although the call gave it in lower case.
    EXPECT_EQ(e.detail(), "The file FOOTBALL.TEM is empty: it holds none of the data the programs need");
  }
}

// Two files answering to one name are never taken for "not there", not
// even by the quiet check: the program stops with both names.
TEST_F(FilePromptTest, TwoFilesByOneNameStopEvenTheQuietCheck) {
  // Both files can exist only on a file system that tells letter case apart.
  WriteFile("MASTER.GRX", "x\r\n");
  WriteFile("master.grx", "y\r\n");
  for (const bool quiet : {false, true}) {
    try {
      CheckFileExists(cs, "MASTER.GRX", quiet);
      // ADD_FAILURE, unlike FAIL, does not return, so the other setting of `quiet` is still tried.
      ADD_FAILURE() << "the check took one of the two files";
    } catch (const GrxError& e) {
      EXPECT_EQ(e.number(), err::kFileExists);
      EXPECT_EQ(e.detail(), "MASTER.GRX and master.grx differ only in letter case - keep one of them");
    }
  }
}

// With many files the listing stops at its last row and counts the rest,
// so that the name box below it stays whole.
TEST_F(FilePromptTest, AListingGivenALastRowKeepsToItsRows) {
  for (int i = 1; i <= 1500; ++i) WriteFile("D" + std::to_string(i) + ".90F", "x");
  DrawBoxAround(12, 36, 8);
  const std::string boxTop = platform.row(11), boxMiddle = platform.row(12), boxBottom = platform.row(13);
  // The listing starts at the cursor's row, so rows 1 to 10 are its room above the box.
  platform.screen().locate(1, 1);
  EXPECT_TRUE(ListGivenFiles(cs, "*.90F", true, 10).matched);
  EXPECT_EQ(platform.row(11), boxTop);
  EXPECT_EQ(platform.row(12), boxMiddle);
  EXPECT_EQ(platform.row(13), boxBottom);
  EXPECT_NE(platform.row(1).find("D1.90F"), std::string::npos);
  // 8 rows of 5 names; the ninth counts the others, the tenth the free space.
  EXPECT_EQ(platform.row(9).substr(0, 17), "... and 1460 more");
  EXPECT_NE(platform.row(10).find("Bytes free"), std::string::npos);
}

TEST_F(FilePromptTest, AListingThatFitsItsRowsIsShownWhole) {
  // 45 names fill exactly 9 rows of 5, so no counting row is needed; numbers from 101 keep the
  // names equally long, so D145 is also last in alphabetical order.
  for (int i = 1; i <= 45; ++i) WriteFile("D" + std::to_string(100 + i) + ".90F", "x");
  platform.screen().locate(1, 1);
  ListGivenFiles(cs, "*.90F", true, 10);
  EXPECT_NE(platform.row(9).find("D145.90F"), std::string::npos);
  EXPECT_NE(platform.row(10).find("Bytes free"), std::string::npos);
}

TEST_F(FilePromptTest, GivenListingShowsNamesAndFreeSpaceThenPauses) {
  WriteFile("ONE.90F", "x");
  WriteFile("TWO.90F", "x");
  WriteFile("OTHER.TXT", "x");
  // For the pause at the end of the list, which comes when the third argument is false.
  platform.pushKeys({"x"});
  platform.screen().locate(1, 1);
  const FileListing listing = ListGivenFiles(cs, "*.90f", false);
  EXPECT_TRUE(listing.matched);
  EXPECT_EQ(listing.pattern, "*.90f");
  const std::string first = platform.row(1);
  EXPECT_NE(first.find("ONE.90F"), std::string::npos);
  EXPECT_NE(first.find("TWO.90F"), std::string::npos);
  EXPECT_EQ(first.find("OTHER"), std::string::npos);
  EXPECT_NE(platform.row(2).find("Bytes free"), std::string::npos);
  EXPECT_EQ(platform.row(3).substr(0, 30), "Press any key to continue ....");
  EXPECT_EQ(platform.keysLeft(), 0u);
}

TEST_F(FilePromptTest, NothingMatchingAsksAgainOnRow22) {
  // Answers the question that comes again after no match; its 57-character prompt puts the echoed
  // Q in column 58.
  platform.pushKeys({"Q", keys::Enter});
  const FileListing listing = ListGivenFiles(cs, "*.XYZ", false);
  EXPECT_FALSE(listing.matched);
  EXPECT_EQ(listing.pattern, "Q") << "the pattern typed at the second question";
  EXPECT_EQ(platform.row(21).substr(0, 36), "NONE FOUND THAT FIT THAT DESCRIPTION");
  EXPECT_EQ(platform.row(22).substr(0, 57), "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  EXPECT_EQ(Text(22, 58, 1), "Q");
}

TEST_F(FilePromptTest, AskingFormEndsOnQOrEnterAndSilentlyOnALowerCaseQ) {
  platform.pushKeys({"Q", keys::Enter});
  ListFiles(cs);
  EXPECT_EQ(platform.row(21).substr(0, 57), "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  platform.pushKeys({keys::Enter});
  ListFiles(cs);
  EXPECT_EQ(platform.row(21).substr(0, 57), "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  platform.pushKeys({"q", keys::Enter});
  ListFiles(cs);
  // With true, no new question follows a pattern that matches nothing; no key is scripted for one.
  EXPECT_FALSE(ListGivenFiles(cs, "q", true).matched) << "a lower-case q is a name that matches nothing";
  EXPECT_EQ(platform.beeps(), 0);
}

}  // namespace
}  // namespace grx::testing
