// The naming screen, the reading back of a continued draft, and the draft
// file made ready for the round loop.
#pragma once

#include <optional>
#include <string>

#include "datafiles/draft_file.h"
#include "draft/draft_context.h"

namespace grx {

// A name the draft file may carry: letters, digits and the punctuation of
// DOS file names.  Refused: "." (the extension is the program's), "/" and
// "\" (they would reach another directory), blanks, control characters and
// every other character a DOS name cannot hold.
bool IsAcceptableDraftName(const std::string& name);

}  // namespace grx
