#include "console/menus.h"

#include <cctype>

#include "console/frame.h"
#include "console/help.h"
#include "console/keyboard.h"
#include "platform/keys.h"

namespace grx {

namespace {

void DrawPointer(ConsoleState& cs, int row, std::uint8_t glyph) {
  HideCursorAt(cs, row, cs.startColumn);
  Write(cs, std::string(1, static_cast<char>(glyph)));
  HideCursorAt(cs, row, cs.startColumn);
}

void MovePointer(ConsoleState& cs, int from, int to) {
  DrawPointer(cs, from, ' ');
  DrawPointer(cs, to, kPointer);
}

// The next item after `current` whose first character is `key`, searching
// round to `current` itself; 0 when there is none.
int FindByFirstLetter(const ConsoleState& cs, int current, char key) {
  for (int step = 1; step <= cs.itemCount; ++step) {
    const int i = (current - 1 + step) % cs.itemCount + 1;
    const std::string& text = cs.items[static_cast<std::size_t>(i)];
    if (!text.empty() && text[0] == key) return i;
  }
  return 0;
}

void ToggleMark(ConsoleState& cs, int item, int row) {
  int& mark = cs.itemMarks[static_cast<std::size_t>(item)];
  if (mark == 1) {
    mark = 0;
    UseNormalPair(cs);
  } else {
    mark = 1;
    UseReversePair(cs);
  }
  HideCursorAt(cs, row, cs.startColumn + 1);
  Write(cs, cs.items[static_cast<std::size_t>(item)]);
  UseNormalPair(cs);
  DrawPointer(cs, row, kPointer);
}

void DrawPointer(ConsoleState& cs, int row, int column, std::uint8_t glyph) {
  HideCursorAt(cs, row, column);
  Write(cs, std::string(1, static_cast<char>(glyph)));
  HideCursorAt(cs, row, column);
}

int FindByFirstLetter(const MenuList& list, int current, char key) {
  const int n = list.count();
  for (int step = 1; step <= n; ++step) {
    const int i = (current - 1 + step) % n + 1;
    const std::string& text = list.item(i);
    if (!text.empty() && text[0] == key) return i;
  }
  return 0;
}

}  // namespace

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
  int row = startItem > 1 ? top + startItem - 1 : top;
  const int lastRow = top + list.count() - 1;
  DrawPointer(cs, row, column, kPointer);

  for (;;) {
    const Key key = ReadKey(cs, KeyRules{.restoreCursor = false, .recordFunctionKeys = false});
    const int previous = row;
    if (key.extended()) {
      if (key.functionKeys.any()) {
        choice.functionKeys = key.functionKeys;
        return choice;
      }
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
      mark = mark == 1 ? 0 : 1;
      if (mark) UseReversePair(cs); else UseNormalPair(cs);
      HideCursorAt(cs, row, column + 1);
      Write(cs, list.item(item));
      UseNormalPair(cs);
      DrawPointer(cs, row, column, kPointer);
      choice.space = true;
      return choice;
    }
    c = static_cast<unsigned char>(std::toupper(c));
    if (c >= 48 && c <= 90) {
      if (const int found = FindByFirstLetter(list, item, static_cast<char>(c)); found != 0) row = top + found - 1;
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

void LoadItems(ConsoleState& cs, std::initializer_list<const char*> texts) {
  int i = 0;
  for (const char* text : texts) {
    ++i;
    cs.items[static_cast<std::size_t>(i)] = text;
    cs.itemMarks[static_cast<std::size_t>(i)] = 0;
  }
  cs.itemCount = cs.areaRows = i;
}

void ShowList(ConsoleState& cs) {
  UseNormalPair(cs);
  for (int i = 1; i <= cs.areaRows; ++i) {
    ShowCursorAt(cs, cs.topRow + i - 1, cs.startColumn);
    if (cs.indentItems) Write(cs, " ");
    Write(cs, cs.items[static_cast<std::size_t>(i)]);
  }
}

void SelectFromList(ConsoleState& cs) {
  int row = cs.startItem > 1 ? cs.topRow + cs.startItem - 1 : cs.topRow;
  const int lastRow = cs.topRow + cs.itemCount - 1;
  cs.escapePressed = cs.tabPressed = cs.functionKeyPressed = 0;
  cs.functionKeys.fill(0);
  DrawPointer(cs, row, kPointer);

  for (;;) {
    const std::string key = cs.platform.readKey();
    const int previous = row;
    if (keys::IsExtended(key)) {
      cs.keyCode = keys::ScanCode(key);
      const int scan = cs.keyCode;
      if (scan == keys::kF1) {
        ShowHelp(cs);
        continue;
      }
      if (scan >= 60 && scan <= 68) {
        RecordFunctionKey(cs);
        return;
      }
      if (scan < keys::kUp || scan > keys::kDown) continue;
      if (scan == keys::kUp) {
        if (row - 1 < cs.topRow) { cs.platform.beep(); continue; }
        --row;
      } else if (scan == keys::kDown) {
        if (row + 1 > lastRow) { cs.platform.beep(); continue; }
        ++row;
      }
      MovePointer(cs, previous, row);
      continue;
    }
    auto c = static_cast<unsigned char>(key[0]);
    const int item = row - cs.topRow + 1;
    if (c == keys::kSpace) {
      cs.selectedIndex = item;
      ToggleMark(cs, item, row);
      cs.selectedText = cs.items[static_cast<std::size_t>(item)];
      cs.startItem = 1;
      return;
    }
    c = static_cast<unsigned char>(std::toupper(c));
    if (c >= 48 && c <= 90) {
      if (const int found = FindByFirstLetter(cs, item, static_cast<char>(c)); found != 0) {
        row = cs.topRow + found - 1;
      }
      MovePointer(cs, previous, row);
      continue;
    }
    if (c == keys::kEnter || c == keys::kEsc || c == keys::kTab) {
      DrawPointer(cs, row, ' ');
      cs.selectedIndex = item;
      if (c == keys::kEsc) cs.escapePressed = -1;
      if (c == keys::kTab) cs.tabPressed = -1;
      cs.startItem = 1;
      return;
    }
  }
}

}  // namespace grx
