// TerminalPlatform: the platform on a real terminal.  The screen buffer is
// shown at the top left of the terminal through TerminalWriter; keys come
// through KeyDecoder.  A terminal smaller than the screen shows a notice
// instead, and the program waits (keys are ignored) until it is made large
// enough.  The terminal is given back as it was however the program ends
// (TerminalSession).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/platform.h"
#include "platform/terminal_session.h"
#include "platform/terminal_writer.h"

namespace grx {

class TerminalPlatform : public Platform {
 public:
  TerminalPlatform();
  ~TerminalPlatform() override;

  void present() override;
  std::string readKey() override;
  std::optional<std::string> readKeyWithin(std::chrono::milliseconds limit) override;
  std::optional<std::string> pollKey() override;
  bool keyWaiting() override;
  void beep() override;
  void tone(int hertz, int milliseconds) override;
  std::string setting(const std::string& name) const override;
  std::string findProgram(const std::string& name) const override;

 private:
  using Clock = std::chrono::steady_clock;

  bool tooSmall() const;
  void fitToTerminal();
  void showSizeNotice();
  // Waits up to `timeout` (negative: for ever) for input or a signal, and
  // feeds what came to the decoder.
  void collectInput(std::chrono::nanoseconds timeout);
  std::optional<std::string> nextKey();
  // The next key, waiting for it until `deadline` (none: for ever); a key
  // begun by then is waited for to its end.
  std::optional<std::string> waitForKey(std::optional<Clock::time_point> deadline);

  bool utf8_;
  TerminalSession session_;
  TerminalCaps caps_;
  TerminalWriter writer_;
  KeyDecoder decoder_;
  int termRows_ = ScreenBuffer::kRows;
  int termCols_ = ScreenBuffer::kCols;
  std::optional<std::uint64_t> shownGeneration_;
  Clock::time_point lastByte_ = Clock::now();
};

}  // namespace grx
