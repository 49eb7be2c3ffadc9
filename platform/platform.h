// Platform: the services the programs need from the machine, behind one
// seam.  The terminal backend shows the screen buffer on a real terminal and
// reads its keyboard; the headless backend takes its keys from a script so
// that tests drive the same program entries.
//
// Files, the printer and program lookup are plain Linux services shared by
// both backends (files.h, printer.h); what differs per backend is here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/printer.h"
#include "platform/screen.h"

namespace grx {

class Platform {
 public:
  virtual ~Platform() = default;

  // The screen the program draws on.  Drawing that goes on for long is
  // shown as it goes, at least every 100 ms, not only when a key is awaited.
  ScreenBuffer& screen();
  const ScreenBuffer& screen() const { return screen_; }

  // Shows the screen buffer (the terminal flushes what changed).  Called
  // before every wait, and by the operations below that can block, so the
  // user always sees what the program has said while it works.
  virtual void present() {}

  // Waits for one key: one character or "\0" + scan code.  The screen is
  // presented first, so the user always sees what the program asks.
  virtual std::string readKey() = 0;
  // As readKey(), waiting at most `limit`; nothing when no key came.
  virtual std::optional<std::string> readKeyWithin(std::chrono::milliseconds limit) = 0;
  // A key typed ahead, if there is one; never waits.
  virtual std::optional<std::string> pollKey() = 0;
  // True when a key has been typed and not read yet; never waits, and the
  // key stays for the next read.
  virtual bool keyWaiting() = 0;

  virtual void beep() = 0;
  // A tone of `hertz` for `milliseconds`; never blocks for its length.
  virtual void tone(int hertz, int milliseconds) = 0;
  // A short pause the user should notice (between two beeps, say).
  virtual void pause(int milliseconds);

  // A setting (GRX_PRINTER, GRX_SEED); empty when unset.
  virtual std::string setting(const std::string& name) const = 0;

  // Seed for the program's random generator: GRX_SEED when it holds a
  // seed (ParseSeed), else the time of day.
  std::uint32_t randomSeed() const;

  // Opens the printer "LPT1:" as GRX_PRINTER names it.  The screen is
  // presented before the printer is opened, written to or closed.
  virtual std::unique_ptr<Printer> openPrinter();
  // How long a printer may take nothing before it is error 24.
  std::chrono::milliseconds printerTimeout() const { return printerTimeout_; }
  void setPrinterTimeout(std::chrono::milliseconds timeout) { printerTimeout_ = timeout; }

  // Runs `work` that can block for a while (a file synced onto the disk):
  // the screen is presented first.
  template <class Work>
  decltype(auto) blockingWork(Work&& work) {
    present();
    return std::forward<Work>(work)();
  }

  // Where the program named `name` lives, looked up without regard to letter
  // case beside the running program; empty when it is not there.
  virtual std::string findProgram(const std::string& name) const = 0;

 private:
  ScreenBuffer screen_;
  std::chrono::milliseconds printerTimeout_ = kPrinterTimeout;
  static std::chrono::nanoseconds CoarseNow();
  std::chrono::nanoseconds lastShown_ = CoarseNow();
};

// GRX_SEED's value as a seed: a whole number from 0 to 4294967295 written
// in digits alone; nothing for any other text.
std::optional<std::uint32_t> ParseSeed(std::string_view text);
// Why `text` as GRX_SEED's value cannot seed a draft, in words quoting it;
// nothing when it can (an empty value leaves the time of day to seed it).
std::optional<std::string> SeedProblem(std::string_view text);

// Thrown to end the running program and start another one: the program
// entries let it unwind (closing every file on the way) and hand the path
// back to main(), which starts it.
struct ProgramStart {
  std::string name;  // as the program asked for it
  std::string path;  // where it was found
};

}  // namespace grx
