// The drafter's aid: three proposals for a computer owner's pick, of which
// the user takes one, or hands the pick to the human pick entry.
#pragma once

#include <optional>

#include "draft/turn_outcome.h"

namespace grx {

// The computer turn of currentOwner with the aid in effect: the chosen
// proposal, HandedOver (Esc at the prompt: a person picks), or Stopped.  When the second or third proposal finds no player, the ones
// found are offered; only a first proposal without a player stops the draft.
TurnOutcome RunDraftersAid(DraftContext& dc);

// The prompt on row 24 for the proposals found (1 to 3).
std::string SuggestionMessage(const PlayerTable& players, const Suggestions& found);

}  // namespace grx
