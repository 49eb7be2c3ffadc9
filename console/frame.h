// The screen frame: message line, centred and row texts, boxes, box colours.
#pragma once

#include <string_view>

#include "console/console_state.h"

namespace grx {

// An area of the screen: `rows` rows of `width` columns from `startColumn`
// of `topRow`.  A box is drawn round it in `color` (0 means 7); a joined box
// shares its left side with the box on its left.
struct Area {
  int topRow = 1;
  int startColumn = 1;
  int width = 1;
  int rows = 1;
  int color = 7;
  bool joined = false;
};

// Blanks the row (row 25 up to its last column).
void ClearRow(ConsoleState& cs, int row);
// The message line: the row cleared and the text centred in reverse video,
// the cursor one column after it.  Returns the text's first column.
int ShowMessage(ConsoleState& cs, int row, std::string_view text);
// The text centred on the row as it stands; returns its first column.
int PrintCentred(ConsoleState& cs, int row, std::string_view text);
void DrawBox(ConsoleState& cs, const Area& area);

inline constexpr char kColorsFile[] = "COLORS.KSV";
void LoadColors(ConsoleState& cs);

// The first line of COLORS.KSV as LoadColors last read it ("" when the file
// was missing or empty); the colour settings edit it in place.
std::string ReadColorsLine();

// Column where a text of `length` characters starts when centred on a row
// of 80: (80 - length) / 2, a half going to the even neighbour.
int CentreColumn(int length);

// Small screen helpers the operations share.
void UseNormalPair(ConsoleState& cs);
void UseReversePair(ConsoleState& cs);
void UseEntryPair(ConsoleState& cs);
void HideCursorAt(ConsoleState& cs, int row, int column);
void ShowCursorAt(ConsoleState& cs, int row, int column);
void Write(ConsoleState& cs, std::string_view text);      // without line end
void WriteLine(ConsoleState& cs, std::string_view text = {});  // with line end
void ClearScreen(ConsoleState& cs);
// Blanks columns 1-78 of `row` and leaves the cursor hidden at column 1.
void BlankRow78(ConsoleState& cs, int row);

}  // namespace grx
