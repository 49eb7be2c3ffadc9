// Bytes the terminal writer sends for typical screen changes, beside the
// fewest bytes that could show the same change on an xterm (the
// xterm-256color terminfo entry), and the time one render takes.
//
// The fewest bytes come from a search of their own, which knows nothing of
// the writer: the changed cells are shown in reading order, and between
// them every encoding the entry offers is tried: the cursor address (cup),
// home, a row or column address (vpa, hpa), moves by n (cuu, cud, cuf,
// cub), single steps (cuu1, cud1 = line feed, cuf1, cub1 = backspace),
// carriage return, and sending the cells in between again when the current
// colours show them so; and each run of blanks may instead be erased in the
// current background (ech, el), leaving the cursor where it was.  A change
// of colours costs one SGR holding only the colours that change (no reset
// is ever counted).  Each changed cell in turn keeps every cursor position
// and colour pair that can be reached, with its fewest bytes (a shortest
// path over those states), so the figure is a true floor for showing the
// cells in that order.  After the last column the cursor waits to wrap;
// only an address, a column address or a carriage return moves it then.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/codepage437.h"
#include "platform/terminal_writer.h"

namespace {

using grx::Cell;
using grx::ScreenBuffer;

constexpr int kCols = ScreenBuffer::kCols;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;

std::size_t Digits(int n) { return std::to_string(n).size(); }

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// Cells that look the same: a blank shows only its background.
bool LooksSame(const Cell& a, const Cell& b) {
  return a == b || (IsBlank(a.ch) && IsBlank(b.ch) && a.background() == b.background());
}

std::size_t GlyphBytes(const Cell& cell) { return grx::cp437::ToUtf8(cell.ch).size(); }

// The terminal's colours: foreground -1 when not known (a blank shows none).
struct Pen {
  int fg = -1, bg = -1;
  friend auto operator<=>(const Pen&, const Pen&) = default;
};

// Where the cursor is: row -1 when unknown; `pending` after the last column.
struct Cursor {
  int row = -1, col = -1;
  bool pending = false;
  friend auto operator<=>(const Cursor&, const Cursor&) = default;
};

class Floor {
 public:
  explicit Floor(const ScreenBuffer& after) : after_(after) {}

