#include "menu/menu_program.h"

#include "console/console.h"
#include "vocabulary/programs.h"
#include "menu/main_menu.h"
#include "menu/print_queue.h"
#include "menu/utilities.h"

namespace grx {

namespace {

constexpr int kEntryWidth = 29;  // the longest entry, "PRINT reports that were filed"

void ShowNoSelection(ConsoleState& cs) {
  cs.messageText = "Please use the space bar to make a selection - Hit any key to continue";
  cs.platform.beep();
  cs.startItem = cs.selectedIndex;
  ShowMessage(cs);
  WaitKey(cs);
  ClearRow(cs);
}

// Esc at the main menu: the back-up reminder, then the program ends.
void SayGoodbye(ConsoleState& cs) {
  cs.messageRow = 22;
  ClearRow(cs);
  cs.messageText = "Don't forget to back up your data! If all data is in this directory, use";
  PrintCentred(cs);
  cs.messageRow = 23;
  ClearRow(cs);
  // "*" names every file of the league folder, which is what the line advises.
  cs.messageText = "    COPY *.* d:   (where d is the destination drive)";
  PrintCentred(cs);
  cs.messageRow = 25;
  ClearRow(cs);
  cs.messageRow = 24;
  ClearRow(cs);
  HideCursorAt(cs, 24, 32);
  Write(cs, "SO LONG FOR NOW");
  cs.platform.present();
}

int FirstMarkedEntry(const ConsoleState& cs) {
  for (int i = 1; i <= 5; ++i)
    if (cs.itemMarks[static_cast<std::size_t>(i)] == 1) return i;
  return 0;
}

void StartChosenProgram(ConsoleState& cs, const char* name) {
  cs.messageRow = 22;
  ClearRow(cs);
  cs.messageText = "Loading your selection, one moment please ....";
  PrintCentred(cs);
  cs.platform.present();
  StartProgram(cs, name);
}

void MainMenuLoop(ConsoleState& cs) {
  for (;;) {
    DrawMainMenu(cs, true);
    SelectFromList(cs);
    if (cs.escapePressed) {
      SayGoodbye(cs);
      return;
    }
    switch (FirstMarkedEntry(cs)) {
      case 0: ShowNoSelection(cs); break;
      case 1: StartChosenProgram(cs, kEditorFromMenu); break;
      case 2: StartChosenProgram(cs, kDraftFromMenu); break;
      case 3: StartChosenProgram(cs, kReportsFromMenu); break;
      case 4: RunPrintQueue(cs); break;
      case 5: RunUtilities(cs); break;
      default: break;
    }
  }
}

}  // namespace

void DrawMainMenu(ConsoleState& cs, bool withKeyHelp) {
  ClearScreen(cs);
  ShowCursorAt(cs, 3, 33);
  WriteLine(cs, "DRAFTING MENU");
  LoadItems(cs, {"CHANGE player data", "DRAFT fantasy teams", "GENERATE reports",
                 "PRINT reports that were filed", "System utilities"});
  if (withKeyHelp) {
    ShowMessageAt(cs, 25, "Use F1 for help : (Esc)ape to exit : Space bar to select");
  }
  cs.topRow = 6;
  cs.startColumn = (80 - kEntryWidth) / 2;
  cs.areaWidth = kEntryWidth + 1;
  cs.areaRows = 5;
  cs.itemCount = 5;
  cs.boxColor = cs.colors[2];
  DrawBox(cs);
  ShowList(cs);
}

std::optional<ProgramStart> RunMenuProgram(Platform& platform) {
  ConsoleState cs(platform, 40);
  cs.screenSaveFile = "velSCR.TMP";
  cs.helpFile = "KVT.HLP";
  cs.startItem = 1;
  cs.indentItems = 1;
  cs.colors.fill(7);
  cs.outputPromptRow = 24;
  LoadColors(cs);  // catches its own errors: a missing file leaves every box white
  ClearScreen(cs);
  // After an error the handler comes back to the menu loop, not to start-up.
  return RunUnderErrorHandler(cs, true, [&] { MainMenuLoop(cs); });
}

}  // namespace grx
