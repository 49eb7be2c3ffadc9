#include "platform/terminal_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage437.h"

namespace grx {
namespace {

constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// A small xterm-like terminal: enough of ECMA-48 to replay what the writer
// sends, so a test can check what the terminal would show.
class FakeTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    int fg = -1, bg = -1;  // SGR colour numbers (30-37, 90-97; 40-47), -1 default
    bool bold = false, reverse = false;
  };

  FakeTerminal(int rows = 25, int cols = 80) : rows_(rows), cols_(cols), cells_(rows * cols) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const Cell& at(int r, int c) const { return cells_[r * cols_ + c]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x20 && c != 0x1b) last_.clear();
    if (c == '\r') { col_ = 0; pending_ = false; return i + 1; }
    if (c == '\n') {
      EXPECT_LT(row_, rows_ - 1) << "a line feed on the last row scrolls";
      row_ = std::min(row_ + 1, rows_ - 1);
      pending_ = false;
      return i + 1;
    }
    if (c == '\b') { col_ = std::max(col_ - 1, 0); pending_ = false; return i + 1; }
    if (c == '\t') { col_ = std::min((col_ / 8 + 1) * 8, cols_ - 1); pending_ = false; return i + 1; }
    if (c == '\a' || c == 0x0e || c == 0x0f) return i + 1;  // bell, character set shifts
    if (c == 0x1b) return escape(b, i);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    put(b.substr(i, len));
    return i + len;
  }

  std::size_t escape(const std::string& b, std::size_t i) {
    if (b.compare(i, 2, "\x1b[") != 0) last_.clear();
    if (b.compare(i, 3, "\x1b(B") == 0) return i + 3;
    if (b.compare(i, 2, "\x1b=") == 0 || b.compare(i, 2, "\x1b>") == 0) return i + 2;
    if (b.compare(i, 2, "\x1bM") == 0) {  // reverse index: up, scrolling at the top (never wanted here)
      EXPECT_GT(row_, 0) << "reverse index on the top row scrolls";
      row_ = std::max(row_ - 1, 0);
      pending_ = false;
      return i + 2;
    }
    EXPECT_EQ(b.substr(i, 2), "\x1b[") << "unexpected escape";
    std::size_t j = i + 2;
    const bool priv = b[j] == '?';
    if (priv) ++j;
    std::vector<int> params{0};
    for (; j < b.size() && (std::isdigit(static_cast<unsigned char>(b[j])) || b[j] == ';'); ++j) {
      if (b[j] == ';') params.push_back(0);
      else params.back() = params.back() * 10 + (b[j] - '0');
    }
    const char final = b[j];
    if (priv) {
      if (params[0] == 25) cursorVisible_ = final == 'h';
      return j + 1;
    }
    const int p0 = params[0];
    pending_ = false;
    switch (final) {
      case 'H': row_ = std::max(p0, 1) - 1; col_ = params.size() > 1 ? std::max(params[1], 1) - 1 : 0; break;
      case 'G': col_ = std::max(p0, 1) - 1; break;
      case 'C': col_ = std::min(col_ + std::max(p0, 1), cols_ - 1); break;
      case 'D': col_ = std::max(col_ - std::max(p0, 1), 0); break;
      case 'A': row_ = std::max(row_ - std::max(p0, 1), 0); break;
      case 'B': row_ = std::min(row_ + std::max(p0, 1), rows_ - 1); break;
      case 'd': row_ = std::max(p0, 1) - 1; break;
      case 'J': for (auto& cell : cells_) cell = Cell{" ", pen_.fg, pen_.bg, false, false}; break;
      case 'X': erase(col_, std::min(col_ + std::max(p0, 1), cols_)); break;
      case 'K': erase(col_, cols_); break;
      case 'b':  // the last character again
        EXPECT_FALSE(last_.empty()) << "a repeat with nothing sent before it";
        for (int n = std::max(p0, 1); n > 0; --n) put(last_);
        break;
      case 'm': sgr(params); break;
      case 't': case 'h': case 'l': break;  // window and mode settings
      default: ADD_FAILURE() << "unexpected final " << final;
    }
    if (final != 'b') last_.clear();
    return j + 1;
  }

  // Blanks in the current background; the cursor stays.
  void erase(int from, int to) {
    for (int c = from; c < to; ++c) cells_[row_ * cols_ + c] = Cell{" ", pen_.fg, pen_.bg, false, false};
  }

  void sgr(const std::vector<int>& params) {
    for (int p : params) {
      if (p == 0) pen_ = Cell{};
      else if (p == 1) pen_.bold = true;
      else if (p == 7) pen_.reverse = true;
      else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) pen_.fg = p;
      else if (p >= 40 && p <= 47) pen_.bg = p;
      else ADD_FAILURE() << "unexpected SGR " << p;
    }
  }

  void put(const std::string& glyph) {
    if (pending_) {
      col_ = 0;
      row_ = std::min(row_ + 1, rows_ - 1);
      pending_ = false;
    }
    Cell cell = pen_;
    cell.glyph = glyph;
    last_ = glyph;
    cells_[row_ * cols_ + col_] = cell;
    if (col_ == cols_ - 1) pending_ = true;
    else ++col_;
  }

  int rows_, cols_;
  std::vector<Cell> cells_;
  Cell pen_;
  std::string last_;  // the character a repeat sends; none after a control
  int row_ = 0, col_ = 0;
  bool pending_ = false;
  bool cursorVisible_ = true;
};

