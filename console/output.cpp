#include "console/output.h"

#include "console/file_prompts.h"
#include "console/frame.h"
#include "console/keyboard.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace grx {

namespace {

// Why a name typed for a report file cannot be written here, or nothing.
std::optional<std::string> OutputFileProblem(const std::string& name) {
  // Reports are filed in the league's folder, as every file of the programs.
  if (name.find_first_of("/\\") != std::string::npos) return std::string("A report file name cannot hold / or \\");
  return files::NotAFile(name);
}

// The file branch of the question: name field, then the overwrite check.
// Nothing when no name is given.  A name that cannot be written is said,
// and asked for again.
std::optional<std::string> AskOutputFile(ConsoleState& cs, int row, FunctionKeys* recorded) {
  for (;;) {
    ClearRow(cs, row);
    ShowCursorAt(cs, row, 1);
    UseNormalPair(cs);
    Write(cs, "Enter the name of the file for output ");
    FieldResult typed = EditField(cs, Field{.row = row, .column = 39, .width = 30, .buffer = std::string(40, ' ')});
    typed.functionKeys.replace(recorded);
    if (typed.escape()) return std::nullopt;
    const std::string name = TrimField(typed.buffer);
    if (name.empty()) return std::nullopt;
    if (const auto problem = OutputFileProblem(name)) {
      cs.platform.beep();
      ShowMessage(cs, row, problem->substr(0, 66) + " - hit a key");
      WaitKey(cs).functionKeys.addTo(recorded);
      continue;
    }
    return ConfirmOverwrite(cs, name, row, recorded);
  }
}

}  // namespace

std::optional<OutputChoice> ChooseOutput(ConsoleState& cs, FunctionKeys* recorded) {
  for (;;) {
    if (cs.outputPromptRow == 0) cs.outputPromptRow = 24;
    const int row = cs.outputPromptRow;
    ShowMessage(cs, row, "Direct output to Screen, Printer, or File (S/P/F) ");
    const Key key = WaitKey(cs);
    key.functionKeys.addTo(recorded);
    if (key.isEscape()) return std::nullopt;
    OutputChoice choice;
    if (key.is('P')) {
      choice.fileName = "LPT1:";
      choice.toPrinter = true;
    } else if (key.is('F')) {
      const auto name = AskOutputFile(cs, row, recorded);
      if (!name) continue;
      choice.fileName = *name;
      choice.toFile = true;
    } else {
      choice.toScreen = true;  // S, Enter and every other key
    }
    ClearRow(cs, row);
    return choice;
  }
}

ReportOutput::ReportOutput(ConsoleState& cs, const std::string& name, PrinterErrorPrompt prompt)
    : cs_(cs), prompt_(prompt) {
  if (name == "SCRN:") {
    kind_ = Kind::Screen;
  } else if (name == "LPT1:") {
    kind_ = Kind::Printer;
  } else {
    kind_ = Kind::File;
    file_.emplace(name, files::TextWriter::Mode::Replace);
  }
}

ReportOutput::~ReportOutput() {
  if (closed_) return;
  // Cut short by an error: a disk file is abandoned, the printer job ended.
  if (printer_) {
    try {
      printer_->close();
    } catch (...) {
    }
  }
}

void ReportOutput::afterFault(const GrxError& error) {
  const bool lost = printer_ && printer_->losesWholeJobs();
  printer_.reset();
  if (AskAfterPrinterError(cs_, error, prompt_) == PrinterErrorAnswer::Abandon) {
    closed_ = true;
    throw ReportAbandoned{};
  }
  if (lost) resendWhole_ = true;
}

void ReportOutput::deliver(std::string_view text) {
  for (;;) {
    const bool opening = !printer_;
    std::string_view pending = text;
    try {
      if (opening) {
        printer_ = cs_.platform.openPrinter();
        if (resendWhole_) pending = sent_;
      }
      printer_->write(pending);
      resendWhole_ = false;
      return;
    } catch (const GrxError& e) {
      if (!IsPrinterError(e)) throw;
      afterFault(e);
      // A device, or a printer that could not be opened, goes on with the
      // next line; the text that failed is not sent again.
      if (!resendWhole_) {
        lostText_ = true;
        return;
      }
    }
  }
}

void ReportOutput::write(std::string_view text) {
  switch (kind_) {
    case Kind::Screen: Write(cs_, text); break;
    case Kind::Printer:
      sent_.append(text);
      deliver(text);
      break;
    case Kind::File: file_->write(text); break;
  }
}

void ReportOutput::writeLine(std::string_view line) {
  if (kind_ == Kind::Screen) {
    WriteLine(cs_, line);
    return;
  }
  // One piece, so that a printer fault costs the whole line or none of it.
  std::string withEnd(line);
  withEnd += "\r\n";
  write(withEnd);
}

void ReportOutput::close() {
  if (closed_) return;
  for (;;) {
    if (resendWhole_) deliver({});
    if (!printer_) break;
    try {
      printer_->close();
      printer_.reset();
      break;
    } catch (const GrxError& e) {
      if (!IsPrinterError(e)) throw;
      const bool device = !printer_->losesWholeJobs();
      afterFault(e);
      lostText_ = lostText_ || device;
    }
  }
  if (file_) cs_.platform.blockingWork([&] { file_->commit(); });
  closed_ = true;
}

}  // namespace grx
