// The board as it stands in one self-contained HTML file: no script, no
// file beside it, printable on one landscape page.
#pragma once

#include <string>
#include <string_view>

#include "board/board_view.h"

namespace grx::board {

// `text` with & < > " ' written as character references.
std::string HtmlEscaped(std::string_view text);

std::string SnapshotHtml(const BoardView& view);

}  // namespace grx::board
