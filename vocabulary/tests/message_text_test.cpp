// Text from outside shown in messages: nothing that acts on a terminal gets
// through, and long values are cut.
#include "vocabulary/message_text.h"

#include <gtest/gtest.h>

namespace grx {
namespace {

TEST(Escaped, ShowsEveryByteThatCouldActOnATerminal) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Josh Allen", "Josh Allen"},
      {"M\xC3\xBCller, Zo\xC3\xAB", "M\xC3\xBCller, Zo\xC3\xAB"},  // accents are text
      {"\x1b]2;owned\x07", "\\x1b]2;owned\\x07"},                   // a terminal title
      {"\x1b[2J", "\\x1b[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"\x7f", "\\x7f"},
      {"\xC2\x9B" "31m", "\\xc2\\x9b31m"},  // the C1 control CSI, as UTF-8
      {"\x9B" "31m", "\\x9b31m"},           // the same as a lone byte
      {"B \xE9t\xE9", "B \\xe9t\\xe9"},     // Latin-1, not UTF-8
      {"\xE2\x82", "\\xe2\\x82"},           // a character cut short
      {"\xC0\xAF", "\\xc0\\xaf"},           // an overlong slash
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xF0\x9F\x8F\x88 ball", "\xF0\x9F\x8F\x88 ball"},
      {"back\\slash", "back\\slash"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Escaped(text), shown) << shown;
}

TEST(Quoted, QuotesAtMostSixtyCharactersAndSaysHowLongTheRestIs) {
  EXPECT_EQ(Quoted("LB"), "\"LB\"");
  EXPECT_EQ(Quoted(""), "\"\"");
  const std::string sixty(60, '9');
  EXPECT_EQ(Quoted(sixty), "\"" + sixty + "\"");
  EXPECT_EQ(Quoted(sixty + "12"), "\"" + sixty + "\"... (62 characters)");
  EXPECT_EQ(Quoted(std::string(1 << 20, '7')), "\"" + std::string(60, '7') + "\"... (1048576 characters)");
  // Characters, not bytes: sixty accented letters are quoted whole.
  std::string accents;
  for (int i = 0; i < 60; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(Quoted(accents), "\"" + accents + "\"");
  EXPECT_EQ(Quoted(accents + "x"), "\"" + accents + "\"... (61 characters)");
  // An escape counts as the one character it stands for.
  const std::string escapes(61, '\x1b');
  std::string shown;
  for (int i = 0; i < 60; ++i) shown += "\\x1b";
  EXPECT_EQ(Quoted(escapes), "\"" + shown + "\"... (61 characters)");
}

TEST(Utf8CharAt, ReadsOneCharacterOrNothing) {
  EXPECT_EQ(Utf8CharAt("A", 0)->code, U'A');
  EXPECT_EQ(Utf8CharAt("x\xC3\xBC", 1)->code, U'\u00FC');
  EXPECT_EQ(Utf8CharAt("x\xC3\xBC", 1)->length, 2u);
  EXPECT_EQ(Utf8CharAt("\xF4\x8F\xBF\xBF", 0)->code, U'\U0010FFFF');
  for (const std::string bad : {"\x80", "\xC3", "\xC1\x81", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"})
    EXPECT_FALSE(Utf8CharAt(bad, 0).has_value()) << Escaped(bad);
}

}  // namespace
}  // namespace grx
