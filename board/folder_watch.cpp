/*
 * Reduces inotify events on one folder to a single answer: whether a file of a given list may have
 * changed. The constructor opens a non-blocking descriptor and adds the watch, and whoever polls
 * that descriptor calls Changed() when it turns readable. Changed() empties the queue and compares
 * the event names with the list.
 */
#include "board/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "platform/files.h"

namespace grx::board {

FolderWatch::FolderWatch(const std::string& folder, std::vector<std::string> names) : names_(std::move(names)) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
  constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
  if (::inotify_add_watch(fd_, folder.c_str(), kEvents) < 0) {
    // Kept before close(), which may set errno itself.
    const int e = errno;
    ::close(fd_);
    throw std::runtime_error(folder + ": cannot be watched: " + std::strerror(e));
  }
}

FolderWatch::~FolderWatch() { ::close(fd_); }

bool FolderWatch::Changed() {
  bool changed = false;
  alignas(inotify_event) std::array<char, 16384> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return changed;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // The name's bytes follow the fixed part, so the step to the next event is both together.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // An overflow event carries no name, so it is tested before the nameless ones are skipped.
      if ((event->mask & IN_Q_OVERFLOW) != 0) changed = true;
      if (event->len == 0) continue;
      const std::string name(event->name);
      changed = changed || std::any_of(names_.begin(), names_.end(), [&](const std::string& watched) {
                  return files::SameNameIgnoringCase(name, watched);
                });
    }
  }
}

std::vector<std::string> BoardFiles(const std::string& draftName) {
  return {DraftFileName(draftName), TeamNameFileName(draftName), kMasterFileName, kRealTeamFileName};
}

}  // namespace grx::board
