/*
 * Checks how FormatPicture lays a list of values into a line: characters outside the fields are
 * copied, and each field takes the next value in order. Short cases run from one table through a
 * parameterised test. Longer report pictures are then checked by column or as a whole line, and
 * the last test covers values that are refused with an exception.
 */
#include "datafiles/picture.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace grx {
namespace {

struct PictureCase {
  const char* picture;
  std::vector<PictureValue> values;
  const char* line;
};

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, LayOutTheLine) {
  EXPECT_EQ(FormatPicture(GetParam().picture, GetParam().values), GetParam().line) << GetParam().picture;
}

using S = std::string;

// Backslashes are doubled in the source, so the first picture holds a field of backslash, two
// blanks, backslash: four columns. Seven # and a comma make eight places. 12,345 is filled up with
// two blanks, while 1,234,567 needs nine places and is written in full. A number in a text field
// keeps a blank where a minus would stand, so 5 gives " 5".
INSTANTIATE_TEST_SUITE_P(
    Table, Pictures,
    ::testing::Values(
        // Text fields: the whole group wide, left-aligned, cut or filled.
        PictureCase{"[\\  \\]", {S("ab")}, "[ab  ]"}, PictureCase{"[\\  \\]", {S("abcdef")}, "[abcd]"},
        PictureCase{"[\\\\]", {S("QB")}, "[QB]"}, PictureCase{"[\\\\]", {S("Q")}, "[Q ]"},
        PictureCase{"\\ \\\\ \\", {S("abc"), S("xyz")}, "abcxyz"},
        // A lone backslash is text of the line.
        PictureCase{"a\\b", {}, "a\\b"}, PictureCase{"\\x\\  \\", {S("ab")}, "\\xab  "},
        // Numbers: right-aligned, the minus taking a place.
        PictureCase{"[##]", {7L}, "[ 7]"}, PictureCase{"[##]", {-7L}, "[-7]"}, PictureCase{"[####]", {0L}, "[   0]"},
        // Too wide for the field: written in full.
        PictureCase{"[##]", {123L}, "[123]"}, PictureCase{"[##]", {-10L}, "[-10]"},
        // A comma after the run: one place more and thousands separators.
        PictureCase{"[#######,]", {1234567L}, "[1,234,567]"}, PictureCase{"[#######,]", {12345L}, "[  12,345]"},
        PictureCase{"[#######,]", {999L}, "[     999]"}, PictureCase{"[#######,]", {-1234L}, "[  -1,234]"},
        PictureCase{"[####,]", {1000L}, "[1,000]"},
        // A number in a text field is its decimal text.
        PictureCase{"[\\   \\]", {5L}, "[ 5   ]"},
        // Values run out: the line ends before the first field without one.
        PictureCase{"RANK  \\              \\   REAL TEAM", {S("Quarterback")},
                    "RANK  Quarterback        REAL TEAM"},
        PictureCase{"ab ## cd ## ef", {1L}, "ab  1 cd "}, PictureCase{"ab ## cd", {}, "ab "}));

TEST(PictureReports, FourFigureDetailPutsEveryFieldInItsColumns) {
  // The second text field ends at column 42 and the first #### starts at 43, so only the field
  // widths keep the two apart.
  const std::string picture = "###   \\              \\ \\                 \\####  ####   ####   ####   #####";
  const std::string line = FormatPicture(
      picture, {12L, S("SMITH, JOHN"), S("Rivertown Rockets"), 123L, 45L, -6L, 7L, 181L});
  ASSERT_EQ(line.size(), 74u);
  auto cols = [&](int first, int last) { return line.substr(first - 1, last - first + 1); };
  EXPECT_EQ(cols(1, 3), " 12");
  EXPECT_EQ(cols(7, 22), "SMITH, JOHN     ");
  EXPECT_EQ(cols(24, 42), "Rivertown Rockets  ");
  EXPECT_EQ(cols(43, 46), " 123");
  EXPECT_EQ(cols(49, 52), "  45");
  EXPECT_EQ(cols(56, 59), "  -6");
  EXPECT_EQ(cols(63, 66), "   7");
  EXPECT_EQ(cols(70, 74), "  181");
}

TEST(PictureReports, TwoColumnPickLineMatchesItsColumns) {
  // Columns 64 and 65 hold two backslashes side by side: the first closes the 19-column name, the
  // second opens the next field. Pairing them with each other as a field of two would shift the
  // values after it.
  const std::string picture =
      "  ##  \\               \\ \\ \\  \\\\  ####    ##  \\                 \\\\ \\  \\\\  ####";
  const std::string line = FormatPicture(picture, {3L, S("JONES, BOB           "), S("RVT"), S("RB"), 210L, 3L,
                                                   S("ADAMS, TOM"), S("HIL"), S("WR"), 95L});
  ASSERT_EQ(line.size(), 77u);
  auto cols = [&](int first, int last) { return line.substr(first - 1, last - first + 1); };
  EXPECT_EQ(cols(1, 6), "   3  ");
  EXPECT_EQ(cols(7, 23), "JONES, BOB       ");
  EXPECT_EQ(cols(25, 27), "RVT");
  EXPECT_EQ(cols(30, 31), "RB");
  EXPECT_EQ(cols(34, 37), " 210");
  EXPECT_EQ(cols(42, 43), " 3");
  EXPECT_EQ(cols(46, 64), "ADAMS, TOM         ");
  EXPECT_EQ(cols(65, 67), "HIL");
  EXPECT_EQ(cols(70, 71), "WR");
  EXPECT_EQ(cols(74, 77), "  95");
}

TEST(PictureReports, TotalsUseEightPlacesWithCommas) {
  // The comma belongs to the field, so it is not copied as text: 9876 becomes "   9,876", eight
  // places.
  const std::string line = FormatPicture("      your players           #######,        my players              #######,",
                                         {12345L, 9876L});
  EXPECT_EQ(line, "      your players             12,345        my players                 9,876");
}

TEST(PictureFaults, TextForANumberOrTooManyValuesIsRefused) {
  // The reverse is allowed, a number in a text field. Too few values merely end the line early,
  // but one too many is an error.
  EXPECT_THROW(FormatPicture("##", {S("x")}), std::invalid_argument);
  EXPECT_THROW(FormatPicture("##", {1L, 2L}), std::invalid_argument);
}

}  // namespace
}  // namespace grx
