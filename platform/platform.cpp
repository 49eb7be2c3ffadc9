#include "platform/platform.h"

#include <chrono>
#include <thread>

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

std::uint32_t Platform::randomSeed() const {
  if (const auto given = ParseSeed(setting("GRX_SEED"))) return *given;
  // Seconds and fractions since midnight, as a clock on the wall would give them.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(micros % (86400LL * 1000000LL));
}

void Platform::pause(int milliseconds) {
  present();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace grx
