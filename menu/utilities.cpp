#include "menu/utilities.h"

#include <array>
#include <string>

#include "console/console.h"
#include "vocabulary/scoring_rules.h"
#include "vocabulary/decimal.h"
#include "menu/print_queue.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

constexpr std::array<const char*, 16> kColorName = {
    "",        "  Blue ", " Green ", "  Cyan ", "  Red  ", "Magenta", " Brown ", " White ", "  Gray ",
    "  Blue ", " Green ", "  Cyan ", "  Red  ", "Magenta", " Yellow", " White "};

struct BoxKind {
  const char* question;
  const char* label;
  int confirmationRow;
};

constexpr std::array<BoxKind, 5> kBoxKinds = {{
    {"", "", 0},
    {"Choose a color for the box outlines for 1st Working boxes (1-15) ", "1st Working Boxes - ", 16},
    {"Choose a color for the box outlines for 2nd Working boxes (1-15) ", "2nd Working Boxes - ", 18},
    {"Choose a color for the 3rd Working Boxes (1-15) ", "3rd Working Boxes - ", 20},
    {"Choose a color for the 4th Working Boxes (1-15) ", "4th Working Boxes - ", 22},
}};


void WaitOnMessage(ConsoleState& cs, int row) {
  ShowMessageAt(cs, row, "Hit any key to continue");
  WaitKey(cs);
}

void ListDirectory(ConsoleState& cs) {
  BlankRow78(cs, 20);
  Write(cs, "All files or a specific subset (A/S) ?");
  ShowCursorAt(cs, 20, 40);
  WaitKey(cs);
  if (cs.escapePressed) return;
  if (cs.lastKey.size() == 1 && static_cast<unsigned char>(cs.lastKey[0]) >= 32) Write(cs, cs.lastKey);
  if (cs.lastKey == "\r" || KeyIs(cs, 'A')) {
    ClearScreen(cs);
    cs.fileSpec = "*.*";
    cs.quietFiles = 0;
    ListGivenFiles(cs);
    return;
  }
  cs.quietFiles = 1;
  ListFiles(cs);
  WaitOnMessage(cs, cs.messageRow);
  cs.quietFiles = 0;
}

void ExamineFile(ConsoleState& cs) {
  PrintJob job;
  job.screenMode = 1;
  const std::string name = AskFileName(cs, "examine");
  if (cs.escapePressed) return;
  files::TextReader file(name);
  ClearScreen(cs);
  HideCursorAt(cs, 1, 1);
  WriteLine(cs, "Press the 'ESC' key to abort or space bar to pause");
  HideCursorAt(cs, 2, 10);
  UseEntryPair(cs);
  WriteLine(cs, name);
  UseNormalPair(cs);
  WriteLine(cs);
  cs.escapePressed = 0;
  PrintTextFile(cs, file, job);
  WriteLine(cs);
  if (job.lineCounter != 0 && !cs.escapePressed) WaitOnMessage(cs, 24);
}

void ShowScoringRulesScreen(ConsoleState& cs) {
  ClearScreen(cs);
  HideCursorAt(cs, 1, 1);
  for (const char* line : {"The scoring rules we use to determine relative player values are:", ""}) WriteLine(cs, line);
  for (const auto& line : ScoringRuleLines("(nearest 5 yards)")) WriteLine(cs, line);
  for (const char* line : {"", "We adjust player rankings for games missed when we rate players.", "",
                           "While we don't expect these rules to match those of any fantasy league,",
                           "the rules are general enough so that they should properly rank players."}) {
    WriteLine(cs, line);
  }
  WaitOnMessage(cs, 25);
}

std::string TwoDigits(int c) { return (c < 10 ? "0" : "") + std::to_string(c); }

std::string Confirmation(int kind, int color) {
  return std::string(kBoxKinds[static_cast<std::size_t>(kind)].label) + kColorName[static_cast<std::size_t>(color)] +
         " - " + (color < 8 ? "  low " : " high ") + "intensity";
}

void ShowConfirmation(ConsoleState& cs, int kind, int color) {
  cs.messageText = Confirmation(kind, color);
  cs.messageRow = kBoxKinds[static_cast<std::size_t>(kind)].confirmationRow;
  ClearRow(cs);
  PrintCentred(cs);
}

// The settings line to edit: the first line of COLORS.KSV, or, when that is
// missing or too short to hold the colours and the written mark, one made
// from the colours in effect.
std::string StartingSettingsLine(const ConsoleState& cs) {
  std::string line = ReadColorsLine();
  if (line.size() >= 15) return line;
  std::string made;
  for (int k = 1; k <= 7; ++k) made += TwoDigits(cs.colors[static_cast<std::size_t>(k)] % 100);
  return made + " ";
}

