/*
 * Plays a computer owner's turn with the engine's proposals on the screen. The proposals are found
 * first, and a stop ends the turn there; otherwise a person, if one takes part, answers the
 * prompt, and a typed number leads on to the acknowledgement. Nothing is recorded here: the
 * decision goes back to the caller as a TurnPick, or as HandedOver or Stopped.
 */
#include "draft/drafters_aid.h"

#include "console/console.h"
#include "draft/adp_aid.h"
#include "draft/waits.h"
#include "draft/turn_outcome.h"
#include "draft/turn.h"

namespace grx {

namespace {

constexpr char kPleaseWait[] = "Please wait while I review the available players and present my choices";

void ShowPleaseWait(ConsoleState& cs) {
  ClearRow(cs, 24);
  PrintCentred(cs, 24, kPleaseWait);
}

// The engine's proposals, with the wait message shown for each one looked
// for; nothing at a stop, its screen shown.
std::optional<Suggestions> FindSuggestions(DraftContext& dc) {
  const Suggestions found = dc.engine.Suggest();
  for (int i = 0; i < found.tries; ++i) ShowPleaseWait(dc.cs);
  if (found.stop != DraftStop::None) {
    ShowDraftStop(dc, found.stop, found.stopPosition);
    return std::nullopt;
  }
  return found;
}

const char* SelectLine(int count) {
  switch (count) {
    case 1:
      return "Select 1 to pick the suggestion or ESCape to override";
    case 2:
      return "Select 1 or 2 to pick a suggestion or ESCape to override";
    default:
      return "Select 1, 2, or 3 to pick a suggestion or ESCape to override";
  }
}

// The user's choice among the proposals: 1-3, or 0 for Esc; `typed` is
// whether the key named it.
int AskForSuggestion(DraftContext& dc, const Suggestions& found, bool& typed) {
  ConsoleState& cs = dc.cs;
  ClearRow(cs, 25);
  PrintCentred(cs, 25, SelectLine(found.count));
  ShowLastYear(dc, found.player[1]);
  if (dc.draft.draftByAdp) ShowProposalValues(dc, found);
  ShowMessage(cs, 24, SuggestionMessage(dc.players, found));
  SyncDraftFile(dc);
  const Key key = WaitDraftKey(dc);
  typed = false;
  if (key.text.size() == 1) {
    const char c = key.text[0];
    if (c == '\x1b') return 0;
    // Only the number of a proposal on offer counts as typed. With two proposals, 3 fails the test
    // (3 > 2) and falls through to proposal 1, like ENTER or another stray key.
    if (c >= '1' && c - '0' <= found.count) {
      typed = true;
      return c - '0';
    }
  }
  // The default leaves typed false, so the caller skips the acknowledgement and F12 cannot be
  // asked for there.
  return 1;
}

// True when F12 asked for the take-back meanwhile.
bool AcknowledgeSuggestion(DraftContext& dc, int player) {
  ConsoleState& cs = dc.cs;
  const std::string announcement = AnnouncePick(dc, player);
  ShowLastYear(dc, player);
  ClearRow(cs, 25);
  HideCursorAt(cs, 25, 15);
  Write(cs, "Hit a key to acknowledge this pick and proceed ...");
  ShowMessage(cs, 24, announcement);
  return AcknowledgeComputerPick(dc);
}

}  // namespace

std::string SuggestionMessage(const PlayerTable& players, const Suggestions& found) {
  std::string text = "I suggest";
  // Proposals are numbered from 1, matching the digits the user types; entry 0 is not read.
  for (int s = 1; s <= found.count; ++s)
    text += " " + std::to_string(s) + "-" + players.playerName[found.player[static_cast<std::size_t>(s)]];
  return text;
}

TurnOutcome RunDraftersAid(DraftContext& dc) {
  const DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  const std::optional<Suggestions> found = FindSuggestions(dc);
  if (!found) return TurnOutcome::Kind::Stopped;

  int chosen = 1;
  bool takeBackAsked = false;
  // With no person in the draft nobody could answer, so proposal 1 stands without a key.
  if (d.humanCount != 0) {
    bool typed = false;
    chosen = AskForSuggestion(dc, *found, typed);
    if (chosen == 0) {
      // The position menu that follows writes its message on row 24 only, so the select line would
      // otherwise stay on row 25.
      ClearRow(cs, 25);
      return TurnOutcome::Kind::HandedOver;
    }
    if (typed) takeBackAsked = AcknowledgeSuggestion(dc, found->player[static_cast<std::size_t>(chosen)]);
  } else {
    ShowLastYear(dc, found->player[1]);
  }
  const auto at = static_cast<std::size_t>(chosen);
  return TurnPick{found->player[at], found->position[at], true, takeBackAsked};
}

}  // namespace grx
