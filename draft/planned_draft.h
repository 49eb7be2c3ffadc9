// A planned draft: the draft's plan NAME.PLN gives who holds each pick and
// the players kept.
#pragma once

#include <optional>
#include <string>

#include "datafiles/draft_file.h"
#include "draft/draft_context.h"
#include "draft/turn_outcome.h"

namespace grx {

// True when the draft of this name has a plan.
bool HasDraftPlan(const std::string& draftName);

// The plan read and checked against MASTER.GRX; nothing, after its refusal
// (file, line and what is wrong) was shown and a key pressed.
std::optional<DraftPlan> LoadDraftPlan(DraftContext& dc, const std::string& draftName);

// True when dc.settings' plan can be drafted with its owners and
// requirements and, for a continued draft, agrees with the picks of
// `contents`; otherwise the refusal is shown, naming owner and position or
// the pick, and a key pressed.
bool PlanFitsDraft(DraftContext& dc, const DraftContents* contents);

// "Draft plan LEAGUE1.PLN: 12 owners, third-round reversal, 3 traded
// picks, 24 keepers".
std::string PlanLine(const DraftSettings& d);

// "Owner 3 keeps Garfort, Bodie - round 10" for the turn's kept player.
std::string KeptPickText(const DraftContext& dc, int player);

// The kept pick of the turn, which makes itself: on the owner's screen with
// the text above and a key (or the pace) when a person watches, with no
// key in a draft of the computer alone.
TurnOutcome KeptTurn(DraftContext& dc, int player);

}  // namespace grx
