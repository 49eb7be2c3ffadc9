/*
 * Runs a pointer over entries laid out in several columns, numbered down each column and then on
 * to the next. EntryAt and PlaceOf convert between a cell and its entry number, and moving,
 * marking, searching and previewing all rest on that numbering. PointerMenu holds the key loop and
 * reports the pointer's last place however it ends. For long lists, TurnPage picks the range of
 * entries and FillPageColumns draws it and returns the entries of that page. ChooseFromGrid draws
 * boxed columns and runs the same loop over them.
 */
#include "console/pointer_menu.h"

#include <algorithm>
#include <cctype>

#include "console/frame.h"
#include "console/help.h"
#include "console/keyboard.h"
#include "console/menus.h"
#include "platform/keys.h"

namespace grx {

namespace {

// `column` counts the layout's columns from 1 and is an index into columnX, while `row` is a row
// of the screen.
struct Cursor {
  int column = 1;
  int row = 0;
};

// With 10 rows per column and top row 5, column 2 and row 7 give 10 + 2 + 1 = 13. The result can
// be past the last entry; callers check it.
int EntryAt(const PointerMenuLayout& layout, int column, int row) {
  return (column - 1) * layout.rowsPerColumn + (row - layout.topRow) + 1;
}

int ColumnCount(const PointerMenuLayout& layout) { return static_cast<int>(layout.columnX.size()); }

int BottomRow(const PointerMenuLayout& layout) { return layout.topRow + layout.rowsPerColumn - 1; }

void DrawPointerAt(ConsoleState& cs, const PointerMenuLayout& layout, const Cursor& at, std::uint8_t glyph) {
  DrawPointer(cs, at.row, layout.columnX[static_cast<std::size_t>(at.column - 1)], glyph);
}

bool Exists(const PointerMenuLayout& layout, int column, int row) {
  return EntryAt(layout, column, row) <= layout.entryCount;
}

// The arrow keys; returns the new place (the old one when nothing moves).
Cursor Move(const PointerMenuLayout& layout, const PointerMenuRules& rules, Cursor at, int scan) {
  const bool check = rules.movesOnlyToEntries;
  Cursor to = at;
  switch (scan) {
    case keys::kUp:
      // Up and Down go round within their own column. With 13 entries, 10 to a column, Up from
      // entry 11 would land on cell 20, so under the check the pointer stays.
      to.row = at.row == layout.topRow ? BottomRow(layout) : at.row - 1;
      if (check && !Exists(layout, to.column, to.row)) to = at;
      break;
    case keys::kDown:
      // The last entry is a stop and does not go round. With 13 entries, 10 to a column, Down from
      // 13 stays, while Down from 10 goes round to 1.
      if (check && EntryAt(layout, at.column, at.row) + 1 > layout.entryCount) break;
      to.row = at.row == BottomRow(layout) ? layout.topRow : at.row + 1;
      if (check && !Exists(layout, to.column, to.row)) to = at;
      break;
    case keys::kLeft:
      // Left needs no check: the cell there has a lower number, so it holds an entry whenever the
      // present one does.
      if (at.column > 1) --to.column;
      break;
    case keys::kRight:
      if (at.column < ColumnCount(layout) && (!check || Exists(layout, at.column + 1, at.row))) ++to.column;
      break;
    default: break;
  }
  return to;
}

// The entries the layout has room for.
int ShownEntries(const MenuList& entries, const PointerMenuLayout& layout) {
  // The smallest of the three keeps a search inside the list and gives PlaceOf a column that
  // columnX has.
  return std::min({layout.entryCount, entries.count(), ColumnCount(layout) * layout.rowsPerColumn});
}

// The reverse of EntryAt: with 10 rows per column and top row 5, entry 13 gives column 12 / 10 + 1
// = 2 and row 5 + 2 = 7.
Cursor PlaceOf(const PointerMenuLayout& layout, int entry) {
  return Cursor{(entry - 1) / layout.rowsPerColumn + 1, layout.topRow + (entry - 1) % layout.rowsPerColumn};
}

// Space: marks or unmarks the entry under the pointer; false when the cell
// holds no entry.
bool ToggleEntry(ConsoleState& cs, const PointerMenuLayout& layout, const Cursor& at, MenuList& entries) {
  const int entry = EntryAt(layout, at.column, at.row);
  // Both limits are tested before the mark is indexed, as the layout may count more entries than
  // the list holds.
  if (entry > layout.entryCount || entry > entries.count()) return false;
  int& mark = entries.mark(entry);
  mark = mark == 1 ? 0 : 1;
  if (mark) UseReversePair(cs); else UseNormalPair(cs);
  HideCursorAt(cs, at.row, layout.columnX[static_cast<std::size_t>(at.column - 1)] + 1);
  Write(cs, entries.item(entry));
  UseNormalPair(cs);
  DrawPointerAt(cs, layout, at, kPointer);
  return true;
}

// The cells of a grid that hold a text.
int GridCount(const GridLayout& grid, const std::vector<std::string>& texts) {
  return std::min(static_cast<int>(texts.size()), static_cast<int>(grid.columnX.size()) * grid.rowsPerColumn);
}

}  // namespace

PointerMenuResult PointerMenu(ConsoleState& cs, const PointerMenuLayout& layout, const PointerMenuRules& rules,
                              MenuList& entries) {
  PointerMenuResult result;
  Cursor at{1, layout.topRow};
  DrawPointerAt(cs, layout, at, kPointer);
  auto finish = [&] {
    result.column = at.column;
    result.row = at.row;
    return result;
  };

  for (;;) {
    // The preview is drawn again before each key read while the flag is on, so it follows the
    // pointer. The cursor then goes back to the pointer, wherever the preview left it.
    if (rules.previewFlag && *rules.previewFlag && rules.preview) {
      rules.preview(EntryAt(layout, at.column, at.row));
      HideCursorAt(cs, at.row, layout.columnX[static_cast<std::size_t>(at.column - 1)]);
    }
    const ScreenKey read = ReadScreenKey(cs, KeyRules{.restoreCursor = false});
    const Key& key = read.key;
    if (key.extended()) {
      const int scan = key.scan();
      // F10 is also one of the keys that end a screen, so this test must come before endsScreen().
      // Without a previewFlag F10 ends the menu like the others.
      if (scan == keys::FunctionKeyScan(10) && rules.previewFlag) {
        *rules.previewFlag = *rules.previewFlag ? 0 : 1;
        continue;
      }
      if (read.endsScreen()) {
        result.functionKeys = read.ending;
        return finish();
      }
      // Paging ends the menu with the pointer still drawn, as a function key does; Space and Esc
      // blank it first.
      if (scan == keys::kPgDn || scan == keys::kPgUp) {
        (scan == keys::kPgDn ? result.pageDown : result.pageUp) = true;
        return finish();
      }
      const Cursor to = Move(layout, rules, at, scan);
      if (to.column != at.column || to.row != at.row) {
        DrawPointerAt(cs, layout, at, ' ');
        at = to;
        DrawPointerAt(cs, layout, at, kPointer);
      }
      continue;
    }
    auto c = static_cast<unsigned char>(key.text[0]);
    if (c == keys::kSpace) {
      // On a cell without an entry chosenEntry keeps its initial value, but the menu still ends.
      if (ToggleEntry(cs, layout, at, entries)) result.chosenEntry = EntryAt(layout, at.column, at.row);
      DrawPointerAt(cs, layout, at, ' ');
      return finish();
    }
    if (c == keys::kEsc) {
      DrawPointerAt(cs, layout, at, ' ');
      result.escape = true;
      return finish();
    }
    // Without tabPagesDown, Tab does not end the menu. Enter has no branch here either, so the
    // loop goes on after it.
    if (c == keys::kTab && rules.tabPagesDown) {
      result.pageDown = true;
      return finish();
    }
    c = static_cast<unsigned char>(std::toupper(c));
    if (IsSearchCharacter(c)) {
      const int found = FindByFirstCharacter(entries, ShownEntries(entries, layout), EntryAt(layout, at.column, at.row),
                                           static_cast<char>(c));
      if (found != 0) {
        DrawPointerAt(cs, layout, at, ' ');
        at = PlaceOf(layout, found);
        DrawPointerAt(cs, layout, at, kPointer);
      }
    }
  }
}

// With a page size of 60 and 150 entries, paging down goes 1-60, 61-120, 91-150, and paging up
// from there 31-90, 1-60. With neither flag set the first page is given, and pageUp wins when both
// are.
ListPage TurnPage(ConsoleState& cs, ListPage page, int n, bool pageDown, bool pageUp) {
  if (pageUp) {
    if (page.listFirst <= kPageSize + 1) {
      page = ListPage{1, kPageSize, 1};
    } else {
      page.listFirst -= kPageSize;
      page.listLast -= kPageSize;
      page.pageHint = 3;
    }
  } else if (pageDown) {
    page.listLast += kPageSize;
    if (page.listLast >= n) {
      // The last page is a full one counted back from `n`, so it can overlap the page before. This
      // needs `n` to be at least kPageSize, or listFirst falls below 1.
      page = ListPage{n - kPageSize + 1, n, 2};
    } else {
      page.listFirst += kPageSize;
      page.pageHint = 3;
    }
  } else {
    page = ListPage{1, kPageSize, 1};
  }
  static constexpr const char* kHints[] = {
      "More players available - press PgDn to see more....",
      "Press PgUp to see earlier (alphabetic) players ....",
      "More players available - press PgUp/PgDn to see more....",
  };
  // pageHint runs from 1 to 3: first page, last page, and one between.
  ShowMessage(cs, 25, kHints[page.pageHint - 1]);
  return page;
}

MenuList FillPageColumns(ConsoleState& cs, const std::vector<std::string>& entries, const ListPage& page,
                         const std::vector<int>& columnX, int topRow, int rows, int columns,
                         const std::string& blankCell) {
  const int n = static_cast<int>(entries.size());
  // One column's worth of cells is used again for each column, so every cell is set on each pass,
  // blankCell included, or the texts of the column before would show.
  MenuList cells(std::vector<std::string>(static_cast<std::size_t>(rows)));
  for (int c = 1; c <= columns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      // With listFirst 61 and 20 rows, column 2 and row 3 show entry 61 + 20 + 2 = 83.
      const int number = page.listFirst + rows * (c - 1) + r - 1;
      cells.item(r) = number <= n && number <= page.listLast ? entries[static_cast<std::size_t>(number - 1)] : blankCell;
    }
    ShowList(cs, Area{.topRow = topRow, .startColumn = columnX[static_cast<std::size_t>(c - 1)], .rows = rows}, cells,
             true);
  }
  // Cells past the page hold no text, so a first-letter search stays on it.
  MenuList onPage(std::vector<std::string>(static_cast<std::size_t>(columns * rows)));
  // A page can reach past the list, as the first page does when there are fewer entries than
  // kPageSize; the count then stops at `n`, and it is 0 when the page starts beyond it.
  const int count = std::max(0, std::min(page.listLast, n) - page.listFirst + 1);
  for (int i = 1; i <= count && i <= onPage.count(); ++i)
    onPage.item(i) = entries[static_cast<std::size_t>(page.listFirst + i - 2)];
  // The list has one item for each cell, numbered as EntryAt numbers them, and its marks all start
  // at 0.
  return onPage;
}

