// Bytes the terminal writer sends for typical screen changes, beside the
// fewest bytes that could show the same change on an xterm-like terminal,
// and the time one render takes.
//
// The fewest bytes are counted as: every changed cell's glyph; for each run
// of changed cells, the shortest motion that reaches its first cell from
// where the previous run ended (an absolute move when nothing is known, else
// the shortest of an absolute move, a column move, a move right, CR LF to
// the next row, or sending the cells in between again); and for each change
// of attributes, one SGR holding only the colours that change.  No reset is
// ever counted, so the floor is never above what a terminal needs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/codepage437.h"
#include "platform/terminal_writer.h"

namespace {

using grx::Cell;
using grx::ScreenBuffer;

constexpr int kCols = ScreenBuffer::kCols;

std::size_t Digits(int n) { return std::to_string(n).size(); }
std::size_t CupBytes(int row, int col) { return 4 + Digits(row + 1) + Digits(col + 1); }
std::size_t ColumnBytes(int col) { return 3 + Digits(col + 1); }
std::size_t RightBytes(int n) { return 3 + Digits(n); }

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// Cells that look the same: a blank shows only its background.
bool LooksSame(const Cell& a, const Cell& b) {
  return a == b || (IsBlank(a.ch) && IsBlank(b.ch) && a.background() == b.background());
}

// SGR bytes from the colours of `from` to those of `to` (16-colour
// terminal); a blank needs only its background.
std::size_t SgrBytes(const Cell* from, const Cell& to) {
  const bool fg = !IsBlank(to.ch) && (!from || from->foreground() != to.foreground());
  const bool bg = !from || from->background() != to.background();
  if (!fg && !bg) return 0;
  return 3 + (fg ? 2 : 0) + (bg ? 2 : 0) + (fg && bg ? 1 : 0);
}

// `pen`: the terminal's colours, null when unknown; `cursor`: where its
// cursor is, when known.
std::size_t FewestBytes(const ScreenBuffer& before, const ScreenBuffer& after, const Cell* pen,
                        std::optional<std::pair<int, int>> cursor) {
  std::size_t bytes = 0;
  int curRow = cursor ? cursor->first : -1, curCol = cursor ? cursor->second : -1;
  std::optional<Cell> current = pen ? std::optional<Cell>(*pen) : std::nullopt;
  for (int r = 0; r < ScreenBuffer::kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell& want = after.cells()[r * kCols + c];
      if (LooksSame(want, before.cells()[r * kCols + c])) continue;
      if (curRow != r || curCol != c) {
        std::size_t move = CupBytes(r, c);
        if (curRow == r) {
          move = std::min(move, ColumnBytes(c));
          if (c > curCol) {
            move = std::min(move, RightBytes(c - curCol));
            std::size_t again = 0;
            for (int g = curCol; g < c; ++g) again += grx::cp437::ToUtf8(after.cells()[r * kCols + g].ch).size();
            move = std::min(move, again);
          }
        } else if (curRow + 1 == r && curRow >= 0) {
          move = std::min(move, 2 + (c == 0 ? 0 : RightBytes(c)));
        }
        bytes += move;
      }
      bytes += SgrBytes(current ? &*current : nullptr, want);
      if (IsBlank(want.ch) && current) {
        current = Cell{want.ch, grx::MakeAttr(current->foreground(), want.background())};
      } else {
        current = want;
      }
      bytes += grx::cp437::ToUtf8(want.ch).size();
      curRow = r;
      curCol = c + 1;
      if (curCol == kCols) curCol = -1;  // waiting to wrap: only CR or a move places it
    }
  }
  return bytes;
}

