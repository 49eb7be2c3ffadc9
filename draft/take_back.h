// Taking picks back (F12).
#pragma once

#include "draft/draft_context.h"

namespace grx {

// F12 at a human turn, or at the wait after a computer's pick once that
// pick is made: the question to take back the last pick a person
// made with every pick after it.  Y takes them back: the draft file is cut
// back to the picks before it, the tables and the draws are rewound, and
// true (the round loop goes on at the turn of the pick taken back).  Any
// other key, or nothing to take back (a beep), leaves the draft as it was;
// false then.
bool OfferTakeBack(DraftContext& dc);

}  // namespace grx
