// Output direction: where a report goes (screen, printer or a file), and the
// one interface a report writes its lines to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/printer_error.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace grx {

// Where a report goes: "SCRN:", "LPT1:" or the name of a disk file.
struct OutputChoice {
  std::string fileName = "SCRN:";
  bool toScreen = false;
  bool toPrinter = false;
  bool toFile = false;
};

// Asks on the output-prompt row; nothing when the user answers Esc.  A file
// that is given up on at its name asks again.  When `recorded` is given it
// follows the function keys as the question's key reads leave them: a
// wait adds the keys recorded during it, a typed name starts them afresh.
std::optional<OutputChoice> ChooseOutput(ConsoleState& cs, FunctionKeys* recorded = nullptr);

// Thrown when the user abandons a report's printer job at the printer-error
// prompt: the report ends as if cut short, and the program goes on.
struct ReportAbandoned {};

// An open report output under the file name of ChooseOutput's choice:
// "SCRN:" writes at the cursor, "LPT1:" to the printer, anything else to a
// disk file.  A disk file only takes the place of an older one when close()
// completes, so a report cut short by an error never looks complete.
//
// A printer fault goes to the printer-error prompt.  Another key tries
// again: a device goes on with the next line, a print command (which keeps
// nothing of a failed job) gets the job again from its start.  Esc throws
// ReportAbandoned.
class ReportOutput {
 public:
  ReportOutput(ConsoleState& cs, const std::string& name, PrinterErrorPrompt prompt = {});
  ~ReportOutput();
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  void writeLine(std::string_view line);  // the line and a line end
  void write(std::string_view text);      // without line end
  void close();

  bool toScreen() const { return kind_ == Kind::Screen; }
  bool toPrinter() const { return kind_ == Kind::Printer; }
  // True once a printer fault has cost text: the job will not come out whole.
  bool lostText() const { return lostText_; }

 private:
  enum class Kind { Screen, Printer, File };
  // Sends `text` through the printer's faults.
  void deliver(std::string_view text);
  // Asks after a fault of the printer; sets resendWhole_ when the failed
  // job left nothing printed.
  void afterFault(const GrxError& error);

  ConsoleState& cs_;
  Kind kind_;
  PrinterErrorPrompt prompt_;
  std::unique_ptr<Printer> printer_;  // opened with the first text
  std::string sent_;                  // the job so far, to send again
  bool resendWhole_ = false;
  bool lostText_ = false;
  std::optional<files::TextWriter> file_;
  bool closed_ = false;
};

}  // namespace grx
