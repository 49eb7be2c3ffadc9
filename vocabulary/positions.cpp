/*
 * Looks an abbreviation up by exact comparison; two blanks give 0.
 */
#include "vocabulary/positions.h"

namespace grx {

int PositionOfAbbrev(std::string_view abbrev) {
  for (int p = 1; p <= kPositionCount; ++p)
    if (abbrev == kPositionAbbrev[static_cast<std::size_t>(p)]) return p;
  return 0;
}

}  // namespace grx
