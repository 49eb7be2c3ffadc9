#include "bench/fewest_bytes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/codepage437.h"

namespace grx::bench {

namespace {

constexpr int kRows = ScreenBuffer::kRows;
constexpr int kCols = ScreenBuffer::kCols;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;

// The lengths of the xterm-256color entry's sequences.
std::size_t Digits(int n) { return std::to_string(n).size(); }
std::size_t Cup(int r, int c) { return 4 + Digits(r + 1) + Digits(c + 1); }  // CSI r ; c H
std::size_t WithCount(int n) { return 3 + Digits(n); }                     // CSI n A/B/C/D/G/d/X/b
constexpr std::size_t kHome = 3, kEl = 3, kClear = 7, kCivis = 6, kSetab = 5;
constexpr std::size_t kLf = 1, kBs = 1, kCr = 1, kHt = 1, kRi = 2, kCuu1 = 3, kCuf1 = 3, kCbt = 3;
constexpr int kTab = 8;

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

std::size_t GlyphBytes(const Cell& cell) { return cp437::ToUtf8(cell.ch).size(); }

bool IsAscii(const Cell& cell) {
  const std::string_view glyph = cp437::ToUtf8(cell.ch);
  return glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80;
}

// Cells that look the same: a blank shows only its background.
bool LooksSame(const Cell& a, const Cell& b) {
  return a == b || (IsBlank(a.ch) && IsBlank(b.ch) && a.background() == b.background());
}

// `b` sent by repeating `a`: one ASCII glyph in one pen (a blank's
// foreground does not show).
bool Repeats(const Cell& a, const Cell& b) {
  if (!IsAscii(a) || cp437::ToUtf8(a.ch) != cp437::ToUtf8(b.ch) || a.background() != b.background()) return false;
  return IsBlank(a.ch) || a.foreground() == b.foreground();
}

using Table = std::vector<std::vector<std::size_t>>;

// Shortest paths over a small graph given by its single steps.
Table AllShortest(Table step) {
  const std::size_t n = step.size();
  for (std::size_t i = 0; i < n; ++i) step[i][i] = 0;
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) step[i][j] = std::min(step[i][j], step[i][k] + step[k][j]);
  return step;
}

// Rows: line feed, reverse index, cuu1, cuu / cud by n, vpa.
Table VerticalMoves() {
  Table step(kRows, std::vector<std::size_t>(kRows, kNever));
  for (int r = 0; r < kRows; ++r) {
    for (int to = 0; to < kRows; ++to) {
      if (to == r) continue;
      std::size_t best = WithCount(to + 1);  // vpa
      best = std::min(best, WithCount(std::abs(to - r)));
      if (to == r + 1) best = std::min(best, kLf);
      if (to == r - 1) best = std::min({best, kRi, kCuu1});
      step[r][to] = best;
    }
  }
  return AllShortest(step);
}

// Columns of one row: backspace, carriage return, tab and back tab, cuf1,
// cuf / cub by n, hpa, and cells sent again (`glyph` bytes each, or a run
// of one ASCII glyph sent once and repeated).
Table HorizontalMoves(const std::array<std::size_t, kCols>& glyph, const std::array<int, kCols>& runTo) {
  Table step(kCols, std::vector<std::size_t>(kCols, kNever));
  const auto reach = [&step](int from, int to, std::size_t bytes) {
    if (to >= 0 && to < kCols && to != from) step[from][to] = std::min(step[from][to], bytes);
  };
  for (int c = 0; c < kCols; ++c) {
    for (int to = 0; to < kCols; ++to) {
      reach(c, to, WithCount(to + 1));            // hpa
      reach(c, to, WithCount(std::abs(to - c)));  // cuf, cub
    }
    reach(c, c - 1, kBs);
    reach(c, 0, kCr);
    reach(c, std::min((c / kTab + 1) * kTab, kCols - 1), kHt);
    if (c > 0) reach(c, (c - 1) / kTab * kTab, kCbt);
    reach(c, c + 1, kCuf1);
    reach(c, c + 1, glyph[static_cast<std::size_t>(c)]);
    for (int k = 1; c + k <= runTo[static_cast<std::size_t>(c)]; ++k)
      reach(c, c + k + 1, glyph[static_cast<std::size_t>(c)] + WithCount(k));
  }
  return AllShortest(step);
}

// A place a chain can end, the cells it must have sent to end there, and
// the bytes it takes beyond the cheapest way of sending those cells.
struct End {
  int row, col;  // col kCols: after the last column, the wrap waiting
  int sentFrom, sentTo;  // columns of `row`
  std::size_t extra;
};

// The motion into a chain beginning at a cell: from anywhere (`free`), or,
// cheaper, from an end to its right in the same row, when the chain stops
// short of the first cell that end sent (`before[L]`: stops before column L).
struct Into {
  std::size_t first = kNever;  // from the starting cursor: the first chain sent
  std::size_t free = kNever;
  std::array<std::size_t, kCols + 1> before{};
};

class Bound {
 public:
  Bound(const ScreenBuffer& before, const ScreenBuffer& after, std::optional<Pen> pen, CursorAt cursor)
      : before_(before), after_(after), pen_(pen), cursor_(cursor), vertical_(VerticalMoves()) {
    std::array<std::size_t, kCols> oneByte{};
    oneByte.fill(1);
    std::array<int, kCols> noRuns{};
    for (int c = 0; c < kCols; ++c) noRuns[static_cast<std::size_t>(c)] = c;
    anyRow_ = HorizontalMoves(oneByte, noRuns);
    for (int r = 0; r < kRows; ++r) {
      std::array<std::size_t, kCols> glyph{};
      std::array<int, kCols> runTo{};
      for (int c = kCols - 1; c >= 0; --c) {
        glyph[static_cast<std::size_t>(c)] = GlyphBytes(cell(r, c));
        runTo[static_cast<std::size_t>(c)] =
            c + 1 < kCols && Repeats(cell(r, c), cell(r, c + 1)) ? runTo[static_cast<std::size_t>(c + 1)] : c;
        if (!IsAscii(cell(r, c))) runTo[static_cast<std::size_t>(c)] = c;
      }
      rowMoves_.push_back(HorizontalMoves(glyph, runTo));
    }
    collectEnds();
    addressed_.assign(kRows * kCols, kNever);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) addressed_[index(r, c)] = addressedCost(r, c);
  }