void DrawGrid(ConsoleState& cs, const GridLayout& grid, const std::vector<std::string>& texts) {
  const int columns = static_cast<int>(grid.columnX.size());
  const int count = GridCount(grid, texts);
  MenuList cells(std::vector<std::string>(static_cast<std::size_t>(grid.rowsPerColumn)));
  for (int c = 1; c <= columns; ++c) {
    const Area area{.topRow = grid.topRow,
                    .startColumn = grid.columnX[static_cast<std::size_t>(c - 1)],
                    .width = grid.innerWidth,
                    .rows = grid.rowsPerColumn,
                    .color = grid.boxColor,
                    .joined = c > 1};
    DrawBox(cs, area);
    for (int r = 1; r <= grid.rowsPerColumn; ++r) {
      const int entry = (c - 1) * grid.rowsPerColumn + r;
      // Cells past the last text are emptied, so the final column does not repeat texts of the one
      // before.
      cells.item(r) = entry <= count ? texts[static_cast<std::size_t>(entry - 1)] : "";
    }
    ShowList(cs, area, cells, true);
  }
}

PointerMenuResult ChooseFromGrid(ConsoleState& cs, const GridLayout& grid, const std::vector<std::string>& texts,
                                 const std::string& message, const PointerMenuRules& rules) {
  DrawGrid(cs, grid, texts);
  const int count = GridCount(grid, texts);
  // The menu works on a copy cut to what the grid can show. Marks made in it end with this call,
  // so the caller learns the choice from the result's chosenEntry.
  MenuList entries(std::vector<std::string>(texts.begin(), texts.begin() + count));
  ShowMessage(cs, 24, message);
  return PointerMenu(cs, PointerMenuLayout{grid.columnX, grid.topRow, grid.rowsPerColumn, count}, rules, entries);
}

}  // namespace grx
