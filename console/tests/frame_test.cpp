/*
 * Tests the drawing helpers and the reading of the colour file. The drawing tests call a helper
 * and compare characters, attributes or cursor with the screen expected. Columns and rows count
 * from 1, while positions in the strings returned by `row` count from 0. The colour tests write a
 * settings file, or none, and compare all eight colours after loading.
 */
#include "console_fixture.h"

namespace grx::testing {
namespace {

// The column is half of 80 - length: 77 gives 1.5 and 75 gives 2.5, and both round to 2; 1 gives
// 39.5, so 40.
TEST(CentreColumn, RoundsHalvesToEven) {
  struct Case { int length, column; };
  for (const Case c : {Case{78, 1}, Case{77, 2}, Case{76, 2}, Case{75, 2}, Case{23, 28}, Case{1, 40}, Case{0, 40}}) {
    EXPECT_EQ(CentreColumn(c.length), c.column) << "length " << c.length;
  }
}

using FrameTest = ConsoleTest;

TEST_F(FrameTest, MessageIsCentredInReverseWithTheAnswerCursorAfterIt) {
  EXPECT_EQ(ShowMessage(cs, 24, std::string(77, 'x')), 2) << "the text's first column";
  EXPECT_TRUE(Reverse(24, 2));
  EXPECT_TRUE(Reverse(24, 78));
  EXPECT_FALSE(Reverse(24, 1));
  EXPECT_TRUE(platform.screen().cursorVisible());
  // The text ends in column 78 and one column stays free before the cursor.
  EXPECT_EQ(platform.screen().cursorColumn(), 80);
  EXPECT_EQ(platform.screen().attr(), MakeAttr(7, 0)) << "the normal pair is back";
}

TEST_F(FrameTest, OnlyTheExactContinueMessageHidesTheCursor) {
  ShowMessage(cs, 24, "Hit any key to continue");
  EXPECT_FALSE(platform.screen().cursorVisible());
  ShowMessage(cs, 24, "Hit any key to continue ");
  EXPECT_TRUE(platform.screen().cursorVisible());
}

TEST_F(FrameTest, ClearRowOnTheLastRowKeepsItsLastColumn) {
  platform.screen().locate(25, 1);
  platform.screen().write(std::string(79, 'a'));
  platform.screen().put(25, 80, 'z');
  ClearRow(cs, 25);
  EXPECT_EQ(Text(25, 1, 79), std::string(79, ' '));
  EXPECT_EQ(Text(25, 80, 1), "z");
  EXPECT_EQ(Text(24, 1, 1), " ") << "nothing scrolled";
}

TEST_F(FrameTest, PrintCentredDoesNotClearTheRow) {
  platform.screen().locate(5, 1);
  platform.screen().write(std::string(80, '-'));
  EXPECT_EQ(PrintCentred(cs, 5, "abc"), 38);
  EXPECT_EQ(platform.row(5), std::string(37, '-') + "abc" + std::string(40, '-')) << "38.5 rounds to 38";
}

TEST_F(FrameTest, BoxesAndJoinedBoxes) {
  DrawBox(cs, Area{.topRow = 2, .startColumn = 2, .width = 3, .rows = 1, .color = 12});
  // The first box has its right edge in column 5; the joined one starts inside at 6 and shares
  // that edge, which gets the T-shaped corners.
  DrawBox(cs, Area{.topRow = 2, .startColumn = 6, .width = 3, .rows = 1, .joined = true});
  EXPECT_EQ(Row(1).rfind("╔═══╤═══╗ ", 0), 0u);
  EXPECT_EQ(Row(2).rfind("║   │   ║ ", 0), 0u);
  EXPECT_EQ(Row(3).rfind("╚═══╧═══╝ ", 0), 0u);
  EXPECT_EQ(At(1, 1).foreground(), 12);
  EXPECT_EQ(At(1, 6).foreground(), 7) << "a box without a colour is white";
  EXPECT_EQ(platform.screen().attr(), MakeAttr(7, 0)) << "the normal pair is back";
}

struct ColorsCase {
  const char* name;
  const char* file;  // nullptr: no file
  // Entry 0 is 7 in every case; the file's two-digit fields go to entries 1 to 7.
  std::array<int, 8> expected;
};

// Two settings files: whichever colours were read, the tool would write
// the other file; the program stops and names both instead.
TEST_F(ConsoleTest, TwoColourFilesByOneNameStopTheProgram) {
  WriteFile("COLORS.KSV", "01020304050607Y\r\n");
  WriteFile("colors.ksv", "14141414141414Y\r\n");
  EXPECT_THROW(LoadColors(cs), GrxError);
  EXPECT_THROW(ReadColorsLine(), GrxError);
}

class LoadColorsTest : public ConsoleTest, public ::testing::WithParamInterface<ColorsCase> {};

TEST_P(LoadColorsTest, ReadsTwoDigitFields) {
  const auto& c = GetParam();
  // A start of all 7s shows what loading leaves alone: a missing file changes nothing.
  cs.colors.fill(7);
  if (c.file) WriteFile("colors.ksv", c.file);
  LoadColors(cs);
  EXPECT_EQ(cs.colors, c.expected);
}

// " 9 A12" reads as the fields " 9", " A" and "12", giving 9, 0 and 12; fields past the end give
// 0. The names become part of the test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadColorsTest,
    ::testing::Values(ColorsCase{"missing", nullptr, {7, 7, 7, 7, 7, 7, 7, 7}},
                      ColorsCase{"empty", "", {7, 9, 10, 12, 14, 7, 7, 7}},
                      ColorsCase{"written", "09101214000000Y\r\n", {7, 9, 10, 12, 14, 0, 0, 0}},
                      ColorsCase{"shortAndLetters", " 9 A12\r\n", {7, 9, 0, 12, 0, 0, 0, 0}},
                      ColorsCase{"bareLineFeed", "01020304050607Y\n", {7, 1, 2, 3, 4, 5, 6, 7}}),
    [](const ::testing::TestParamInfo<ColorsCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace grx::testing
