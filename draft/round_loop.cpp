#include "draft/round_loop.h"

#include "console/console.h"
#include "datafiles/decimal.h"
#include "draft/draft_ops.h"

namespace grx {

int TurnOwner(const std::string& draftOrder, int round, int slot, int ownerCount) {
  if (draftOrder == "S" && round % 2 == 0) return ownerCount + 1 - slot;
  return slot;
}

void FillPriorityOrder(DraftContext& dc) {
  for (int r = 1; r <= kMaxRounds; ++r) dc.priorityOrder[r] = "123456";
}

namespace {

[[noreturn]] void CompleteDraft(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftState& d = dc.draft;
  d.currentRound = d.roundCount;
  d.draftComplete = 1;
  ShowMessageAt(cs, 24, "Round" + FormatNumber(d.currentRound) + " - The draft is complete - hit a key to continue");
  SyncDraftFile(dc);
  WaitKey(cs);
  OfferPrintout(dc);
  LeaveDraftProgram(dc);
}

void ShowRoundNumber(DraftContext& dc) {
  HideCursorAt(dc.cs, 23, 2);
  Write(dc.cs, "Round:" + FormatNumber(dc.draft.currentRound) + " ");
}

void TakeTurn(DraftContext& dc) {
  dc.turnAbandoned = 0;
  PlayTurn(dc);
}

}  // namespace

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
  FillPriorityOrder(dc);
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

  for (;;) {
    d.currentRound += 1;
    d.lastChosenPosition = 0;
    d.overrideRequested = 0;
    if (d.currentRound > d.roundCount) CompleteDraft(dc);
    ShowRoundNumber(dc);
    // A continued draft goes on in the round it stopped in.
    const int firstSlot = dc.partialRoundPicks + 1;
    dc.partialRoundPicks = 0;
    for (int slot = firstSlot; slot <= d.ownerCount; ++slot) {
      if (d.draftOrder == "D") {
        do {
          AskOwnerNumber(dc);
          TakeTurn(dc);
        } while (dc.turnAbandoned);
      } else {
        d.currentOwner = TurnOwner(d.draftOrder, d.currentRound, slot, d.ownerCount);
        TakeTurn(dc);
      }
    }
  }
}

}  // namespace grx
