// The draft plan's files: `draftName`.PLN, the plan itself, and the two
// CSV files a plan is made from, keepers (Owner, Player, Round) and trades
// (Round, From, To).  Every file is CSV with a header row, as a spreadsheet
// opens and saves it; columns are found by their names without regard to
// case, and columns of other names are left alone.
//
// The plan file holds one row per pick of the draft, in pick order:
//   Round           the pick's round, 1 to the plan's rounds
//   Pick            its number in the whole draft, from 1
//   Order           the plan's order, the same on every row: F forward,
//                   S switchback, R third-round reversal
//   Owner           who holds the pick, 1 to the owners
//   Original Owner  whom the order first gave it to
//   Keeper          the player kept with it: his number in MASTER.GRX, or
//                   his name as MASTER.GRX writes it; empty for a pick
//                   drafted as usual
//   Keeper Name     the kept player's name (written for reading; when
//                   given it must be that player's)
// The owners are the rows of round 1, the rounds the rows over the owners.
//
// Every refusal is a DataError naming the file and the line, and nothing
// is written.
#pragma once

#include <string>
#include <vector>

#include "datafiles/csv.h"
#include "datafiles/master_file.h"
#include "engine/draft_plan.h"

namespace grx {

inline constexpr char kPlanExtension[] = ".PLN";

// `draftName`.PLN.
std::string PlanFileName(const std::string& draftName);

// The players a plan may name: MASTER.GRX's records, record k as player k.
using PlanPlayers = std::vector<PlayerRecord>;

// A player named in `file` at `line` by `text`: a number from 1, or a name
// as MASTER.GRX writes it ("Last, First"; letter case and blanks at either
// end do not matter).  Refused: no such player, a name several players
// share (listing them), an inactive player, one without a position; with no
// players at all, that MASTER.GRX is needed.
int FindPlanPlayer(const std::string& text, const PlanPlayers& players, const std::string& file, int line);

// What a plan is made of.  Empty file names for no keepers or no trades.
struct PlanRequest {
  int owners = 0;
  char order = 'S';
  int rounds = 0;
  std::string keepersFile;
  std::string tradesFile;
};

// The plan of `request`: its picks by the order, the trades applied in
// their rows' order, then the keepers placed in theirs.  Each refusal
// names the keepers' or trades' file and line.
DraftPlan MakeRequestedPlan(const PlanRequest& request, const PlanPlayers& players);

// The plan file's text (CSV, CR LF).
std::string FormatPlan(const DraftPlan& plan, const PlanPlayers& players);

// The plan in `text`, read from `file` and checked: its rows in pick
// order, every pick in its place, the original owners those of the order,
// owners in range, the keepers players of `players` who may be kept, none
// kept twice.
DraftPlan ParsePlan(std::string_view text, const std::string& file, const PlanPlayers& players);

// ParsePlan of the file on disk (a file that is not here or cannot be read
// is refused as well).
DraftPlan ReadPlanFile(const std::string& file, const PlanPlayers& players);

// The plan round by round, for a person to read (UTF-8): the owner of each
// pick, then a line for each traded pick and each keeper of the round.
std::string PlanTable(const DraftPlan& plan, const PlanPlayers& players);

}  // namespace grx
