// A league's files kept to one program at a time: the programs that change
// them hold the folder while they run (so grx import waits for them), and
// each file they change is held by one window at a time.
#pragma once

#include <optional>
#include <string>

#include "console/console_state.h"
#include "platform/locks.h"

namespace grx {

// The league folder for a program that changes its files, held for its
// whole run.  grx import replaces a league within moments: the program
// waits that long, then says the league is being replaced, waits for a key
// and gives nothing.
std::optional<files::FolderUse> UseLeagueFolder(ConsoleState& cs);

// `name` for this window alone, or nothing after `refusal` (the words that
// say who has it) has been shown on `row` and a key pressed.
std::optional<files::NameLock> HoldForThisWindow(ConsoleState& cs, const std::string& name, int row,
                                                 const std::string& refusal);

}  // namespace grx
