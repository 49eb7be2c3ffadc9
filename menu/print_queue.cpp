#include "menu/print_queue.h"

#include <memory>
#include <vector>

#include "console/console.h"
#include "menu/main_menu.h"
#include "platform/error.h"
#include "platform/keys.h"

namespace grx {

namespace {

constexpr int kQueueCapacity = 50;
constexpr int kScreenPage = 22;
constexpr std::size_t kPrinterWidth = 80;
const std::string kFormFeed(1, '\f');

// The print queue's printer-error prompt stands below its instructions.
constexpr PrinterErrorPrompt kQueuePrompt{22};

// The row of the queue's pauses and halts.
constexpr int kMessageRow = 24;

// Shows a pause message on the message row and waits; false on Esc.
bool PauseOnMessage(ConsoleState& cs, const std::string& text, PrintJob& job) {
  ShowMessage(cs, kMessageRow, text);
  job.lastKeyEsc = WaitKey(cs).isEscape();
  if (job.lastKeyEsc) return false;
  ClearRow(cs, kMessageRow);
  return true;
}

enum class Flow { Next, Stop };

// Step 7 of the printing loop: a key typed while printing.
Flow HandleTypedKey(ConsoleState& cs, const std::string& key, PrintJob& job, ReportOutput& printer) {
  if (key == keys::Space) {
    ClearRow(cs, kMessageRow);
    HideCursorAt(cs, kMessageRow, 1);
    Write(cs, "Printing halted per operator request - press a key to continue");
    job.lastKeyEsc = WaitKey(cs).isEscape();
    return Flow::Next;
  }
  if (key == keys::Esc) {
    job.lastKeyEsc = true;
    ClearRow(cs, kMessageRow);
    HideCursorAt(cs, kMessageRow, 1);
    WriteLine(cs, "Printing halted per operator request");
    if (job.screenMode) return Flow::Stop;
    printer.write("     Printing halted early by operator, 'ESC' key pressed\r\n");
    if (job.moreFiles) {
      Write(cs, "     Abort all the rest of the files (Y/N) ");
      const std::string answer = ReadLine(cs, 20);
      if (answer != "N" && answer != "n") job.abortAll = 1;
    }
  }
  return Flow::Stop;
}

// Sends or shows one line; false when the reader should stop (Esc at a page end).
bool OutputLine(ConsoleState& cs, const std::string& line, PrintJob& job, ReportOutput& printer) {
  if (job.screenMode) {
    if (!line.empty() && line[0] == '\f') {
      if (!PauseOnMessage(cs, "End of Page - Hit any key to continue", job)) return false;
      job.lineCounter = 0;
      return true;
    }
    WriteLine(cs, line);
  } else if (line.size() >= kPrinterWidth) {
    printer.write(std::string_view(line).substr(0, kPrinterWidth));
  } else {
    printer.writeLine(line);
  }
  return true;
}

}  // namespace

void PrintTextFile(ConsoleState& cs, files::LineStream& file, PrintJob& job) {
  job.lineCounter = 0;
  job.printedWhole = 0;
  // The printer's faults are dealt with inside: a print command that failed
  // gets the text again from the start, a device goes on with the next line.
  ReportOutput printer(cs, job.screenMode ? "SCRN:" : "LPT1:", kQueuePrompt);
  bool endedEarly = false;
  try {
    while (!endedEarly && !file.atEnd()) {
      const std::string line = file.readLine();
      const bool isPageEnd = job.screenMode && !line.empty() && line[0] == '\f';
      if (!OutputLine(cs, line, job, printer)) {
        endedEarly = true;
        break;
      }
      if (isPageEnd) continue;
      for (;;) {  // step 5; a pause by the space bar comes back here
        ++job.lineCounter;
        if (job.screenMode && job.lineCounter % kScreenPage == 0) {
          if (!PauseOnMessage(cs, "Hit any key to continue", job)) {
            endedEarly = true;
            break;
          }
          job.lineCounter = 0;
        }
        const auto key = cs.platform.pollKey();
        if (!key) break;
        if (HandleTypedKey(cs, *key, job, printer) == Flow::Stop) {
          endedEarly = true;
          break;
        }
      }
    }
    if (!job.screenMode) printer.write(kFormFeed);
    printer.close();
  } catch (const ReportAbandoned&) {
    return;  // Esc at the printer-error prompt: the queue goes on with the next file
  }
  job.printedWhole = !endedEarly && !printer.lostText() ? 1 : 0;
}

std::optional<std::string> AskFileName(MenuSession& s, const std::string& verb) {
  ConsoleState& cs = s.cs;
  for (;;) {
    ClearRow(cs, s.messageRow);
    ClearRow(cs, 20);
    HideCursorAt(cs, 20, 1);
    WriteLine(cs, "What file do you want to " + verb + "? ");
    ClearRow(cs, 21);
    s.messageRow = 24;
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, "  (Press Esc to back up, ENTER for directory)");
    FieldResult typed = EditField(cs, Field{.row = 20, .column = 35, .width = 20, .buffer = std::string(20, ' ')});
    if (typed.escape()) {
      BlankRow78(cs, 21);
      return std::nullopt;
    }
    const std::string name = TrimField(typed.buffer);
    BlankRow78(cs, 22);
    if (!name.empty()) {
      if (CheckFileExists(cs, name, false)) {
        BlankRow78(cs, 21);
        return name;
      }
      continue;
    }
    ClearScreen(cs);
    // Nothing named yet in this run: list every file.
    if (s.filePattern.empty()) s.filePattern = "*.*";
    const FileListing listing = ListGivenFiles(cs, s.filePattern, false);
    s.filePattern = listing.pattern;
    if (!listing.matched) s.messageRow = 21;
    DrawMainMenu(s, MainMenuEntries(), false);
  }
}

