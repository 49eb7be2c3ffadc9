/*
 * Draws the editor's screens and turns the user's menu keys into a choice of position, real team
 * or player. The grid choosers and the list picker run the pointer menu under one set of rules and
 * store its function keys in the session, where ShowKeyLegend acts on F3 and then clears them. A
 * caller must therefore test those keys before it shows the legend again. The session also keeps
 * the length of the last list, so that a shorter one does not leave old names standing.
 */
#include "editor/editor_screens.h"

#include <algorithm>
#include <vector>

#include "console/console.h"

namespace grx {

namespace {

const std::vector<int> kListColumns = {13, 36, 59};
constexpr int kListTopRow = 3;
constexpr int kListRows = 20;
constexpr int kListInnerWidth = 21;
const std::string kBlankCell(20, ' ');

constexpr int kTitleRow = 1;
constexpr int kTitleBlankFrom = 13;
const std::vector<int> kTitleColumns = {14, 37, 60};

constexpr int kTeamGridCells = 28;

GridLayout PositionGrid(const ConsoleState& cs) { return GridLayout{{2, 6}, 3, 4, 3, cs.colors[1]}; }
GridLayout TeamGrid(const ConsoleState& cs) { return GridLayout{{2, 7}, 9, 14, 4, cs.colors[4]}; }

std::vector<std::string> PositionCodes() {
  std::vector<std::string> codes;
  // Codes go in from position 1 upward, so the entry number chosen in the grid is the position
  // number itself.
  for (int p = 1; p <= kPositionCount; ++p) codes.emplace_back(kPositionAbbrev[static_cast<std::size_t>(p)]);
  return codes;
}

std::vector<std::string> TeamCodes(const RealTeams& teams) {
  std::vector<std::string> codes;
  // Stops at 28 codes, two columns of 14. Entry t is again team t, which AtTeamSearch relies on.
  for (int t = 1; t <= std::min(teams.count, kTeamGridCells); ++t)
    codes.push_back(teams.abbrevs[static_cast<std::size_t>(t)].substr(0, 3));
  return codes;
}

void DrawListBoxes(ConsoleState& cs) {
  for (std::size_t c = 0; c < kListColumns.size(); ++c)
    DrawBox(cs, Area{.topRow = kListTopRow, .startColumn = kListColumns[c], .width = kListInnerWidth,
                     .rows = kListRows, .color = cs.colors[c + 2]});
}

void ShowAt(ConsoleState& cs, int row, int column, const std::string& text) {
  HideCursorAt(cs, row, column);
  Write(cs, text);
}

// The title at each of its columns the list length calls for, never past
// the end of the row.
void ShowTitle(ConsoleState& cs, const std::string& title, int n) {
  // 20 players give one title, 21 give two and 41 give three.
  const int places = n > 40 ? 3 : n > 20 ? 2 : 1;
  for (int i = 0; i < places; ++i) {
    const int column = kTitleColumns[static_cast<std::size_t>(i)];
    // Column 60 leaves 80 - 60 + 1 = 21 characters. Writing left to right lets the next title
    // cover the tail of a long one.
    ShowAt(cs, kTitleRow, column, title.substr(0, static_cast<std::size_t>(80 - column + 1)));
  }
}

void BlankListColumns(ConsoleState& cs) {
  // An empty list laid over a full page of three columns leaves only blank cells.
  FillPageColumns(cs, {}, ListPage{1, kPageSize, 1}, kListColumns, kListTopRow, kListRows, 3, kBlankCell);
}

// A menu that ends on a page or function key leaves its pointer standing.
void ErasePointer(ConsoleState& cs, const PointerMenuResult& result) {
  if (result.row < 1) return;
  // result.column counts the list columns from 1.
  ShowAt(cs, result.row, kListColumns[static_cast<std::size_t>(result.column - 1)], " ");
}

}  // namespace

PointerMenuRules EditorPointerRules() {
  PointerMenuRules rules;
  rules.movesOnlyToEntries = false;
  rules.tabPagesDown = true;
  rules.previewFlag = nullptr;
  return rules;
}

void ShowKeyLegend(EditorSession& s) {
  ConsoleState& cs = s.cs;
  // F3 takes effect here, not where it was pressed: the list screens call this before they build
  // their lines, so the new setting shows at once.
  if (s.functionKeys[3]) s.showNumbers = !s.showNumbers;
  ShowMessage(cs, 25,
              std::string("F1-Help  F2-Find Player by ") + (s.byTeam ? "Position" : "Real Team") +
                  " F4-Convert Positions");
  // Without this, the next call would see the same F3 again and switch the numbers back.
  for (int i = 1; i <= 9; ++i) s.functionKeys.down[static_cast<std::size_t>(i)] = false;
}

std::string MainMessage(const EditorSession& s) {
  return s.byTeam ? "Select the TEAM by moving the arrows and pressing the space bar"
                  : "Select POSITION by moving the arrow and pressing the space bar";
}

void DrawMainScreen(EditorSession& s) {
  ConsoleState& cs = s.cs;
  ShowAt(cs, 1, 2, "Positions");
  ShowMessage(cs, 24, MainMessage(s));
  DrawListBoxes(cs);
  DrawGrid(cs, TeamGrid(cs), TeamCodes(s.teams));
  ShowKeyLegend(s);
}

PointerMenuResult ChoosePositionInGrid(EditorSession& s, const std::string& message) {
  const PointerMenuResult result =
      ChooseFromGrid(s.cs, PositionGrid(s.cs), PositionCodes(), message, EditorPointerRules());
  s.functionKeys = result.functionKeys;
  return result;
}

PointerMenuResult ChooseRealTeam(EditorSession& s, const std::string& message) {
  const PointerMenuResult result =
      ChooseFromGrid(s.cs, TeamGrid(s.cs), TeamCodes(s.teams), message, EditorPointerRules());
  s.functionKeys = result.functionKeys;
  return result;
}

PickOutcome PickPlayerFromList(EditorSession& s, const std::string& title, const PlayerList& list) {
  ConsoleState& cs = s.cs;
  const int n = static_cast<int>(list.lines.size());
  ShowAt(cs, kTitleRow, kTitleBlankFrom, std::string(80 - kTitleBlankFrom + 1, ' '));
  ShowMessage(cs, 24, "Move the pointer to the player you want and use the space bar to select");
  // Must come before the fill below, which covers only two columns for up to 40 players: after a
  // list of 50, one of 30 would leave names in the third.
  if (s.previousListLength > n) BlankListColumns(cs);
  s.previousListLength = n;
  ShowTitle(cs, title, n);

  ListPage page{1, std::min(n, kPageSize), 1};
  PointerMenuResult result;
  bool pageDown = false, pageUp = false;
  for (;;) {
    if (n > kPageSize) page = TurnPage(cs, page, n, pageDown, pageUp);
    MenuList entries =
        FillPageColumns(cs, list.lines, page, kListColumns, kListTopRow, kListRows, n > 40 ? 3 : 2, kBlankCell);
    // An empty list gives 0 - 1 + 1 = 0 entries.
    const int onPage = std::max(0, std::min(page.listLast, n) - page.listFirst + 1);
    for (;;) {
      result = PointerMenu(cs, PointerMenuLayout{kListColumns, kListTopRow, kListRows, onPage}, EditorPointerRules(),
                           entries);
      s.functionKeys = result.functionKeys;
      if (!result.pageDown && !result.pageUp) break;
      pageDown = result.pageDown;
      pageUp = result.pageUp;
      // A list of several pages goes back to the outer loop to turn and refill; a single page only
      // loses its old pointer and runs the menu again.
      if (n > kPageSize) break;
      ErasePointer(cs, result);
    }
    if (!result.pageDown && !result.pageUp) break;
  }

  if (result.escape) return {PickOutcome::Kind::BackedOut, 0};
  if (result.functionKeys.any()) return {PickOutcome::Kind::FunctionKey, 0};
  if (result.chosenEntry == 0) return {PickOutcome::Kind::NoPlayer, 0};
  // chosenEntry counts within the page: entry 5 of a page starting at 61 is list entry 65, at
  // index 64. This needs list.players in the same order as list.lines.
  const int listIndex = page.listFirst - 1 + result.chosenEntry;
  return {PickOutcome::Kind::Player, list.players[static_cast<std::size_t>(listIndex - 1)]};
}

}  // namespace grx
