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

void ClearRow(ConsoleState& cs) {
  HideCursorAt(cs, cs.messageRow, 1);
  // Row 25 keeps its last column: filling it would scroll the screen.
  Write(cs, std::string(cs.messageRow == 25 ? 79 : 80, ' '));
}

void ShowMessage(ConsoleState& cs) {
  ClearRow(cs);
  const int length = static_cast<int>(cs.messageText.size());
  cs.startColumn = CentreColumn(length);
  UseReversePair(cs);
  HideCursorAt(cs, cs.messageRow, cs.startColumn);
  Write(cs, cs.messageText);
  UseNormalPair(cs);
  if (cs.messageText != "Hit any key to continue") {
    ShowCursorAt(cs, cs.messageRow, cs.startColumn + length + 1);
  }
}

void PrintCentred(ConsoleState& cs) {
  cs.startColumn = CentreColumn(static_cast<int>(cs.messageText.size()));
  HideCursorAt(cs, cs.messageRow, cs.startColumn);
  Write(cs, cs.messageText);
}

void ShowMessageAt(ConsoleState& cs, int row, std::string text) {
  cs.messageRow = row;
  cs.messageText = std::move(text);
  ShowMessage(cs);
}

void PrintCentredAt(ConsoleState& cs, int row, std::string text) {
  cs.messageRow = row;
  cs.messageText = std::move(text);
  PrintCentred(cs);
}

void PrintAtRow(ConsoleState& cs) {
  HideCursorAt(cs, cs.messageRow, 1);
  Write(cs, cs.messageText);
}

void DrawBox(ConsoleState& cs) {
  const bool joined = cs.joinedLeft != 0;
  const std::uint8_t topLeft = joined ? kJoinedTop : kTopLeft;
  const std::uint8_t bottomLeft = joined ? kJoinedBottom : kBottomLeft;
  const std::uint8_t left = joined ? kJoinedVertical : kVertical;
  const std::string edge(static_cast<std::size_t>(cs.areaWidth), static_cast<char>(kHorizontal));

  cs.screen().setColor(cs.boxColor == 0 ? 7 : cs.boxColor, 0);
  HideCursorAt(cs, cs.topRow - 1, cs.startColumn - 1);
  Write(cs, std::string(1, static_cast<char>(topLeft)) + edge + static_cast<char>(kTopRight));
  for (int r = cs.topRow; r < cs.topRow + cs.areaRows; ++r) {
    cs.screen().put(r, cs.startColumn - 1, left);
    cs.screen().put(r, cs.startColumn + cs.areaWidth, kVertical);
  }
  HideCursorAt(cs, cs.topRow + cs.areaRows, cs.startColumn - 1);
  Write(cs, std::string(1, static_cast<char>(bottomLeft)) + edge + static_cast<char>(kBottomRight));
  UseNormalPair(cs);
  cs.boxColor = 7;
}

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
    const std::size_t from = static_cast<std::size_t>(2 * k - 2);
    const std::string field = from < line.size() ? line.substr(from, 2) : std::string{};
    cs.colors[static_cast<std::size_t>(k)] = static_cast<int>(ReadDecimal(field));
  }
}

}  // namespace grx
