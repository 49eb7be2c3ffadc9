#include "bench/fewest_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/terminal_writer.h"

namespace grx::bench {
namespace {

// Changes worked out by hand, each the shortest there is on an xterm, so
// the bound must come to exactly these bytes.
TEST(FewestBytes, HandMadeChanges) {
  struct Case {
    const char* what;
    std::function<void(ScreenBuffer& before, ScreenBuffer& after)> make;
    CursorAt cursor;
    std::size_t bytes;
  };
  const auto none = [](ScreenBuffer&, ScreenBuffer&) {};
  const auto far = [](ScreenBuffer&, ScreenBuffer& after) { after.put(12, 40, 'X'); };
  const auto pointer = [](int from, int to) {
    return [from, to](ScreenBuffer& before, ScreenBuffer& after) {
      before.put(from, 10, 0x10);
      after.put(to, 10, 0x10);
    };
  };
  const Case cases[] = {
      {"nothing changed", none, {0, 0}, 0},
      {"one cell far away: its address and the cell", far, {0, 0}, 9},  // CSI 12;40H X
      {"one cell just behind the cursor", far, {11, 40}, 2},            // BS X
      {"pointer one row down", pointer(7, 8), {6, 10}, 7},              // BS blank LF BS, three bytes of the arrow
      {"pointer one row up", pointer(8, 7), {7, 10}, 8},                // BS blank RI BS arrow
      {"a rule of 70 dashes",
       [](ScreenBuffer&, ScreenBuffer& after) {
         after.locate(2, 3);
         after.write(std::string(70, '-'));
       },
       {0, 0}, 9},  // LF, two blanks again, a dash, CSI 69 b
      {"blanks in blue to the end of a row",
       [](ScreenBuffer&, ScreenBuffer& after) {
         after.setColor(7, 1);
         after.locate(6, 41);
         after.write(std::string(40, ' '));
       },
       {0, 0}, 15},  // CSI 6;41H, CSI 44m, CSI K
      {"two cells, the right one first and back to the row start",
       [](ScreenBuffer&, ScreenBuffer& after) {
         after.put(6, 1, 'x');
         after.put(6, 21, 'y');
       },
       {5, 21}, 4},  // BS y CR x: drawing in reading order takes 8
      {"the next row's start while the cursor waits to wrap",
       [](ScreenBuffer&, ScreenBuffer& after) { after.put(4, 1, 'b'); },
       {2, 79, true}, 1},  // the letter alone: the waiting wrap takes it there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenBuffer before, after;
    c.make(before, after);
    EXPECT_EQ(FewestBytes(before, after, Pen{7, 0}, c.cursor), c.bytes);
  }
}

TEST(FewestBytes, ColoursNeededAreCounted) {
  ScreenBuffer before, after;
  after.setColor(14, 1);
  after.put(12, 40, 'X');
  // CSI 12;40H X in the colours already set, then the least SGR that sets
  // them from the colours before.
  struct Case {
    Pen pen;
    std::size_t sgr;
  };
  const Case cases[] = {{{14, 1}, 0}, {{7, 0}, 8}, {{7, 1}, 5}, {{14, 0}, 5}, {{6, 1}, 4}, {{1, 14}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pen.fg << " on " << c.pen.bg);
    EXPECT_EQ(FewestBytes(before, after, c.pen, CursorAt{0, 0}), 9 + c.sgr);
  }
}

// The terminal writer is one encoding of every change, so the bound is
// never above what it sends, whatever the screens.
TEST(FewestBytes, NeverAboveTheWritersBytes) {
  std::mt19937 random(2024);
  ScreenBuffer screen;
  TerminalWriter writer(TerminalCaps::Ansi(16), true);
  const std::string first = writer.render(screen);
  EXPECT_LE(FewestFirstFrameBytes(screen), first.size());
  const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const ScreenBuffer before = screen;
    const auto colours = writer.colours();
    const auto cursor = writer.cursor();
    const int edits = pick(1, round % 6 == 0 ? 400 : 15);
    for (int e = 0; e < edits; ++e) {
      screen.setColor(pick(0, 3) == 0 ? pick(0, 15) : 7, pick(0, 4) == 0 ? pick(0, 7) : 0);
      screen.locate(pick(1, 25), pick(1, 80));
      const int kind = pick(0, 2);
      if (kind == 0) screen.write(std::string(static_cast<std::size_t>(pick(1, 30)), "-= x\xcd"[pick(0, 4)]));
      else screen.put(pick(1, 25), pick(1, 80), static_cast<std::uint8_t>(pick(0, 255)));
    }
    const std::string bytes = writer.render(screen);
    ASSERT_TRUE(colours.has_value());
    const CursorAt at = cursor ? CursorAt{cursor->first, std::min(cursor->second, ScreenBuffer::kCols - 1),
                                          cursor->second == ScreenBuffer::kCols}
                               : CursorAt{};
    EXPECT_LE(FewestBytes(before, screen, Pen{colours->first, colours->second}, at), bytes.size());
  }
}

}  // namespace
}  // namespace grx::bench
