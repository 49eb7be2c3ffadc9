/*
 * Runs a menu of four tools until Esc: a directory listing, a text file viewer, a fixed screen of
 * rules and an editor for box colours. Each tool is one helper that draws on the console held in
 * the MenuSession and returns to the loop, which then draws the menu afresh. Helpers may also
 * change s.messageRow, the row where the next menu puts its prompt. The colour editor changes the
 * colours in memory as they are typed and writes the settings line once, at its end.
 */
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

// Indexed by colour number, so entry 0 is a filler. The names are padded to seven characters, the
// width of the sample boxes.
constexpr std::array<const char*, 16> kColorName = {
    "",        "  Blue ", " Green ", "  Cyan ", "  Red  ", "Magenta", " Brown ", " White ", "  Gray ",
    "  Blue ", " Green ", "  Cyan ", "  Red  ", "Magenta", " Yellow", " White "};

struct BoxKind {
  const char* question;
  const char* label;
  int confirmationRow;
};

// Indexed from 1, as the questions are, with entry 0 a filler. Confirmation rows 16 to 22 lie
// below row 14, where AskColor puts its question, so earlier answers stay in view.
constexpr std::array<BoxKind, 5> kBoxKinds = {{
    {"", "", 0},
    {"Choose a color for the box outlines for 1st Working boxes (1-15) ", "1st Working Boxes - ", 16},
    {"Choose a color for the box outlines for 2nd Working boxes (1-15) ", "2nd Working Boxes - ", 18},
    {"Choose a color for the 3rd Working Boxes (1-15) ", "3rd Working Boxes - ", 20},
    {"Choose a color for the 4th Working Boxes (1-15) ", "4th Working Boxes - ", 22},
}};


void WaitOnMessage(MenuSession& s, int row) {
  s.messageRow = row;
  ShowMessage(s.cs, row, "Hit any key to continue");
  WaitKey(s.cs);
}

void ListDirectory(MenuSession& s) {
  ConsoleState& cs = s.cs;
  BlankRow78(cs, 20);
  Write(cs, "All files or a specific subset (A/S) ?");
  ShowCursorAt(cs, 20, 40);
  const Key key = WaitKey(cs);
  if (key.isEscape()) return;
  // Only a single printable character is echoed; Enter, which counts as A below, is a control
  // character and is not written.
  if (key.text.size() == 1 && static_cast<unsigned char>(key.text[0]) >= 32) Write(cs, key.text);
  if (key.text == "\r" || key.is('A')) {
    ClearScreen(cs);
    const FileListing listing = ListGivenFiles(cs, "*.*", false);
    s.filePattern = listing.pattern;
    if (!listing.matched) s.messageRow = 21;
    return;
  }
  s.filePattern = ListFiles(cs);
  WaitOnMessage(s, 21);
}

void ExamineFile(MenuSession& s) {
  ConsoleState& cs = s.cs;
  PrintJob job;
  job.screenMode = 1;
  const std::optional<std::string> name = AskFileName(s, "examine");
  if (!name) return;
  files::LineStream file(*name);
  ClearScreen(cs);
  HideCursorAt(cs, 1, 1);
  WriteLine(cs, "Press the 'ESC' key to abort or space bar to pause");
  HideCursorAt(cs, 2, 10);
  UseEntryPair(cs);
  WriteLine(cs, *name);
  UseNormalPair(cs);
  WriteLine(cs);
  PrintTextFile(cs, file, job);
  WriteLine(cs);
  if (job.lineCounter != 0 && !job.lastKeyEsc) WaitOnMessage(s, 24);
}

void ShowScoringRulesScreen(MenuSession& s) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  HideCursorAt(cs, 1, 1);
  for (const char* line : {"The scoring rules we use to determine relative player values are:", ""}) WriteLine(cs, line);
  for (const auto& line : ScoringRuleLines("(nearest 5 yards)")) WriteLine(cs, line);
  for (const char* line : {"", "We adjust player rankings for games missed when we rate players.", "",
                           "While we don't expect these rules to match those of any fantasy league,",
                           "the rules are general enough so that they should properly rank players."}) {
    WriteLine(cs, line);
  }
  WaitOnMessage(s, 25);
}

std::string TwoDigits(int c) { return (c < 10 ? "0" : "") + std::to_string(c); }

std::string Confirmation(int kind, int color) {
  return std::string(kBoxKinds[static_cast<std::size_t>(kind)].label) + kColorName[static_cast<std::size_t>(color)] +
         " - " + (color < 8 ? "  low " : " high ") + "intensity";
}

void ShowConfirmation(MenuSession& s, int kind, int color) {
  s.messageRow = kBoxKinds[static_cast<std::size_t>(kind)].confirmationRow;
  ClearRow(s.cs, s.messageRow);
  PrintCentred(s.cs, s.messageRow, Confirmation(kind, color));
}

// The settings line to edit: the first line of COLORS.KSV, or, when that is
// missing or too short to hold the colours and the written mark, one made
// from the colours in effect.
std::string StartingSettingsLine(const ConsoleState& cs) {
  // The 15 characters are seven two-digit colours at 0-13 and the mark at 14. ChangeBoxColors
  // relies on this length when it sets line[14].
  std::string line = ReadColorsLine();
  if (line.size() >= 15) return line;
  std::string made;
  // The remainder keeps a larger number from taking a third character, so that colour k stays at
  // 2k - 2: colours 1, 12 and 7 begin the line with "011207".
  for (int k = 1; k <= 7; ++k) made += TwoDigits(cs.colors[static_cast<std::size_t>(k)] % 100);
  return made + " ";
}

