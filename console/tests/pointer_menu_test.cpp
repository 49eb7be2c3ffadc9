/*
 * Checks how a long player list is paged, how a pointer moves over entries laid out in columns,
 * and how pages and grids are drawn for it. Entries run down each column before the next one
 * starts, so with four rows entry 5 heads column 2. Keys are queued first; Run reads them until
 * one ends the menu and puts the outcome in result, replacing the last one. The closing test holds
 * the edit field, the list menu and the pointer menu to the same function keys.
 */
#include <functional>

#include "console_fixture.h"

namespace grx::testing {
namespace {

struct PageCase {
  int n;
  std::vector<std::string> keys;  // "d" PgDn, "u" PgUp
  // Hint 1 offers PgDn only, 2 PgUp only and 3 both, as the texts expected on row 25 show.
  int first, last, hint;
};

TEST(TurnPage, TheLastPageAlwaysHoldsSixtyEntries) {
  // A page moves by 60 but is pulled back to stay full. With 150 entries PgDn gives 61-120, then
  // 91-150 instead of 121-150. PgUp counts from that shifted start: 91 - 60 = 31 gives 31-90, and
  // the next, which would start below 1, gives 1-60.
  for (const PageCase& c : {PageCase{61, {}, 1, 60, 1}, PageCase{61, {"d"}, 2, 61, 2}, PageCase{61, {"d", "u"}, 1, 60, 1},
                            PageCase{150, {"d"}, 61, 120, 3}, PageCase{150, {"d", "d"}, 91, 150, 2},
                            PageCase{150, {"d", "d", "u"}, 31, 90, 3}, PageCase{150, {"d", "d", "u", "u"}, 1, 60, 1},
                            PageCase{150, {"d", "d", "d"}, 91, 150, 2}}) {
    HeadlessPlatform platform;
    ConsoleState cs(platform);
    // A fresh ListPage turned by neither key gives the opening page; each key then works on the
    // page returned before it.
    ListPage page = TurnPage(cs, ListPage{}, c.n, false, false);
    for (const auto& k : c.keys) page = TurnPage(cs, page, c.n, k == "d", k == "u");
    EXPECT_EQ(page.listFirst, c.first) << c.n << " after " << c.keys.size() << " keys";
    EXPECT_EQ(page.listLast, c.last);
    EXPECT_EQ(page.pageHint, c.hint);
    const char* hint = c.hint == 1 ? "More players available - press PgDn to see more...."
                       : c.hint == 2 ? "Press PgUp to see earlier (alphabetic) players ...."
                                     : "More players available - press PgUp/PgDn to see more....";
    EXPECT_NE(platform.row(25).find(hint), std::string::npos);
  }
}

class PointerMenuTest : public ConsoleTest {
 protected:
  // n entries named A01, A02, ... over three columns of four rows.
  void Load(int n) {
    std::vector<std::string> texts;
    // Entry 6 becomes S06, the only one not on A, to give the letter search a target. Adding 100
    // and dropping the first digit keeps the leading zero (106 gives 06), which holds up to 99
    // entries.
    for (int i = 1; i <= n; ++i) texts.push_back((i == 6 ? "S" : "A") + std::to_string(100 + i).substr(1));
    entries = MenuList(texts);
    // Pointer columns 10, 30 and 50, first screen row 3, four rows to a column: entry 2 is on row
    // 4 with its text from column 11.
    layout = PointerMenuLayout{{10, 30, 50}, 3, 4, n};
  }
  void Run() { result = PointerMenu(cs, layout, rules, entries); }
  // Presses the keys, then the space bar, and gives the entry chosen.
  int ChooseAfter(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) platform.pushKey(k);
    platform.pushKey(keys::Space);
    Run();
    return result.chosenEntry;
  }
  MenuList entries;
  PointerMenuLayout layout;
  PointerMenuRules rules;
  PointerMenuResult result;
};

TEST_F(PointerMenuTest, DraftRulesMoveOnlyOntoEntries) {
  // Each run starts again at entry 1, wherever the one before it ended.
  Load(6);  // column 1 full, column 2 holds entries 5 and 6
  EXPECT_EQ(ChooseAfter({keys::Down, keys::Down, keys::Down, keys::Down}), 1) << "wraps: column 2 has entries";
  EXPECT_EQ(ChooseAfter({keys::Right, keys::Down, keys::Down}), 6) << "no Down past the last entry";
  // Up from entry 1 wraps to 4; the cell beside it would be entry 8, past the last of 6, so the
  // pointer stays.
  EXPECT_EQ(ChooseAfter({keys::Up, keys::Right}), 4) << "Right needs an entry beside";
  // Right reaches 5; Up would wrap to the bottom of column 2, again the missing entry 8.
  EXPECT_EQ(ChooseAfter({keys::Right, keys::Up}), 5) << "no Up onto an empty bottom cell";
  EXPECT_EQ(ChooseAfter({keys::Right, keys::Right, keys::Left}), 1);
}

TEST_F(PointerMenuTest, EditorRulesWrapAndMoveOverEmptyCells) {
  Load(4);
  rules.movesOnlyToEntries = false;
  EXPECT_EQ(ChooseAfter({keys::Up}), 4);
  // With four entries column 2 is empty, yet the pointer moves there; Space still ends the menu,
  // with 0 as the entry.
  EXPECT_EQ(ChooseAfter({keys::Right}), 0) << "an empty cell marks nothing";
  EXPECT_EQ(result.column, 2);
}

TEST_F(PointerMenuTest, FirstCharacterSearchWrapsRound) {
  Load(8);
  EXPECT_EQ(ChooseAfter({"s"}), 6);
  // The search begins after the pointer's own entry: from 1 the first a finds 2, the second 3.
  EXPECT_EQ(ChooseAfter({"a", "a"}), 3);
  EXPECT_EQ(result.column, 1);
  EXPECT_EQ(ChooseAfter({"x"}), 1);
}

TEST_F(PointerMenuTest, SpaceMarksInReverseAndErasesThePointer) {
  Load(3);
  ChooseAfter({keys::Down});
  EXPECT_EQ(entries.mark(2), 1);
  EXPECT_TRUE(Reverse(4, 11));
  EXPECT_EQ(At(4, 10).ch, ' ');
}

TEST_F(PointerMenuTest, EndingKeys) {
  Load(3);
  platform.pushKeys({keys::PgDn});
  Run();
  EXPECT_TRUE(result.pageDown);
  platform.pushKeys({keys::Tab, keys::PgUp});
  Run();
  EXPECT_TRUE(result.pageUp) << "Tab means nothing under the draft rules";
  // Stays set for the rest of the test, so the runs with F9 and Esc below have it too.
  rules.tabPagesDown = true;
  platform.pushKeys({keys::Tab});
  Run();
  EXPECT_TRUE(result.pageDown);
  platform.pushKeys({keys::F(9)});
  Run();
  EXPECT_TRUE(result.functionKeys[9]);
  EXPECT_FALSE(result.functionKeys[8]);
  platform.pushKeys({keys::Esc});
  Run();
  EXPECT_TRUE(result.escape);
  EXPECT_FALSE(result.functionKeys.any());
}

TEST_F(PointerMenuTest, F10SwitchesThePreviewThatFollowsThePointer) {
  Load(3);
  int preview = 0;
  std::vector<int> previewed;
  // rules now points at two locals of this test, so the menu may run with it only while they live.
  rules.previewFlag = &preview;
  rules.preview = [&](int entry) { previewed.push_back(entry); };
  // F10 turns the preview on and shows entry 1 at once, Down shows 2, the second F10 turns it off,
  // and the last Down reaches 3 unseen.
  EXPECT_EQ(ChooseAfter({keys::F(10), keys::Down, keys::F(10), keys::Down}), 3);
  EXPECT_EQ(previewed, (std::vector<int>{1, 2}));
  EXPECT_EQ(preview, 0);
  EXPECT_FALSE(result.functionKeys.any());
}

TEST_F(ConsoleTest, PageColumnsFillTopToBottomAndBlankPastTheEnd) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 5; ++i) entries.push_back("Player " + std::to_string(i));
  // Two columns of three rows from row 3: entry 5 is second in column 2, so on row 4, its text at
  // 36 + 1 = 37. The sixth cell has no entry and is kept as an empty item.
  const MenuList page = FillPageColumns(cs, entries, ListPage{1, 5, 1}, {13, 36}, 3, 3, 2, std::string(20, ' '));
  EXPECT_EQ(Text(3, 14, 8), "Player 1");
  EXPECT_EQ(Text(5, 14, 8), "Player 3");
  EXPECT_EQ(Text(4, 37, 8), "Player 5");
  ASSERT_EQ(page.count(), 6) << "every cell of the two columns";
  EXPECT_EQ(page.item(5), "Player 5");
  EXPECT_EQ(page.item(6), "");
}

