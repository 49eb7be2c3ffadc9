#include "platform/terminal_writer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/codepage437.h"

namespace grx {

namespace {

// PC colours count red in bit 2 and blue in bit 0; ANSI the other way round.
int AnsiColor(int pc) { return (pc & 0x0A) | ((pc & 1) << 2) | ((pc >> 2) & 1); }

// A background a monochrome terminal shows as reverse video: the light PC
// colours (green, cyan, brown, white) by their brightness on a colour screen.
bool IsLightBackground(int pc) { return pc == 2 || pc == 3 || pc == 6 || pc == 7; }

// The parameters of an ECMA-48 "select graphic rendition", if `seq` is one.
std::optional<std::string_view> SgrParams(std::string_view seq) {
  if (!seq.starts_with("\x1b[") || !seq.ends_with("m") || seq.size() < 3) return std::nullopt;
  std::string_view params = seq.substr(2, seq.size() - 3);
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
  return params;
}

// sgr0 as an SGR, allowing the character-set reset many terminfo entries
// put in front (this writer never changes character sets).
// A blank shows only its background.
bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

bool IsSgrReset(std::string_view seq) {
  if (seq.starts_with("\x1b(B")) seq.remove_prefix(3);
  auto params = SgrParams(seq);
  return params && (params->empty() || *params == "0");
}

}  // namespace

TerminalWriter::TerminalWriter(TerminalCaps caps, bool utf8) : caps_(std::move(caps)), utf8_(utf8) {
  mergeSgr_ = IsSgrReset(caps_.sgr0) && SgrParams(caps_.bold) && SgrParams(caps_.reverse);
  for (int i = 0; i < 16; ++i) {
    if (!caps_.setaf[i].empty() && !SgrParams(caps_.setaf[i])) mergeSgr_ = false;
    if (!caps_.setab[i].empty() && !SgrParams(caps_.setab[i])) mergeSgr_ = false;
  }
}

void TerminalWriter::setTerminalSize(int rows, int cols) {
  termRows_ = rows;
  termCols_ = cols;
  invalidate();
}

void TerminalWriter::invalidate() {
  shownKnown_ = false;
  pen_.reset();
  curRow_ = curCol_ = -1;
  cursorShown_.reset();
}

std::optional<std::pair<int, int>> TerminalWriter::colours() const {
  if (!pen_) return std::nullopt;
  // The ANSI order maps back to the PC order by the same exchange of bits.
  const int fg = pen_->fg < 0 ? -1 : AnsiColor(pen_->fg & 7) | (pen_->fg & 8) | (pen_->bold ? 8 : 0);
  return std::pair{fg, pen_->bg < 0 ? -1 : AnsiColor(pen_->bg)};
}

std::string_view TerminalWriter::glyph(std::uint8_t ch) const { return utf8_ ? cp437::ToUtf8(ch) : cp437::ToAscii(ch); }

TerminalWriter::Pen TerminalWriter::penFor(std::uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Pen pen;
  if (caps_.colors >= 16) {
    pen.fg = AnsiColor(fg & 7) + (fg & 8);
    pen.bg = AnsiColor(bg);
  } else if (caps_.colors >= 8) {
    pen.fg = AnsiColor(fg & 7);
    pen.bg = AnsiColor(bg);
    pen.bold = (fg & 8) != 0;
  } else {
    pen.reverse = IsLightBackground(bg);
    pen.bold = (fg & 8) != 0;
  }
  return pen;
}

// A blank keeps the current foreground and intensity, which it does not
// show, so runs of text with blanks between need no change of pen.
TerminalWriter::Pen TerminalWriter::penFor(const Cell& cell) const {
  Pen pen = penFor(cell.attr);
  if (IsBlank(cell.ch) && pen_ && !pen.reverse) {
    pen.fg = pen_->fg;
    pen.bold = pen_->bold;
  }
  return pen;
}

bool TerminalWriter::looksSame(const Cell& a, const Cell& b) const {
  if (a == b) return true;
  if (!IsBlank(a.ch) || !IsBlank(b.ch)) return false;
  const Pen pa = penFor(a.attr), pb = penFor(b.attr);
  return pa.bg == pb.bg && pa.reverse == pb.reverse && !pa.reverse;
}

void TerminalWriter::setPen(const Pen& want) {
  if (pen_ && *pen_ == want) return;
  // Bold and reverse can only be switched off by switching everything off.
  const bool reset = !pen_ || (pen_->bold && !want.bold) || (pen_->reverse && !want.reverse);
  const Pen from = reset ? Pen{} : *pen_;
  std::vector<std::string_view> parts;
  if (reset) parts.push_back(caps_.sgr0);
  if (want.bold && !from.bold) parts.push_back(caps_.bold);
  if (want.reverse && !from.reverse) parts.push_back(caps_.reverse);
  if (want.fg >= 0 && want.fg != from.fg) parts.push_back(caps_.setaf[want.fg]);
  if (want.bg >= 0 && want.bg != from.bg) parts.push_back(caps_.setab[want.bg]);
  if (mergeSgr_) {
    out_ += "\x1b[";
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) out_ += ';';
      out_ += reset && i == 0 ? std::string_view("0") : *SgrParams(parts[i]);
    }
    out_ += 'm';
  } else {
    for (auto part : parts) out_ += part;
  }
  pen_ = want;
}

