#include "console/keyboard.h"

#include <algorithm>
#include <cctype>

#include "console/frame.h"
#include "console/help.h"
#include "platform/keys.h"

namespace grx {

namespace {

bool IsFunctionKey(int scan) { return scan >= keys::FunctionKeyScan(2) && scan <= keys::FunctionKeyScan(10); }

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
  if (IsFunctionKey(scan)) {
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

bool FunctionKeys::any() const {
  for (bool d : down)
    if (d) return true;
  return false;
}

void FunctionKeys::merge(const FunctionKeys& other) {
  for (std::size_t n = 0; n < down.size(); ++n) down[n] = down[n] || other.down[n];
}

void FunctionKeys::record(int scan) {
  if (scan >= keys::FunctionKeyScan(2) && scan <= keys::FunctionKeyScan(10))
    down[static_cast<std::size_t>(scan - keys::kF1 + 1)] = true;
}

bool Key::is(char letter) const {
  return text.size() == 1 &&
         std::toupper(static_cast<unsigned char>(text[0])) == std::toupper(static_cast<unsigned char>(letter));
}

Key ReadKey(ConsoleState& cs, const KeyRules& rules) {
  Key key;
  for (;;) {
    key.text = cs.platform.readKey();
    const int scan = key.scan();
    if (scan == keys::kF1 && rules.help) {
      const int row = cs.screen().cursorRow();
      const int column = cs.screen().cursorColumn();
      ShowHelp(cs);
      if (rules.helpRow > 0)
        ShowCursorAt(cs, rules.helpRow, rules.helpColumn);
      else if (rules.restoreCursor)
        ShowCursorAt(cs, row, column);
      continue;
    }
    if (IsFunctionKey(scan) && rules.recordFunctionKeys) {
      key.functionKeys.record(scan);
      continue;
    }
    if (IsFunctionKey(scan)) key.functionKeys.record(scan);
    return key;
  }
}

FieldResult EditField(ConsoleState& cs, Field field) {
  FieldResult result;
  std::string& buffer = field.buffer;
  const auto width = static_cast<std::size_t>(field.width);
  if (buffer.size() < width) buffer.resize(width, ' ');
  const auto column = [&field](int p) { return field.column + p - 1; };
  const auto redraw = [&](int p) {
    HideCursorAt(cs, field.row, field.column);
    Write(cs, std::string(width, ' '));
    HideCursorAt(cs, field.row, field.column);
    Write(cs, buffer);
    ShowCursorAt(cs, field.row, column(p));
  };
  int p = std::clamp(field.position, 1, std::max(field.width, 1));
  const auto finish = [&](FieldEnd end) {
    result.end = end;
    result.position = p;
    result.buffer = std::move(buffer);
    return result;
  };
  ShowCursorAt(cs, field.row, column(p));
  const KeyRules rules{.helpRow = field.helpRow, .helpColumn = field.helpColumn, .recordFunctionKeys = false};
  for (;;) {
    const Key key = ReadKey(cs, rules);
    if (key.extended()) {
      const int scan = key.scan();
      if (key.functionKeys.any()) {
        result.functionKeys = key.functionKeys;
        return finish(FieldEnd::FunctionKey);
      }
      if (scan < keys::kUp || scan > keys::kDel) continue;
      const auto at = static_cast<std::size_t>(p - 1);
      switch (scan) {
        case keys::kUp: result.up = true; break;
        case keys::kDown: result.tab = true; break;
        case keys::kIns: buffer = buffer.substr(0, at) + ' ' + buffer.substr(at, width - 1 - at); break;
        case keys::kDel: buffer = buffer.substr(0, at) + buffer.substr(at + 1, width - at - 1) + ' '; break;
        case keys::kRight:
          if (p + 1 > field.width) cs.platform.beep(); else ++p;
          break;
        case keys::kLeft:
          if (p - 1 < 1) cs.platform.beep(); else --p;
          break;
        default: break;
      }
      if (scan == keys::kUp || scan == keys::kDown) {
        if (field.exitOnArrows) return finish(scan == keys::kUp ? FieldEnd::Up : FieldEnd::Down);
        continue;
      }
      redraw(p);
      continue;
    }
    const auto c = static_cast<unsigned char>(key.text[0]);
    switch (c) {
      case keys::kEsc: return finish(FieldEnd::Escape);
      case keys::kEnter: return finish(FieldEnd::Enter);
      case keys::kTab: result.tab = true; return finish(FieldEnd::Tab);
      case keys::kBackspace:
        if (p - 1 < 1) cs.platform.beep(); else --p;
        redraw(p);
        continue;
      default: break;
    }
    const char typed = (field.upperCaseOnly && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A')
                                                                      : static_cast<char>(c);
    buffer[static_cast<std::size_t>(p - 1)] = typed;
    ShowCursorAt(cs, field.row, column(p));
    Write(cs, std::string(1, typed));
    if (field.endWhenFull && p == field.width) return finish(FieldEnd::Full);
    ++p;
    if (p > field.width) p = field.width;
    ShowCursorAt(cs, field.row, column(p));
  }
}

std::string TrimField(std::string& buffer) {
  constexpr char kShade = static_cast<char>(176);
  std::size_t length = buffer.size();
  while (length > 0) {
    char& c = buffer[length - 1];
    if (c == kShade) c = ' ';
    if (c != ' ') break;
    --length;
  }
  return buffer.substr(0, length);
}

bool KeyIs(const ConsoleState& cs, char letter) {
  return cs.lastKey.size() == 1 &&
         std::toupper(static_cast<unsigned char>(cs.lastKey[0])) == std::toupper(static_cast<unsigned char>(letter));
}

void RecordFunctionKey(ConsoleState& cs) {
  if (cs.keyCode >= 60 && cs.keyCode <= 68) {
    cs.functionKeys[static_cast<std::size_t>(cs.keyCode - 58)] = 1;
    cs.functionKeyPressed = 1;
  }
}

Key WaitKey(ConsoleState& cs) {
  Key key = ReadKey(cs, KeyRules{});
  for (int n = 2; n <= 10; ++n) {
    if (key.functionKeys[n]) {
      cs.functionKeys[static_cast<std::size_t>(n)] = 1;
      cs.functionKeyPressed = 1;
      cs.keyCode = keys::FunctionKeyScan(n);
    }
  }
  if (key.extended()) cs.keyCode = key.scan();
  cs.lastKey = key.text;
  cs.escapePressed = key.isEscape() ? -1 : 0;
  return key;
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
