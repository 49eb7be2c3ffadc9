/*
 * Makes outside text fit to print by walking it one UTF-8 character at a time. Utf8CharAt decodes
 * and validates, AppendEscaped copies or hex-escapes what it finds, and Escaped and Quoted differ
 * in how many characters they let through.
 */
#include "vocabulary/message_text.h"

namespace grx {

// `at` must be below text.size(). The bytes C3 A9 give 3 from the lead, then 3 * 64 + 0x29 = 0xE9,
// with length 2.
std::optional<Utf8Char> Utf8CharAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  char32_t code = 0;
  if (lead < 0x80) return Utf8Char{lead, 1};
  // Leads C0 and C1 could only begin overlong forms of codes below 0x80.
  if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + extra >= text.size()) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (c & 0x3F);
  }
  // Overlong forms show only in the finished code: E0 80 80 decodes to 0, which is below 0x800.
  if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
      (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
    return std::nullopt;
  return Utf8Char{code, extra + 1};
}

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Appends the characters of `text` up to `most` of them, escaped; returns
// the number of characters `text` holds in all (a stray byte counts as one).
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t most) {
  // Characters past `most` are still decoded, as the count must cover the whole text. U+0085 is
  // one character but is written as two escapes, \xc2\x85.
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const auto c = Utf8CharAt(text, at);
    const std::size_t length = c ? c->length : 1;
    if (characters < most) {
      if (!c || IsControl(c->code)) {
        for (std::size_t k = 0; k < length; ++k) AppendHex(out, static_cast<unsigned char>(text[at + k]));
      } else {
        out.append(text.substr(at, length));
      }
    }
    at += length;
  }
  return characters;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A character takes at least one byte, so this limit cuts nothing.
  AppendEscaped(out, text, text.size());
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // The limit counts characters before escaping, so the quoted text can be longer than 60.
  const std::size_t characters = AppendEscaped(out, text, kQuotedCharacters);
  out += '"';
  if (characters > kQuotedCharacters) out += "... (" + std::to_string(characters) + " characters)";
  return out;
}

}  // namespace grx
