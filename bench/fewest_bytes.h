// The fewest bytes that could change an xterm (the xterm-256color terminfo
// entry, with its background-colour erase) from showing one screen to
// showing another: a lower bound of the bytes of any encoding, in any
// drawing order, that sends each cell at most once and does not scroll or
// insert.  It knows nothing of the terminal writer.
//
// Every such encoding is its content (cells sent one by one, an ASCII
// character repeated with rep, blanks erased with ech or el), the motions
// between its chains (the runs of content sent with no motion between) and
// its changes of colours.  The bound adds three parts, each no more than the
// encoding's own share:
//   - for each row, the cheapest content that covers its changed cells,
//     each chain begun at a cost no more than the shortest motion into it;
//   - into a chain beginning at cell s, the shortest motion (cup, home, hpa,
//     vpa, cuu/cud/cuf/cub, cuu1, line feed, cuf1, backspace, carriage
//     return, ht, cbt, ri, and cells sent again) from the starting cursor or
//     from anywhere another chain can end (after a changed cell or a run
//     repeated on from it, or on a blank an erase began at) that does not
//     mean sending s twice;
//   - one change of colours for every pair of colours the changed cells
//     need beyond the starting one, of the fewest bytes any SGR of the entry
//     could take to reach it.
// A chain's predecessor is taken as the cheapest for each chain alone, which
// only makes the bound lower.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/screen.h"

namespace grx::bench {

// The terminal's colours (PC numbers) before the change; nullopt if unknown.
struct Pen {
  int fg = -1, bg = -1;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// Where the cursor is before the change: row and column from 0, `pending`
// after the last column of the row (the cursor waits to wrap); row -1 when
// unknown.
struct CursorAt {
  int row = -1, col = -1;
  bool pending = false;
};

// The fewest bytes from `before` (as the terminal shows it, with `pen` and
// `cursor`) to `after`.
std::size_t FewestBytes(const ScreenBuffer& before, const ScreenBuffer& after, std::optional<Pen> pen,
                        CursorAt cursor);

// The fewest bytes of a first frame on a terminal showing anything: one
// clear in the best background for it (its colour set and the clear), the
// cursor hidden when `after` hides it, and the cells the clear leaves wrong.
std::size_t FewestFirstFrameBytes(const ScreenBuffer& after);

}  // namespace grx::bench
