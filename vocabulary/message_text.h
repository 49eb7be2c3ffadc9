// Text from outside the programs (a cell of a CSV file, a setting, a file
// name) as a message shows it: nothing in it may act on the terminal, and a
// long value does not flood it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace grx {

// The UTF-8 character that starts at byte `at`: its code and its length in
// bytes.  Nothing when the bytes there are no UTF-8 character (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate or
// a code past U+10FFFF).
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;
};
std::optional<Utf8Char> Utf8CharAt(std::string_view text, std::size_t at);

// `text` with every byte that could act on a terminal written out as \x
// and two hexadecimal digits: the control bytes 0-31 and 127, the C1
// controls U+0080-U+009F and every byte that is not part of a UTF-8
// character.  Everything else stands as it is.
std::string Escaped(std::string_view text);

// The most characters of a value a message quotes.
inline constexpr std::size_t kQuotedCharacters = 60;

// A value in a message: escaped, in double quotes, at most its first 60
// characters; a longer value is followed by "..." and its length, as in
//   "12345678901234567890123456789012345678901234567890123456789012"... (1048576 characters)
std::string Quoted(std::string_view text);

}  // namespace grx
