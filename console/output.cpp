#include "console/output.h"

#include "console/file_prompts.h"
#include "console/frame.h"
#include "console/keyboard.h"
#include "platform/keys.h"

namespace grx {

namespace {

// The file branch of the question: name field, then the overwrite check.
void AskOutputFile(ConsoleState& cs, int row) {
  cs.toFile = 1;
  cs.messageRow = row;
  ClearRow(cs);
  ShowCursorAt(cs, row, 1);
  UseNormalPair(cs);
  Write(cs, "Enter the name of the file for output ");
  cs.topRow = row;
  cs.startColumn = 39;
  cs.areaWidth = 30;
  cs.fieldBuffer = std::string(40, ' ');
  EditField(cs);
  if (cs.escapePressed) {
    cs.failed = -1;
    return;
  }
  TrimField(cs);
  if (cs.fieldLength == 0) {
    cs.failed = 1;
    return;
  }
  cs.fileName = cs.fieldText;
  cs.messageRow = row;
  ConfirmOverwrite(cs);
}

}  // namespace

void ChooseOutput(ConsoleState& cs) {
  for (;;) {
    cs.failed = 0;
    cs.fileName = "SCRN:";
    if (cs.outputPromptRow == 0) cs.outputPromptRow = 24;
    const int row = cs.outputPromptRow;
    ShowMessageAt(cs, row, "Direct output to Screen, Printer, or File (S/P/F) ");
    cs.toScreen = cs.toPrinter = cs.toFile = 0;
    WaitKey(cs);
    if (cs.escapePressed) {
      cs.failed = 1;
      return;
    }
    if (KeyIs(cs, 'P')) {
      cs.fileName = "LPT1:";
      cs.toPrinter = 1;
    } else if (KeyIs(cs, 'F')) {
      AskOutputFile(cs, row);
    } else {
      cs.toScreen = 1;  // S, Enter and every other key
    }
    if (cs.failed) continue;
    cs.messageRow = row;
    ClearRow(cs);
    return;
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