// Checks that the fake terminal shows `screen` as a terminal with `colors`
// colours should.
void ExpectShows(const FakeTerminal& term, const ScreenBuffer& screen, int colors, bool utf8 = true) {
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) {
    for (int c = 1; c <= ScreenBuffer::kCols; ++c) {
      const grx::Cell& want = screen.at(r, c);
      const auto& got = term.at(r - 1, c - 1);
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      ASSERT_EQ(got.glyph, utf8 ? cp437::ToUtf8(want.ch) : cp437::ToAscii(want.ch));
      const int fg = want.foreground(), bg = want.background();
      // A blank shows only its background, so its foreground is free.
      const bool blank = want.ch == ' ' || want.ch == 0 || want.ch == 255;
      if (blank && colors > 0) {
        ASSERT_EQ(got.bg, 40 + kAnsiOfPc[bg]);
        ASSERT_FALSE(got.reverse);
      } else if (blank) {
        ASSERT_EQ(got.reverse, bg == 2 || bg == 3 || bg == 6 || bg == 7);
      } else if (colors >= 16) {
        ASSERT_EQ(got.fg, (fg & 8 ? 90 : 30) + kAnsiOfPc[fg & 7]);
        ASSERT_EQ(got.bg, 40 + kAnsiOfPc[bg]);
        ASSERT_FALSE(got.bold);
      } else if (colors == 8) {
        ASSERT_EQ(got.fg, 30 + kAnsiOfPc[fg & 7]);
        ASSERT_EQ(got.bg, 40 + kAnsiOfPc[bg]);
        ASSERT_EQ(got.bold, (fg & 8) != 0);
      } else {
        ASSERT_EQ(got.reverse, bg == 2 || bg == 3 || bg == 6 || bg == 7);
        ASSERT_EQ(got.bold, (fg & 8) != 0);
      }
    }
  }
  if (screen.cursorVisible()) {
    EXPECT_TRUE(term.cursorVisible());
    EXPECT_EQ(term.row(), screen.cursorRow() - 1);
    EXPECT_EQ(term.col(), screen.cursorColumn() - 1);
  } else {
    EXPECT_FALSE(term.cursorVisible());
  }
}

class WriterTest : public testing::Test {
 protected:
  explicit WriterTest(int colors = 16, bool utf8 = true) : writer_(TerminalCaps::Ansi(colors), utf8) {}
  // Shows the initial blank screen, so later renders send only changes.
  std::string settle() { return writer_.render(screen_); }
  std::string render() {
    std::string bytes = writer_.render(screen_);
    term_.feed(bytes);
    return bytes;
  }

  ScreenBuffer screen_;
  TerminalWriter writer_;
  FakeTerminal term_;
};

TEST_F(WriterTest, FirstRenderClearsAndShowsEveryCell) {
  screen_.setColor(14, 1);
  screen_.write("Hello");
  const std::string bytes = render();
  // Cleared in the background most blanks have, so those need not be sent.
  EXPECT_TRUE(bytes.starts_with("\x1b(B\x1b[m\x1b[37;40m\x1b[H\x1b[2J")) << bytes.substr(0, 20);
  ExpectShows(term_, screen_, 16);
}

TEST_F(WriterTest, NothingChangedSendsNothing) {
  render();
  EXPECT_EQ(render(), "");
}

