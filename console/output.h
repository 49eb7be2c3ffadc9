// Output direction: where a report goes (screen, printer or a file), and the
// one interface a report writes its lines to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace grx {

void ChooseOutput(ConsoleState& cs);

// An open report output under the name ChooseOutput left in `fileName`:
// "SCRN:" writes at the cursor, "LPT1:" to the printer, anything else to a
// disk file.  A disk file only takes the place of an older one when close()
// completes, so a report cut short by an error never looks complete.
class ReportOutput {
 public:
  ReportOutput(ConsoleState& cs, const std::string& name);
  ~ReportOutput();
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  void writeLine(std::string_view line);  // the line and a line end
  void write(std::string_view text);      // without line end
  void close();

  bool toScreen() const { return kind_ == Kind::Screen; }
  bool toPrinter() const { return kind_ == Kind::Printer; }

 private:
  enum class Kind { Screen, Printer, File };
  ConsoleState& cs_;
  Kind kind_;
  std::unique_ptr<Printer> printer_;
  std::optional<files::TextWriter> file_;
  bool closed_ = false;
};

}  // namespace grx
