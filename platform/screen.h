// ScreenBuffer: the 25 x 80 text screen the programs draw on.  The buffer is
// the truth; a terminal backend is only a view of it.
//
// Rows and columns count from 1 at the top left.  Each cell holds a code
// page 437 byte and a colour pair (foreground 0-15, background 0-7).  Text is
// written at the cursor in the current pair; writing past column 80 goes on
// at column 1 of the next row, and a line end on the last row of the text
// area scrolls it.  Rows 1-24 scroll together; row 25 (the key bar) only
// scrolls with them when a line end is written on row 25 itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace grx {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // foreground in bits 0-3, background in bits 4-6

  int foreground() const { return attr & 0x0F; }
  int background() const { return (attr >> 4) & 0x07; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4));
}

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  using Cells = std::array<Cell, kRows * kCols>;

  // Image of the whole screen, for saving and putting back.
  struct Image {
    Cells cells;
    int row = 1, col = 1;
    bool cursorVisible = false;
    std::uint8_t attr = 0x07;
    friend bool operator==(const Image&, const Image&) = default;
  };

  ScreenBuffer() { clear(); }

  void clear();                                   // blanks in the current pair, cursor to 1,1
  void locate(int row, int col);                  // clamped into the screen
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  void setColor(int fg, int bg) { attr_ = MakeAttr(fg, bg); }
  void write(std::string_view text);              // without line end
  void writeLine(std::string_view text = {});     // with line end
  void put(int row, int col, std::uint8_t ch);    // one cell in the current pair, cursor unchanged

  int cursorRow() const { return row_; }
  int cursorColumn() const { return col_ > kCols ? kCols : col_; }
  bool cursorVisible() const { return cursorVisible_; }
  std::uint8_t attr() const { return attr_; }

  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  const Cells& cells() const { return cells_; }
  std::string rowText(int row) const;             // the 80 bytes of a row
  std::string text(int row, int col, int width) const;

  Image save() const { return Image{cells_, row_, col_, cursorVisible_, attr_}; }
  void restore(const Image& image);

  // Bumped by every change, so a view can tell whether it must flush.
  std::uint64_t generation() const { return generation_; }

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void newLine();
  void scrollUp(int lastRow);

  Cells cells_{};
  int row_ = 1;
  int col_ = 1;  // 81 means "past the last column": the next character wraps
  bool cursorVisible_ = false;
  std::uint8_t attr_ = 0x07;
  std::uint64_t generation_ = 0;
};

}  // namespace grx