void DrawColorSamples(ConsoleState& cs) {
  for (int c = 1; c <= 15; ++c) {
    // Colours 1-8 fill the upper row and 9-15 the lower, ten columns apart: colour 3 starts at
    // column 22, while colour 9 gives i = 1 and starts again at column 2.
    const int i = c <= 8 ? c : c - 8;
    const Area area{.topRow = c <= 8 ? 2 : 10, .startColumn = 10 * i - 8, .width = 7, .rows = 1, .color = c};
    DrawBox(cs, area);
    ShowList(cs, area, MenuList{kColorName[static_cast<std::size_t>(c)]}, false);
    HideCursorAt(cs, area.topRow + 2, area.startColumn + 3);
    Write(cs, FormatNumber(c) + " ");
  }
  UseNormalPair(cs);
}

// How a question ended. Only Taken comes with a usable colour: after 16 is typed and then Esc,
// color still holds 16.
enum class Answer { Taken, Back, Next, Leave };

// Question k: edits the answer field until a colour 1-15 is typed or the
// user moves on.
Answer AskColor(MenuSession& s, int kind, int& color) {
  ConsoleState& cs = s.cs;
  s.messageRow = 14;
  ClearRow(cs, 14);
  PrintCentred(cs, 14, kBoxKinds[static_cast<std::size_t>(kind)].question);
  // The field opens where the cursor stands once the question is printed, so nothing may be
  // written in between.
  Field field{.row = cs.screen().cursorRow(),
              .column = cs.screen().cursorColumn(),
              .width = 3,
              .buffer = std::string(3, ' '),
              .exitOnArrows = true,
              .number = true};
  color = 0;
  while (color < 1 || color > 15) {
    FieldResult typed = EditField(cs, field);
    if (typed.escape()) return Answer::Leave;
    if (typed.up) return Answer::Back;
    if (typed.tab) return Answer::Next;
    field.buffer = std::move(typed.buffer);
    color = static_cast<int>(ReadDecimal(TrimField(field.buffer)));
  }
  return Answer::Taken;
}

void ChangeBoxColors(MenuSession& s) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  LoadColors(cs);
  // Comes after LoadColors because the fallback line is built from cs.colors.
  std::string line = StartingSettingsLine(cs);
  for (int k = 1; k <= 4; ++k) {
    const int c = cs.colors[static_cast<std::size_t>(k)];
    // The range check keeps the lookup inside kColorName, which ends at 15.
    if (c >= 1 && c <= 15) ShowConfirmation(s, k, c);
  }
  DrawColorSamples(cs);
  ClearRow(cs, 6);
  PrintCentred(cs, 6, "Above are low intensity colors. Below are high intensity colors.");
  ClearRow(cs, 25);
  ShowMessage(cs, 25, "Enter the number of the color, tab to next, or press Esc to exit");

  int k = 1;
  // Leaving 1-4 on either side ends the questions: Esc sets 0, Back from question 1 gives 0, and
  // Next or an answer at question 4 gives 5.
  while (k >= 1 && k <= 4) {
    int color = 0;
    switch (AskColor(s, k, color)) {
      case Answer::Leave: k = 0; break;
      case Answer::Back: --k; break;
      case Answer::Next: ++k; break;
      case Answer::Taken:
        // Colour 7 for question 3 overwrites characters 4 and 5 with "07". The rest of the line,
        // colours 5-7 included, stays as it was.
        line.replace(static_cast<std::size_t>(2 * k - 2), 2, TwoDigits(color));
        cs.colors[static_cast<std::size_t>(k)] = color;
        ShowConfirmation(s, k, color);
        ++k;
        break;
    }
  }
  // Every way out of the loop comes here, Esc included, so the line is marked and written even
  // when no colour was changed.
  line[14] = 'Y';
  files::TextWriter out(kColorsFile, files::TextWriter::Mode::Replace);
  out.writeLine(line);
  out.commit();
}

}  // namespace

void RunUtilities(MenuSession& s) {
  ConsoleState& cs = s.cs;
  int startItem = 1;
  for (;;) {
    ClearScreen(cs);
    HideCursorAt(cs, 3, 27);
    WriteLine(cs, "**** SYSTEM UTILITIES ****");
    MenuList tools{"List file directory", "Examine contents of a file", "Scoring rules used in rankings",
                   "Box outline color modification"};
    const int width = 31;  // the longest entry and one
    // (80 - 31) / 2 puts the box at column 24. Its colour is the one question 3 sets, so a change
    // there shows on the next pass.
    const Area area{.topRow = 6, .startColumn = (80 - width) / 2, .width = width, .rows = 4, .color = cs.colors[3]};
    DrawBox(cs, area);
    ShowList(cs, area, tools, true);
    ShowMessage(cs, s.messageRow, "Use F1 for help : (Esc)ape to exit : Space bar to select");
    const MenuChoice choice = SelectFromList(cs, area, tools, startItem);
    s.noteChoice(choice);
    if (!choice.functionKeys.any()) startItem = 1;
    if (choice.escape) return;
    int marked = 0;
    for (int i = 1; i <= tools.count() && marked == 0; ++i)
      if (tools.mark(i) == 1) marked = i;
    switch (marked) {
      // With nothing marked the menu reopens at s.lastSelected, which overrides the reset to 1
      // above.
      case 0: startItem = s.lastSelected; break;
      case 1: ListDirectory(s); break;
      case 2: ExamineFile(s); break;
      case 3: ShowScoringRulesScreen(s); break;
      case 4: ChangeBoxColors(s); break;
      default: break;
    }
  }
}

}  // namespace grx
