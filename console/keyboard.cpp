#include "console/keyboard.h"

#include <algorithm>
#include <cctype>

#include "console/frame.h"
#include "console/help.h"
#include "platform/keys.h"

namespace grx {

namespace {

void ClearFunctionKeys(ConsoleState& cs) {
  cs.functionKeyPressed = 0;
  cs.functionKeys.fill(0);
}

// Position p of the field is shown in this column.
int FieldColumn(const ConsoleState& cs, int p) { return cs.startColumn + p - 1; }

void RedrawField(ConsoleState& cs, int p) {
  HideCursorAt(cs, cs.topRow, cs.startColumn);
  Write(cs, std::string(static_cast<std::size_t>(cs.areaWidth), ' '));
  HideCursorAt(cs, cs.topRow, cs.startColumn);
  Write(cs, cs.fieldBuffer);
  ShowCursorAt(cs, cs.topRow, FieldColumn(cs, p));
}

// Ins: a blank opens at p and the last character drops out.
void InsertBlank(ConsoleState& cs, int p) {
  const auto width = static_cast<std::size_t>(cs.areaWidth);
  const auto at = static_cast<std::size_t>(p - 1);
  cs.fieldBuffer = cs.fieldBuffer.substr(0, at) + ' ' + cs.fieldBuffer.substr(at, width - 1 - at);
}

// Del: the character at p goes and a blank comes in at the end.
void DeleteAt(ConsoleState& cs, int p) {
  const auto width = static_cast<std::size_t>(cs.areaWidth);
  const auto at = static_cast<std::size_t>(p - 1);
  cs.fieldBuffer = cs.fieldBuffer.substr(0, at) + cs.fieldBuffer.substr(at + 1, width - at - 1) + ' ';
}

// The extended keys of a field; p is the field position, changed by arrows.
void EditExtendedKey(ConsoleState& cs, int scan, int& p) {
  if (scan == keys::kF1) {
    ShowHelp(cs);
    ShowCursorAt(cs, cs.topRow, FieldColumn(cs, p));
    return;
  }
  if (IsRecordedFunctionKey(scan)) {
    RecordFunctionKey(cs);
    return;
  }
  if (scan < keys::kUp || scan > keys::kDel) return;
  switch (scan) {
    case keys::kUp: cs.upPressed = 1; return;
    case keys::kDown: cs.tabPressed = 1; return;
    case keys::kIns: InsertBlank(cs, p); break;
    case keys::kDel: DeleteAt(cs, p); break;
    case keys::kRight:
      if (p + 1 > cs.areaWidth) cs.platform.beep(); else ++p;
      break;
    case keys::kLeft:
      if (p - 1 < 1) cs.platform.beep(); else --p;
      break;
    default: break;
  }
  RedrawField(cs, p);
}

}  // namespace

bool KeyIs(const ConsoleState& cs, char letter) {
  return cs.lastKey.size() == 1 &&
         std::toupper(static_cast<unsigned char>(cs.lastKey[0])) == std::toupper(static_cast<unsigned char>(letter));
}

bool IsRecordedFunctionKey(int scan) {
  return (scan >= keys::FunctionKeyScan(2) && scan <= keys::FunctionKeyScan(10)) || scan == keys::kF12;
}

void RecordFunctionKey(ConsoleState& cs) {
  if (!IsRecordedFunctionKey(cs.keyCode)) return;
  const int n = cs.keyCode == keys::kF12 ? 12 : cs.keyCode - keys::kF1 + 1;
  cs.functionKeys[static_cast<std::size_t>(n)] = 1;
  cs.functionKeyPressed = 1;
}

void WaitKey(ConsoleState& cs) {
  cs.escapePressed = 0;
  for (;;) {
    std::string key = cs.platform.readKey();
    if (keys::IsExtended(key)) {
      cs.keyCode = keys::ScanCode(key);
      if (cs.keyCode == keys::kF1) {
        const int row = cs.screen().cursorRow();
        const int column = cs.screen().cursorColumn();
        ShowHelp(cs);
        ShowCursorAt(cs, row, column);
        continue;
      }
      if (IsRecordedFunctionKey(cs.keyCode)) {
        RecordFunctionKey(cs);
        continue;
      }
    }
    cs.lastKey = key;
    if (key.size() == 1 && key[0] == keys::kEsc) cs.escapePressed = -1;
    return;
  }
}

void EditField(ConsoleState& cs) {
  int p = 1;
  cs.escapePressed = cs.tabPressed = cs.upPressed = 0;
  if (cs.fieldBuffer.size() < static_cast<std::size_t>(cs.areaWidth)) {
    cs.fieldBuffer.resize(static_cast<std::size_t>(cs.areaWidth), ' ');
  }
  ShowCursorAt(cs, cs.topRow, cs.startColumn);
  ClearFunctionKeys(cs);
  for (;;) {
    const std::string key = cs.platform.readKey();
    if (keys::IsExtended(key)) {
      cs.keyCode = keys::ScanCode(key);
      EditExtendedKey(cs, cs.keyCode, p);
      if (cs.functionKeyPressed) return;
      if (cs.exitOnArrows && (cs.upPressed || cs.tabPressed)) return;
      continue;
    }
    const auto c = static_cast<unsigned char>(key[0]);
    switch (c) {
      case keys::kEsc: cs.escapePressed = -1; return;
      case keys::kEnter: return;
      case keys::kTab: cs.tabPressed = 1; return;
      case keys::kBackspace:
        EditExtendedKey(cs, keys::kLeft, p);
        continue;
      default: break;
    }
    const char typed = (cs.upperCaseOnly && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A')
                                                                   : static_cast<char>(c);
    cs.fieldBuffer[static_cast<std::size_t>(p - 1)] = typed;
    ShowCursorAt(cs, cs.topRow, FieldColumn(cs, p));
    Write(cs, std::string(1, typed));
    ++p;
    if (p > cs.areaWidth) p = cs.areaWidth;
    ShowCursorAt(cs, cs.topRow, FieldColumn(cs, p));
  }
}

void TrimField(ConsoleState& cs) {
  constexpr char kShade = static_cast<char>(176);
  std::size_t length = cs.fieldBuffer.size();
  while (length > 0) {
    char& c = cs.fieldBuffer[length - 1];
    if (c == kShade) c = ' ';
    if (c != ' ') break;
    --length;
  }
  cs.fieldLength = static_cast<int>(length);
  cs.fieldText = cs.fieldBuffer.substr(0, length);
}

std::string ReadLine(ConsoleState& cs, int maxLength) {
  std::string line;
  const int room = ScreenBuffer::kCols - cs.screen().cursorColumn();
  const auto limit = static_cast<std::size_t>(std::max(0, std::min(maxLength, room)));
  cs.screen().setCursorVisible(true);
  for (;;) {
    const std::string key = cs.platform.readKey();
    if (keys::IsExtended(key)) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    if (c == keys::kEnter) return line;
    if (c == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = cs.screen().cursorColumn() - 1;
      cs.screen().locate(cs.screen().cursorRow(), column);
      Write(cs, " ");
      cs.screen().locate(cs.screen().cursorRow(), column);
      continue;
    }
    if (c < 32 || line.size() >= limit) continue;
    line += static_cast<char>(c);
    Write(cs, std::string(1, static_cast<char>(c)));
  }
}

}  // namespace grx
