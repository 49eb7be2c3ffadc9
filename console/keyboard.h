// Keyboard input: one key at a time, typed fields, typed lines.
#pragma once

#include <string>

#include "console/console_state.h"

namespace grx {

void WaitKey(ConsoleState& cs);
// F2-F10 and F12 are recorded in functionKeys (F1 is the help, F11 has no
// use): the key that ended a read, for the caller to act on.
bool IsRecordedFunctionKey(int scan);
void RecordFunctionKey(ConsoleState& cs);
void EditField(ConsoleState& cs);
void TrimField(ConsoleState& cs);

// A line typed at the cursor and echoed there, ended by Enter; Backspace
// takes back the last character.  At most `maxLength` characters (never
// past the end of the row).
std::string ReadLine(ConsoleState& cs, int maxLength = 78);

// The key in `lastKey` compared with a letter, upper and lower case alike.
bool KeyIs(const ConsoleState& cs, char letter);

}  // namespace grx