  // Fewest bytes from `pen` and `cursor` to show `after` where it differs
  // from `before`.
  std::size_t fewest(const ScreenBuffer& before, std::optional<Pen> pen, Cursor cursor) const {
    std::vector<std::pair<int, int>> changed;
    for (int r = 0; r < ScreenBuffer::kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (!LooksSame(cell(r, c), before.cells()[r * kCols + c])) changed.emplace_back(r, c);
    using State = std::pair<Cursor, Pen>;
    std::vector<std::map<State, std::size_t>> best(changed.size() + 1);
    best[0][{cursor, pen.value_or(Pen{})}] = 0;
    const auto reach = [&best](std::size_t i, const State& state, std::size_t bytes) {
      auto [it, added] = best[i].try_emplace(state, bytes);
      if (!added) it->second = std::min(it->second, bytes);
    };
    for (std::size_t i = 0; i < changed.size(); ++i) {
      const auto [r, c] = changed[i];
      const Cell& want = cell(r, c);
      for (const auto& [state, sofar] : best[i]) {
        const auto& [from, penNow] = state;
        const std::size_t move = motion(from, penNow, r, c);
        if (move >= kNever) continue;
        // Written: the pen takes the cell's colours (a blank keeps the foreground).
        const Pen wrote{IsBlank(want.ch) ? penNow.fg : want.foreground(), want.background()};
        const Cursor next = c + 1 == kCols ? Cursor{r, kCols - 1, true} : Cursor{r, c + 1, false};
        reach(i + 1, {next, wrote}, sofar + move + sgr(penNow, want) + GlyphBytes(want));
        if (!IsBlank(want.ch)) continue;
        // Erased with the cells after it: every cell from here to the last
        // one covered must show as a blank in this background.
        const Pen erase{penNow.fg, want.background()};
        const std::size_t setup = sofar + move + sgr(penNow, want);
        int blanksTo = c;
        while (blanksTo + 1 < kCols && IsBlank(cell(r, blanksTo + 1).ch) &&
               cell(r, blanksTo + 1).background() == want.background())
          ++blanksTo;
        std::size_t j = i;
        while (j + 1 < changed.size() && changed[j + 1].first == r && changed[j + 1].second <= blanksTo) ++j;
        for (std::size_t k = i; k <= j; ++k) {
          const int n = changed[k].second - c + 1;
          reach(k + 1, {Cursor{r, c, false}, erase}, setup + 4 + Digits(n));  // ech: CSI n X
        }
        if (blanksTo == kCols - 1) reach(j + 1, {Cursor{r, c, false}, erase}, setup + 3);  // el: CSI K
      }
    }
    std::size_t fewest = kNever;
    for (const auto& [state, bytes] : best.back()) fewest = std::min(fewest, bytes);
    return fewest;
  }

 private:
  const Cell& cell(int r, int c) const { return after_.cells()[r * kCols + c]; }

  // One SGR with the colours that change; a blank needs only its background.
  static std::size_t sgr(const Pen& pen, const Cell& to) {
    const bool fg = !IsBlank(to.ch) && pen.fg != to.foreground();
    const bool bg = pen.bg != to.background();
    if (!fg && !bg) return 0;
    return 3 + (fg ? 2 : 0) + (bg ? 2 : 0) + (fg && bg ? 1 : 0);
  }

  // Columns `from` to before `to` of row `r` sent again in `pen`, when they
  // show so already (every cell before the one being drawn is final).
  std::size_t resend(const Pen& pen, int r, int from, int to) const {
    std::size_t bytes = 0;
    for (int c = from; c < to; ++c) {
      const Cell& shown = cell(r, c);
      if (shown.background() != pen.bg || (!IsBlank(shown.ch) && shown.foreground() != pen.fg)) return kNever;
      bytes += GlyphBytes(shown);
    }
    return bytes;
  }

  static std::size_t vertical(int from, int to) {
    if (from == to) return 0;
    const int n = std::abs(to - from);
    std::size_t best = 3 + Digits(to + 1);              // vpa
    best = std::min(best, 3 + Digits(n));               // cuu, cud
    best = std::min(best, static_cast<std::size_t>(to < from ? 3 * n : n));  // cuu1 = CSI A, cud1 = LF
    return best;
  }

  // Within row `r`, from a known column.
  std::size_t horizontal(const Pen& pen, int r, int from, int to, bool mayReturn = true) const {
    if (from == to) return 0;
    const int n = std::abs(to - from);
    std::size_t best = 3 + Digits(to + 1);  // hpa
    best = std::min(best, 3 + Digits(n));   // cuf, cub
    if (to > from) {
      best = std::min(best, 3u * static_cast<std::size_t>(n));  // cuf1 = CSI C
      best = std::min(best, resend(pen, r, from, to));
    } else {
      best = std::min(best, static_cast<std::size_t>(n));  // cub1 = BS
    }
    if (mayReturn) best = std::min(best, 1 + horizontal(pen, r, 0, to, false));  // CR
    return best;
  }

  std::size_t motion(const Cursor& from, const Pen& pen, int r, int c) const {
    if (from.row == r && from.col == c && !from.pending) return 0;
    std::size_t best = 4 + Digits(r + 1) + Digits(c + 1);  // cup
    if (r == 0 && c == 0) best = std::min<std::size_t>(best, 3);  // home
    if (from.row < 0) return best;
    const std::size_t down = vertical(from.row, r);
    if (from.pending) {
      best = std::min(best, 3 + Digits(c + 1) + down);                          // hpa first
      best = std::min(best, 1 + down + horizontal(pen, r, 0, c, false));        // CR first
    } else {
      best = std::min(best, down + horizontal(pen, r, from.col, c));
    }
    return best;
  }

  const ScreenBuffer& after_;
};

std::size_t FewestBytes(const ScreenBuffer& before, const ScreenBuffer& after, std::optional<Pen> pen,
                        Cursor cursor) {
  return Floor(after).fewest(before, pen, cursor);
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
  Pen pen{7, 0};
  for (const Cell& cell : scenario.before.cells())
    if (!IsBlank(cell.ch)) pen = Pen{cell.foreground(), cell.background()};
  Cursor at;
  if (cursor) at = cursor->second == grx::ScreenBuffer::kCols ? Cursor{cursor->first, kCols - 1, true}
                                                               : Cursor{cursor->first, cursor->second, false};
  const std::size_t floor = FewestBytes(scenario.before, scenario.after, pen, at);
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
      std::string("\x1b[40m\x1b[H\x1b[2J").size() + FewestBytes(cleared, screen, Pen{-1, 0}, Cursor{0, 0, false});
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
