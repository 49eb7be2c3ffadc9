// The ranking-method menu: one report after another until Esc.
#pragma once

#include <utility>

#include "console/output.h"

#include <optional>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "ranking/report_players.h"

namespace grx {

// Shows the menu and asks where the output goes; the chosen method (1-5)
// and output, or nothing after Esc at the menu.
std::optional<std::pair<int, OutputChoice>> ChooseMethod(ConsoleState& cs);

// Runs reports until Esc at the menu, then returns.
void RunMethodMenu(ConsoleState& cs, const ReportPlayers& players, const std::vector<std::string>& teamNames);

}  // namespace grx