TEST_F(WriterTest, OneChangedCellSendsOnlyThatCell) {
  render();
  screen_.put(12, 40, 'X');
  EXPECT_EQ(render(), "\x1b[12;40HX");
  screen_.setColor(14, 1);
  screen_.put(3, 7, 'Y');
  EXPECT_EQ(render(), "\x1b[3;7H\x1b[93;44mY");
  ExpectShows(term_, screen_, 16);
}

TEST_F(WriterTest, BlankInAnotherForegroundIsNotSentAgain) {
  render();
  screen_.setColor(14, 0);
  screen_.put(10, 10, ' ');
  EXPECT_EQ(render(), "");
  screen_.setColor(14, 4);  // another background shows
  screen_.put(10, 10, ' ');
  EXPECT_EQ(render(), "\x1b[10;10H\x1b[41m ");
}

TEST(WriterCaps, WithoutBackgroundClearEveryCellIsSent) {
  TerminalCaps caps = TerminalCaps::Ansi(16);
  caps.clearsInBackground = false;
  TerminalWriter writer(caps, true);
  ScreenBuffer screen;
  const std::string bytes = writer.render(screen);
  // Blanks are sent (a blank and its repeat on each row), never erased,
  // which would show the terminal's own background.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), ScreenBuffer::kRows);
  EXPECT_EQ(bytes.find('X'), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
  FakeTerminal term;
  term.feed(bytes);
  ExpectShows(term, screen, 16);
}

TEST_F(WriterTest, ColoursMapFromPcOrderToAnsiOrder) {
  struct Case {
    int fg, bg;
    const char* sgr;
  };
  const Case cases[] = {{1, 0, "\x1b[34m"},  {4, 0, "\x1b[31m"},  {6, 0, "\x1b[33m"},  {3, 0, "\x1b[36m"},
                        {9, 0, "\x1b[94m"},  {12, 0, "\x1b[91m"}, {15, 0, "\x1b[97m"}, {8, 0, "\x1b[90m"},
                        {7, 1, "\x1b[44m"},  {7, 4, "\x1b[41m"},  {7, 6, "\x1b[43m"},  {0, 7, "\x1b[30;47m"}};
  render();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fg << " on " << c.bg);
    screen_.setColor(c.fg, c.bg);
    screen_.put(1, 1, 'x');
    EXPECT_TRUE(render().ends_with(std::string(c.sgr) + "x"));
    ExpectShows(term_, screen_, 16);
    screen_.setColor(7, 0);
    screen_.put(1, 1, '.');
    render();
  }
}

