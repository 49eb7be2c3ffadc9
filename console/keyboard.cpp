/*
 * Reads keys and edits text typed on the screen. Single reads pass through ReadKeyLimited, which
 * opens help on F1, collects function keys and returns the first key its rules do not absorb.
 * EditField runs a fixed-width field on top of ReadScreenKey, keeping buffer, position and screen
 * in step, and reports how the field ended. ReadLine is a simpler prompt at the cursor that takes
 * plain characters until Enter.
 */
#include "console/keyboard.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "console/frame.h"
#include "console/help.h"
#include "platform/keys.h"

namespace grx {

bool FunctionKeys::any() const {
  for (bool d : down)
    if (d) return true;
  return false;
}

void FunctionKeys::merge(const FunctionKeys& other) {
  for (std::size_t n = 0; n < down.size(); ++n) down[n] = down[n] || other.down[n];
}

// F1 is left out because it belongs to help.
bool IsRecordedFunctionKey(int scan) {
  return (scan >= keys::FunctionKeyScan(2) && scan <= keys::FunctionKeyScan(10)) || scan == keys::kF11 ||
         scan == keys::kF12;
}

void FunctionKeys::record(int scan) {
  if (!IsRecordedFunctionKey(scan)) return;
  // F11 and F12 get their index by name; the subtraction serves only the run from F2 to F10, where
  // F2 gives 2.
  down[static_cast<std::size_t>(scan == keys::kF12 ? 12 : scan == keys::kF11 ? 11 : scan - keys::kF1 + 1)] = true;
}

bool Key::is(char letter) const {
  // A text of any other length matches no letter. The casts are needed because toupper is
  // undefined for negative char values.
  return text.size() == 1 &&
         std::toupper(static_cast<unsigned char>(text[0])) == std::toupper(static_cast<unsigned char>(letter));
}

namespace {

// The one key loop under ReadKey and ReadKeyWithin.
Key ReadKeyLimited(ConsoleState& cs, const KeyRules& rules, std::optional<std::chrono::milliseconds> limit) {
  // Declared outside the loop so that function keys recorded on earlier passes are still in the
  // key finally returned.
  Key key;
  for (;;) {
    if (limit) {
      std::optional<std::string> text = cs.platform.readKeyWithin(*limit);
      if (!text) {
        // The text may still hold a function key absorbed on an earlier pass, so it is emptied to
        // mark the timeout. The limit applies to each read separately, and help or a recorded key
        // starts the wait again.
        key.text.clear();
        return key;
      }
      key.text = std::move(*text);
    } else {
      key.text = cs.platform.readKey();
    }
    const int scan = key.scan();
    if (scan == keys::kF1 && rules.help) {
      // The position is taken before help draws over the screen. A help row in the rules takes
      // precedence over it.
      const int row = cs.screen().cursorRow();
      const int column = cs.screen().cursorColumn();
      ShowHelp(cs);
      if (rules.helpRow > 0)
        ShowCursorAt(cs, rules.helpRow, rules.helpColumn);
      else if (rules.restoreCursor)
        ShowCursorAt(cs, row, column);
      continue;
    }
    key.functionKeys.record(scan);
    // The key is recorded either way; this rule only decides whether reading goes on or the key is
    // returned at once.
    if (IsRecordedFunctionKey(scan) && rules.recordFunctionKeys) continue;
    return key;
  }
}

}  // namespace

Key ReadKey(ConsoleState& cs, const KeyRules& rules) { return ReadKeyLimited(cs, rules, std::nullopt); }

ScreenKey ReadScreenKey(ConsoleState& cs, const KeyRules& rules) {
  KeyRules screen = rules;
  // With recording off a function key comes back immediately, so it can end the screen instead of
  // being collected.
  screen.recordFunctionKeys = false;
  ScreenKey read{ReadKey(cs, screen), {}};
  read.ending = read.key.functionKeys;
  return read;
}

// The range also takes in the punctuation that lies between the digits and letters in the
// character set.
bool IsSearchCharacter(unsigned char upper) { return upper >= '0' && upper <= 'z'; }

Key ReadKeyWithin(ConsoleState& cs, const KeyRules& rules, std::chrono::milliseconds limit) {
  return ReadKeyLimited(cs, rules, limit);
}

FieldResult EditField(ConsoleState& cs, Field field) {
  FieldResult result;
  std::string& buffer = field.buffer;
  const auto width = static_cast<std::size_t>(field.width);
  // Pads a short buffer so that the position arithmetic below stays within it; a longer one is not
  // cut.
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
  // After a character typed in the last position the cursor stays on it but
  // stands, for Backspace, after it.
  bool afterLast = false;
  // In a number field the first character typed replaces the old value, unless an editing key has
  // shown that the user wants to change it.
  bool untouched = field.number;
  // Closes the gap and refills the end with a blank: in width 5, erasing offset 1 of "ABCDE" gives
  // "ACDE ".
  const auto erase = [&](std::size_t at) { buffer = buffer.substr(0, at) + buffer.substr(at + 1, width - at - 1) + ' '; };
  const auto finish = [&](FieldEnd end) {
    result.end = end;
    result.position = p;
    // Moves the buffer out, so the field must not be touched after this call.
    result.buffer = std::move(buffer);
    return result;
  };
  ShowCursorAt(cs, field.row, column(p));
  const KeyRules rules{.helpRow = field.helpRow, .helpColumn = field.helpColumn};
  for (;;) {
    const ScreenKey read = ReadScreenKey(cs, rules);
    const Key& key = read.key;
    if (read.endsScreen()) {
      result.functionKeys = read.ending;
      return finish(FieldEnd::FunctionKey);
    }
    if (key.extended()) {
      const int scan = key.scan();
      if (scan < keys::kUp || scan > keys::kDel) continue;
      if (scan == keys::kLeft || scan == keys::kRight || scan == keys::kIns || scan == keys::kDel) {
        afterLast = false;
        untouched = false;
      }
      const auto at = static_cast<std::size_t>(p - 1);
      switch (scan) {
        case keys::kUp: result.up = true; break;
        case keys::kDown: result.tab = true; break;
        // Text shifts right and the last character drops off: a blank inserted at offset 1 of
        // "ABCDE" gives "A BCD".
        case keys::kIns: buffer = buffer.substr(0, at) + ' ' + buffer.substr(at, width - 1 - at); break;
        case keys::kDel: erase(at); break;
        case keys::kRight:
          if (p + 1 > field.width) cs.platform.beep(); else ++p;
          break;
        case keys::kLeft:
          if (p - 1 < 1) cs.platform.beep(); else --p;
          break;
        default: break;
      }
      // When arrows do not end the field, the up or tab flag set above still stays in the result
      // until another key ends it.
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
        untouched = false;
        if (!afterLast && p == 1) {
          cs.platform.beep();
        } else {
          // After the last position was filled, the cursor already stands on the character to
          // remove. Otherwise it steps back first, so from position 3 the character at 2 goes.
          if (!afterLast) --p;
          erase(static_cast<std::size_t>(p - 1));
        }
        afterLast = false;
        redraw(p);
        continue;
      default: break;
    }
    if (untouched) {
      untouched = false;
      std::fill_n(buffer.begin(), width, ' ');
      redraw(p);
    }
    const char typed = (field.upperCaseOnly && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A')
                                                                      : static_cast<char>(c);
    buffer[static_cast<std::size_t>(p - 1)] = typed;
    ShowCursorAt(cs, field.row, column(p));
    Write(cs, std::string(1, typed));
    if (field.endWhenFull && p == field.width) return finish(FieldEnd::Full);
    ++p;
    if (p > field.width) {
      // Further characters overwrite the last position, as the field never grows.
      p = field.width;
      afterLast = true;
    }
    ShowCursorAt(cs, field.row, column(p));
  }
}

std::string TrimField(std::string& buffer) {
  constexpr char kShade = static_cast<char>(176);
  std::size_t length = buffer.size();
  while (length > 0) {
    char& c = buffer[length - 1];
    // The caller's buffer is changed too: trailing shade characters become blanks there, while
    // those before the last other character remain.
    if (c == kShade) c = ' ';
    if (c != ' ') break;
    --length;
  }
  return buffer.substr(0, length);
}

Key WaitKey(ConsoleState& cs) { return ReadKey(cs, KeyRules{}); }

std::string ReadLine(ConsoleState& cs, int maxLength) {
  std::string line;
  // Keeps the last column free: from column 60 there is room for 20 characters, ending in column
  // 79.
  const int room = ScreenBuffer::kCols - cs.screen().cursorColumn();
  const auto limit = static_cast<std::size_t>(std::max(0, std::min(maxLength, room)));
  cs.screen().setCursorVisible(true);
  for (;;) {
    // With both rules off, function keys arrive here as extended keys and are dropped. Esc falls
    // under the control-character test below, so Enter alone ends the line.
    const Key key = ReadKey(cs, KeyRules{.help = false, .recordFunctionKeys = false});
    if (key.extended()) continue;
    const auto c = static_cast<unsigned char>(key.text[0]);
    if (c == keys::kEnter) return line;
    if (c == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = cs.screen().cursorColumn() - 1;
      cs.screen().locate(cs.screen().cursorRow(), column);
      Write(cs, " ");
      // Writing the blank moved the cursor on, so it is set back a second time.
      cs.screen().locate(cs.screen().cursorRow(), column);
      continue;
    }
    if (c < 32 || line.size() >= limit) continue;
    line += static_cast<char>(c);
    Write(cs, std::string(1, static_cast<char>(c)));
  }
}

}  // namespace grx
