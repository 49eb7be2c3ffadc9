// Code page 437, the character set of every screen and file, and its
// translations for a terminal: UTF-8 glyphs (control bytes included, as the
// PC's screen showed them) and plain-ASCII stand-ins for terminals that
// cannot show UTF-8.  Typed Unicode characters map back to code page 437.
#pragma once

#include <cstdint>
#include <string_view>

namespace grx::cp437 {

// The UTF-8 glyph of code `c`; code 0 is a blank.
std::string_view ToUtf8(std::uint8_t c);

// A printable ASCII stand-in for code `c` (box drawing as + - |, ► as >,
// shades as #, accented letters as their base letter).
std::string_view ToAscii(std::uint8_t c);

// The code of Unicode character `cp`, '?' when the code page lacks it.
// Printable ASCII maps to itself; the control characters 1-31 map back from
// their glyphs (► gives 16) so that a pasted screen reads back the same.
std::uint8_t FromUnicode(char32_t cp);

}  // namespace grx::cp437
