#include "draft/drafters_aid.h"

#include "console/console.h"
#include "draft/draft_ops.h"

namespace grx {

namespace {

constexpr char kPleaseWait[] = "Please wait while I review the available players and present my choices";

void ShowPleaseWait(ConsoleState& cs) {
  cs.messageRow = 24;
  ClearRow(cs);
  cs.messageText = kPleaseWait;
  PrintCentred(cs);
}

// Up to three proposals, each excluding the players proposed before it.
void FindSuggestions(DraftContext& dc) {
  PlayerTable& pt = dc.players;
  dc.suggestionCount = 0;
  for (int s = 1; s <= 3; ++s) {
    ShowPleaseWait(dc.cs);
    ChoosePosition(dc);
    const int position = dc.draft.lastChosenPosition;
    ListAvailableAtPosition(dc, position);
    SelectTierCandidates(dc);
    if (dc.candidates.empty()) {
      if (s == 1) StopRanOutOfPlayers(dc, position);
      break;
    }
    PickCandidate(dc);
    dc.suggestedPlayer[s] = dc.pickedCandidate;
    dc.suggestedPosition[s] = position;
    pt.taken[dc.pickedCandidate] = 1;
    dc.suggestionCount = s;
  }
  for (int s = 1; s <= dc.suggestionCount; ++s) pt.taken[dc.suggestedPlayer[s]] = 0;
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

// The user's choice among the proposals: 1-3, or 0 for Esc.
int AskForSuggestion(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  cs.messageRow = 25;
  ClearRow(cs);
  cs.messageText = SelectLine(dc.suggestionCount);
  PrintCentred(cs);
  ShowLastYear(dc, dc.suggestedPlayer[1]);
  ShowMessageAt(cs, 24, SuggestionMessage(dc));
  SyncDraftFile(dc);
  WaitKey(cs);
  if (cs.lastKey.size() == 1) {
    const char key = cs.lastKey[0];
    if (key == '\x1b') return 0;
    if (key >= '1' && key - '0' <= dc.suggestionCount) return key - '0';
  }
  return 1;
}

void AcknowledgeSuggestion(DraftContext& dc, int s) {
  ConsoleState& cs = dc.cs;
  const int player = dc.suggestedPlayer[s];
  AnnouncePick(dc, player);
  ShowLastYear(dc, player);
  cs.messageRow = 25;
  ClearRow(cs);
  HideCursorAt(cs, 25, 15);
  Write(cs, "Hit a key to acknowledge this pick and proceed ...");
  ShowMessageAt(cs, 24, dc.announcement);
  WaitKey(cs);
}

}  // namespace

std::string SuggestionMessage(const DraftContext& dc) {
  std::string text = "I suggest";
  for (int s = 1; s <= dc.suggestionCount; ++s)
    text += " " + std::to_string(s) + "-" + dc.players.playerName[dc.suggestedPlayer[s]];
  return text;
}

void RunDraftersAid(DraftContext& dc) {
  DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  FindSuggestions(dc);

  int chosen = 1;
  if (d.humanCount != 0) {
    chosen = AskForSuggestion(dc);
    if (chosen == 0) {
      d.overrideRequested = 1;
      cs.messageRow = 25;
      ClearRow(cs);
      cs.messageRow = 24;
      return;
    }
    if (cs.lastKey.size() == 1 && cs.lastKey[0] == '0' + chosen) AcknowledgeSuggestion(dc, chosen);
  } else {
    ShowLastYear(dc, dc.suggestedPlayer[1]);
  }
  RecordPick(dc, dc.suggestedPlayer[chosen], dc.suggestedPosition[chosen]);
  if (d.competitionState == 1) ShowNoLongerCompeting(dc);
}

}  // namespace grx
