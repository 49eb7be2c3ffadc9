// GRXEDIT, the player data editor: find players by position or real team,
// change their real team and availability, convert positions; every change
// is written straight into MASTER.GRX.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace grx {

// The program's entry: runs it on `platform` and returns the program to
// start next (GRXMNU), if any.
std::optional<ProgramStart> RunEditorProgram(Platform& platform);

}  // namespace grx