const std::string* TerminalWriter::motion(Motion m, int n) {
  const std::function<std::string(int)>* cap = nullptr;
  switch (m) {
    case kHpa: cap = &caps_.hpa; break;
    case kVpa: cap = &caps_.vpa; break;
    case kCuf: cap = &caps_.cuf; break;
    case kCub: cap = &caps_.cub; break;
    case kCuu: cap = &caps_.cuu; break;
    case kCud: cap = &caps_.cud; break;
    case kMotionCount: break;
  }
  // Rows and columns of the screen, and one past its last column on a wider
  // terminal, are all a motion ever reaches.
  constexpr int kLimit = ScreenBuffer::kCols + 2;
  if (cap == nullptr || !*cap || n < 0 || n >= kLimit) return nullptr;
  auto& table = motions_[m];
  if (table.empty()) table.resize(kLimit);
  std::string& made = table[static_cast<std::size_t>(n)];
  if (made.empty()) made = (*cap)(n);
  return made.empty() ? nullptr : &made;
}

namespace {

// The shortest candidate so far; none while nothing can make the move.
class Shortest {
 public:
  void consider(std::string_view candidate) {
    if (!best_ || candidate.size() < best_->size()) best_ = std::string(candidate);
  }
  void consider(const std::string* candidate) {
    if (candidate) consider(std::string_view(*candidate));
  }
  // `step` `n` times.
  void considerRepeated(std::string_view step, int n) {
    if (step.empty() || !shorter(step.size() * static_cast<std::size_t>(n))) return;
    std::string repeated;
    for (int i = 0; i < n; ++i) repeated += step;
    best_ = std::move(repeated);
  }
  bool shorter(std::size_t bytes) const { return !best_ || bytes < best_->size(); }
  std::optional<std::size_t> size() const { return best_ ? std::optional(best_->size()) : std::nullopt; }
  std::optional<std::string> take() { return std::move(best_); }

 private:
  std::optional<std::string> best_;
};

}  // namespace

std::optional<std::string> TerminalWriter::verticalMove(int from, int to) {
  if (from == to) return std::string{};
  Shortest best;
  best.consider(motion(kVpa, to));
  if (to < from) {
    best.consider(motion(kCuu, from - to));
    best.considerRepeated(caps_.cuu1, from - to);
    best.considerRepeated(caps_.ri, from - to);
  } else {
    // Moving down never starts on the last row, so a line feed never scrolls.
    best.consider(motion(kCud, to - from));
    best.considerRepeated(caps_.cud1, to - from);
  }
  return best.take();
}

std::optional<std::string> TerminalWriter::resend(int row, int from, int to, std::size_t within,
                                                  const ScreenBuffer::Cells& cells) const {
  if (!pen_) return std::nullopt;
  std::string again;
  for (int c = from; c < to; ++c) {
    const Cell& cell = cells[row * ScreenBuffer::kCols + c];
    if (penFor(cell) != *pen_) return std::nullopt;
    again += glyph(cell.ch);
    if (again.size() >= within) return std::nullopt;
  }
  return again;
}

