/*
 * Puts text, messages and boxes on the screen buffer and reads the box colours from the settings
 * file. Printing first moves the hidden cursor into place and then writes in the colour pair in
 * force. ShowMessage and DrawBox change that pair for their own output and go back to the normal
 * one, while PrintCentred and ClearRow use whatever pair the caller has set.
 */
#include "console/frame.h"

#include <cmath>

#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kHorizontal = 205, kVertical = 186;
constexpr std::uint8_t kBottomLeft = 200, kBottomRight = 188;
constexpr std::uint8_t kJoinedTop = 209, kJoinedBottom = 207, kJoinedVertical = 179;
}  // namespace

// A length of 30 gives column 25; 35 gives 22.5 and 37 gives 21.5, and both become 22.
int CentreColumn(int length) {
  // (80 - L) / 2 rounded half to even, as the screen layouts were designed.
  return static_cast<int>(std::nearbyint((80.0 - length) / 2.0));
}

void UseNormalPair(ConsoleState& cs) { cs.screen().setColor(pair::kNormalFg, pair::kNormalBg); }
void UseReversePair(ConsoleState& cs) { cs.screen().setColor(pair::kReverseFg, pair::kReverseBg); }
void UseEntryPair(ConsoleState& cs) { cs.screen().setColor(pair::kEntryFg, pair::kEntryBg); }

void HideCursorAt(ConsoleState& cs, int row, int column) {
  cs.screen().locate(row, column);
  cs.screen().setCursorVisible(false);
}

void ShowCursorAt(ConsoleState& cs, int row, int column) {
  cs.screen().locate(row, column);
  cs.screen().setCursorVisible(true);
}

void Write(ConsoleState& cs, std::string_view text) { cs.screen().write(text); }
void WriteLine(ConsoleState& cs, std::string_view text) { cs.screen().writeLine(text); }

void ClearScreen(ConsoleState& cs) {
  UseNormalPair(cs);
  cs.screen().clear();
}

void BlankRow78(ConsoleState& cs, int row) {
  HideCursorAt(cs, row, 1);
  Write(cs, std::string(78, ' '));
  HideCursorAt(cs, row, 1);
}

void ClearRow(ConsoleState& cs, int row) {
  HideCursorAt(cs, row, 1);
  // Row 25 keeps its last column: filling it would scroll the screen.
  Write(cs, std::string(row == 25 ? 79 : 80, ' '));
}

int ShowMessage(ConsoleState& cs, int row, std::string_view text) {
  ClearRow(cs, row);
  const int length = static_cast<int>(text.size());
  const int column = CentreColumn(length);
  UseReversePair(cs);
  HideCursorAt(cs, row, column);
  Write(cs, text);
  UseNormalPair(cs);
  // The cursor stays hidden only when the whole text equals this wording; a longer message that
  // ends with it still shows the cursor. A 30-character text fills columns 25 to 54 and puts the
  // cursor in 56.
  if (text != "Hit any key to continue") ShowCursorAt(cs, row, column + length + 1);
  return column;
}

int PrintCentred(ConsoleState& cs, int row, std::string_view text) {
  const int column = CentreColumn(static_cast<int>(text.size()));
  HideCursorAt(cs, row, column);
  Write(cs, text);
  return column;
}

// The frame lies just outside the area, so the surrounding rows and columns must be on the screen.
// With top row 5, 3 rows, start column 20 and width 10, the edges fall on rows 4 and 8 and the
// sides in columns 19 and 30.
void DrawBox(ConsoleState& cs, const Area& area) {
  const std::uint8_t topLeft = area.joined ? kJoinedTop : kTopLeft;
  const std::uint8_t bottomLeft = area.joined ? kJoinedBottom : kBottomLeft;
  const std::uint8_t left = area.joined ? kJoinedVertical : kVertical;
  const std::string edge(static_cast<std::size_t>(area.width), static_cast<char>(kHorizontal));

  cs.screen().setColor(area.color == 0 ? 7 : area.color, 0);
  HideCursorAt(cs, area.topRow - 1, area.startColumn - 1);
  Write(cs, std::string(1, static_cast<char>(topLeft)) + edge + static_cast<char>(kTopRight));
  for (int r = area.topRow; r < area.topRow + area.rows; ++r) {
    cs.screen().put(r, area.startColumn - 1, left);
    cs.screen().put(r, area.startColumn + area.width, kVertical);
  }
  HideCursorAt(cs, area.topRow + area.rows, area.startColumn - 1);
  Write(cs, std::string(1, static_cast<char>(bottomLeft)) + edge + static_cast<char>(kBottomRight));
  UseNormalPair(cs);
}

// Opens the file anew on each call and keeps nothing from LoadColors. Failures other than two
// files by one name give an empty line.
std::string ReadColorsLine() {
  try {
    files::TextReader reader(kColorsFile);
    return reader.atEnd() ? std::string{} : reader.readLine();
  } catch (const GrxError& e) {
    if (e.number() == err::kFileExists) throw;
    return {};
  }
}

void LoadColors(ConsoleState& cs) {
  std::string line;
  try {
    files::TextReader reader(kColorsFile);
    // A file that is there but empty selects this fixed set, whereas a missing file leaves the
    // colours as they were.
    if (reader.atEnd()) {
      cs.colors[1] = 9;
      cs.colors[2] = 10;
      cs.colors[3] = 12;
      cs.colors[4] = 14;
      return;
    }
    line = reader.readLine();
  } catch (const GrxError& e) {
    // Two settings files: which colours are meant cannot be known.
    if (e.number() == err::kFileExists) throw;
    return;  // no settings file: every box in colour 7
  }
  for (int k = 1; k <= 7; ++k) {
    // Each entry takes two characters: entry 3 is read from offset 4. The length test keeps substr
    // from throwing on a short line.
    const std::size_t from = static_cast<std::size_t>(2 * k - 2);
    const std::string field = from < line.size() ? line.substr(from, 2) : std::string{};
    cs.colors[static_cast<std::size_t>(k)] = static_cast<int>(ReadDecimal(field));
  }
}

}  // namespace grx
