// What a turn decided: the pick for the round loop to make, or how else
// the turn ended.
#pragma once

#include "draft/draft_context.h"

namespace grx {

// The pick a turn decided, for the round loop to record.
struct TurnPick {
  int player = 0;
  int countedPosition = 0;
  bool byComputer = false;  // the computer's (or its aid's) pick
  bool takeBackAsked = false;  // F12 at the wait after it: the take-back is offered once it is made
};

// How a turn ended: with a pick; handed over by the drafter's aid to the
// user (Esc at its prompt); given up (designated order, quit declined); with
// picks taken back (F12); with the user's quit confirmed; or at a stop of
// the computer's drafting, its screen shown.
struct TurnOutcome {
  enum class Kind { Picked, HandedOver, Abandoned, TakenBack, Quit, Stopped };
  TurnOutcome(Kind k) : kind(k) {}                        // NOLINT: an outcome without a pick
  TurnOutcome(TurnPick p) : kind(Kind::Picked), pick(p) {}  // NOLINT: a pick made
  Kind kind;
  TurnPick pick{};
};

}  // namespace grx
