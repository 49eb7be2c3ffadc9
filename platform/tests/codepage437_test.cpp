#include "platform/codepage437.h"

#include <gtest/gtest.h>

#include <string>

namespace grx::cp437 {
namespace {

struct GlyphCase {
  int code;
  const char* utf8;
  const char* ascii;
};

TEST(CodePage437, GlyphsOfTheCharactersTheScreensDraw) {
  const GlyphCase cases[] = {
      {0, " ", " "},    {16, "►", ">"},  {176, "░", "#"}, {179, "│", "|"}, {186, "║", "|"},
      {187, "╗", "+"},  {188, "╝", "+"}, {200, "╚", "+"}, {201, "╔", "+"}, {205, "═", "="},
      {207, "╧", "+"},  {209, "╤", "+"}, {196, "─", "-"}, {65, "A", "A"},   {130, "é", "e"},
      {127, "⌂", "^"},  {255, " ", " "}, {219, "█", "#"}, {1, "☺", "@"},   {32, " ", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ToUtf8(static_cast<std::uint8_t>(c.code)), c.utf8);
    EXPECT_EQ(ToAscii(static_cast<std::uint8_t>(c.code)), c.ascii);
  }
}

TEST(CodePage437, AsciiStandInsArePrintableAscii) {
  for (int c = 0; c < 256; ++c) {
    auto s = ToAscii(static_cast<std::uint8_t>(c));
    // Ends the test on a wrong size, because the next line reads s[0].
    ASSERT_EQ(s.size(), 1u) << c;
    EXPECT_TRUE(s[0] >= 0x20 && s[0] < 0x7F) << c;
  }
}

TEST(CodePage437, EveryGlyphReadsBackAsItsCode) {
  // 0 and 255 are both blanks; a blank reads back as 32.
  for (int c = 1; c < 255; ++c) {
    auto s = ToUtf8(static_cast<std::uint8_t>(c));
    char32_t cp = 0;
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    // The length alone picks the decoding: é is C3 A9, so (3 << 6) | 0x29 gives 0xE9, which must
    // read back as 130.
    if (s.size() == 1) cp = b(0);
    else if (s.size() == 2) cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    else cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    EXPECT_EQ(FromUnicode(cp), c) << "code " << c;
  }
}

TEST(CodePage437, CharactersTheCodePageLacksBecomeQuestionMarks) {
  // U+0001 gives '?' although 1 is a code, because that code shows ☺.
  for (char32_t cp : {U'€', U'ł', U'\u4e2d', U'\U0001F600', U'\u0001'}) EXPECT_EQ(FromUnicode(cp), '?');
  EXPECT_EQ(FromUnicode(U'\u00A0'), 255);  // no-break space
}

}  // namespace
}  // namespace grx::cp437
