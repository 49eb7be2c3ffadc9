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

// The engine's proposals, with the wait message shown for each one looked
// for.
void FindSuggestions(DraftContext& dc) {
  const Suggestions found = SuggestPicks(dc.players, dc.draft, dc.random);
  for (int i = 0; i < found.tries; ++i) ShowPleaseWait(dc.cs);
  if (found.stop != DraftStop::None) ShowDraftStop(dc, found.stop, found.stopPosition);
  dc.suggestionCount = found.count;
  for (int s = 1; s <= found.count; ++s) {
    dc.suggestedPlayer[static_cast<std::size_t>(s)] = found.player[static_cast<std::size_t>(s)];
    dc.suggestedPosition[static_cast<std::size_t>(s)] = found.position[static_cast<std::size_t>(s)];
  }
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

std::optional<TurnPick> RunDraftersAid(DraftContext& dc) {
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
      return std::nullopt;
    }
    if (cs.lastKey.size() == 1 && cs.lastKey[0] == '0' + chosen) AcknowledgeSuggestion(dc, chosen);
  } else {
    ShowLastYear(dc, dc.suggestedPlayer[1]);
  }
  return TurnPick{dc.suggestedPlayer[static_cast<std::size_t>(chosen)], dc.suggestedPosition[static_cast<std::size_t>(chosen)],
                  true};
}

}  // namespace grx
