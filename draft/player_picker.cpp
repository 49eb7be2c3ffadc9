// The player picker: three list boxes of twenty players each, paged when a
// list is longer than sixty, and the grid of real teams.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"

namespace grx {

namespace {

const std::vector<int> kListColumns = {13, 36, 59};
constexpr int kListTopRow = 3;
constexpr int kListRows = 20;
constexpr int kEntryWidth = 20;
constexpr int kGridRows = 7;
constexpr int kGridMinColumns = 4;

void BlankTitleRow(ConsoleState& cs) {
  HideCursorAt(cs, 1, 13);
  Write(cs, std::string(66, ' '));
}

// The toolkit's menu record as the LAST YEAR preview finds it, so that the
// preview leaves the page's entries and the list settings untouched.
struct MenuSnapshot {
  explicit MenuSnapshot(const ConsoleState& cs)
      : topRow(cs.topRow), startColumn(cs.startColumn), areaWidth(cs.areaWidth), areaRows(cs.areaRows),
        itemCount(cs.itemCount), boxColor(cs.boxColor) {
    for (int i = 1; i <= kSaved && i <= cs.itemCapacity(); ++i) {
      items[static_cast<std::size_t>(i)] = cs.items[static_cast<std::size_t>(i)];
      marks[static_cast<std::size_t>(i)] = cs.itemMarks[static_cast<std::size_t>(i)];
    }
  }
  void restore(ConsoleState& cs) const {
    cs.topRow = topRow;
    cs.startColumn = startColumn;
    cs.areaWidth = areaWidth;
    cs.areaRows = areaRows;
    cs.itemCount = itemCount;
    cs.boxColor = boxColor;
    for (int i = 1; i <= kSaved && i <= cs.itemCapacity(); ++i) {
      cs.items[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i)];
      cs.itemMarks[static_cast<std::size_t>(i)] = marks[static_cast<std::size_t>(i)];
    }
  }

  static constexpr int kSaved = 10;
  int topRow, startColumn, areaWidth, areaRows, itemCount, boxColor;
  std::array<std::string, kSaved + 1> items;
  std::array<int, kSaved + 1> marks{};
};

std::vector<std::string> DisplayTexts(const DraftContext& dc) {
  std::vector<std::string> texts;
  texts.reserve(dc.availableList.size());
  for (const AvailableEntry& e : dc.availableList) texts.push_back(e.display);
  return texts;
}

}  // namespace

void DrawListBoxes(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  for (std::size_t c = 0; c < kListColumns.size(); ++c) {
    cs.topRow = kListTopRow;
    cs.startColumn = kListColumns[c];
    cs.areaWidth = 21;
    cs.areaRows = kListRows;
    cs.boxColor = cs.colors[c + 2];
    cs.joinedLeft = 0;
    DrawBox(cs);
  }
}

void ClearListColumns(DraftContext& dc) {
  if (!dc.listColumnsDirty) return;
  ConsoleState& cs = dc.cs;
  UseNormalPair(cs);
  // The pointer column and the twenty characters of the entry beside it.
  const std::string blank(kEntryWidth + 1, ' ');
  for (int x : kListColumns) {
    for (int row = kListTopRow; row < kListTopRow + kListRows; ++row) {
      HideCursorAt(cs, row, x);
      Write(cs, blank);
    }
  }
  dc.listColumnsDirty = 0;
}

void ListAvailableOfTeam(DraftContext& dc, int team) {
  const PlayerTable& pt = dc.players;
  dc.availableList.clear();
  for (int p = 1; p <= pt.playerCount; ++p) {
    if (pt.playerTeam[static_cast<std::size_t>(p)] == team && pt.taken[static_cast<std::size_t>(p)] == 0)
      dc.availableList.push_back({p, PlayerDisplayEntry(dc, p, EntryForm::TeamList)});
  }
}

