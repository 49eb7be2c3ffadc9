// The round loop: rounds one after another, the turns of each, and the
// recording of every pick with its line in the draft file.
#include <optional>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"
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

// Records the pick a turn decided; after a computer pick that ended the
// competition with the opponent, says so.
TurnOutcome::Kind RecordTurnPick(DraftContext& dc, const TurnOutcome& outcome) {
  if (outcome.kind != TurnOutcome::Kind::Picked) return outcome.kind;
  RecordPick(dc, outcome.pick.player, outcome.pick.countedPosition);
  NotePickMade(dc, !outcome.pick.byComputer);
  if (outcome.pick.byComputer && dc.draft.competitionState == 1) ShowNoLongerCompeting(dc);
  return outcome.kind;
}

// The turns of currentRound from turn `firstSlot`: Picked when every turn
// was played, or what ended the round early (picks taken back, a quit, a
// stop).
TurnOutcome::Kind PlayRound(DraftContext& dc, int firstSlot) {
  DraftState& d = dc.draft;
  for (int slot = firstSlot; slot <= d.ownerCount; ++slot) {
    TurnOutcome::Kind turn = TurnOutcome::Kind::Abandoned;
    if (d.draftOrder == "D") {
      while (turn == TurnOutcome::Kind::Abandoned) {
        const std::optional<int> owner = AskOwnerNumber(dc);
        if (!owner) return TurnOutcome::Kind::Quit;
        d.currentOwner = *owner;
        turn = PlayTurn(dc);
      }
    } else {
      d.currentOwner = TurnOwner(d.draftOrder, d.currentRound, slot, d.ownerCount);
      turn = PlayTurn(dc);
    }
    if (turn != TurnOutcome::Kind::Picked) return turn;
  }
  return TurnOutcome::Kind::Picked;
}

}  // namespace

TurnOutcome::Kind PlayTurn(DraftContext& dc) {
  NoteTurnStart(dc);
  return RecordTurnPick(dc, TakeTurn(dc));
}

bool ChooseComputerPick(DraftContext& dc) {
  NoteTurnStart(dc);
  return RecordTurnPick(dc, ComputerTurn(dc)) != TurnOutcome::Kind::Stopped;
}

void RecordPick(DraftContext& dc, int player, int countedPosition) {
  if (!IsPlayer(dc.players, player))
    throw GrxError(err::kSubscript, 0, "pick of player " + std::to_string(player) + ", who is not in the table");
  const RecordedPick pick = RecordPick(dc.players, dc.draft, player, countedPosition);
  if (dc.history.begun()) dc.history.Add(dc.draft, pick);
  if (dc.draftFile == nullptr) throw GrxError(err::kFileNotFound, 0, "the draft file is not open for the pick");
  dc.draftFile->Append(PickLineOf(dc.players, pick));
  dc.unsyncedPicks += 1;
  if (dc.syncEachPick) SyncDraftFile(dc);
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

DraftEnd RunDraft(DraftContext& dc, int partialRoundPicks) {
  ConsoleState& cs = dc.cs;
  DraftState& d = dc.draft;
  FillPriorityOrder(d);
  ClearScreen(cs);
  if (d.humanCount == 0)
    ShowMessage(cs, 24, "The computer is now drafting" + FormatNumber(d.ownerCount) + " teams. Please don't disturb!");
  d.showRealTeam = 1;
  // Only a draft that never waits for a key between picks may leave its
  // lines unsynced until the end; every other wait follows a synced pick.
  dc.syncEachPick = d.humanCount != 0 || d.draftOrder == "D" ? 1 : 0;
  // A continued draft's history began with the picks read back.
  if (!dc.history.begun()) dc.history.Begin(d);
  BeginTakeBacks(dc);

  // A continued draft goes on in the round it stopped in.
  int firstSlot = partialRoundPicks + 1;
  bool startRound = true;
  for (;;) {
    if (startRound && !StartRound(d)) {
      CompleteDraft(dc);
      return DraftEnd::Complete;
    }
    ShowRoundNumber(dc);
    switch (PlayRound(dc, firstSlot)) {
      case TurnOutcome::Kind::Quit: return DraftEnd::Quit;
      case TurnOutcome::Kind::Stopped: return DraftEnd::Stopped;
      case TurnOutcome::Kind::TakenBack: SettleTurnAfterTakeBack(dc, firstSlot, startRound); break;
      default:
        firstSlot = 1;
        startRound = true;
        break;
    }
  }
}

}  // namespace grx
