// One ranking report: the drafted players of positions 1-7, each block
// sorted by the chosen method's value, paged for the printer or paused for
// the screen.
#pragma once

#include <string>
#include <vector>

#include "console/output.h"
#include "datafiles/real_teams.h"
#include "ranking/report_players.h"

namespace grx {

inline constexpr int kPageLength = 66;

enum class ReportEnd { Complete, Abandoned };

// Writes the report for `method` (1-5) to `out`, which is open.
// `teamNames` are the real team names, indexed from 1.  Ends Abandoned when
// Esc is pressed at a screen pause.  The caller closes `out`.
ReportEnd WriteRankingReport(ConsoleState& cs, ReportOutput& out, const ReportPlayers& players,
                             const std::vector<std::string>& teamNames, int method);

}  // namespace grx