// The pointer one row down or up: the old one blanked and the new one
// drawn, in whichever order is shorter; up, the lower row goes first.
TEST(WriterMoves, PointerOneRowIsSevenOrEightBytes) {
  struct Case {
    int from, to;
    const char* bytes;
  };
  const Case cases[] = {{5, 6, "\b \n\b\xe2\x96\xba"}, {6, 5, "\b \x1bM\b\xe2\x96\xba"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    ScreenBuffer screen;
    TerminalWriter writer(TerminalCaps::Ansi(16), true);
    FakeTerminal term;
    screen.put(c.from, 10, 16);
    term.feed(writer.render(screen));
    screen.put(c.from, 10, ' ');
    screen.put(c.to, 10, 16);
    const std::string bytes = writer.render(screen);
    EXPECT_EQ(bytes, c.bytes);
    term.feed(bytes);
    ExpectShows(term, screen, 16);
  }
}

// Colours that change back and forth along the rows (a box's sides around
// text) are sent a colour at a time when that is shorter.
TEST_F(WriterTest, ColoursGoingBackAndForthAreSentAColourAtATime) {
  render();
  for (int r = 3; r <= 12; ++r) {
    screen_.setColor(12, 0);
    screen_.put(r, 3, 0xba);
    screen_.put(r, 40, 0xba);
    screen_.setColor(7, 0);
    screen_.locate(r, 5);
    screen_.write("text");
  }
  const std::string bytes = render();
  ExpectShows(term_, screen_, 16);
  std::size_t sgr = 0;
  for (std::size_t at = bytes.find('m'); at != std::string::npos; at = bytes.find('m', at + 1)) ++sgr;
  EXPECT_LE(sgr, 3u) << "one change to each colour, not one each way on every row";
}

TEST_F(WriterTest, MenuPointerMoveIsTwoShortUpdates) {
  screen_.put(5, 10, 16);
  render();
  screen_.put(5, 10, ' ');
  screen_.put(7, 10, 16);
  // Back one column, a blank, two rows down and back one: 8 bytes.
  EXPECT_EQ(render(), "\b \n\n\b\xe2\x96\xba");
  ExpectShows(term_, screen_, 16);
}

TEST_F(WriterTest, ShortGapIsSentAgainRatherThanJumped) {
  screen_.write("abcdefghij");
  render();
  screen_.put(1, 2, 'B');
  screen_.put(1, 4, 'D');
  screen_.put(1, 9, 'I');
  // A carriage return and "a" again, and "c" again, are shorter than any
  // motion; "efgh" is not shorter than a tab to column 9.
  EXPECT_EQ(render(), "\raBcD\tI");
  ExpectShows(term_, screen_, 16);
}

// From where one written cell leaves the cursor to the next changed cell:
// the shortest motion xterm offers, replayed on the model terminal.
TEST_F(WriterTest, ShortestMotionLandsOnTheNextCell) {
  struct Case {
    int fromRow, fromCol, toRow, toCol;
    const char* bytes;
  };
  const Case cases[] = {
      {5, 20, 5, 18, "\b\b\bx"},              // left: backspaces
      {5, 40, 5, 35, "\x1b[6Dx"},               // further left: one move left
      {5, 20, 4, 21, "\x1bMx"},                 // up a row: reverse index
      {5, 20, 8, 21, "\n\n\nx"},              // down: line feeds
      {5, 20, 6, 1, "\n\rx"},                  // the start of the next row
      {5, 20, 5, 22, " x"},                      // the blank between sent again
      {15, 20, 5, 21, "\x1b[5dx"},              // far up in the same column: row address
      {15, 70, 15, 10, "\x1b[10Gx"},            // far left: column address
      {5, 20, 5, 3, "\r  x"},                   // near the row start: return and blanks again
      {2, 2, 20, 60, "\x1b[20;60Hx"},           // far in both: one cursor address
      {25, 10, 24, 10, "\x1bM\bx"},            // from the last row up
      {5, 3, 5, 17, "\t\tx"},                  // right to a tab stop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromRow << "," << c.fromCol << " to " << c.toRow << "," << c.toCol);
    ScreenBuffer screen;
    TerminalWriter writer(TerminalCaps::Ansi(16), true);
    FakeTerminal term;
    term.feed(writer.render(screen));
    screen.put(c.fromRow, c.fromCol, 'o');
    term.feed(writer.render(screen));
    screen.put(c.toRow, c.toCol, 'x');
    const std::string bytes = writer.render(screen);
    EXPECT_EQ(bytes, c.bytes);
    term.feed(bytes);
    ExpectShows(term, screen, 16);
    EXPECT_EQ(term.row(), c.toRow - 1);
    EXPECT_EQ(term.col(), c.toCol);
  }
}

// Runs of one character are sent once and repeated, runs of blanks erased
// in place, whichever is shortest; a terminal without them gets each cell.
TEST(WriterRuns, RepeatsAndErasesWhereShorter) {
  struct Case {
    const char* what;
    int row, col;
    std::string text;
    int fg, bg;
    bool repeats;  // the terminal can repeat and erase
    const char* bytes;
  };
  const Case cases[] = {
      {"a box line: not ASCII, so sent", 2, 3, "\xcd\xcd\xcd\xcd\xcd\xcd", 7, 0, true,
       "\n  \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90"},
      {"a rule of dashes", 2, 3, std::string(70, '-'), 7, 0, true, "\n  -\x1b[69b"},
      {"dashes, no repeat", 2, 3, "--------", 7, 0, false, "\n  --------"},
      {"three letters: sent", 4, 10, "aaa", 7, 0, true, "\x1b[4;10Haaa"},
      {"eight letters: repeated", 4, 10, "aaaaaaaa", 7, 0, true, "\x1b[4;10Ha\x1b[7b"},
      {"blanks to the end of the row: erased", 6, 41, std::string(40, ' '), 7, 1, true, "\x1b[6;41H\x1b[44m\x1b[K"},
      {"blanks between text: repeated", 6, 41, std::string(20, ' ') + "x", 7, 1, true,
       "\x1b[6;41H\x1b[44m \x1b[19bx"},
      {"blanks without erase", 6, 75, std::string(6, ' '), 7, 1, false, "\x1b[6;75H\x1b[44m      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalCaps caps = TerminalCaps::Ansi(16);
    if (!c.repeats) {
      caps.rep = nullptr;
      caps.ech = nullptr;
      caps.el.clear();
    }
    TerminalWriter writer(caps, true);
    ScreenBuffer screen;
    FakeTerminal term;
    term.feed(writer.render(screen));
    screen.setColor(c.fg, c.bg);
    screen.locate(c.row, c.col);
    screen.write(c.text);
    const std::string bytes = writer.render(screen);
    EXPECT_EQ(bytes, c.bytes);
    term.feed(bytes);
    ExpectShows(term, screen, 16);
  }
}

// Blanks that end a row's change before text that stays are erased in
// place; the next row's cell is reached from where the erase began.
TEST_F(WriterTest, ErasedBlanksLeaveTheCursorForTheNextCell) {
  screen_.write(std::string(60, 'x'));
  render();
  screen_.locate(1, 1);
  screen_.write(std::string(50, ' '));
  screen_.put(2, 1, 'y');
  const std::string bytes = render();
  ExpectShows(term_, screen_, 16);
  EXPECT_EQ(bytes, "\r\x1b[50X\ny");
}

// A terminal that offers only some motions gets the shortest of those.
TEST(WriterCaps, OnlyTheMotionsTheTerminalHasAreUsed) {
  TerminalCaps caps = TerminalCaps::Ansi(16);
  caps.cub1.clear();
  caps.cud1.clear();
  caps.cr.clear();
  caps.cud = nullptr;
  caps.vpa = nullptr;
  TerminalWriter writer(caps, true);
  ScreenBuffer screen;
  FakeTerminal term;
  term.feed(writer.render(screen));
  screen.put(5, 20, 'o');
  term.feed(writer.render(screen));
  screen.put(5, 19, 'x');
  screen.put(7, 19, 'y');
  screen.put(8, 1, 'z');  // no carriage return: a column address
  const std::string bytes = writer.render(screen);
  EXPECT_EQ(bytes, "\x1b[2Dx\x1b[7;19Hy\x1b[8;1Hz");
  term.feed(bytes);
  ExpectShows(term, screen, 16);
}

TEST_F(WriterTest, NextRowStartAfterTheLastColumnIsCarriageReturnLineFeed) {
  render();
  screen_.put(3, 80, 'a');
  screen_.put(4, 1, 'b');
  EXPECT_EQ(render(), "\x1b[3;80Ha\r\nb");
  ExpectShows(term_, screen_, 16);
}

TEST_F(WriterTest, CursorIsShownWhereTheScreenHasIt) {
  render();
  screen_.locate(24, 60);
  screen_.setCursorVisible(true);
  EXPECT_EQ(render(), "\x1b[24;60H\x1b[?12l\x1b[?25h");
  screen_.setCursorVisible(false);
  EXPECT_EQ(render(), "\x1b[?25l");
  EXPECT_EQ(render(), "");
}

TEST_F(WriterTest, InvalidateRedrawsEverything) {
  screen_.write("kept");
  render();
  writer_.invalidate();
  FakeTerminal fresh;
  term_ = fresh;
  render();
  ExpectShows(term_, screen_, 16);
}

// Random edits, each checked against what the terminal would show.
void RandomEdits(TerminalWriter& writer, int colors, bool utf8, bool hidesCursor = true) {
  ScreenBuffer screen;
  FakeTerminal term;
  std::mt19937 rng(12345);
  for (int round = 0; round < 150; ++round) {
    const int edits = std::uniform_int_distribution<int>(1, round % 10 == 0 ? 600 : 12)(rng);
    for (int e = 0; e < edits; ++e) {
      screen.setColor(std::uniform_int_distribution<int>(0, 15)(rng), std::uniform_int_distribution<int>(0, 7)(rng));
      screen.put(std::uniform_int_distribution<int>(1, 25)(rng), std::uniform_int_distribution<int>(1, 80)(rng),
                 static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng)));
    }
    screen.locate(std::uniform_int_distribution<int>(1, 25)(rng), std::uniform_int_distribution<int>(1, 80)(rng));
    screen.setCursorVisible(!hidesCursor || round % 3 == 0);
    term.feed(writer.render(screen));
    ASSERT_NO_FATAL_FAILURE(ExpectShows(term, screen, colors, utf8)) << "round " << round;
  }
}

