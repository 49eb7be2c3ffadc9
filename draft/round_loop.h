// The round loop: the Draft's turns one after another, each played on the
// screens and its pick made through the Draft.
#pragma once

#include <optional>

#include "draft/draft_context.h"
#include "draft/turn_outcome.h"

namespace grx {

// How the rounds ended: the draft complete or quit (the menu program is to
// start), or one of the computer's stops (the program just ends).
enum class DraftEnd { Complete, Quit, Stopped };

// The Draft's turns to the end of the draft: a continued draft goes on at
// the turn after its last pick, and after picks were taken back the draft
// goes on at the turn of the first pick taken back.
DraftEnd RunDraft(DraftContext& dc);

// Designated order: the owner typed, or nothing when the user quit at 0.
std::optional<int> AskOwnerNumber(DraftContext& dc);

// TakeTurn with its pick made (round_loop.cpp); how the turn ended.
TurnOutcome::Kind PlayTurn(DraftContext& dc);

// ComputerTurn with its pick made (round_loop.cpp); false at a stop.
bool PlayComputerTurn(DraftContext& dc);

// The pick a turn decided, made through the Draft for currentOwner in
// currentRound: its line goes to the draft file at once, synced when each
// pick is synced (round_loop.cpp, the one place picks are made).  GrxError
// for a player outside the table.
PickMade MakePick(DraftContext& dc, const TurnPick& pick);

}  // namespace grx
