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

bool IsPrinterError(const GrxError& e) {
  return e.number() == err::kPrinterTimeout || e.number() == err::kPrinterFault;
}

// The printer of one file's job, opened when the first text is sent.
class PrinterJob {
 public:
  explicit PrinterJob(Platform& platform) : platform_(platform) {}
  void send(std::string_view text) {
    if (!printer_) printer_ = platform_.openPrinter();
    printer_->write(text);
  }
  // A failed close leaves the printer here, for lostWholeJob() to ask.
  void end() {
    if (!printer_) return;
    printer_->close();
    printer_.reset();
  }
  // After a fault the next text opens the printer again.
  void drop() { printer_.reset(); }
  // The failed job left nothing printed: the file must be sent from its start.
  bool lostWholeJob() const { return printer_ && printer_->losesWholeJobs(); }

 private:
  Platform& platform_;
  std::unique_ptr<Printer> printer_;
};

void ShowHardwareError(ConsoleState& cs) {
  BlankRow78(cs, 22);
  cs.platform.beep();
  Write(cs, "Hardware error detected! Is your printer ready?  Press any key when ready");
  cs.platform.pause(500);
  cs.platform.beep();
  cs.platform.readKey();  // any key; F1 has no effect here
  BlankRow78(cs, 22);
}

// Shows a pause message on the message row and waits; false on Esc.
bool PauseOnMessage(ConsoleState& cs, const std::string& text) {
  cs.messageText = text;
  ShowMessage(cs);
  WaitKey(cs);
  if (cs.escapePressed) return false;
  ClearRow(cs);
  return true;
}

enum class Flow { Next, Stop };

// Step 7 of the printing loop: a key typed while printing.
Flow HandleTypedKey(ConsoleState& cs, const std::string& key, PrintJob& job, PrinterJob& printer) {
  if (key == keys::Space) {
    ClearRow(cs);
    HideCursorAt(cs, cs.messageRow, 1);
    Write(cs, "Printing halted per operator request - press a key to continue");
    WaitKey(cs);
    return Flow::Next;
  }
  if (key == keys::Esc) {
    cs.escapePressed = -1;
    ClearRow(cs);
    HideCursorAt(cs, cs.messageRow, 1);
    WriteLine(cs, "Printing halted per operator request");
    if (job.screenMode) return Flow::Stop;
    printer.send("     Printing halted early by operator, 'ESC' key pressed\r\n");
    if (job.moreFiles) {
      Write(cs, "     Abort all the rest of the files (Y/N) ");
      const std::string answer = ReadLine(cs, 20);
      if (answer != "N" && answer != "n") job.abortAll = 1;
    }
  }
  return Flow::Stop;
}

// Sends or shows one line; false when the reader should stop (Esc at a page end).
bool OutputLine(ConsoleState& cs, const std::string& line, PrintJob& job, PrinterJob& printer) {
  if (job.screenMode) {
    if (!line.empty() && line[0] == '\f') {
      if (!PauseOnMessage(cs, "End of Page - Hit any key to continue")) return false;
      job.lineCounter = 0;
      return true;
    }
    WriteLine(cs, line);
  } else if (line.size() >= kPrinterWidth) {
    printer.send(std::string_view(line).substr(0, kPrinterWidth));
  } else {
    printer.send(line + "\r\n");
  }
  return true;
}

}  // namespace

