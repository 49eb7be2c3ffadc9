// Format pictures: the layout of a report line as a text in which
//  - a backslash, any number of blanks and a backslash form a text field as
//    wide as the whole group ("\\" is a field of two); the text is written
//    left-aligned, cut or filled with blanks to that width;
//  - a run of "#" gives the places of a right-aligned whole number, a minus
//    sign taking one of them; a "," right after the run adds one place and
//    puts a comma between groups of three digits;
//  - every other character (a lone backslash included) is written as it is.
//
// The values fill the fields from left to right.  When the values run out,
// the line ends before the first field left without one.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace grx {

using PictureValue = std::variant<std::string, long>;

// The line `picture` gives for `values`.  A number given for a text field
// is written as its decimal text (FormatNumber); a text given for a number
// field, or more values than fields, is a fault of the caller and throws
// std::invalid_argument.
std::string FormatPicture(std::string_view picture, const std::vector<PictureValue>& values);

}  // namespace grx
