#include "platform/platform.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace grx {

std::uint32_t Platform::randomSeed() const {
  const std::string given = setting("GRX_SEED");
  if (!given.empty()) return static_cast<std::uint32_t>(std::strtoul(given.c_str(), nullptr, 10));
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
