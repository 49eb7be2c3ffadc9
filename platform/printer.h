// Printer: the printer "LPT1:".  GRX_PRINTER names it: a device or file path
// (appended to, as a printer takes one job after another) or "|command",
// started each time the printer is opened and fed the text on its standard
// input.  Unset, the text goes to the system spooler through "lp".
//
// A printer that cannot be reached, or that has taken nothing for the
// time-out, raises error 24 (time-out); one that fails while printing raises
// 25 (fault), and so does a command that is empty.  No operation waits
// longer than the time-out.  The error's detail is the reason to show the
// user, when there is one: the first line a command wrote to its error
// output, or the system's words for what went wrong with a device.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace grx {

inline constexpr std::chrono::milliseconds kPrinterTimeout{30000};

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

// `keyWaiting` tells whether the user has typed a key.  Once the printer has
// taken nothing for a while (a quarter of the time-out, at most 2 s), a key
// ends the wait at once, as error 24: the user need not sit out the
// time-out to get to the printer-error prompt.
std::unique_ptr<Printer> OpenPrinter(const std::string& setting,
                                     std::chrono::milliseconds timeout = kPrinterTimeout,
                                     std::function<bool()> keyWaiting = {});

}  // namespace grx