  // One row holds the first chain sent, whose motion starts at the cursor;
  // every other chain starts where another ended.
  std::size_t total() const {
    std::array<std::array<std::size_t, 2>, kRows> rows{};
    std::size_t others = 0;
    bool any = false;
    for (int r = 0; r < kRows; ++r) {
      rows[static_cast<std::size_t>(r)] = row(r);
      others += rows[static_cast<std::size_t>(r)][0];
      any |= rows[static_cast<std::size_t>(r)][1] < kNever;
    }
    if (!any) return 0;
    std::size_t best = kNever;
    for (const auto& [without, with] : rows)
      if (with < kNever) best = std::min(best, others - without + with);
    return best + colourChanges();
  }

 private:
  static std::size_t index(int r, int c) { return static_cast<std::size_t>(r * kCols + c); }
  const Cell& cell(int r, int c) const { return after_.cells()[index(r, c)]; }
  bool changed(int r, int c) const { return !LooksSame(cell(r, c), before_.cells()[index(r, c)]); }

  std::size_t horizontal(int rowFrom, int rowTo, int from, int to) const {
    const Table& moves = rowFrom == rowTo ? rowMoves_[static_cast<std::size_t>(rowTo)] : anyRow_;
    return moves[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
  }

  // From no known place: a cursor address or home, then motions.
  std::size_t addressedCost(int r, int c) const {
    std::size_t best = kNever;
    for (int r2 = 0; r2 < kRows; ++r2)
      for (int c2 = 0; c2 < kCols; ++c2)
        best = std::min(best, Cup(r2, c2) + vertical_[static_cast<std::size_t>(r2)][static_cast<std::size_t>(r)] +
                                  horizontal(r2, r, c2, c));
    return std::min(best, kHome + vertical_[0][static_cast<std::size_t>(r)] + horizontal(0, r, 0, c));
  }

  // The shortest motion from `from` to (r, c).
  std::size_t motion(int fromRow, int fromCol, bool pending, int r, int c) const {
    std::size_t best = addressed_[index(r, c)];
    if (fromRow < 0) return best;
    if (pending && r == fromRow + 1 && c == 0) return 0;  // the next cell sent wraps here
    if (pending) fromCol = kCols - 1;
    if (fromRow == r && fromCol == c && !pending) return 0;
    return std::min(best, vertical_[static_cast<std::size_t>(fromRow)][static_cast<std::size_t>(r)] +
                              horizontal(fromRow, r, fromCol, c));
  }

  // Where chains that send changed cells can end: after a changed cell, or
  // after a run repeated on from one; and where an erase of three blanks or
  // more began that takes in a changed blank (an erase of one or two is no
  // shorter than sending the blanks and backspacing over them).  An erase
  // costs at least its bytes beyond sending the blanks it must show.
  void collectEnds() {
    for (int r = 0; r < kRows; ++r) {
      int runStart = -1;  // the last changed cell of the run of repeats reaching here
      for (int c = 0; c < kCols; ++c) {
        if (changed(r, c)) runStart = c;
        else if (runStart >= 0 && !Repeats(cell(r, c - 1), cell(r, c))) runStart = -1;
        if (runStart >= 0) ends_.push_back(End{r, c + 1, runStart, c, 0});
      }
      for (int c = 0; c < kCols; ++c) {
        std::size_t extra = kNever;
        int lastChanged = -1;
        for (int k = 1; c + k <= kCols; ++k) {
          const Cell& erased = cell(r, c + k - 1);
          if (!IsBlank(erased.ch) || erased.background() != cell(r, c).background()) break;
          if (changed(r, c + k - 1)) lastChanged = c + k - 1;
          if (k < 3 || lastChanged < 0) continue;
          const int shown = lastChanged - c + 1;  // blanks sent instead, from here to the last changed one
          const std::size_t sent = std::min<std::size_t>(static_cast<std::size_t>(shown), 1 + WithCount(shown - 1));
          extra = std::min(extra, WithCount(k) > sent ? WithCount(k) - sent : 0);
        }
        if (extra < kNever) ends_.push_back(End{r, c, c, std::max(c + 2, lastChanged), extra});
      }
    }
  }

  Into into(int r, int c) const {
    Into result;
    result.first = motion(cursor_.row, cursor_.col, cursor_.pending, r, c);
    result.before.fill(kNever);
    for (const End& end : ends_) {
      const bool pending = end.col == kCols;
      const bool sameRow = end.row == r;
      if (sameRow && end.sentFrom <= c && c <= end.sentTo) continue;  // would send (r, c) twice
      const std::size_t bytes = motion(end.row, pending ? kCols - 1 : end.col, pending, r, c) + end.extra;
      if (sameRow && end.sentFrom > c) {
        std::size_t& at = result.before[static_cast<std::size_t>(end.sentFrom)];
        at = std::min(at, bytes);
      } else {
        result.free = std::min(result.free, bytes);
      }
    }
    result.before[kCols] = result.free;
    for (int limit = kCols - 1; limit > c; --limit)
      result.before[static_cast<std::size_t>(limit)] =
          std::min(result.before[static_cast<std::size_t>(limit)], result.before[static_cast<std::size_t>(limit + 1)]);
    return result;
  }

  // The cheapest content of row `r` with each chain's motion into it, with
  // none of its chains the first one sent ([0]) and with one of them ([1]).
  // A chain is followed with the column it must stop before (kCols: none).
  std::array<std::size_t, 2> row(int r) const {
    std::array<bool, kCols> mustShow{};
    bool any = false;
    for (int c = 0; c < kCols; ++c) any |= mustShow[static_cast<std::size_t>(c)] = changed(r, c);
    if (!any) return {0, kNever};
    constexpr std::size_t kW = kCols + 1;
    std::array<std::vector<std::size_t>, 2> out, in;
    for (int f = 0; f < 2; ++f) {
      out[f].assign(kW, kNever);
      in[f].assign(kW * kW, kNever);
    }
    const auto at = [&in](int f, int c, int limit) -> std::size_t& {
      return in[static_cast<std::size_t>(f)][static_cast<std::size_t>(c) * kW + static_cast<std::size_t>(limit)];
    };
    out[0][0] = 0;
    std::array<std::size_t, 2> done{kNever, kNever};
    const auto relax = [](std::size_t& to, std::size_t bytes) { to = std::min(to, bytes); };
    for (int c = 0; c < kCols; ++c) {
      const Cell& here = cell(r, c);
      const bool blank = IsBlank(here.ch);
      const Cell* previous = c > 0 ? &cell(r, c - 1) : r > 0 ? &cell(r - 1, kCols - 1) : nullptr;
      // Blanks erased from here, stopping before `limit`: the cursor stays,
      // the chain ends.
      const auto erase = [&](int f, int limit, std::size_t sofar) {
        int k = 1;
        for (; c + k <= limit; ++k) {
          const Cell& erased = cell(r, c + k - 1);
          if (!IsBlank(erased.ch) || erased.background() != here.background()) break;
          relax(out[f][c + k], sofar + WithCount(k));
        }
        if (limit == kCols && c + k - 1 == kCols) relax(done[f], sofar + kEl);
      };
      for (int f = 0; f < 2; ++f)
        for (int limit = c; limit <= kCols; ++limit) relax(out[f][c], at(f, c, limit));  // the chain ends here
      if (!mustShow[static_cast<std::size_t>(c)] && !blank) {
        for (int f = 0; f < 2; ++f) relax(out[f][c + 1], out[f][c]);
        continue;
      }
      // A chain begins here: with a changed cell, or, on a blank that stays,
      // with an erase.
      const Into motion = into(r, c);
      const bool erasesOnly = !mustShow[static_cast<std::size_t>(c)];
      for (int f = 0; f < 2; ++f) {
        if (out[f][c] >= kNever) continue;
        if (erasesOnly) relax(out[f][c + 1], out[f][c]);
        for (int limit = c + 1; limit <= kCols; ++limit) {
          const std::size_t begun = out[f][c] + motion.before[static_cast<std::size_t>(limit)];
          if (erasesOnly) erase(f, limit, begun);
          else relax(at(f, c, limit), begun);
        }
        if (f == 1) continue;
        if (erasesOnly) erase(1, kCols, out[0][c] + motion.first);
        else relax(at(1, c, kCols), out[0][c] + motion.first);
      }
      for (int f = 0; f < 2; ++f) {
        for (int limit = c + 1; limit <= kCols; ++limit) {
          const std::size_t sofar = at(f, c, limit);
          if (sofar >= kNever) continue;
          relax(at(f, c + 1, limit), sofar + GlyphBytes(here));
          // The cell before repeated over this one and the next ones.
          if (previous != nullptr && IsAscii(*previous))
            for (int k = 1; c + k <= limit && Repeats(*previous, cell(r, c + k - 1)); ++k)
              relax(at(f, c + k, limit), sofar + WithCount(k));
          if (blank) erase(f, limit, sofar);
        }
      }
    }
    for (int f = 0; f < 2; ++f) {
      for (int limit = 0; limit <= kCols; ++limit) relax(done[f], at(f, kCols, limit));
      relax(done[f], out[f][kCols]);
    }
    return done;
  }

  // One SGR for each pair of colours the changed cells need that the
  // starting colours are not, each of the fewest bytes that could reach it
  // from another pair in use: reverse video alone (4 bytes) where it is the
  // other way round, bold alone (4) where only brightness differs, one
  // colour (5) or both (8).  A pair reached through one not in use takes
  // two SGRs, no fewer than 8 bytes.
  std::size_t colourChanges() const {
    std::set<std::pair<int, int>> pens;
    std::set<int> blankBackgrounds;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        if (!changed(r, c)) continue;
        const Cell& want = cell(r, c);
        if (IsBlank(want.ch)) blankBackgrounds.insert(want.background());
        else pens.emplace(want.foreground(), want.background());
      }
    std::set<std::pair<int, int>> known = pens;
    if (pen_) known.emplace(pen_->fg, pen_->bg);
    const auto reach = [](std::pair<int, int> from, std::pair<int, int> to) -> std::size_t {
      if (from.first == to.second && from.second == to.first) return 4;
      if (from.second == to.second && from.first + 8 == to.first) return 4;
      if (from.second == to.second || from.first == to.first) return 5;
      return 8;
    };
    std::size_t bytes = 0;
    for (const auto& pen : pens) {
      if (pen_ && pen_->fg == pen.first && pen_->bg == pen.second) continue;
      std::size_t least = 8;
      for (const auto& from : known)
        if (from != pen) least = std::min(least, reach(from, pen));
      bytes += least;
    }
    // A blank needs only its background: a pair in use may already have
    // it, reverse video make it from a pair whose foreground it is, or one
    // background colour set it.
    for (int bg : blankBackgrounds) {
      const auto has = [bg](const auto& p) { return p.second == bg; };
      if ((pen_ && pen_->bg == bg) || std::any_of(pens.begin(), pens.end(), has)) continue;
      const auto reverses = [bg](const auto& p) { return p.first == bg; };
      bytes += std::any_of(known.begin(), known.end(), reverses) ? 4 : kSetab;
    }
    return bytes;
  }

  const ScreenBuffer& before_;
  const ScreenBuffer& after_;
  std::optional<Pen> pen_;
  CursorAt cursor_;
  Table vertical_, anyRow_;
  std::vector<Table> rowMoves_;
  std::vector<End> ends_;
  std::vector<std::size_t> addressed_;
};

}  // namespace

std::size_t FewestBytes(const ScreenBuffer& before, const ScreenBuffer& after, std::optional<Pen> pen,
                        CursorAt cursor) {
  return Bound(before, after, pen, cursor).total();
}

std::size_t FewestFirstFrameBytes(const ScreenBuffer& after) {
  std::size_t best = kNever;
  for (int bg = 0; bg < 8; ++bg) {
    ScreenBuffer cleared;
    cleared.setColor(7, bg);
    cleared.clear();
    best = std::min(best, kSetab + kClear + FewestBytes(cleared, after, Pen{-1, bg}, CursorAt{0, 0, false}));
  }
  return best + (after.cursorVisible() ? 0 : kCivis);
}

}  // namespace grx::bench