void DrawColorSamples(ConsoleState& cs) {
  cs.indentItems = 0;
  cs.areaRows = 1;
  cs.areaWidth = 7;
  for (int c = 1; c <= 15; ++c) {
    const int i = c <= 8 ? c : c - 8;
    cs.topRow = c <= 8 ? 2 : 10;
    cs.startColumn = 10 * i - 8;
    cs.boxColor = c;
    cs.items[1] = kColorName[static_cast<std::size_t>(c)];
    DrawBox(cs);
    ShowList(cs);
    HideCursorAt(cs, cs.topRow + 2, cs.startColumn + 3);
    Write(cs, FormatNumber(c) + " ");
  }
  cs.indentItems = 1;
  UseNormalPair(cs);
}

enum class Answer { Taken, Back, Next, Leave };

// Question k: edits the answer field until a colour 1-15 is typed or the
// user moves on.
Answer AskColor(ConsoleState& cs, int kind, int& color) {
  cs.messageText = kBoxKinds[static_cast<std::size_t>(kind)].question;
  cs.messageRow = 14;
  ClearRow(cs);
  PrintCentred(cs);
  cs.topRow = cs.screen().cursorRow();
  cs.startColumn = cs.screen().cursorColumn();
  cs.areaWidth = 3;
  cs.fieldBuffer = std::string(3, ' ');
  color = 0;
  while (color < 1 || color > 15) {
    EditField(cs);
    if (cs.escapePressed) return Answer::Leave;
    if (cs.upPressed) return Answer::Back;
    if (cs.tabPressed) return Answer::Next;
    TrimField(cs);
    color = static_cast<int>(ReadDecimal(cs.fieldText));
  }
  return Answer::Taken;
}

void ChangeBoxColors(ConsoleState& cs) {
  cs.exitOnArrows = 1;
  ClearScreen(cs);
  LoadColors(cs);
  std::string line = StartingSettingsLine(cs);
  for (int k = 1; k <= 4; ++k) {
    const int c = cs.colors[static_cast<std::size_t>(k)];
    if (c >= 1 && c <= 15) ShowConfirmation(cs, k, c);
  }
  DrawColorSamples(cs);
  cs.messageRow = 6;
  ClearRow(cs);
  cs.messageText = "Above are low intensity colors. Below are high intensity colors.";
  PrintCentred(cs);
  cs.messageRow = 25;
  ClearRow(cs);
  cs.messageText = "Enter the number of the color, tab to next, or press Esc to exit";
  ShowMessage(cs);

  int k = 1;
  while (k >= 1 && k <= 4) {
    int color = 0;
    switch (AskColor(cs, k, color)) {
      case Answer::Leave: k = 0; break;
      case Answer::Back: --k; break;
      case Answer::Next: ++k; break;
      case Answer::Taken:
        line.replace(static_cast<std::size_t>(2 * k - 2), 2, TwoDigits(color));
        cs.colors[static_cast<std::size_t>(k)] = color;
        ShowConfirmation(cs, k, color);
        ++k;
        break;
    }
  }
  line[14] = 'Y';
  files::TextWriter out(kColorsFile, files::TextWriter::Mode::Replace);
  out.writeLine(line);
  out.commit();
  cs.exitOnArrows = 0;
}

}  // namespace

void RunUtilities(ConsoleState& cs) {
  for (;;) {
    cs.escapePressed = 0;
    ClearScreen(cs);
    HideCursorAt(cs, 3, 27);
    WriteLine(cs, "**** SYSTEM UTILITIES ****");
    LoadItems(cs, {"List file directory", "Examine contents of a file", "Scoring rules used in rankings",
                   "Box outline color modification"});
    const int width = 31;  // the longest entry and one
    cs.areaWidth = width;
    cs.startColumn = (80 - width) / 2;
    cs.topRow = 6;
    cs.boxColor = cs.colors[3];
    DrawBox(cs);
    ShowList(cs);
    cs.messageText = "Use F1 for help : (Esc)ape to exit : Space bar to select";
    ShowMessage(cs);
    cs.startColumn = (80 - width) / 2;  // the message moved it; the pointer runs beside the entries
    SelectFromList(cs);
    if (cs.escapePressed) return;
    int marked = 0;
    for (int i = 1; i <= 4 && marked == 0; ++i)
      if (cs.itemMarks[static_cast<std::size_t>(i)] == 1) marked = i;
    switch (marked) {
      case 0: cs.startItem = cs.selectedIndex; break;
      case 1: ListDirectory(cs); break;
      case 2: ExamineFile(cs); break;
      case 3: ShowScoringRulesScreen(cs); break;
      case 4: ChangeBoxColors(cs); break;
      default: break;
    }
  }
}

}  // namespace grx