// From column `from` (known, no wrap pending) to `to` on the target row,
// in fewer than `within` bytes.
std::optional<std::string> TerminalWriter::horizontalMove(int row, int from, int to, std::size_t within,
                                                          const ScreenBuffer::Cells& cells) {
  if (from == to) return std::string{};
  Shortest best;
  best.consider(motion(kHpa, to));
  if (to > from) {
    best.consider(motion(kCuf, to - from));
    best.considerRepeated(caps_.cuf1, to - from);
    if (const int w = caps_.tabWidth; w > 0 && to % w == 0 && to < termCols_)
      best.considerRepeated(caps_.ht, to / w - from / w);
    if (auto again = resend(row, from, to, std::min(within, best.size().value_or(within)), cells))
      best.consider(*again);
  } else {
    best.consider(motion(kCub, from - to));
    best.considerRepeated(caps_.cub1, from - to);
    if (to == 0 && !caps_.cr.empty()) best.consider(caps_.cr);
  }
  if (to > 0 && from > 0 && !caps_.cr.empty() && best.shorter(caps_.cr.size() + 1) && caps_.cr.size() < within) {
    const std::size_t room = std::min(within, best.size().value_or(within)) - caps_.cr.size();
    if (auto fromStart = horizontalMove(row, 0, to, room, cells)) best.consider(caps_.cr + *fromStart);
  }
  auto found = best.take();
  if (found && found->size() >= within) return std::nullopt;
  return found;
}

void TerminalWriter::moveTo(int row, int col, const ScreenBuffer::Cells& cells) {
  if (curRow_ == row && curCol_ == col) return;
  Shortest best;
  best.consider(caps_.cup(row, col));
  if (row == 0 && col == 0 && !caps_.home.empty()) best.consider(caps_.home);
  const auto vertical = curRow_ >= 0 ? verticalMove(curRow_, row) : std::nullopt;
  if (vertical && best.shorter(vertical->size() + 1)) {
    const std::size_t room = *best.size() - vertical->size();
    if (curCol_ >= 0) {
      if (auto horizontal = horizontalMove(row, curCol_, col, room, cells)) best.consider(*vertical + *horizontal);
    } else if (curCol_ == kPendingWrap) {
      // The wrap waits: an absolute column or a carriage return ends it the
      // same way on every terminal, so one of them goes first.
      if (const std::string* hpa = motion(kHpa, col)) best.consider(*hpa + *vertical);
      if (!caps_.cr.empty() && caps_.cr.size() < room) {
        if (auto rest = horizontalMove(row, 0, col, room - caps_.cr.size(), cells))
          best.consider(caps_.cr + *vertical + *rest);
      }
    }
  }
  out_ += *best.take();
  curRow_ = row;
  curCol_ = col;
}

void TerminalWriter::advance(int n) {
  curCol_ += n;
  if (curCol_ >= termCols_) {
    if (caps_.wrapPending) {
      curCol_ = kPendingWrap;
    } else {
      curRow_ = curCol_ = -1;
    }
  }
}

// From the cursor at `col`, the cell there and the run of cells after it
// that look alike (one glyph in one pen, or blanks in one background), up
// to the last one of them the terminal must change, in the fewest bytes:
// each sent, the first sent and repeated, or blanks erased.  Returns the
// column after the cells now shown.
int TerminalWriter::sendRun(int row, int col, int last, bool everything, const ScreenBuffer::Cells& cells) {
  constexpr int kCols = ScreenBuffer::kCols;
  const Cell& first = cells[row * kCols + col];
  setPen(penFor(first));
  const std::string_view shape = glyph(first.ch);
  const bool blank = IsBlank(first.ch);
  const auto alike = [&](int c) {
    const Cell& cell = cells[row * kCols + c];
    return blank ? IsBlank(cell.ch) && penFor(cell) == *pen_ : glyph(cell.ch) == shape && penFor(cell) == *pen_;
  };
  int end = col + 1;  // one past the last alike cell
  while (end <= last && alike(end)) ++end;
  int upTo = end;  // one past the last of them that must change
  while (!everything && upTo - 1 > col && looksSame(cells[row * kCols + upTo - 1], shown_[row * kCols + upTo - 1]))
    --upTo;
  const int n = upTo - col;
  const auto shows = [&](int from, int to) {
    for (int c = from; c < to; ++c) shown_[row * kCols + c] = cells[row * kCols + c];
  };

  // Sent one by one, or the first and a repeat: the cursor ends after them.
  // Only an ASCII character is repeated: terminals that take the xterm
  // entry's repeat (tmux among them) drop it after any other.
  std::string sent(shape);
  if (n > 1) {
    std::string each;
    for (int i = 1; i < n; ++i) each += shape;
    const bool ascii = shape.size() == 1 && static_cast<unsigned char>(shape[0]) < 0x80;
    const std::string repeat = caps_.rep && ascii ? caps_.rep(n - 1) : std::string{};
    sent += !repeat.empty() && repeat.size() < each.size() ? repeat : each;
  }
  // Blanks erased in place: the cursor stays, so the next cell's motion
  // starts from here rather than after them.
  if (blank && caps_.clearsInBackground) {
    int next = upTo;  // the next cell of the row that must change, if any
    while (next <= last && (!everything && looksSame(cells[row * kCols + next], shown_[row * kCols + next]))) ++next;
    const auto from = [&](int c) -> std::size_t {
      if (next > last) return 0;
      if (c >= termCols_) return kNoMotion;
      auto move = horizontalMove(row, c, next, kNoMotion, cells);
      return move ? move->size() : kNoMotion;
    };
    const std::size_t afterSent = sent.size() + from(upTo);
    bool blankToEnd = termCols_ == kCols && !caps_.el.empty() && next > last;
    for (int c = upTo; blankToEnd && c < kCols; ++c) blankToEnd = alike(c);
    std::string erase = caps_.ech ? caps_.ech(n) : std::string{};
    if (blankToEnd && (erase.empty() || caps_.el.size() < erase.size())) erase = caps_.el;
    if (!erase.empty() && erase.size() + from(col) < afterSent) {
      out_ += erase;
      shows(col, erase == caps_.el && blankToEnd ? kCols : upTo);
      return upTo;
    }
  }
  out_ += sent;
  shows(col, upTo);
  advance(n);
  return upTo;
}

