// The page, its style and its script, built into the program from page/ so
// that the board needs nothing from outside the room.
#pragma once

#include <string_view>

namespace grx::board {

extern const std::string_view kPageHtml;
extern const std::string_view kPageCss;
extern const std::string_view kPageJs;
// The style of the board written to one file.
extern const std::string_view kSnapshotCss;

}  // namespace grx::board
