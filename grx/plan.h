// grx plan: the draft plan of a draft made from its owners, order, keepers
// and trades, checked after a hand edit, and shown round by round.
#pragma once

#include <string>

#include "plan/plan_file.h"

namespace grx {

// The players of MASTER.GRX when it is here; none otherwise (a plan
// without keepers needs no players).
PlanPlayers LoadPlanPlayers();

// Writes `draftName`.PLN from the request (never over an existing plan
// unless `force`); the line telling what was written.
std::string WritePlan(const std::string& draftName, const PlanRequest& request, bool force);

// The plan of `draftName`.PLN read and checked: its summary line.
std::string CheckPlan(const std::string& draftName);

// The summary line and the plan round by round.
std::string ShowPlan(const std::string& draftName);

}  // namespace grx