TEST_F(ConsoleTest, GridsAreJoinedBoxesAndGiveTheMarkedEntry) {
  // With two rows to a column RVT and HIL fill the first and BAY heads the second, so Right goes
  // from entry 1 to 3.
  platform.pushKeys({keys::Right, keys::Space});
  const PointerMenuResult result = ChooseFromGrid(cs, GridLayout{{14, 19}, 3, 2, 4, 4}, {"RVT", "HIL", "BAY"},
                                                  "Select the real team to work on or Esc (back up)", PointerMenuRules{});
  EXPECT_EQ(result.chosenEntry, 3);
  // The border lies one row above the first entry row and starts one column left of the first
  // pointer column, 14; the boxes share the line at column 18.
  EXPECT_EQ(Row(2).rfind("            ╔════╤════╗ ", 0), 0u);
  EXPECT_EQ(Text(3, 20, 3), "BAY");
  EXPECT_NE(platform.row(24).find("Select the real team"), std::string::npos);
}

}  // namespace
}  // namespace grx::testing

namespace grx::testing {
namespace {

// One rule for the three screens that read keys: F2-F10 and F12 end a
// field, a menu and a pointer menu alike and say which key it was; F1 is
// the help and ends none of them.
TEST_F(ConsoleTest, EveryScreenEndsOnTheSameFunctionKeys) {
  MenuList items(std::vector<std::string>{"One", "Two"});
  MenuList cells(std::vector<std::string>{"A1", "A2"});
  const std::function<FunctionKeys()> screens[] = {
      [&] { return EditField(cs, Field{.row = 5, .column = 10, .width = 4}).functionKeys; },
      [&] { return SelectFromList(cs, Area{.topRow = 3, .startColumn = 2, .width = 5, .rows = 2}, items).functionKeys; },
      [&] { return PointerMenu(cs, PointerMenuLayout{{10}, 3, 2, 2}, PointerMenuRules{}, cells).functionKeys; },
  };
  // 10 can be among them because the pointer menu gets default rules; with a previewFlag, as in
  // the preview test, F10 switches the preview instead.
  for (int n : {2, 5, 9, 10, 12}) {
    for (std::size_t s = 0; s < std::size(screens); ++s) {
      SCOPED_TRACE("F" + std::to_string(n) + " at screen " + std::to_string(s));
      // Had F1 ended the screen, Esc and the last key would still be queued and the check for an
      // empty queue would fail.
      platform.pushKeys({keys::F(1), keys::Esc, keys::F(n)});  // the help, closed, then the key
      const FunctionKeys ended = screens[s]();
      EXPECT_TRUE(ended[n]);
      EXPECT_EQ(platform.keysLeft(), 0u);
    }
  }
}

}  // namespace
}  // namespace grx::testing
