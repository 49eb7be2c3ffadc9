/*
 * Translates between the 256 codes of code page 437 and Unicode, with a plain ASCII substitute for
 * each code as well. Going out, a code is simply an index into one of two tables of strings.
 * Coming back, a character is searched for in a sorted map, built once from the UTF-8 table with
 * some look-alikes added; a character the map does not hold becomes '?'.
 */
#include "platform/codepage437.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace grx::cp437 {

namespace {

using Table = std::array<std::string_view, 256>;

// A glyph's place in the list is its code, so entries cannot be inserted or dropped without
// shifting the rest. Each is one to three bytes of UTF-8, the lengths DecodeGlyph handles.
constexpr Table kUtf8 = {
    // 0-31: the glyphs the PC showed for control bytes; 0 shows as a blank.
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    // 32-127: ASCII, with 127 as the house.
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    // 128-175: accented letters, currency, punctuation.
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    // 176-223: shades and box drawing.
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    // 224-255: Greek letters and mathematics.
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

// One ASCII character per code, so text keeps its columns. Many codes share a character, the box
// corners all being "+", so this table could not serve for the way back.
constexpr Table kAscii = {
    " ", "@", "@", "h", "d", "c", "s", "*", "*", "o", "o", "m", "f", "j", "j", "*",
    ">", "<", "|", "!", "P", "S", "_", "|", "^", "v", ">", "<", "L", "-", "^", "v",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "^",
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",
    "E", "a", "A", "o", "o", "o", "u", "u", "y", "O", "U", "c", "L", "Y", "P", "f",
    "a", "i", "o", "u", "n", "N", "a", "o", "?", "-", "-", "%", "%", "!", "<", ">",
    "#", "#", "#", "|", "+", "+", "+", "+", "+", "+", "|", "+", "+", "+", "+", "+",
    "+", "+", "+", "+", "-", "+", "+", "+", "+", "+", "+", "+", "+", "=", "+", "+",
    "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "#", "#", "#", "#", "#",
    "a", "B", "G", "p", "S", "s", "u", "t", "F", "T", "O", "d", "8", "f", "e", "n",
    "=", "+", ">", "<", "(", ")", "/", "~", "o", ".", ".", "v", "n", "2", "#", " ",
};

// Decodes one well-formed UTF-8 character (the tables hold nothing else).
constexpr char32_t DecodeGlyph(std::string_view s) {
  // char may be signed; the step through unsigned char keeps bytes from 128 up from widening into
  // huge values.
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  // For é, bytes C3 A9, this joins 3 << 6 = C0 with 29 and gives E9.
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

using ReverseMap = std::vector<std::pair<char32_t, std::uint8_t>>;

ReverseMap BuildReverse() {
  ReverseMap map;
  // Code 0 and 255 both show as blanks; a typed blank is 32.
  for (int c = 1; c < 255; ++c) map.emplace_back(DecodeGlyph(kUtf8[c]), static_cast<std::uint8_t>(c));
  // Look-alikes the keyboard or a paste may produce.
  map.emplace_back(U'\u00A0', 255);  // no-break space
  map.emplace_back(U'\u03B2', 225);  // Greek beta for ß
  map.emplace_back(U'\u03BC', 230);  // Greek mu for µ
  map.emplace_back(U'\u2211', 228);  // n-ary sum for Σ
  map.emplace_back(U'\u2126', 234);  // ohm sign for Ω
  // Pairs sort by character and then by code, so if two share a character the lower code is kept.
  // The binary search in FromUnicode needs this order.
  std::sort(map.begin(), map.end());
  map.erase(std::unique(map.begin(), map.end(), [](auto& a, auto& b) { return a.first == b.first; }), map.end());
  return map;
}

}  // namespace

// Every uint8_t value is a valid index, and the views point at string literals, so they last for
// the whole run.
std::string_view ToUtf8(std::uint8_t c) { return kUtf8[c]; }
std::string_view ToAscii(std::uint8_t c) { return kAscii[c]; }

std::uint8_t FromUnicode(char32_t cp) {
  // Printable ASCII is its own code and skips the map. The map holds the glyphs shown for control
  // codes, not the control characters themselves, so ☺ gives 1 while a line feed gives '?'.
  if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
  static const ReverseMap map = BuildReverse();
  auto it = std::lower_bound(map.begin(), map.end(), cp, [](const auto& e, char32_t v) { return e.first < v; });
  // A real question mark gives '?' too, so the result alone does not tell a caller that a
  // character had no code.
  return it != map.end() && it->first == cp ? it->second : static_cast<std::uint8_t>('?');
}

}  // namespace grx::cp437