TEST(WriterRandom, SixteenColours) {
  TerminalWriter w(TerminalCaps::Ansi(16), true);
  RandomEdits(w, 16, true);
}
TEST(WriterRandom, EightColoursShowBrightAsBold) {
  TerminalWriter w(TerminalCaps::Ansi(8), true);
  RandomEdits(w, 8, true);
}
TEST(WriterRandom, MonochromeShowsLightBackgroundsReversed) {
  TerminalWriter w(TerminalCaps::Ansi(0), true);
  RandomEdits(w, 0, true);
}
TEST(WriterRandom, AsciiFallback) {
  TerminalWriter w(TerminalCaps::Ansi(16), false);
  RandomEdits(w, 16, false);
}

// The terminals the programs are tried on: the writer's choice among each
// entry's own motions must show every screen exactly.
TEST(WriterRandom, EveryTerminfoEntryInUse) {
  const char* before = std::getenv("TERM");
  const std::string saved = before ? before : "";
  const int fd = ::open("/dev/null", O_RDWR);
  ASSERT_GE(fd, 0);
  int tried = 0;
  for (const char* name : {"xterm-256color", "screen-256color", "linux", "vt100"}) {
    SCOPED_TRACE(name);
    ::setenv("TERM", name, 1);
    const TerminalCaps caps = LoadTerminalCaps(fd);
    // An entry this machine does not have falls back to a made-up one
    // without keys.
    if (caps.keys.empty()) continue;
    ++tried;
    TerminalWriter writer(caps, true);
    RandomEdits(writer, caps.colors, true, !caps.civis.empty());
  }
  ::close(fd);
  EXPECT_GT(tried, 0) << "no terminfo entry of the four on this machine";
  if (before) ::setenv("TERM", saved.c_str(), 1);
  else ::unsetenv("TERM");
}

