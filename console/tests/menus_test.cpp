/*
 * Drives the list menu with queued keys on a headless platform and checks the choice it returns,
 * the marks in the list and the cells on the screen. SetUp has already drawn the seven entries,
 * and keys must be queued before Select reads them. Marks, beeps and the screen carry over between
 * two Select calls of one test, so the second call starts from what the first left.
 */
#include "console_fixture.h"

namespace grx::testing {
namespace {

class MenuTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ShowList(cs, area, items, true);
  }
  MenuChoice Select(int startItem = 1) { return SelectFromList(cs, area, items, startItem); }
  const Area area{.topRow = 5, .startColumn = 10, .rows = 7};
  MenuList items{"Quarterback", "Running Back", "Wide Receiver", "Tight End", "Place Kicker", "Defensive Team",
                 "Special Teams"};
  int PointerRow() const {
    // Scans the area's own rows, 5 to 11; 0 therefore means that no pointer is shown.
    for (int r = 5; r < 5 + 7; ++r)
      if (At(r, 10).ch == kPointer) return r;
    return 0;
  }
};

TEST_F(MenuTest, ItemsAreIndentedOneColumnRightOfThePointer) {
  EXPECT_EQ(Text(5, 10, 13), " Quarterback ");
}

TEST_F(MenuTest, FirstLetterSearchWrapsAndStopsAtItsOwnItem) {
  // The first t goes from item 1 to Tight End (4); the second finds no other T and comes round to
  // 4 again; x matches nothing.
  platform.pushKeys({"t", "t", "x", keys::Enter});
  EXPECT_EQ(Select().selectedIndex, 4);
  EXPECT_EQ(PointerRow(), 0) << "Enter erases the pointer";
}

TEST_F(MenuTest, MovesPastTheEndsBeep) {
  platform.pushKeys({keys::Down, keys::Enter});
  EXPECT_EQ(Select(7).selectedIndex, 7);
  EXPECT_EQ(platform.beeps(), 1);
  platform.pushKeys({keys::Up, keys::Esc});
  const MenuChoice choice = Select();
  // The count runs on from the first call: one beep for Down at item 7, one for Up at item 1.
  EXPECT_EQ(platform.beeps(), 2);
  EXPECT_TRUE(choice.escape);
  EXPECT_EQ(choice.selectedIndex, 1);
}

// A start remembered from a longer menu is past this one's end: the
// pointer starts at the first entry, and Space marks that one.
TEST_F(MenuTest, AStartPastTheListStartsAtItsFirstEntry) {
  platform.pushKeys({keys::Space});
  const MenuChoice choice = Select(9);
  EXPECT_EQ(choice.selectedIndex, 1);
  EXPECT_EQ(items.mark(1), 1);
  EXPECT_EQ(PointerRow(), 5);
}

TEST_F(MenuTest, SpaceTogglesTheMarkInReverseVideo) {
  platform.pushKeys({keys::Down, keys::Space});
  const MenuChoice choice = Select();
  EXPECT_EQ(choice.selectedIndex, 2);
  EXPECT_TRUE(choice.space);
  EXPECT_EQ(items.mark(2), 1);
  // Item 2 stands on row 5 + 2 - 1 = 6, its text one column right of the pointer's column 10.
  EXPECT_TRUE(Reverse(6, 11));
  platform.pushKeys({keys::Space});
  Select(2);
  EXPECT_EQ(items.mark(2), 0);
  EXPECT_FALSE(Reverse(6, 11));
}

TEST_F(MenuTest, EnterMarksNothingAndF2EndsWithThePointerShown) {
  platform.pushKeys({keys::Down, keys::Enter});
  MenuChoice choice = Select();
  EXPECT_FALSE(choice.space);
  EXPECT_EQ(items.mark(2), 0);
  platform.pushKeys({keys::F(2)});
  choice = Select(3);
  EXPECT_TRUE(choice.functionKeys[2]);
  EXPECT_EQ(choice.selectedIndex, 0) << "a function key names no item";
  EXPECT_EQ(PointerRow(), 7);
}

TEST_F(MenuTest, TabEndsTheMenu) {
  platform.pushKeys({keys::Tab});
  const MenuChoice choice = Select();
  EXPECT_TRUE(choice.tab);
  EXPECT_FALSE(choice.escape);
}

}  // namespace
}  // namespace grx::testing
