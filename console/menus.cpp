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

}  // namespace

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
      if (IsRecordedFunctionKey(scan)) {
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
