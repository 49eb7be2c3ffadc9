// The scoring rules by position, as the menu's utilities and the draft
// program show them.  The two screens differ in their opening and closing
// lines and in the note on receiving yards, which the caller gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grx {

// From the "QB/RB/REC" line to the "Spec.Teams" line.
std::vector<std::string> ScoringRuleLines(std::string_view receivingNote);

}  // namespace grx
