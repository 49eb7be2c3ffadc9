// The print queue: filed reports printed one after another with pause and
// abort keys, then deleted on request.  PrintTextFile also shows a file on
// the screen page by page for the file view of the utilities.
#pragma once

#include <optional>
#include <string>

#include "console/console_state.h"
#include "menu/main_menu.h"
#include "platform/files.h"

namespace grx {

void RunPrintQueue(MenuSession& s);

// Asks for the name of an existing file ("print" or "examine"); returns it,
// or nothing after Esc.  Leaves the message row at 24.
std::optional<std::string> AskFileName(MenuSession& s, const std::string& verb);

struct PrintJob {
  int screenMode = 0;  // on: the screen, page by page; off: the printer
  int moreFiles = 0;   // the queue holds more than one file: Esc asks whether to abort all
  int abortAll = 0;    // result: the user stopped the whole queue
  int lineCounter = 0; // lines since the start of the file or the last pause
  int printedWhole = 0; // result: every line reached the printer, the job ended well
  bool lastKeyEsc = false; // result: the last key the job waited for, or the one that stopped it, was Esc
};

void PrintTextFile(ConsoleState& cs, files::LineStream& file, PrintJob& job);

}  // namespace grx