void TerminalWriter::placeCursor(const ScreenBuffer& screen) {
  if (screen.cursorVisible()) {
    moveTo(screen.cursorRow() - 1, screen.cursorColumn() - 1, screen.cells());
    if (cursorShown_ != true) out_ += caps_.cnorm;
    cursorShown_ = true;
  } else {
    if (cursorShown_ != false) out_ += caps_.civis;
    cursorShown_ = false;
  }
}

// Clears the terminal.  Where clearing fills with the current background,
// it is done in the background most blanks have, and those blanks count as
// shown; elsewhere every cell is sent afterwards.
void TerminalWriter::clearScreen(const ScreenBuffer::Cells& cells) {
  out_ += caps_.sgr0;
  pen_ = Pen{};
  if (caps_.clearsInBackground) {
    std::array<int, 8> blanks{};
    for (const Cell& cell : cells)
      if (IsBlank(cell.ch)) ++blanks[cell.background()];
    const int bg = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
    const Cell blank{' ', MakeAttr(7, bg)};
    setPen(penFor(blank.attr));
    shown_.fill(blank);
  }
  out_ += caps_.clear;
  curRow_ = curCol_ = 0;
  shownKnown_ = true;
}

// The changed cells, row by row; with `pass`, only those of that pass.
void TerminalWriter::sendChanges(const ScreenBuffer::Cells& cells, bool everything, int pass, bool upward) {
  constexpr int kCols = ScreenBuffer::kCols;
  for (int step = 0; step < ScreenBuffer::kRows; ++step) {
    const int row = upward ? ScreenBuffer::kRows - 1 - step : step;
    const auto begin = cells.begin() + row * kCols;
    const auto shownBegin = shown_.begin() + row * kCols;
    // The damaged columns of this row: from the first to the last that differ.
    int first = 0, last = kCols - 1;
    if (!everything) {
      const auto same = [this](const Cell& a, const Cell& b) { return looksSame(a, b); };
      auto [a, b] = std::mismatch(begin, begin + kCols, shownBegin, same);
      if (a == begin + kCols) continue;
      first = static_cast<int>(a - begin);
      while (last > first && looksSame(cells[row * kCols + last], shown_[row * kCols + last])) --last;
    }
    for (int col = first; col <= last;) {
      const std::size_t i = static_cast<std::size_t>(row * kCols + col);
      if ((!everything && looksSame(cells[i], shown_[i])) || (pass >= 0 && passOf_[i] != pass)) {
        ++col;
        continue;
      }
      moveTo(row, col, cells);
      col = sendRun(row, col, pass >= 0 ? std::min(last, passEnd(row, col, pass)) : last, everything, cells);
    }
  }
}

