#include "editor/editor_program.h"

#include "console/console.h"
#include "editor/editor_screens.h"
#include "editor/editor_startup.h"
#include "editor/player_changes.h"

namespace grx {

namespace {


// Where the browsing goes next.
enum class Step { MainScreen, PositionGrid, TeamSearch, PositionList, TeamList, ClosingQuestion, Leave };

bool FunctionKey(const EditorSession& s, int n) { return s.functionKeys[n]; }

Step AtPositionGrid(EditorSession& s) {
  const PointerMenuResult result = ChoosePositionInGrid(s, MainMessage(s));
  const int position = result.chosenEntry;
  if (FunctionKey(s, 3)) {
    ShowKeyLegend(s);
    return Step::PositionGrid;
  }
  if (FunctionKey(s, 4)) {
    if (s.master.canRewrite()) ConvertPositions(s); else RefuseChange(s);
    return Step::MainScreen;
  }
  if (result.escape) return Step::ClosingQuestion;
  if (FunctionKey(s, 7) || FunctionKey(s, 8)) return Step::MainScreen;
  // Tab and PgDn count as F2 here.
  if (FunctionKey(s, 2) || result.pageDown || s.byTeam) return Step::TeamSearch;
  if (position == 0) return Step::MainScreen;
  s.chosenPosition = position;
  return Step::PositionList;
}

Step AtTeamSearch(EditorSession& s) {
  s.byTeam = true;
  ShowKeyLegend(s);
  const PointerMenuResult result = ChooseRealTeam(s, "Select the real team to select from or Esc (back up)");
  const int team = result.chosenEntry;
  if (FunctionKey(s, 2) || result.pageDown) {
    s.byTeam = false;
    return Step::MainScreen;
  }
  if (result.escape) return Step::ClosingQuestion;
  // The main screen's key legend switches the number display for F3.
  if (FunctionKey(s, 3) || team == 0) return Step::MainScreen;
  s.chosenTeam = team;
  return Step::TeamList;
}

// A chosen player is changed, or refused when the file is only shown;
// returns the real team he had before.
int ChangePlayer(EditorSession& s, int k) {
  if (s.master.canRewrite()) return EditPlayer(s, k);
  RefuseChange(s);
  return s.table.player(k).realTeamNumber;
}

Step AtPositionList(EditorSession& s) {
  ShowKeyLegend(s);
  const PlayerList list = ListPlayersOfPosition(s.table, s.chosenPosition, s.teams, s.showNumbers);
  const PickOutcome outcome = PickPlayerFromList(s, PositionListTitle(s.chosenPosition), list);
  switch (outcome.kind) {
    case PickOutcome::Kind::Player: ChangePlayer(s, outcome.player); return Step::PositionList;
    case PickOutcome::Kind::FunctionKey: return Step::PositionList;
    case PickOutcome::Kind::BackedOut:
    case PickOutcome::Kind::NoPlayer: break;
  }
  return Step::MainScreen;
}

Step AtTeamList(EditorSession& s) {
  ShowKeyLegend(s);
  const PlayerList list = ListPlayersOfTeam(s.table, s.chosenTeam, s.playersInRecords(), s.showNumbers);
  const PickOutcome outcome =
      PickPlayerFromList(s, s.teams.names[static_cast<std::size_t>(s.chosenTeam)], list);
  switch (outcome.kind) {
    case PickOutcome::Kind::Player: s.chosenTeam = ChangePlayer(s, outcome.player); return Step::TeamList;
    case PickOutcome::Kind::FunctionKey:
      if (!FunctionKey(s, 2)) return Step::TeamList;
      s.byTeam = false;
      break;
    case PickOutcome::Kind::BackedOut:
    case PickOutcome::Kind::NoPlayer: break;
  }
  return Step::MainScreen;
}

Step AtClosingQuestion(EditorSession& s) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  ShowMessage(cs, 24, "You pressed the Escape key. Are you finished making changes? (Y/N) ");
  if (s.waitKey().is('N')) return Step::MainScreen;
  return Step::Leave;
}

// The screens one after another until the user is finished.
void Browse(EditorSession& s) {
  Step step = Step::MainScreen;
  for (;;) {
    switch (step) {
      case Step::MainScreen:
        DrawMainScreen(s);
        step = Step::PositionGrid;
        break;
      case Step::PositionGrid: step = AtPositionGrid(s); break;
      case Step::TeamSearch: step = AtTeamSearch(s); break;
      case Step::PositionList: step = AtPositionList(s); break;
      case Step::TeamList: step = AtTeamList(s); break;
      case Step::ClosingQuestion: step = AtClosingQuestion(s); break;
      case Step::Leave: return;
    }
  }
}

// Start-up, the browsing, and the way back to GRXMNU.
ProgramEnd RunEditor(ConsoleState& cs) {
  EditorSession session(cs);
  if (StartEditor(session)) Browse(session);
  return LeaveEditor(session);
}

}  // namespace

std::optional<ProgramStart> RunEditorProgram(Platform& platform) {
  ConsoleState cs(platform);
  cs.helpFile = "KVT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
  return RunUnderErrorHandler(cs, false, [&cs] { return RunEditor(cs); });
}

}  // namespace grx
