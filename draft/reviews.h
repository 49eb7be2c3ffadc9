// Reviews and printouts: the picks by round and by position, the printout
// offer, the scoring rules.
#pragma once

#include "console/output.h"
#include "draft/draft_context.h"

namespace grx {

// The reviews of the picks before round `round` (the draft's current one
// during a turn; the printout offer counts further).
void ReviewTwoTeams(DraftContext& dc, const OutputChoice& output, int round);
void ReviewAllOwners(DraftContext& dc, const OutputChoice& output, int round);
void ReviewByPosition(DraftContext& dc, int owner, int round);
void OfferPrintout(DraftContext& dc);
void ShowScoringRules(DraftContext& dc);

}  // namespace grx
