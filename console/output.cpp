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

ReportOutput::ReportOutput(ConsoleState& cs, const std::string& name) : cs_(cs) {
  if (name == "SCRN:") {
    kind_ = Kind::Screen;
  } else if (name == "LPT1:") {
    kind_ = Kind::Printer;
    printer_ = cs.platform.openPrinter();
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

void ReportOutput::write(std::string_view text) {
  switch (kind_) {
    case Kind::Screen: Write(cs_, text); break;
    case Kind::Printer: printer_->write(text); break;
    case Kind::File: file_->write(text); break;
  }
}

void ReportOutput::writeLine(std::string_view line) {
  if (kind_ == Kind::Screen) {
    WriteLine(cs_, line);
    return;
  }
  write(line);
  write("\r\n");
}

void ReportOutput::close() {
  if (closed_) return;
  if (printer_) printer_->close();
  if (file_) file_->commit();
  closed_ = true;
}

}  // namespace grx
