// The player picker: three list boxes of twenty players each, paged when a
// list is longer than sixty, and the grid of real teams.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/waits.h"
#include "draft/turn.h"

namespace grx {

namespace {

// The box columns copied into a vector, the form the page filler and the pointer menu take here.
const std::vector<int> kListColumns(kListBoxColumns.begin(), kListBoxColumns.end());
constexpr int kEntryWidth = 20;
constexpr int kGridRows = 7;
constexpr int kGridMinColumns = 4;

// Blanks columns 13 to 78 of row 1, so a shorter title leaves nothing of a longer one behind.
void BlankTitleRow(ConsoleState& cs) {
  HideCursorAt(cs, 1, 13);
  Write(cs, std::string(66, ' '));
}

// Keeps the order and length of the list, so an entry's place on the screen still leads back to
// the same player in the list.
std::vector<std::string> DisplayTexts(const AvailableList& list) {
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (const AvailableEntry& e : list) texts.push_back(e.display);
  return texts;
}

}  // namespace

void DrawListBoxes(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  for (std::size_t c = 0; c < kListColumns.size(); ++c)
    DrawBox(cs, Area{.topRow = kListBoxTopRow, .startColumn = kListColumns[c], .width = 21, .rows = kListBoxRows,
                     .color = cs.colors[c + 2]});
}

void ClearListColumns(DraftContext& dc) {
  // Nothing is wiped unless the columns are marked as written on. A caller that needs them blank
  // in any case must set the mark first.
  if (!dc.listColumnsDirty) return;
  ConsoleState& cs = dc.cs;
  UseNormalPair(cs);
  // The pointer column and the twenty characters of the entry beside it.
  const std::string blank(kEntryWidth + 1, ' ');
  for (int x : kListColumns) {
    for (int row = kListBoxTopRow; row < kListBoxTopRow + kListBoxRows; ++row) {
      HideCursorAt(cs, row, x);
      Write(cs, blank);
    }
  }
  dc.listColumnsDirty = 0;
}

// Walks the table from player 1 up, so the list comes out in order of player number, without those
// already taken. It is empty when the team has nobody left.
AvailableList ListAvailableOfTeam(const DraftContext& dc, int team) {
  const PlayerTable& pt = dc.players;
  AvailableList list;
  for (int p = 1; p <= pt.playerCount; ++p) {
    if (pt.playerTeam[static_cast<std::size_t>(p)] == team && pt.taken[static_cast<std::size_t>(p)] == 0)
      list.push_back({p, PlayerDisplayEntry(dc, p, EntryForm::TeamList)});
  }
  return list;
}

// The choice comes back in one of three forms: backed out, ended by function keys, or a player.
// When no entry was chosen, the player field keeps its initial value, so callers must allow for
// that.
PlayerChoice PickPlayerFromList(DraftContext& dc, const std::string& title, const AvailableList& list) {
  ConsoleState& cs = dc.cs;
  const int n = static_cast<int>(list.size());

  BlankTitleRow(cs);
  ShowMessage(cs, 24, "Move the pointer to the player you want and use the space bar to select");

  // The test needs the length of the list shown before, so the new length is stored only
  // afterwards.
  if (dc.previousListLength >= n) ClearListColumns(dc);
  dc.previousListLength = n;

  UseNormalPair(cs);
  HideCursorAt(cs, 1, 14);
  Write(cs, title);
  HideCursorAt(cs, 1, 37);
  Write(cs, title);
  // The third box is reached only by entry 41 and later, so a list of 40 or fewer gets no title
  // above it.
  if (n > 40) {
    HideCursorAt(cs, 1, 60);
    Write(cs, title);
  }

  // For an empty list this gives a page from 1 to 0, which the count of entries on the page below
  // turns into 0.
  dc.page = ListPage{1, std::min(n, kPageSize), 1};
  const std::vector<std::string> texts = DisplayTexts(list);
  const std::string blankCell(kEntryWidth, ' ');

  PointerMenuRules rules;
  rules.movesOnlyToEntries = true;
  rules.previewFlag = &dc.view.previewLastYear;
  // Reads dc.page when it is called, not when it is set up, so it follows the page being shown. On
  // a page that begins at 61, entry 5 is number 65 of the list, held at index 64.
  rules.preview = [&dc, &list](int entry) {
    const int number = dc.page.listFirst - 1 + entry;
    if (number < 1 || number > static_cast<int>(list.size())) return;
    ShowLastYear(dc, list[static_cast<std::size_t>(number - 1)].player);
  };

  bool pageDown = false, pageUp = false;
  for (;;) {
    if (n > kPageSize) {
      dc.page = TurnPage(cs, dc.page, n, pageDown, pageUp);
    }
    MenuList entries = FillPageColumns(cs, texts, dc.page, kListColumns, kListBoxTopRow, kListBoxRows, 3, blankCell);

    PointerMenuResult result;
    // Counts what the page really holds: with 75 players and a page beginning at 61, 75 - 61 + 1
    // gives 15 entries.
    const int onPage = std::max(0, std::min(dc.page.listLast, n) - dc.page.listFirst + 1);
    for (;;) {
      result = PointerMenu(cs, PointerMenuLayout{kListColumns, kListBoxTopRow, kListBoxRows, onPage}, rules, entries);
      if (!(result.pageDown || result.pageUp) || n > kPageSize) break;
      // A short list has no other page: the pointer goes back to its first entry.
      HideCursorAt(cs, result.row, kListColumns[static_cast<std::size_t>(result.column - 1)]);
      Write(cs, " ");
    }

    // The page key is kept for the top of the loop, where TurnPage acts on it before the columns
    // are filled again.
    if (result.pageDown || result.pageUp) {
      pageDown = result.pageDown;
      pageUp = result.pageUp;
      continue;
    }
    PlayerChoice choice;
    choice.backedOut = result.escape;
    choice.functionKeys = result.functionKeys;
    if (choice.backedOut || choice.functionKeys.any()) return choice;
    // The menu's chosen entry, counted from the first of the page.
    const int number = dc.page.listFirst - 1 + result.chosenEntry;
    if (result.chosenEntry != 0 && number >= 1 && number <= n)
      choice.player = list[static_cast<std::size_t>(number - 1)].player;
    return choice;
  }
}

// The texts begin with team 1, so the number of the chosen entry is also the team number that is
// returned.
int ChooseRealTeam(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const PlayerTable& pt = dc.players;
  const int teams = std::clamp(pt.realTeamCount, 0, kMaxRealTeams);
  // Four columns of seven hold 28 teams; a longer team file gets the
  // further columns it needs, so that every team can be chosen.
  const int columns = std::max(kGridMinColumns, (teams + kGridRows - 1) / kGridRows);
  GridLayout grid;
  // Columns lie five apart, four for the text and one between: 14, 19, 24, 29 and so on.
  for (int c = 0; c < columns; ++c) grid.columnX.push_back(14 + 5 * c);
  grid.topRow = 3;
  grid.rowsPerColumn = kGridRows;
  grid.innerWidth = 4;
  grid.boxColor = cs.colors[4];

  std::vector<std::string> texts;
  for (int t = 1; t <= teams; ++t) texts.push_back(pt.realTeamAbbrev[static_cast<std::size_t>(t)]);

  PointerMenuRules rules;
  rules.movesOnlyToEntries = true;
  const PointerMenuResult result = ChooseFromGrid(cs, grid, texts, "Select the real team to work on or Esc (back up)", rules);
  KeepToggles(dc, result.functionKeys);
  return result.chosenEntry;
}

}  // namespace grx
