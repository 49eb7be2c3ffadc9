#include "platform/platform.h"

#include <time.h>

#include <chrono>
#include <thread>

#include "vocabulary/message_text.h"

namespace grx {

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::string> SeedProblem(std::string_view text) {
  if (text.empty() || ParseSeed(text)) return std::nullopt;
  return "GRX_SEED must be a whole number from 0 to 4294967295, not " + Quoted(text);
}

std::uint32_t Platform::randomSeed() const {
  if (const auto given = ParseSeed(setting("GRX_SEED"))) return *given;
  // Seconds and fractions since midnight, as a clock on the wall would give them.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(micros % (86400LL * 1000000LL));
}

namespace {

constexpr std::chrono::milliseconds kShowEvery{100};

// A printer that presents the screen before each thing it does, all of
// which can block until the printer takes the text.
class PresentingPrinter : public Printer {
 public:
  PresentingPrinter(Platform& platform, std::unique_ptr<Printer> printer)
      : platform_(platform), printer_(std::move(printer)) {}
  void write(std::string_view bytes) override {
    platform_.present();
    printer_->write(bytes);
  }
  void close() override {
    platform_.present();
    printer_->close();
  }
  bool losesWholeJobs() const override { return printer_->losesWholeJobs(); }

 private:
  Platform& platform_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace

std::chrono::nanoseconds Platform::CoarseNow() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

ScreenBuffer& Platform::screen() {
  // Checked before the drawing the caller is about to do: what was drawn
  // so far is shown.  The time is taken first, so that present() drawing
  // through here does not come back.  Every cell drawn comes through here,
  // so the clock read is the coarse one, which costs no hardware timer read
  // and is exact to a few milliseconds.
  const auto now = CoarseNow();
  if (now - lastShown_ >= kShowEvery) {
    lastShown_ = now;
    present();
  }
  return screen_;
}

std::unique_ptr<Printer> Platform::openPrinter() {
  present();
  return std::make_unique<PresentingPrinter>(*this, OpenPrinter(setting("GRX_PRINTER"), printerTimeout_, [this] { return keyWaiting(); }));
}

void Platform::pause(int milliseconds) {
  present();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace grx