void RunPrintQueue(MenuSession& s) {
  ConsoleState& cs = s.cs;
  std::vector<std::string> queue;
  PrintJob job;
  for (;;) {
    const std::optional<std::string> name = AskFileName(s, "print");
    if (!name) return;
    queue.push_back(*name);
    // A full queue goes straight to printing.
    if (static_cast<int>(queue.size()) == kQueueCapacity) break;
    HideCursorAt(cs, 21, 1);
    Write(cs, "Add more files to queue (Y/N)? ");
    const Key more = WaitKey(cs);
    if (more.isEscape()) return;
    if (more.is('N')) break;
    job.moreFiles = 1;
  }

  BlankRow78(cs, 21);
  WriteLine(cs, "Press a key when printer is ready (power on, paper loaded and positioned)");
  WaitKey(cs);
  ClearRow(cs, 21);
  HideCursorAt(cs, 21, 5);
  WriteLine(cs, "Press space bar to pause printing. Press 'ESC' to abort printing.");

  // Only a file that came out whole may be deleted afterwards.
  std::vector<std::string> printed;
  for (const auto& name : queue) {
    files::LineStream file(name);
    BlankRow78(cs, 22);
    HideCursorAt(cs, 22, 5);
    WriteLine(cs, "Printing file: " + name);
    PrintTextFile(cs, file, job);
    if (job.printedWhole) printed.push_back(name);
    if (job.abortAll) break;
  }

  for (int row : {20, 21, 22}) BlankRow78(cs, row);
  if (printed.empty()) return;
  HideCursorAt(cs, 21, 1);
  cs.platform.beep();
  Write(cs, "Want to delete this(these) file(s) (N/Y) ");
  const Key answer = WaitKey(cs);
  if (answer.isEscape()) return;
  BlankRow78(cs, 21);
  if (!answer.is('Y')) return;
  for (const auto& name : printed) {
    try {
      files::Delete(name);
    } catch (const GrxError&) {
      return;  // the first file that cannot be deleted ends the deletion
    }
  }
}

}  // namespace grx
