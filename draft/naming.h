// The naming screen, the reading back of a continued draft, and the draft
// file made ready for the round loop.
#pragma once

#include <optional>
#include <string>

#include "datafiles/draft_file.h"
#include "draft/draft_context.h"

namespace grx {

// Why the complete rounds of an existing draft cannot be read back (a pick
// line naming a player outside 1-640, or in designated order an owner
// outside the draft), or nothing.
std::optional<std::string> PriorPicksProblem(const DraftContents& contents, int completeRounds);

}  // namespace grx
