// Decimal fields: every number in the data files and reports is decimal
// text.  A written number carries one leading blank in place of a plus sign
// and is right-aligned in its columns; a field is read by its decimal value.
#pragma once

#include <string>
#include <string_view>

namespace grx {

// " 7", " 123", "-5": the number's text with a blank for the sign of a
// number that is not negative.
std::string FormatNumber(long n);

// The right-most `width` characters of `text`, blanks in front when it is
// shorter: RightField(" 7", 2) is " 7", RightField(" 123", 2) is "23".
std::string RightField(std::string_view text, int width);

// True when `n` written as a decimal field (FormatNumber) keeps all its
// digits and its sign within `width` columns.
bool FitsField(long n, int width);

// `text` left-aligned in `width` characters: cut, or filled with blanks.
std::string LeftField(std::string_view text, int width);

// A text field without the blanks that fill it out on the right.
std::string WithoutTrailingBlanks(std::string_view field);

// The decimal value of a field: leading blanks skipped, an optional minus,
// then the digits up to the first other character; no digits read as 0.  A
// run of digits too long for a long reads as the largest long of its sign.
long ReadDecimal(std::string_view field);

// The largest whole number not above x (IntPart(-0.5) is -1); values
// beyond the range of long are held at its ends, and NaN reads as 0.
long IntPart(double x);

// The count and its noun, singular for one: "1 real team", "3 players".
std::string CountOf(long n, std::string_view one, std::string_view many);

// Columns `first` to `last` (from 1) of `line`, blanks where the line is
// shorter.
std::string Columns(std::string_view line, int first, int last);

}  // namespace grx
