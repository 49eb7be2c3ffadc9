/*
 * Joins the folder watch, feed and server, so that a change to the draft's files reaches the open
 * streams as one event.
 */
#include "board/board_service.h"

#include <chrono>

namespace grx::board {

std::int64_t SystemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

BoardService::BoardService(const std::string& draftName, int clockSeconds, ServerLimits limits)
    : watch_(".", BoardFiles(draftName)),
      feed_(draftName, clockSeconds, SystemNowMs),
      site_(feed_),
      server_(site_, limits) {
  // A wake-up may send nothing: the watch can report no change, and Refresh can find the same
  // board.
  server_.Watch(watch_.fd(), [this] {
    if (!watch_.Changed()) return;
    if (const auto event = feed_.Refresh()) server_.Broadcast(*event);
  });
}

}  // namespace grx::board
