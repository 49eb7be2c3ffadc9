// The board's routes: the page, its style and script, the state and the
// stream of its changes.  Nothing else is served: no file of the folder by
// any name, no listing.
#pragma once

#include "board/board_feed.h"
#include "board/server.h"

namespace grx::board {

class BoardSite : public Site {
 public:
  explicit BoardSite(const BoardFeed& feed) : feed_(feed) {}
  Response Serve(const Request& request) override;

 private:
  const BoardFeed& feed_;
};

}  // namespace grx::board
