// Printer: the printer "LPT1:".  GRX_PRINTER names it: a device or file path
// (appended to, as a printer takes one job after another) or "|command",
// started each time the printer is opened and fed the text on its standard
// input.  Unset, the text goes to the system spooler through "lp".
//
// A printer that cannot be reached raises error 24 (time-out); one that fails
// while printing raises 25 (fault).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace grx {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  // Ends the job; a command's failure shows here as error 25.
  virtual void close() = 0;
  // A spooler command keeps nothing of a job that failed, where a device has
  // printed every line sent before the fault.
  virtual bool losesWholeJobs() const { return false; }
};

std::unique_ptr<Printer> OpenPrinter(const std::string& setting);

}  // namespace grx