// A screen like the programs draw: a framed list, a message line, a key bar.
ScreenBuffer VariedScreen(int seed) {
  ScreenBuffer s;
  s.setColor(7, 0);
  s.clear();
  s.setColor(seed % 2 ? 9 : 12, 0);
  s.locate(2, 3);
  s.write("\xc9" + std::string(74, '\xcd') + "\xbb");
  for (int r = 3; r <= 20; ++r) {
    s.put(r, 3, 0xba);
    s.put(r, 78, 0xba);
  }
  s.locate(21, 3);
  s.write("\xc8" + std::string(74, '\xcd') + "\xbc");
  s.setColor(7, 0);
  for (int r = 3; r <= 20; ++r) {
    s.locate(r, 5);
    std::string line = (r == 5 + seed % 7 ? "\x10 " : "  ") + std::to_string(r * 7 + seed) + ". Player " +
                       std::string(1, static_cast<char>('A' + (r + seed) % 26)) + "ameson  QB  " +
                       std::to_string(1000 + r * 37 + seed * 11) + "  Tier " + std::to_string(r % 5 + 1);
    line.resize(70, ' ');
    s.write(line);
  }
  s.setColor(0, 7);
  s.locate(24, 13);
  std::string message = "Choose a player with the arrows and press Enter (F1 help)";
  message.resize(56, ' ');
  s.write(message);
  s.setColor(14, 1);
  s.locate(25, 1);
  s.write(" F1 Help  F2 Review  F3 Print  F10 Quit" + std::string(40, ' '));
  s.setColor(7, 0);
  return s;
}

struct Scenario {
  ScreenBuffer before, after;
};

Scenario OneCell() {
  Scenario s;
  s.after = s.before;
  s.after.setColor(14, 1);
  s.after.put(12, 40, 'X');
  return s;
}

Scenario PointerMove() {
  Scenario s;
  s.before.put(7, 10, 0x10);
  s.after = s.before;
  s.after.put(7, 10, ' ');
  s.after.put(9, 10, 0x10);
  return s;
}

Scenario MessageLine() {
  Scenario s;
  s.after = s.before;
  s.after.setColor(0, 7);
  s.after.locate(24, 13);
  s.after.write("Do you want to print the review of this draft (Y/N) ?  ");
  s.after.setColor(7, 0);
  return s;
}

Scenario FullScreen() {
  return Scenario{VariedScreen(1), VariedScreen(4)};
}

void Measure(benchmark::State& state, Scenario (*make)()) {
  const Scenario scenario = make();
  grx::TerminalWriter writer(grx::TerminalCaps::Ansi(16), true);
  std::size_t bytes = 0;
  std::optional<std::pair<int, int>> cursor;
  for (auto _ : state) {
    state.PauseTiming();
    writer.invalidate();
    writer.render(scenario.before);
    cursor = writer.cursor();
    state.ResumeTiming();
    bytes = writer.render(scenario.after).size();
    benchmark::DoNotOptimize(bytes);
  }
  // The terminal's colours are those of the last cell the first render
  // sent; its cursor is wherever that render left it.
  const Cell* last = nullptr;
  for (const Cell& cell : scenario.before.cells())
    if (!IsBlank(cell.ch)) last = &cell;
  Cell normal{};
  const std::size_t floor = FewestBytes(scenario.before, scenario.after, last ? last : &normal, cursor);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["fewest"] = static_cast<double>(floor);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(floor);
}

// The first frame of a program: the terminal is cleared and every cell sent.
void FirstFrame(benchmark::State& state) {
  const ScreenBuffer screen = VariedScreen(2);
  grx::TerminalWriter writer(grx::TerminalCaps::Ansi(16), true);
  std::size_t bytes = 0;
  for (auto _ : state) {
    writer.invalidate();
    bytes = writer.render(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  // A clear in the background of most blanks ("\x1b[40m" and the clear),
  // then every cell that does not look like a cleared one.
  ScreenBuffer cleared;
  const std::size_t floor =
      std::string("\x1b[40m\x1b[H\x1b[2J").size() + FewestBytes(cleared, screen, nullptr, std::pair{0, 0});
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["fewest"] = static_cast<double>(floor);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(floor);
}

BENCHMARK_CAPTURE(Measure, one_changed_cell, OneCell);
BENCHMARK_CAPTURE(Measure, menu_pointer_move, PointerMove);
BENCHMARK_CAPTURE(Measure, message_line, MessageLine);
BENCHMARK_CAPTURE(Measure, full_screen, FullScreen);
BENCHMARK(FirstFrame);

}  // namespace

BENCHMARK_MAIN();
