// What the draft program shows and uses of the players' draft-day figures:
// the computer's strategy for the draft, the ADP and value beside the
// drafter's aid's proposals, and the best available players of every
// position (F11 at a person's turn).
#pragma once

#include <string>

#include "draft/draft_context.h"

namespace grx {

// The league's ADP when MASTER.GRX carries it (for the aid and F11), and
// the strategy the draft's settings name; a draft set to ADP whose master
// file no longer carries it drafts by the tier rules.  Once the draft is
// chosen and set up, before its first turn.
void UseComputerStrategy(DraftContext& dc);

// The undrafted players the league's ADP ranks, best first, as entries of
// the player lists: name, position, tier and projected points (last
// season's total without projections).  Empty when the league has no ADP.
AvailableList ListBestAvailable(const DraftContext& dc);
// "Best available by ADP" or "by value", as the ADP comes.
std::string BestAvailableTitle(const DraftContext& dc);

// The list entry of one player in that list.
std::string BestAvailableEntry(const DraftContext& dc, int player);

// Each proposal of the aid with its ADP and value over its position's
// baseline, in the list box of its number; nothing without the league's
// ADP.
void ShowProposalValues(DraftContext& dc, const Suggestions& found);

}  // namespace grx
