/*
 * Trims, recases, splits and joins text byte by byte, and converts it between UTF-8 and code page
 * 437. The functions share no state. Trimmed returns a view into the caller's text, which must
 * outlive it; the functions returning strings make copies.
 */
#include "datafiles/text.h"

#include <algorithm>
#include <charconv>

#include "platform/codepage437.h"
#include "vocabulary/message_text.h"

namespace grx {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone has no first character to keep, and substr would throw at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    const auto end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return words;
}

// `to` must not exceed words.size(); an empty range gives an empty string.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Only one CR goes: "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" is refused only by the end
  // check, with 12 already stored in `value`.
  return ec == std::errc() && end == text.data() + text.size();
}

// `lossy` is set but never cleared here, so the caller must start it at false.
std::optional<std::string> Utf8ToCp437(std::string_view text, bool& lossy) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = Utf8CharAt(text, i);
    if (!c) return std::nullopt;
    i += c->length;
    if (c->code < 0x20 || c->code == 0x7F) {
      // Control characters have no place in a name.
      out += '?';
      lossy = true;
      continue;
    }
    const std::uint8_t code = cp437::FromUnicode(c->code);
    // A "?" that was in the text is no loss; one standing in for another character is.
    if (code == '?' && c->code != U'?') lossy = true;
    out += static_cast<char>(code);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80) {
      out += c;
    } else {
      out += cp437::ToUtf8(code);
    }
  }
  return out;
}

}  // namespace grx
