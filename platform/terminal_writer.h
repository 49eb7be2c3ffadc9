// TerminalWriter: turns the screen buffer into the bytes that make a
// terminal show it.  It keeps a second buffer of what the terminal shows,
// and each render() sends only the cells that differ, row by row within the
// damaged columns, taking the cheapest cursor motion the terminal offers
// (absolute, by row or column, relative, single steps, carriage return and
// line feed, or the cells in between sent again) and the shortest change
// of attributes, and returns the whole update as one string for one write.
//
// The terminal must be in raw output mode (no OPOST): a line feed only moves
// the cursor down.  The screen sits at the top left of the terminal; a
// larger terminal shows blanks beyond it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal_caps.h"

namespace grx {

class TerminalWriter {
 public:
  // `utf8`: the terminal shows UTF-8; otherwise code page 437 is shown with
  // ASCII stand-ins.
  TerminalWriter(TerminalCaps caps, bool utf8);

  // The terminal's size; the writer must know where the cursor wraps.
  void setTerminalSize(int rows, int cols);
  // What the terminal shows is unknown (start, resize, resume, a notice
  // drawn over it): the next render clears it and sends every cell.
  void invalidate();

  // The bytes that change the terminal from what it shows to `screen`,
  // which it is taken to show afterwards.
  std::string render(const ScreenBuffer& screen);

  const TerminalCaps& caps() const { return caps_; }
  // Where the terminal's cursor is known to be (row, column from 0; the
  // column is the terminal's width while it waits to wrap).
  std::optional<std::pair<int, int>> cursor() const {
    if (curRow_ < 0 || (curCol_ < 0 && curCol_ != kPendingWrap)) return std::nullopt;
    return std::pair{curRow_, curCol_ == kPendingWrap ? termCols_ : curCol_};
  }
  // The colours the terminal was last set to, as PC numbers (foreground
  // 0-15, background 0-7; -1 where not set), when known.
  std::optional<std::pair<int, int>> colours() const;

 private:
  struct Pen {
    int fg = -1, bg = -1;  // ANSI colour numbers; -1 the terminal's default
    bool bold = false, reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  static constexpr int kPendingWrap = -2;  // cursor column after the last column of a row

  Pen penFor(std::uint8_t attr) const;
  Pen penFor(const Cell& cell) const;
  bool looksSame(const Cell& a, const Cell& b) const;
  void clearScreen(const ScreenBuffer::Cells& cells);
  void setPen(const Pen& pen);
  void moveTo(int row, int col, const ScreenBuffer::Cells& cells);
  // The shortest ways to change row, and column within the target row, on
  // a cursor whose row and column are known.
  std::optional<std::string> verticalMove(int from, int to);
  std::optional<std::string> horizontalMove(int row, int from, int to, std::size_t within,
                                            const ScreenBuffer::Cells& cells);
  // The cells of `row` from `from` to before `to` sent again, when they
  // already show so in the current pen and come to fewer than `within` bytes.
  std::optional<std::string> resend(int row, int from, int to, std::size_t within,
                                    const ScreenBuffer::Cells& cells) const;
  // A parameterised motion, kept once made: motions repeat from frame to frame.
  enum Motion { kHpa, kVpa, kCuf, kCub, kCuu, kCud, kMotionCount };
  const std::string* motion(Motion m, int n);
  // What a render has sent so far, to go back to.
  struct Sent {
    ScreenBuffer::Cells shown;
    std::optional<Pen> pen;
    int row, col;
    std::size_t bytes;
  };
  void sendChanges(const ScreenBuffer::Cells& cells, bool everything, int pass, bool upward);
  int assignPasses(const ScreenBuffer::Cells& cells);
  int passEnd(int row, int col, int pass) const;
  int sendRun(int row, int col, int last, bool everything, const ScreenBuffer::Cells& cells);
  void advance(int n);
  static constexpr std::size_t kNoMotion = std::size_t(-1) / 2;
  void placeCursor(const ScreenBuffer& screen);
  std::string_view glyph(std::uint8_t ch) const;

  TerminalCaps caps_;
  bool utf8_;
  bool mergeSgr_ = false;  // every attribute is one ECMA-48 SGR, so several go in one sequence
  int termRows_ = ScreenBuffer::kRows;
  int termCols_ = ScreenBuffer::kCols;

  ScreenBuffer::Cells shown_{};
  bool shownKnown_ = false;
  std::optional<Pen> pen_;
  int curRow_ = -1, curCol_ = -1;  // -1: unknown
  std::optional<bool> cursorShown_;
  std::array<std::vector<std::string>, kMotionCount> motions_{};
  std::string out_;
  std::array<int, ScreenBuffer::kRows * ScreenBuffer::kCols> passOf_{};  // -1: nothing to send
};

}  // namespace grx
