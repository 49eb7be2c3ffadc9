// One board at work: the draft's feed, the routes, the server and the
// folder watch that refreshes the feed and sends its changes to every
// stream.  `grx board`, the tests and the benchmarks run this same thing.
#pragma once

#include <string>

#include "board/board_feed.h"
#include "board/board_site.h"
#include "board/folder_watch.h"
#include "board/server.h"

namespace grx::board {

class BoardService {
 public:
  // Follows `draftName` in the current folder.
  BoardService(const std::string& draftName, int clockSeconds, ServerLimits limits = {});

  void Listen(const std::string& address, int port) { server_.Listen(address, port); }
  int port() const { return server_.port(); }
  BoardServer& server() { return server_; }
  const BoardFeed& feed() const { return feed_; }

  // Serves until Stop (from any thread).
  void Run() { server_.Run(); }
  void Stop() { server_.Stop(); }

 private:
  // The watch begins before the first reading, so that no change falls
  // between the two.
  FolderWatch watch_;
  BoardFeed feed_;
  BoardSite site_;
  BoardServer server_;
};

// Milliseconds since 1970 by the system clock.
std::int64_t SystemNowMs();

}  // namespace grx::board
