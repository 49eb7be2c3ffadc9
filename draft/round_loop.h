// The round loop: rounds one after another, the order of turns in each.
#pragma once

#include <string>

#include "draft/draft_context.h"

namespace grx {

// The owner of turn `slot` (1..ownerCount) of `round` in forward ("F") or
// switchback ("S") order; the parity is that of the round number itself.
int TurnOwner(const std::string& draftOrder, int round, int slot, int ownerCount);

// Every round's priority order of positions: "123456".
void FillPriorityOrder(DraftContext& dc);

}  // namespace grx
