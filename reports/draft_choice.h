// Choosing the finished draft to report on, and marking its players.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "ranking/report_players.h"

namespace grx {

// What the report program takes from a draft file: its line count, the
// header's owner and round counts, and the player number of every pick line.
struct DraftSummary {
  int lineCount = 0;  // header included; 0 for an empty file
  int ownerCount = 0;
  int roundCount = 0;
  std::vector<int> pickedPlayers;
  std::optional<std::string> problem;  // why the file cannot be reported on
};

// Reads the draft file; `problem` is what the draft program would refuse
// it for (DraftProblem): a report on such a file would rank a draft that
// never was.
DraftSummary ReadDraftSummary(const std::string& fileName);

// The marks for the picked players; numbers outside 1-640 name no record
// the player table can hold and mark nothing.
DraftedMarks MarkPickedPlayers(const std::vector<int>& pickedPlayers);

// Asks for a draft until one is accepted and returns its marks; nothing when
// the user left (Esc at the name field) or there is no draft to choose, and
// the program is to end.
std::optional<DraftedMarks> ChooseDraft(ConsoleState& cs);

}  // namespace grx
