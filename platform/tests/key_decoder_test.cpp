/*
 * Feeds raw terminal bytes to KeyDecoder and compares the key strings that come out. Most
 * sequences go through one table by way of Decode, which feeds, idles past the timeout and drains.
 * The timing and split-input tests call feed, idle and next by hand, because what next gives
 * depends on the order and on the quiet time between the reads. No decoder is shared between
 * tests.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace grx {
namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

// Stops at the first empty answer, which also comes while the decoder is holding back an
// unfinished sequence, so keys still waiting are not in the result.
Keys Drain(KeyDecoder& d) {
  Keys out;
  while (auto k = d.next()) out.push_back(*k);
  return out;
}

// Feeds `bytes` in one piece, lets the line go quiet, and collects the keys.
Keys Decode(const std::string& bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  d.feed(bytes);
  // Without the quiet time a trailing lone Esc would stay held back, and the "Esc alone" row would
  // give no key.
  d.idle(100ms);
  return Drain(d);
}

struct Case {
  const char* name;
  std::string bytes;
  Keys keys;
};

TEST(KeyDecoder, FoldsTheSequencesOfCommonTerminals) {
  using namespace keys;
  // Modifiers are dropped: \x1b[24;2~ gives F12 just as \x1b[24~ does. The NUL row passes its
  // length, 3, since a plain literal would end at the "a". A character the code page lacks gives
  // one "?", whereas the three bytes of the overlong form give three. In new rows, a hex escape
  // swallows hex digits that follow it.
  const Case cases[] = {
      {"xterm F1-F4 (SS3)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"vt220 F1-F4 (CSI ~)", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F(1), F(2), F(3), F(4)}},
      {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F(5), F(6), F(7), F(8), F(9), F(10)}},
      {"F11 and F12 (xterm, screen, tmux, Linux console, vt220)", "\x1b[23~\x1b[24~\x1b[24;2~", {F(11), F(12), F(12)}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F(1), F(2), F(3), F(4), F(5)}},
      {"xterm F1-F4 (CSI)", "\x1b[P\x1b[1;2Q", {F(1), F(2)}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {Up, Down, Right, Left}},
      {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {Up, Down, Right, Left}},
      {"arrows with modifiers", "\x1b[1;5A\x1b[1;2D", {Up, Left}},
      {"Home/End xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {Home, End, Home, End}},
      {"Home/End vt220, screen, tmux", "\x1b[1~\x1b[4~", {Home, End}},
      {"Home/End rxvt", "\x1b[7~\x1b[8~", {Home, End}},
      {"PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {PgUp, PgDn, Ins, Del}},
      {"modified Del", "\x1b[3;5~", {Del}},
      {"Backspace as DEL and BS", "\x7f\x08", {Backspace, Backspace}},
      {"Enter as CR and LF", "\r\n", {Enter, Enter}},
      {"keypad Enter", "\x1bOM", {Enter}},
      {"keypad digits", "\x1bOq\x1bOy", {"1", "9"}},
      {"Tab and Space", "\t ", {Tab, Space}},
      {"ordinary letters", "yN", {"y", "N"}},
      {"Esc alone", "\x1b", {Esc}},
      {"Esc before a letter", "\x1bq", {Esc, "q"}},
      {"two Escs", "\x1b\x1b", {Esc, Esc}},
      {"Esc then an arrow", "\x1b\x1b[A", {Esc, Up}},
      {"unknown sequences are dropped", "\x1b[99~x\x1b[200~\x1b[?1;2cz", {"x", "z"}},
      {"NUL is dropped", std::string("a\0b", 3), {"a", "b"}},
      {"UTF-8 to code page 437", "é►░╔", {"\x82", "\x10", "\xb0", "\xc9"}},
      {"UTF-8 the code page lacks", "€", {"?"}},
      {"malformed UTF-8", "\xc3(\xff", {"?", "(", "?"}},
      {"overlong UTF-8", "\xe0\x80\xaf", {"?", "?", "?"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, Latin1TerminalBytesBecomeCodePage437) {
  // Byte 0xe9 is é in Latin-1 and 0x82 in code page 437. The extra parentheses keep the comma
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Decode("\xe9\xfc", false), (Keys{"\x82", "\x81"}));
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d(true, 25ms);
  d.feed("\x1b");
  EXPECT_EQ(d.next(), std::nullopt);
  // An empty next() does not mean that nothing is held; waiting() tells the two apart.
  EXPECT_TRUE(d.waiting());
  d.idle(10ms);
  EXPECT_EQ(d.next(), std::nullopt);
  // 30 ms is past the 25 ms limit by itself, while the 10 ms before fell short of it.
  d.idle(30ms);
  EXPECT_EQ(d.next(), keys::Esc);
  EXPECT_FALSE(d.waiting());
}

// The quiet time is taken to the nanosecond: a lone Esc is released the
// moment the timeout has passed, not a rounded millisecond later.
TEST(KeyDecoder, LoneEscIsTakenExactlyAtTheTimeout) {
  KeyDecoder d(true, 25ms);
  d.feed("\x1b");
  d.idle(25ms - 1us);
  EXPECT_EQ(d.next(), std::nullopt);
  d.idle(25ms);
  EXPECT_EQ(d.next(), keys::Esc);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d;
  d.feed("\x1b");
  // The pauses must stay below the default timeout, or the Esc would come out alone and the rest
  // as text.
  d.idle(5ms);
  d.feed("[");
  d.idle(5ms);
  d.feed("1");
  d.feed("5~");
  EXPECT_EQ(Drain(d), Keys{keys::F(5)});
}

TEST(KeyDecoder, EscFollowedLateByBracketIsEscAndBracket) {
  KeyDecoder d;
  d.feed("\x1b");
  // Once the Esc is released, the bytes after it are plain characters: "[" and "A", not Up.
  d.idle(30ms);
  d.feed("[A");
  d.idle(30ms);
  EXPECT_EQ(Drain(d), (Keys{keys::Esc, "[", "A"}));
}

TEST(KeyDecoder, IncompleteSequenceAfterTimeoutIsNotLost) {
  KeyDecoder d;
  d.feed("\x1b[");
  d.idle(30ms);
  EXPECT_EQ(Drain(d), (Keys{keys::Esc, "["}));
  // The same decoder goes on, so the first timeout must leave nothing behind that would change
  // this one.
  d.feed("\x1bO");
  d.idle(30ms);
  EXPECT_EQ(Drain(d), (Keys{keys::Esc, "O"}));
}

TEST(KeyDecoder, Utf8SplitAcrossReadsIsOneCharacter) {
  KeyDecoder d;
  d.feed("\xe2\x96");
  EXPECT_EQ(d.next(), std::nullopt);
  // The third byte completes ► at once, with no idle call needed; it is 0x10 in code page 437.
  d.feed("\xba");
  EXPECT_EQ(d.next(), "\x10");
}

TEST(KeyDecoder, TerminalSequencesAddedFromTerminfo) {
  KeyDecoder d;
  d.addSequence("\x1b[M", keys::F(10));  // not a CSI key by itself
  d.addSequence("\x1bOw", keys::Home);   // overrides the keypad reading
  d.addSequence("x", keys::F(1));        // not an escape sequence: ignored
  // No idle follows, so the added sequences must be recognised as soon as their last byte arrives.
  d.feed("\x1b[M\x1bOwx");
  EXPECT_EQ(Drain(d), (Keys{keys::F(10), keys::Home, "x"}));
}

}  // namespace
}  // namespace grx
