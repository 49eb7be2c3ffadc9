/*
 * Draws a one-column list and runs a pointer down its left edge until a key ends the menu. The
 * pointer's screen row is the only position kept; the item number is worked out from it as row -
 * top + 1. Marks are changed in the caller's list, so they outlast the call. The pointer drawing
 * and the first-character search take no menu state of their own, so other menus can use them too.
 */
#include "console/menus.h"

#include <cctype>

#include "console/frame.h"
#include "console/help.h"
#include "console/keyboard.h"
#include "platform/keys.h"

namespace grx {

void DrawPointer(ConsoleState& cs, int row, int column, std::uint8_t glyph) {
  HideCursorAt(cs, row, column);
  Write(cs, std::string(1, static_cast<char>(glyph)));
  // Writing the glyph moves the cursor on, so it is put back on the pointer.
  HideCursorAt(cs, row, column);
}

// With `among` 5 and `current` 3 the order is 4, 5, 1, 2, 3: the current item comes last and is
// found again when it is the lone match. The comparison is exact, so an upper-cased key misses a
// lower-case text. With `among` 0 the loop never runs and nothing is divided by zero.
int FindByFirstCharacter(const MenuList& list, int among, int current, char key) {
  for (int step = 1; step <= among; ++step) {
    const int i = (current - 1 + step) % among + 1;
    const std::string& text = list.item(i);
    if (!text.empty() && text[0] == key) return i;
  }
  return 0;
}

// `marks` takes its size from `items`, which works because `items` is declared first in the
// struct.
MenuList::MenuList(std::vector<std::string> texts) : items(std::move(texts)), marks(items.size(), 0) {}

MenuList::MenuList(std::initializer_list<const char*> texts) : items(texts.begin(), texts.end()), marks(items.size(), 0) {}

void ShowList(ConsoleState& cs, const Area& area, const MenuList& list, bool indent) {
  UseNormalPair(cs);
  for (int i = 1; i <= area.rows && i <= list.count(); ++i) {
    ShowCursorAt(cs, area.topRow + i - 1, area.startColumn);
    if (indent) Write(cs, " ");
    Write(cs, list.item(i));
  }
}

MenuChoice SelectFromList(ConsoleState& cs, const Area& area, MenuList& list, int startItem) {
  MenuChoice choice;
  const int top = area.topRow;
  const int column = area.startColumn;
  // A start past the list (a choice remembered from a longer menu) starts
  // at its first entry, as a start before it does.
  int row = startItem > 1 && startItem <= list.count() ? top + startItem - 1 : top;
  const int lastRow = top + list.count() - 1;
  DrawPointer(cs, row, column, kPointer);

  for (;;) {
    const ScreenKey read = ReadScreenKey(cs, KeyRules{.restoreCursor = false});
    const Key& key = read.key;
    const int previous = row;
    if (read.endsScreen()) {
      choice.functionKeys = read.ending;
      return choice;
    }
    if (key.extended()) {
      const int scan = key.scan();
      if (scan == keys::kUp) {
        if (row - 1 < top) { cs.platform.beep(); continue; }
        --row;
      } else if (scan == keys::kDown) {
        if (row + 1 > lastRow) { cs.platform.beep(); continue; }
        ++row;
      } else {
        continue;
      }
      DrawPointer(cs, previous, column, ' ');
      DrawPointer(cs, row, column, kPointer);
      continue;
    }
    auto c = static_cast<unsigned char>(key.text[0]);
    const int item = row - top + 1;
    choice.selectedIndex = item;
    if (c == keys::kSpace) {
      int& mark = list.mark(item);
      // A mark other than 1 becomes 1.
      mark = mark == 1 ? 0 : 1;
      if (mark) UseReversePair(cs); else UseNormalPair(cs);
      // The text starts one column right of the pointer, as ShowList places it with `indent`.
      HideCursorAt(cs, row, column + 1);
      Write(cs, list.item(item));
      UseNormalPair(cs);
      DrawPointer(cs, row, column, kPointer);
      choice.space = true;
      return choice;
    }
    c = static_cast<unsigned char>(std::toupper(c));
    if (IsSearchCharacter(c)) {
      if (const int found = FindByFirstCharacter(list, list.count(), item, static_cast<char>(c)); found != 0) row = top + found - 1;
      // The old place is blanked before the pointer is drawn: when nothing was found both are the
      // same cell, and the other order would wipe the pointer out.
      DrawPointer(cs, previous, column, ' ');
      DrawPointer(cs, row, column, kPointer);
      continue;
    }
    if (c == keys::kEnter || c == keys::kEsc || c == keys::kTab) {
      DrawPointer(cs, row, column, ' ');
      choice.escape = c == keys::kEsc;
      choice.tab = c == keys::kTab;
      return choice;
    }
  }
}

}  // namespace grx
