// The board's state as the page reads it, and its changes as the page
// receives them.
//
// The state is one JSON object with a version number.  A new stream starts
// with the whole state; after it, each change is one small event:
//   "picks"  the picks added to the end (the common case, a new pick), with
//            the fields that move with every pick; it applies to the state
//            of version `base` only;
//   "reset"  anything else (a take-back, a new draft under the name, other
//            team names or players): the page asks for the whole state again.
// A page that sees a version it does not follow from asks again too, so a
// missed event costs one reload, never a wrong board.
//
// Fields of the state (a page ignores those it does not know; a field added
// here that changes with a pick belongs in kLiveFields):
//   version, now (the server's clock, ms since 1970), draft, status
//   ("waiting", "refused", "drafting", "complete"), message, order, rounds,
//   requirements [{position, name, count}], owners [{owner, team, computer}],
//   picks [{pick, round, slot, owner, player, name, position, team}],
//   onClock {pick, round, slot, owner} or null, progress, untilTurn [per
//   owner], clock {seconds, since} or null, players [{player, name,
//   position, team, tier, total}], available [{position, players: [number]}].
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/board_view.h"

namespace grx::board {

// The state's fields that a "picks" event carries anew.
inline constexpr std::array<const char*, 7> kLiveFields = {"picks",  "onClock",   "progress", "status",
                                                            "message", "untilTurn", "clock"};

// The state of `view` without version and clock time; `clockSeconds` 0 for
// no pick clock.
nlohmann::json StateObject(const BoardView& view, int clockSeconds);

// The event that takes a page from `before` (of version `version` - 1) to
// `after`, or nothing when the two show the same.
std::optional<std::string> ChangeEvent(const nlohmann::json& before, const nlohmann::json& after,
                                       std::uint64_t version, std::int64_t nowMs);

// The draft as the server follows it: the last reading of the files and
// its version.
class BoardFeed {
 public:
  using Clock = std::function<std::int64_t()>;  // ms since 1970
  BoardFeed(std::string draftName, int clockSeconds, Clock now);

  // Reads the files again.  The event for every open stream, or nothing
  // when the board shows what it showed.
  std::optional<std::string> Refresh();

  std::uint64_t version() const { return version_; }
  const BoardView& view() const { return view_; }
  // The whole state, its clock time now.
  std::string StateJson() const;
  // The first bytes of a new stream: the reconnect delay and the state.
  std::string StreamStart() const;

 private:
  std::string draftName_;
  int clockSeconds_;
  Clock now_;
  BoardView view_;
  nlohmann::json state_;
  // state_ with its version as sent, written when first asked for: a pick
  // that no new page asks about costs no text of the whole state.
  mutable std::string stateText_;
  std::uint64_t version_ = 0;
};

// The bytes of one Server-Sent Event.
std::string EventText(const std::string& name, const std::string& data);

}  // namespace grx::board
