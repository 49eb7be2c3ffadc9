/*
 * Keeps the screen as one row-by-row array of cells, written at a cursor that wraps and scrolls.
 * newLine() and scrollUp() leave generation_ alone; write() and writeLine() raise it once they are
 * done.
 */
#include "platform/screen.h"

#include <algorithm>

namespace grx {

void ScreenBuffer::clear() {
  cells_.fill(Cell{' ', attr_});
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void ScreenBuffer::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  ++generation_;
}

void ScreenBuffer::scrollUp(int lastRow) {
  // Source and target overlap; copying front to back reads each row before it is overwritten.
  std::copy(cells_.begin() + kCols, cells_.begin() + lastRow * kCols, cells_.begin());
  std::fill(cells_.begin() + (lastRow - 1) * kCols, cells_.begin() + lastRow * kCols, Cell{' ', attr_});
}

void ScreenBuffer::newLine() {
  col_ = 1;
  if (row_ < kRows - 1) {
    ++row_;
  } else {
    // From row 24, rows 1-24 move up and row 25 stays; from row 25 all move.
    scrollUp(row_ == kRows ? kRows : kRows - 1);
  }
}

void ScreenBuffer::write(std::string_view text) {
  for (char c : text) {
    // The wrap waits for another character: 80 bytes from column 1 leave col_ at 81, so a line end
    // then moves down one row, not two.
    if (col_ > kCols) newLine();
    cells_[index(row_, col_)] = Cell{static_cast<std::uint8_t>(c), attr_};
    ++col_;
  }
  ++generation_;
}

void ScreenBuffer::writeLine(std::string_view text) {
  write(text);
  newLine();
  ++generation_;
}

void ScreenBuffer::put(int row, int col, std::uint8_t ch) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  cells_[index(row, col)] = Cell{ch, attr_};
  ++generation_;
}

std::string ScreenBuffer::rowText(int row) const { return text(row, 1, kCols); }

std::string ScreenBuffer::text(int row, int col, int width) const {
  std::string out;
  // Cut at column 80 without padding: col 78 with width 10 gives 3 bytes.
  for (int c = col; c < col + width && c <= kCols; ++c) out += static_cast<char>(at(row, c).ch);
  return out;
}

void ScreenBuffer::restore(const Image& image) {
  cells_ = image.cells;
  row_ = image.row;
  col_ = image.col;
  cursorVisible_ = image.cursorVisible;
  attr_ = image.attr;
  ++generation_;
}

}  // namespace grx
