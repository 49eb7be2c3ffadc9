/*
 * Checks the conversions between numbers and fixed-width text. FormatNumber puts a blank or a
 * minus before the digits, and RightField and LeftField cut or fill text to a width. ReadDecimal
 * goes the other way and IntPart rounds down, both with extreme values held at the limits of long.
 */
#include "vocabulary/decimal.h"

#include <limits>

#include <gtest/gtest.h>

namespace grx {
namespace {

TEST(FormatNumber, BlankInPlaceOfThePlusSign) {
  EXPECT_EQ(FormatNumber(7), " 7");
  EXPECT_EQ(FormatNumber(0), " 0");
  EXPECT_EQ(FormatNumber(640), " 640");
  EXPECT_EQ(FormatNumber(-5), "-5");
  // The smallest long has no positive counterpart, so negating it to get its digits would
  // overflow; the expected text assumes a 64-bit long.
  EXPECT_EQ(FormatNumber(std::numeric_limits<long>::min()), "-9223372036854775808");
}

TEST(RightField, TakesTheRightMostCharacters) {
  EXPECT_EQ(RightField(FormatNumber(7), 2), " 7");
  EXPECT_EQ(RightField(FormatNumber(12), 2), "12");
  EXPECT_EQ(RightField(FormatNumber(7), 4), "   7");
  // A number too wide loses its leading digits without notice: 12345 in 4 columns reads 2345.
  EXPECT_EQ(RightField(FormatNumber(12345), 4), "2345");
  EXPECT_EQ(RightField("abc", 0), "");
}

TEST(LeftField, CutsOrFills) {
  EXPECT_EQ(LeftField("ab", 4), "ab  ");
  EXPECT_EQ(LeftField("abcdef", 4), "abcd");
  EXPECT_EQ(LeftField("abc", -1), "");
}

struct DecimalCase {
  const char* field;
  long value;
};

class ReadDecimalCases : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalCases, ReadsTheDecimalValue) {
  EXPECT_EQ(ReadDecimal(GetParam().field), GetParam().value) << '"' << GetParam().field << '"';
}

// Leading blanks are skipped, one minus is taken and reading stops at the first non-digit, so "-
// 5" and "+5" give 0 and "1 2" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalCases,
    ::testing::Values(DecimalCase{" 7", 7}, DecimalCase{"12", 12}, DecimalCase{"  ", 0}, DecimalCase{"", 0},
                      DecimalCase{"-5", -5}, DecimalCase{"  -12", -12}, DecimalCase{"3x4", 3},
                      DecimalCase{"ab", 0}, DecimalCase{"-", 0}, DecimalCase{"- 5", 0}, DecimalCase{"1 2", 1},
                      DecimalCase{"007", 7}, DecimalCase{"+5", 0},
                      DecimalCase{"9223372036854775807", std::numeric_limits<long>::max()},
                      DecimalCase{"-9223372036854775808", std::numeric_limits<long>::min()},
                      DecimalCase{"99999999999999999999999999", std::numeric_limits<long>::max()},
                      DecimalCase{"-99999999999999999999999999", std::numeric_limits<long>::min()}));

TEST(IntPart, IsTheLargestWholeNumberNotAbove) {
  EXPECT_EQ(IntPart(7.0 / 2), 3);
  // Rounding is downward, not toward zero as a cast would do: -0.5 becomes -1.
  EXPECT_EQ(IntPart(-0.5), -1);
  EXPECT_EQ(IntPart(-3.0), -3);
  EXPECT_EQ(IntPart(2.999), 2);
  EXPECT_EQ(IntPart(1e300), std::numeric_limits<long>::max());
  EXPECT_EQ(IntPart(-1e300), std::numeric_limits<long>::min());
  EXPECT_EQ(IntPart(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Columns, BlanksBeyondTheLine) {
  EXPECT_EQ(Columns("abcdef", 2, 3), "bc");
  // Columns count from 1 and both ends are included, so 5 to 8 is four characters, two of them
  // past the end.
  EXPECT_EQ(Columns("abcdef", 5, 8), "ef  ");
  EXPECT_EQ(Columns("abc", 10, 11), "  ");
}

TEST(CountOf, OneIsSingular) {
  EXPECT_EQ(CountOf(1, "real team", "real teams"), "1 real team");
  EXPECT_EQ(CountOf(0, "player", "players"), "0 players");
  EXPECT_EQ(CountOf(2, "pick", "picks"), "2 picks");
  EXPECT_EQ(CountOf(-1, "pick", "picks"), "-1 picks");
}

TEST(FitsField, CountsTheDigitsAndAMinusButNotTheBlankOfThePlusSign) {
  EXPECT_TRUE(FitsField(999, 3));
  EXPECT_FALSE(FitsField(1000, 3));
  EXPECT_TRUE(FitsField(-99, 3));
  // -100 needs four characters, the minus included.
  EXPECT_FALSE(FitsField(-100, 3));
  EXPECT_TRUE(FitsField(0, 1));
  EXPECT_TRUE(FitsField(9999, 4));
  EXPECT_FALSE(FitsField(-1000, 4));
}

}  // namespace
}  // namespace grx
