// The round loop: the Draft's turns one after another, each played on the
// screens and its pick made through the Draft, whose sink appends the line
// to the draft file.
#include <optional>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/waits.h"
#include "draft/turn_outcome.h"
#include "draft/turn.h"
#include "draft/round_loop.h"
#include "draft/take_back.h"
#include "draft/reviews.h"
#include "platform/error.h"

namespace grx {

namespace {

// The end of the last round: the picks onto the disk, then the message, a
// key and the printout offer; the message never promises picks a power cut
// could still take.
void CompleteDraft(DraftContext& dc) {
  SyncDraftFile(dc);
  ShowMessage(dc.cs, 24,
              "Round" + FormatNumber(dc.draft.currentRound) + " - The draft is complete - hit a key to continue");
  WaitDraftKey(dc);
  OfferPrintout(dc);
}

void ShowRoundNumber(DraftContext& dc) {
  HideCursorAt(dc.cs, 23, 2);
  Write(dc.cs, "Round:" + FormatNumber(dc.draft.currentRound) + " ");
}

// Makes the pick a turn decided; after a computer pick that ended the
// competition with the opponent, says so; when F12 was pressed at the wait
// after it, offers the take-back.
TurnOutcome::Kind MakeTurnPick(DraftContext& dc, const TurnOutcome& outcome) {
  if (outcome.kind != TurnOutcome::Kind::Picked) return outcome.kind;
  const PickMade made = MakePick(dc, outcome.pick);
  // A list left on the screen would still offer the player just drafted.
  ClearListColumns(dc);
  if (made.competitionEnded) ShowNoLongerCompeting(dc);
  if (outcome.pick.takeBackAsked && OfferTakeBack(dc)) return TurnOutcome::Kind::TakenBack;
  return outcome.kind;
}

// A turn of designated order: the owner named, then his turn, until a turn
// is not given up.
TurnOutcome::Kind PlayDesignatedTurn(DraftContext& dc) {
  for (;;) {
    const std::optional<int> owner = AskOwnerNumber(dc);
    if (!owner) return TurnOutcome::Kind::Quit;
    dc.engine.NameOwner(*owner);
    const TurnOutcome::Kind turn = PlayTurn(dc);
    if (turn != TurnOutcome::Kind::Abandoned) return turn;
  }
}

}  // namespace

TurnOutcome::Kind PlayTurn(DraftContext& dc) { return MakeTurnPick(dc, TakeTurn(dc)); }

bool PlayComputerTurn(DraftContext& dc) { return MakeTurnPick(dc, ComputerTurn(dc)) != TurnOutcome::Kind::Stopped; }

PickMade MakePick(DraftContext& dc, const TurnPick& pick) {
  if (!IsPlayer(dc.players, pick.player))
    throw GrxError(err::kSubscript, 0, "pick of player " + std::to_string(pick.player) + ", who is not in the table");
  return dc.engine.Pick(pick.player, pick.countedPosition, pick.byComputer ? PickBy::Computer : PickBy::Person);
}

std::optional<int> AskOwnerNumber(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  for (;;) {
    ClearRow(cs, 24);
    UseNormalPair(cs);
    ShowCursorAt(cs, 24, 1);
    Write(cs, "Enter the number of the owner picking (and ENTER) or 0 to exit ");
    SyncDraftFile(dc);
    const long owner = ReadDecimal(ReadLine(cs, 14));
    if (owner == 0) {
      if (AskToQuit(dc)) return std::nullopt;
      continue;
    }
    if (owner >= 1 && owner <= dc.draft.ownerCount) return static_cast<int>(owner);
  }
}

DraftEnd RunDraft(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  ClearScreen(cs);
  if (d.humanCount == 0)
    ShowMessage(cs, 24, "The computer is now drafting" + FormatNumber(d.ownerCount) + " teams. Please don't disturb!");
  dc.view.showRealTeam = 1;
  // Only a draft that never waits for a key between picks may leave its
  // lines unsynced until the end; every other wait follows a synced pick.
  dc.file.SetSyncEachPick(d.humanCount != 0 || (d.draftOrder == "D" && !IsPlanned(d)));

  // The round is shown as it begins, and again after picks were taken back.
  bool showRound = true;
  for (;;) {
    const Turn turn = dc.engine.NextTurn();
    if (turn.complete) {
      CompleteDraft(dc);
      return DraftEnd::Complete;
    }
    if (turn.roundBegins || showRound) ShowRoundNumber(dc);
    showRound = false;
    switch (turn.owner == 0 ? PlayDesignatedTurn(dc) : PlayTurn(dc)) {
      case TurnOutcome::Kind::Quit: return DraftEnd::Quit;
      case TurnOutcome::Kind::Stopped: return DraftEnd::Stopped;
      case TurnOutcome::Kind::TakenBack: showRound = true; break;
      default: break;
    }
  }
}

}  // namespace grx