// The last column from `col` on of the run of cells of `pass` in `row`.
int TerminalWriter::passEnd(int row, int col, int pass) const {
  constexpr int kCols = ScreenBuffer::kCols;
  while (col + 1 < kCols && passOf_[static_cast<std::size_t>(row * kCols + col + 1)] == pass) ++col;
  return col;
}

// Each changed cell's pass: its pen; a blank, the pass of the text before
// it on its row in the same background (or after it), so that runs of
// text and the blanks between them go out together.
int TerminalWriter::assignPasses(const ScreenBuffer::Cells& cells) {
  constexpr int kCols = ScreenBuffer::kCols;
  std::vector<Pen> pens;
  const auto passFor = [&pens](const Pen& pen) {
    for (std::size_t k = 0; k < pens.size(); ++k)
      if (pens[k] == pen) return static_cast<int>(k);
    pens.push_back(pen);
    return static_cast<int>(pens.size() - 1);
  };
  passOf_.fill(-1);
  for (int row = 0; row < ScreenBuffer::kRows; ++row) {
    int textPass = -1, textBg = -1;
    for (int col = 0; col < kCols; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * kCols + col);
      const Pen pen = penFor(cells[i].attr);
      if (!IsBlank(cells[i].ch) || pen.reverse) {
        textPass = passFor(pen);
        textBg = pen.bg;
        if (!looksSame(cells[i], shown_[i])) passOf_[i] = textPass;
      } else if (!looksSame(cells[i], shown_[i]) && textBg == pen.bg) {
        passOf_[i] = textPass;
      }
    }
    // Blanks with no text before them in their background: the text after.
    textPass = -1;
    textBg = -1;
    for (int col = kCols - 1; col >= 0; --col) {
      const std::size_t i = static_cast<std::size_t>(row * kCols + col);
      const Pen pen = penFor(cells[i].attr);
      if (!IsBlank(cells[i].ch) || pen.reverse) {
        textPass = passOf_[i] >= 0 ? passOf_[i] : passFor(pen);
        textBg = pen.bg;
      } else if (!looksSame(cells[i], shown_[i]) && passOf_[i] < 0) {
        Pen blank = pen;
        if (textBg == pen.bg) passOf_[i] = textPass;
        else passOf_[i] = passFor(blank);
      }
    }
  }
  return static_cast<int>(pens.size());
}

std::string TerminalWriter::render(const ScreenBuffer& screen) {
  out_.clear();
  const auto& cells = screen.cells();
  const bool everything = !shownKnown_ && !caps_.clearsInBackground;
  if (!shownKnown_) clearScreen(cells);
  const int passes = everything ? 0 : assignPasses(cells);
  int changedRows = 0;
  for (int row = 0; row < ScreenBuffer::kRows && !everything; ++row)
    for (int col = 0; col < ScreenBuffer::kCols; ++col)
      if (passOf_[static_cast<std::size_t>(row * ScreenBuffer::kCols + col)] >= 0) {
        ++changedRows;
        break;
      }
  // Row by row; where colours change back and forth, the cells of one pen
  // at a time as well; and a small change over a few rows from the bottom
  // up as well (a pointer moved up): whichever is shortest is kept.
  const Sent before{shown_, pen_, curRow_, curCol_, out_.size()};
  std::optional<Sent> best;
  std::string bestBytes;
  const auto consider = [&](auto send) {
    shown_ = before.shown;
    pen_ = before.pen;
    curRow_ = before.row;
    curCol_ = before.col;
    out_.resize(before.bytes);
    send();
    if (best && out_.size() >= bestBytes.size()) return;
    best = Sent{shown_, pen_, curRow_, curCol_, out_.size()};
    bestBytes = out_;
  };
  sendChanges(cells, everything, -1, false);
  if (passes > 1 || (changedRows > 1 && changedRows <= 4)) {
    best = Sent{shown_, pen_, curRow_, curCol_, out_.size()};
    bestBytes = out_;
    if (passes > 1)
      consider([&] {
        for (int pass = 0; pass < passes; ++pass) sendChanges(cells, everything, pass, false);
      });
    if (changedRows > 1 && changedRows <= 4) consider([&] { sendChanges(cells, everything, -1, true); });
    out_ = std::move(bestBytes);
    shown_ = best->shown;
    pen_ = best->pen;
    curRow_ = best->row;
    curCol_ = best->col;
  }
  placeCursor(screen);
  return std::move(out_);
}

}  // namespace grx
