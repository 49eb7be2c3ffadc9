// Keyboard input: one key at a time, typed fields, typed lines.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "console/console_state.h"

namespace grx {

// F2-F12 are the function keys a read records or ends on (F1 is the
// help).
bool IsRecordedFunctionKey(int scan);

// The function keys a read saw (entry n for Fn; entry 1 is never set).
struct FunctionKeys {
  std::array<bool, 13> down{};
  bool any() const;
  bool operator[](int n) const { return down[static_cast<std::size_t>(n)]; }
  // Marks the key of the scan code when it is one of them.
  void record(int scan);
  // Adds the keys `other` recorded.
  void merge(const FunctionKeys& other);
  // Into `recorded`, when there is one: adds (a wait) or takes the place
  // of (a field, which starts its keys afresh) what it holds.
  void addTo(FunctionKeys* recorded) const {
    if (recorded) recorded->merge(*this);
  }
  void replace(FunctionKeys* recorded) const {
    if (recorded) *recorded = *this;
  }
};

// One key as read: one character, or character 0 and a scan code.
struct Key {
  std::string text;
  FunctionKeys functionKeys;  // F2-F10 recorded while the key was awaited

  bool extended() const { return text.size() == 2 && text[0] == '\0'; }
  int scan() const { return extended() ? static_cast<unsigned char>(text[1]) : 0; }
  bool isEscape() const { return text == "\x1b"; }
  // A wait with a time limit that ended without a key.
  bool none() const { return text.empty(); }
  // The key compared with a letter, upper and lower case alike.
  bool is(char letter) const;
};

// How one read treats F1 and the recorded function keys.
struct KeyRules {
  bool help = true;                // F1 shows the help and the wait goes on
  bool restoreCursor = true;       // after the help the cursor is shown where it stood,
  int helpRow = 0;                 // or at this row and column when they are given
  int helpColumn = 0;
  bool recordFunctionKeys = true;  // F2-F10 and F12 are recorded and the wait goes on;
                                   // off, they are returned like any other key
};

// The one key reader of every loop.
Key ReadKey(ConsoleState& cs, const KeyRules& rules);

// A key of a menu, a list or a field: read by ReadKey with F1 the help.
// The one rule for every screen: F2-F10 and F12 end it, and come back in
// `ending` for the caller to act on.
struct ScreenKey {
  Key key;
  FunctionKeys ending;
  bool endsScreen() const { return ending.any(); }
};
ScreenKey ReadScreenKey(ConsoleState& cs, const KeyRules& rules);

// The characters, upper-cased, that start a menu's search by first
// character: digits, letters and the signs between them.
bool IsSearchCharacter(unsigned char upper);
// As ReadKey, waiting at most `limit` for a key: a key that is none() when
// the time passed.  The help and a recorded function key start the time
// afresh.
Key ReadKeyWithin(ConsoleState& cs, const KeyRules& rules, std::chrono::milliseconds limit);
// One key, F1 showing the help and F2-F10 and F12 recorded in the result.
Key WaitKey(ConsoleState& cs);

// A field of one row: `width` columns from `column` of `row`, its text in
// `buffer` (filled out with blanks to the width).  The field does not show
// the buffer when editing starts: the caller draws it first.
struct Field {
  int row = 1;
  int column = 1;
  int width = 1;
  std::string buffer{};
  bool upperCaseOnly = false;
  bool exitOnArrows = false;  // Up and Down end the editing
  int position = 1;           // where the editing starts
  bool endWhenFull = false;   // a character typed in the last position ends it
  bool number = false;        // a number field: a character typed before the cursor
                              // moves replaces the whole text, so what is typed is
                              // what is read (" 0" and 2 give "2 ", not "20")
  int helpRow = 0;            // where the cursor goes after the help (0: back
  int helpColumn = 0;         // to where it stood)
};

enum class FieldEnd { Enter, Escape, Tab, Up, Down, FunctionKey, Full };

// The edited buffer and how the editing ended.
struct FieldResult {
  std::string buffer{};
  FieldEnd end = FieldEnd::Enter;
  bool tab = false;  // Tab or Down was pressed (the arrows end it only with exitOnArrows)
  bool up = false;   // Up was pressed
  FunctionKeys functionKeys;  // the function key that ended it
  int position = 1;           // the field position it ended at

  bool escape() const { return end == FieldEnd::Escape; }
};

FieldResult EditField(ConsoleState& cs, Field field);
// The text of a field without its trailing blanks; trailing shade
// characters in `buffer` become blanks on the way.
std::string TrimField(std::string& buffer);

// A line typed at the cursor and echoed there, ended by Enter; Backspace
// takes back the last character.  At most `maxLength` characters (never
// past the end of the row).
std::string ReadLine(ConsoleState& cs, int maxLength = 78);

}  // namespace grx
