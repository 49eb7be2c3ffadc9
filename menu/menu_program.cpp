#include "menu/menu_program.h"

#include "console/console.h"
#include "vocabulary/message_text.h"
#include "vocabulary/programs.h"
#include "menu/main_menu.h"
#include "menu/print_queue.h"
#include "menu/utilities.h"

namespace grx {

namespace {

constexpr int kEntryWidth = 29;  // the longest entry, "PRINT reports that were filed"

void ShowNoSelection(MenuSession& s) {
  s.cs.platform.beep();
  ShowMessage(s.cs, s.messageRow, "Please use the space bar to make a selection - Hit any key to continue");
  WaitKey(s.cs);
  ClearRow(s.cs, s.messageRow);
}

// Esc at the main menu: the back-up reminder, then the program ends.
void SayGoodbye(ConsoleState& cs) {
  ClearRow(cs, 22);
  PrintCentred(cs, 22, "Don't forget to back up your data! If all data is in this directory, use");
  ClearRow(cs, 23);
  // "*" names every file of the league folder, which is what the line advises.
  PrintCentred(cs, 23, "    COPY *.* d:   (where d is the destination drive)");
  ClearRow(cs, 25);
  ClearRow(cs, 24);
  HideCursorAt(cs, 24, 32);
  Write(cs, "SO LONG FOR NOW");
  cs.platform.present();
}

int FirstMarkedEntry(const MenuList& entries) {
  for (int i = 1; i <= entries.count(); ++i)
    if (entries.mark(i) == 1) return i;
  return 0;
}

ProgramStart StartChosenProgram(ConsoleState& cs, const char* name) {
  ClearRow(cs, 22);
  PrintCentred(cs, 22, "Loading your selection, one moment please ....");
  cs.platform.present();
  return ProgramToStart(cs, name);
}

// GRXDRAFT refuses a GRX_SEED that is no seed and ends: the menu says so in
// its own message row, and stays.
bool SeedRefused(MenuSession& s) {
  const std::optional<std::string> problem = SeedProblem(s.cs.platform.setting("GRX_SEED"));
  if (!problem) return false;
  // The row holds 78 characters: a longer value is said more briefly, and
  // a value too long even then is cut.
  constexpr std::size_t kRowWidth = 78;
  const std::string value = s.cs.platform.setting("GRX_SEED");
  std::string text = *problem + " - hit a key";
  if (text.size() > kRowWidth) text = "GRX_SEED must be 0 to 4294967295, not " + Quoted(value) + " - hit a key";
  if (text.size() > kRowWidth)
    text = "GRX_SEED must be 0 to 4294967295, not \"" + Escaped(value).substr(0, 20) + "\"... - hit a key";
  s.cs.platform.beep();
  ShowMessage(s.cs, s.messageRow, text);
  WaitKey(s.cs);
  ClearRow(s.cs, s.messageRow);
  return true;
}

ProgramEnd MainMenuLoop(MenuSession& s) {
  int startItem = 1;
  for (;;) {
    MenuList entries = MainMenuEntries();
    const Area area = DrawMainMenu(s, entries, true);
    const MenuChoice choice = SelectFromList(s.cs, area, entries, startItem);
    s.noteChoice(choice);
    if (!choice.functionKeys.any()) startItem = 1;
    if (choice.escape) {
      SayGoodbye(s.cs);
      return std::nullopt;
    }
    switch (FirstMarkedEntry(entries)) {
      case 0:
        startItem = s.lastSelected;
        ShowNoSelection(s);
        break;
      case 1: return StartChosenProgram(s.cs, kEditorFromMenu);
      case 2:
        if (SeedRefused(s)) {
          startItem = 2;
          break;
        }
        return StartChosenProgram(s.cs, kDraftFromMenu);
      case 3: return StartChosenProgram(s.cs, kReportsFromMenu);
      case 4: RunPrintQueue(s); break;
      case 5: RunUtilities(s); break;
      default: break;
    }
  }
}

}  // namespace

MenuList MainMenuEntries() {
  return MenuList{"CHANGE player data", "DRAFT fantasy teams", "GENERATE reports", "PRINT reports that were filed",
                  "System utilities"};
}

Area DrawMainMenu(MenuSession& s, const MenuList& entries, bool withKeyHelp) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  ShowCursorAt(cs, 3, 33);
  WriteLine(cs, "DRAFTING MENU");
  if (withKeyHelp) {
    s.messageRow = 25;
    ShowMessage(cs, 25, "Use F1 for help : (Esc)ape to exit : Space bar to select");
  }
  const Area area{.topRow = 6, .startColumn = (80 - kEntryWidth) / 2, .width = kEntryWidth + 1, .rows = 5,
                  .color = cs.colors[2]};
  DrawBox(cs, area);
  ShowList(cs, area, entries, true);
  return area;
}

std::optional<ProgramStart> RunMenuProgram(Platform& platform) {
  ConsoleState cs(platform);
  cs.screenSaveFile = "velSCR.TMP";
  cs.helpFile = "KVT.HLP";
  cs.colors.fill(7);
  cs.outputPromptRow = 24;
  LoadColors(cs);  // catches its own errors: a missing file leaves every box white
  ClearScreen(cs);
  MenuSession session(cs);
  // After an error the handler comes back to the menu loop, not to start-up.
  return RunUnderErrorHandler(cs, true, [&] { return MainMenuLoop(session); });
}

}  // namespace grx
