#include "editor/editor_program.h"

#include "console/console.h"
#include "editor/editor_screens.h"
#include "editor/editor_startup.h"
#include "editor/player_changes.h"

namespace grx {

namespace {


// Where the browsing goes next.
enum class Step { MainScreen, PositionGrid, TeamSearch, PositionList, TeamList, ClosingQuestion, Leave };

// The screen that comes next, and for a list the position or the real team
// it lists.
struct Next {
  Next(Step s, int c = 0) : step(s), chosen(c) {}  // NOLINT: a step without a choice
  Step step;
  int chosen;
};

bool FunctionKey(const EditorSession& s, int n) { return s.functionKeys[n]; }

Next AtPositionGrid(EditorSession& s) {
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
  return {Step::PositionList, position};
}

Next AtTeamSearch(EditorSession& s) {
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
  return {Step::TeamList, team};
}

// A chosen player is changed, or refused when the file is only shown;
// returns the real team he had before.
int ChangePlayer(EditorSession& s, int k) {
  if (s.master.canRewrite()) return EditPlayer(s, k);
  RefuseChange(s);
  return s.table.player(k).realTeamNumber;
}

Next AtPositionList(EditorSession& s, int position) {
  ShowKeyLegend(s);
  const PlayerList list = ListPlayersOfPosition(s.table, position, s.teams, s.showNumbers);
  const PickOutcome outcome = PickPlayerFromList(s, PositionListTitle(position), list);
  switch (outcome.kind) {
    case PickOutcome::Kind::Player: ChangePlayer(s, outcome.player); return {Step::PositionList, position};
    case PickOutcome::Kind::FunctionKey: return {Step::PositionList, position};
    case PickOutcome::Kind::BackedOut:
    case PickOutcome::Kind::NoPlayer: break;
  }
  return Step::MainScreen;
}

Next AtTeamList(EditorSession& s, int team) {
  ShowKeyLegend(s);
  const PlayerList list = ListPlayersOfTeam(s.table, team, s.playersInRecords(), s.showNumbers);
  const PickOutcome outcome = PickPlayerFromList(s, s.teams.names[static_cast<std::size_t>(team)], list);
  switch (outcome.kind) {
    case PickOutcome::Kind::Player: return {Step::TeamList, ChangePlayer(s, outcome.player)};
    case PickOutcome::Kind::FunctionKey:
      if (!FunctionKey(s, 2)) return {Step::TeamList, team};
      s.byTeam = false;
      break;
    case PickOutcome::Kind::BackedOut:
    case PickOutcome::Kind::NoPlayer: break;
  }
  return Step::MainScreen;
}

Next AtClosingQuestion(EditorSession& s) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  ShowMessage(cs, 24, "You pressed the Escape key. Are you finished making changes? (Y/N) ");
  if (s.waitKey().is('N')) return Step::MainScreen;
  return Step::Leave;
}

// The screens one after another until the user is finished.
void Browse(EditorSession& s) {
  Next next = Step::MainScreen;
  for (;;) {
    switch (next.step) {
      case Step::MainScreen:
        DrawMainScreen(s);
        next = Step::PositionGrid;
        break;
      case Step::PositionGrid: next = AtPositionGrid(s); break;
      case Step::TeamSearch: next = AtTeamSearch(s); break;
      case Step::PositionList: next = AtPositionList(s, next.chosen); break;
      case Step::TeamList: next = AtTeamList(s, next.chosen); break;
      case Step::ClosingQuestion: next = AtClosingQuestion(s); break;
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