void PrintTextFile(ConsoleState& cs, files::TextReader& file, PrintJob& job) {
  const files::TextReader fromTheStart = file;
  PrinterJob printer(cs.platform);
  job.lineCounter = 0;
  bool formFeedPending = !job.screenMode;
  for (;;) {
    try {
      bool stop = false;
      while (!stop && !file.atEnd()) {
        const std::string line = file.readLine();
        const bool isPageEnd = job.screenMode && !line.empty() && line[0] == '\f';
        if (!OutputLine(cs, line, job, printer)) break;
        if (isPageEnd) continue;
        for (;;) {  // step 5; a pause by the space bar comes back here
          ++job.lineCounter;
          if (job.screenMode && job.lineCounter % kScreenPage == 0) {
            if (!PauseOnMessage(cs, "Hit any key to continue")) {
              stop = true;
              break;
            }
            job.lineCounter = 0;
          }
          const auto key = cs.platform.pollKey();
          if (!key) break;
          if (HandleTypedKey(cs, *key, job, printer) == Flow::Stop) {
            stop = true;
            break;
          }
        }
      }
      if (formFeedPending) {
        formFeedPending = false;
        printer.send(kFormFeed);
      }
      printer.end();
      return;
    } catch (const GrxError& e) {
      if (!IsPrinterError(e)) throw;
      if (printer.lostWholeJob()) {
        file = fromTheStart;
        formFeedPending = !job.screenMode;
      }
      printer.drop();
      ShowHardwareError(cs);
      job.lineCounter = 0;  // start over with the next line
    }
  }
}

std::string AskFileName(ConsoleState& cs, const std::string& verb) {
  for (;;) {
    ClearRow(cs);
    cs.messageRow = 20;
    ClearRow(cs);
    HideCursorAt(cs, 20, 1);
    WriteLine(cs, "What file do you want to " + verb + "? ");
    cs.messageRow = 21;
    ClearRow(cs);
    cs.messageRow = 24;
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, "  (Press Esc to back up, ENTER for directory)");
    cs.topRow = 20;
    cs.startColumn = 35;
    cs.areaWidth = 20;
    cs.fieldBuffer = std::string(20, ' ');
    EditField(cs);
    if (cs.escapePressed) {
      BlankRow78(cs, 21);
      return {};
    }
    TrimField(cs);
    const std::string name = cs.fieldText;
    BlankRow78(cs, 22);
    if (!name.empty()) {
      cs.fileName = name;
      cs.quietFiles = 0;
      CheckFileExists(cs);
      if (!cs.notFound) {
        BlankRow78(cs, 21);
        return name;
      }
      continue;
    }
    ClearScreen(cs);
    // Nothing named yet in this run: list every file.
    if (cs.fileSpec.empty()) cs.fileSpec = "*.*";
    cs.quietFiles = 0;
    ListGivenFiles(cs);
    DrawMainMenu(cs, false);
  }
}

void RunPrintQueue(ConsoleState& cs) {
  std::vector<std::string> queue;
  PrintJob job;
  for (;;) {
    const std::string name = AskFileName(cs, "print");
    if (cs.escapePressed) return;
    queue.push_back(name);
    // A full queue goes straight to printing.
    if (static_cast<int>(queue.size()) == kQueueCapacity) break;
    HideCursorAt(cs, 21, 1);
    Write(cs, "Add more files to queue (Y/N)? ");
    WaitKey(cs);
    if (cs.escapePressed) return;
    if (KeyIs(cs, 'N')) break;
    job.moreFiles = 1;
  }

  BlankRow78(cs, 21);
  WriteLine(cs, "Press a key when printer is ready (power on, paper loaded and positioned)");
  WaitKey(cs);
  cs.messageRow = 21;
  ClearRow(cs);
  cs.messageRow = 24;
  HideCursorAt(cs, 21, 5);
  WriteLine(cs, "Press space bar to pause printing. Press 'ESC' to abort printing.");

  for (const auto& name : queue) {
    files::TextReader file(name);
    BlankRow78(cs, 22);
    HideCursorAt(cs, 22, 5);
    WriteLine(cs, "Printing file: " + name);
    PrintTextFile(cs, file, job);
    if (job.abortAll) break;
  }

  for (int row : {20, 21, 22}) BlankRow78(cs, row);
  HideCursorAt(cs, 21, 1);
  cs.platform.beep();
  Write(cs, "Want to delete this(these) file(s) (N/Y) ");
  WaitKey(cs);
  if (cs.escapePressed) return;
  BlankRow78(cs, 21);
  if (!KeyIs(cs, 'Y')) return;
  for (const auto& name : queue) {
    try {
      files::Delete(name);
    } catch (const GrxError&) {
      return;  // the first file that cannot be deleted ends the deletion
    }
  }
}

}  // namespace grx
