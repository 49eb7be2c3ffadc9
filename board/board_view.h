// What the board shows of one draft, read from the league folder's files:
// the draft file through the one draft-file check and the engine's
// read-back, the team names, the real teams and the players.  A value: the
// server compares two readings to tell a new pick from a take-back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vocabulary/positions.h"

namespace grx::board {

// Waiting: no draft file yet (or an empty one); Refused: a file the draft
// check or a reader refuses, with the reason in `message`; Drafting: picks
// still to make; Complete: every round drafted.
enum class DraftStatus { Waiting, Refused, Drafting, Complete };

struct BoardOwner {
  int number = 0;        // 1..ownerCount
  std::string teamName;  // UTF-8, trailing blanks removed
  bool computer = false;
};

struct BoardPick {
  int pick = 0;   // 1 for the draft's first
  int round = 0;
  int slot = 0;   // its place in the round, 1..ownerCount
  int owner = 0;
  int player = 0;
  std::string name;      // UTF-8, trailing blanks removed
  std::string position;  // the abbreviation the pick counts under
  std::string team;      // the real team's abbreviation
  // A planned draft's marks, when its plan is here and agrees with the
  // picks: a kept player, and the owner a traded pick first belonged to (0
  // for a pick never traded).
  bool kept = false;
  int fromOwner = 0;

  bool operator==(const BoardPick&) const = default;
};

struct BoardPlayer {
  int number = 0;
  std::string name;
  std::string position;
  std::string team;
  int tier = 0;
  std::string lastYearTotal;  // as the master file writes it, blanks removed

  bool operator==(const BoardPlayer&) const = default;
};

// The turn after the last pick; none when the draft is complete.
struct BoardTurn {
  int pick = 0;
  int round = 0;
  int slot = 0;
  int owner = 0;  // 0 in designated order, where the owner is named at the pick
};

struct BoardView {
  std::string draftName;
  DraftStatus status = DraftStatus::Waiting;
  std::string message;  // the text shown over the board when it is not drafting
  char order = 'S';
  int roundCount = 0;
  std::array<int, kPositionCount + 1> requirement{};  // 1-7
  std::vector<BoardOwner> owners;
  std::vector<BoardPick> picks;
  BoardTurn onClock;
  // The players still to draft per position 1-7 (entry 0 unused): by the
  // league's ADP when the master file carries it, else as the tier rules
  // see them, the best tier first, within a tier in the master file's
  // order.  Every active player of the position is listed,
  // drafted or not, so that a new pick changes nothing here but the picks.
  std::array<std::vector<int>, kPositionCount + 1> available;
  std::vector<BoardPlayer> players;  // those `available` names, by number
  std::int64_t lastChangeMs = 0;     // when the draft file last changed (ms since 1970)

  int totalPicks() const { return static_cast<int>(owners.size()) * roundCount; }
};

// "Waiting for the draft NAME to start".
std::string WaitingText(const std::string& draftName);

// "Round 5, pick 3 (43 of 160)" for the turn on the clock; "Draft complete
// (160 of 160)" at the end; empty before the draft starts.
std::string ProgressText(const BoardView& view);

// The picks every owner still has to wait for their next turn, 0 for the
// owner on the clock and -1 when it cannot be told (designated order, or no
// turn left); entry i is owner i + 1.
std::vector<int> PicksUntilTurn(const BoardView& view);

// A draft file larger than this is no draft (16 owners of 60 rounds are
// about 36 KB): it is refused without being read.
inline constexpr std::int64_t kLargestDraftFile = 1 << 20;

// Reads the draft `draftName` from the current folder.  Never throws for the
// files' contents: a missing or refused file gives a view that says so.
BoardView ReadBoard(const std::string& draftName);

}  // namespace grx::board
