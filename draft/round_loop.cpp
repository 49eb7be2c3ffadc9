// The round loop: rounds one after another, the turns of each, and the
// recording of every pick with its line in the draft file.
#include <optional>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"
#include "platform/error.h"

namespace grx {

namespace {

[[noreturn]] void CompleteDraft(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ShowMessageAt(cs, 24, "Round" + FormatNumber(dc.draft.currentRound) + " - The draft is complete - hit a key to continue");
  SyncDraftFile(dc);
  WaitKey(cs);
  OfferPrintout(dc);
  LeaveDraftProgram(dc);
}

// The turns of currentRound from turn `firstSlot`; ends early when picks
// were taken back.
void PlayRound(DraftContext& dc, int firstSlot) {
  DraftState& d = dc.draft;
  for (int slot = firstSlot; slot <= d.ownerCount; ++slot) {
    if (d.draftOrder == "D") {
      do {
        AskOwnerNumber(dc);
        PlayTurn(dc);
      } while (dc.turnAbandoned && !dc.picksTakenBack);
    } else {
      d.currentOwner = TurnOwner(d.draftOrder, d.currentRound, slot, d.ownerCount);
      PlayTurn(dc);
    }
    if (dc.picksTakenBack) return;
  }
}

void ShowRoundNumber(DraftContext& dc) {
  HideCursorAt(dc.cs, 23, 2);
  Write(dc.cs, "Round:" + FormatNumber(dc.draft.currentRound) + " ");
}

// Records the pick a turn decided; after a computer pick that ended the
// competition with the opponent, says so.
void RecordTurnPick(DraftContext& dc, const std::optional<TurnPick>& pick) {
  if (!pick) return;
  RecordPick(dc, pick->player, pick->countedPosition);
  NotePickMade(dc, !pick->byComputer);
  if (pick->byComputer && dc.draft.competitionState == 1) ShowNoLongerCompeting(dc);
}

}  // namespace

void PlayTurn(DraftContext& dc) {
  NoteTurnStart(dc);
  RecordTurnPick(dc, TakeTurn(dc));
}

void ChooseComputerPick(DraftContext& dc) {
  NoteTurnStart(dc);
  RecordTurnPick(dc, ComputerTurn(dc));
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

void AskOwnerNumber(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  for (;;) {
    cs.messageRow = 24;
    ClearRow(cs);
    UseNormalPair(cs);
    ShowCursorAt(cs, 24, 1);
    Write(cs, "Enter the number of the owner picking (and ENTER) or 0 to exit ");
    SyncDraftFile(dc);
    const long owner = ReadDecimal(ReadLine(cs, 14));
    if (owner == 0) {
      AskToQuit(dc);
      continue;
    }
    if (owner >= 1 && owner <= dc.draft.ownerCount) {
      dc.draft.currentOwner = static_cast<int>(owner);
      return;
    }
  }
}

void RunDraft(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftState& d = dc.draft;
  FillPriorityOrder(d);
  ClearScreen(cs);
  cs.messageRow = 24;
  if (d.humanCount == 0) {
    cs.messageText = "The computer is now drafting" + FormatNumber(d.ownerCount) + " teams. Please don't disturb!";
    ShowMessage(cs);
  }
  d.showRealTeam = 1;
  // Only a draft that never waits for a key between picks may leave its
  // lines unsynced until the end; every other wait follows a synced pick.
  dc.syncEachPick = d.humanCount != 0 || d.draftOrder == "D" ? 1 : 0;
  // A continued draft's history began with the picks read back.
  if (!dc.history.begun()) dc.history.Begin(d);
  BeginTakeBacks(dc);

  // A continued draft goes on in the round it stopped in.
  int firstSlot = dc.partialRoundPicks + 1;
  dc.partialRoundPicks = 0;
  bool startRound = true;
  for (;;) {
    if (startRound && !StartRound(d)) CompleteDraft(dc);
    ShowRoundNumber(dc);
    PlayRound(dc, firstSlot);
    if (dc.picksTakenBack) {
      SettleTurnAfterTakeBack(dc, firstSlot, startRound);
    } else {
      firstSlot = 1;
      startRound = true;
    }
  }
}

}  // namespace grx