class EightColourWriterTest : public WriterTest {
 protected:
  EightColourWriterTest() : WriterTest(8) {}
};

TEST_F(EightColourWriterTest, BrightIsBoldAndLeavingBoldResets) {
  render();
  screen_.setColor(15, 0);
  screen_.put(1, 1, 'a');
  EXPECT_EQ(render(), "\x1b[1ma");  // the cursor is at the top left after the clear
  screen_.setColor(7, 0);
  screen_.put(1, 1, 'b');
  EXPECT_EQ(render(), "\b\x1b[0;37;40mb");
}

class MonochromeWriterTest : public WriterTest {
 protected:
  MonochromeWriterTest() : WriterTest(0) {}
};

TEST_F(MonochromeWriterTest, LightBackgroundIsReverseVideo) {
  render();
  screen_.setColor(0, 7);
  screen_.write("Msg");
  EXPECT_EQ(render(), "\x1b[7mMsg");
  screen_.setColor(7, 1);  // dark background: plain
  screen_.put(1, 1, 'x');
  EXPECT_EQ(render(), "\r\x1b[0mx");
}

class AsciiWriterTest : public WriterTest {
 protected:
  AsciiWriterTest() : WriterTest(16, false) {}
};

TEST_F(AsciiWriterTest, BoxAndPointerAreAscii) {
  render();
  screen_.locate(2, 2);
  screen_.write("\xc9\xcd\xbb\x10\xb0\xba");
  EXPECT_EQ(render(), "\n +=+>#|");  // down a row and the blank before again
}

TEST(WriterCaps, SequencesThatAreNotSgrAreSentOneByOne) {
  TerminalCaps caps = TerminalCaps::Ansi(8);
  caps.bold = "<B>";
  caps.sgr0 = "<0>";
  TerminalWriter writer(caps, true);
  ScreenBuffer screen;
  writer.render(screen);
  screen.setColor(9, 0);
  screen.put(1, 1, 'a');
  EXPECT_EQ(writer.render(screen), "<B>\x1b[34ma");
  screen.setColor(7, 0);
  screen.put(1, 1, 'b');
  EXPECT_EQ(writer.render(screen), "\b<0>\x1b[37m\x1b[40mb");
}

TEST(WriterCaps, WithoutRelativeMotionsCupIsUsed) {
  TerminalCaps caps = TerminalCaps::Ansi(16);
  caps.hpa = nullptr;
  caps.cuf = nullptr;
  TerminalWriter writer(caps, true);
  ScreenBuffer screen;
  FakeTerminal term;
  term.feed(writer.render(screen));
  screen.put(1, 2, 'a');
  screen.put(1, 40, 'b');
  screen.put(2, 5, 'c');
  const std::string bytes = writer.render(screen);
  EXPECT_EQ(bytes, " a\x1b[1;40Hb\x1b[2;5Hc");
  term.feed(bytes);
  ExpectShows(term, screen, 16);
}

}  // namespace
}  // namespace grx