void PickPlayerFromList(DraftContext& dc, const std::string& title) {
  ConsoleState& cs = dc.cs;
  const int n = static_cast<int>(dc.availableList.size());
  dc.chosenPlayer = 0;
  dc.backedOut = 0;

  BlankTitleRow(cs);
  ShowMessageAt(cs, 24, "Move the pointer to the player you want and use the space bar to select");

  if (dc.previousListLength >= n) ClearListColumns(dc);
  dc.previousListLength = n;

  UseNormalPair(cs);
  HideCursorAt(cs, 1, 14);
  Write(cs, title);
  HideCursorAt(cs, 1, 37);
  Write(cs, title);
  if (n > 40) {
    HideCursorAt(cs, 1, 60);
    Write(cs, title);
  }

  dc.page = ListPage{1, std::min(n, kPageSize), 1};
  const std::vector<std::string> texts = DisplayTexts(dc);
  const std::string blankCell(kEntryWidth, ' ');

  PointerMenuRules rules;
  rules.movesOnlyToEntries = true;
  rules.previewFlag = &dc.draft.previewLastYear;
  rules.preview = [&dc](int entry) {
    const int number = dc.page.listFirst - 1 + entry;
    if (number < 1 || number > static_cast<int>(dc.availableList.size())) return;
    const MenuSnapshot saved(dc.cs);
    ShowLastYear(dc, dc.availableList[static_cast<std::size_t>(number - 1)].player);
    saved.restore(dc.cs);
  };

  bool pageDown = false, pageUp = false;
  for (;;) {
    if (n > kPageSize) {
      TurnPage(cs, dc.page, n, pageDown, pageUp);
      cs.messageRow = 24;
    }
    FillPageColumns(cs, texts, dc.page, kListColumns, kListTopRow, kListRows, 3, blankCell);

    PointerMenuResult result;
    const int onPage = std::max(0, std::min(dc.page.listLast, n) - dc.page.listFirst + 1);
    for (;;) {
      PointerMenu(cs, PointerMenuLayout{kListColumns, kListTopRow, kListRows, onPage}, rules, result);
      if (!(result.pageDown || result.pageUp) || n > kPageSize) break;
      // A short list has no other page: the pointer goes back to its first entry.
      HideCursorAt(cs, result.row, kListColumns[static_cast<std::size_t>(result.column - 1)]);
      Write(cs, " ");
    }

    if (result.pageDown || result.pageUp) {
      pageDown = result.pageDown != 0;
      pageUp = result.pageUp != 0;
      continue;
    }
    if (result.escape) {
      dc.backedOut = 1;
      return;
    }
    if (cs.functionKeyPressed) return;
    for (int i = 1; i <= kPageSize && i <= cs.itemCapacity(); ++i) {
      const int number = dc.page.listFirst - 1 + i;
      if (cs.itemMarks[static_cast<std::size_t>(i)] == 1 && number >= 1 && number <= n)
        dc.chosenPlayer = dc.availableList[static_cast<std::size_t>(number - 1)].player;
    }
    return;
  }
}

void ChooseRealTeam(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const PlayerTable& pt = dc.players;
  const int teams = std::clamp(pt.realTeamCount, 0, kMaxRealTeams);
  // Four columns of seven hold 28 teams; a longer team file gets the
  // further columns it needs, so that every team can be chosen.
  const int columns = std::max(kGridMinColumns, (teams + kGridRows - 1) / kGridRows);
  GridLayout grid;
  for (int c = 0; c < columns; ++c) grid.columnX.push_back(14 + 5 * c);
  grid.topRow = 3;
  grid.rowsPerColumn = kGridRows;
  grid.innerWidth = 4;
  grid.boxColor = cs.colors[4];

  std::vector<std::string> texts;
  for (int t = 1; t <= teams; ++t) texts.push_back(pt.realTeamAbbrev[static_cast<std::size_t>(t)]);

  PointerMenuRules rules;
  rules.movesOnlyToEntries = true;
  PointerMenuResult result;
  dc.chosenTeam =
      ChooseFromGrid(cs, grid, texts, "Select the real team to work on or Esc (back up)", rules, result);
  cs.messageRow = 24;
}

}  // namespace grx
