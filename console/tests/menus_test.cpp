#include "console_fixture.h"

namespace grx::testing {
namespace {

class MenuTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    LoadItems(cs, {"Quarterback", "Running Back", "Wide Receiver", "Tight End", "Place Kicker", "Defensive Team",
                   "Special Teams"});
    cs.topRow = 5;
    cs.startColumn = 10;
    ShowList(cs);
  }
  int PointerRow() const {
    for (int r = 5; r < 5 + 7; ++r)
      if (At(r, 10).ch == kPointer) return r;
    return 0;
  }
};

TEST_F(MenuTest, ItemsAreIndentedOneColumnRightOfThePointer) {
  EXPECT_EQ(Text(5, 10, 13), " Quarterback ");
}

TEST_F(MenuTest, FirstLetterSearchWrapsAndStopsAtItsOwnItem) {
  platform.pushKeys({"t", "t", "x", keys::Enter});
  SelectFromList(cs);
  EXPECT_EQ(cs.selectedIndex, 4);
  EXPECT_EQ(PointerRow(), 0) << "Enter erases the pointer";
}

TEST_F(MenuTest, MovesPastTheEndsBeep) {
  cs.startItem = 7;
  platform.pushKeys({keys::Down, keys::Enter});
  SelectFromList(cs);
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(cs.selectedIndex, 7);
  EXPECT_EQ(cs.startItem, 1) << "the next menu starts on item 1";
  platform.pushKeys({keys::Up, keys::Esc});
  SelectFromList(cs);
  EXPECT_EQ(platform.beeps(), 2);
  EXPECT_EQ(cs.escapePressed, -1);
}

TEST_F(MenuTest, SpaceTogglesTheMarkInReverseVideo) {
  platform.pushKeys({keys::Down, keys::Space});
  SelectFromList(cs);
  EXPECT_EQ(cs.selectedIndex, 2);
  EXPECT_EQ(cs.selectedText, "Running Back");
  EXPECT_EQ(cs.itemMarks[2], 1);
  EXPECT_TRUE(Reverse(6, 11));
  cs.startItem = 2;
  platform.pushKeys({keys::Space});
  SelectFromList(cs);
  EXPECT_EQ(cs.itemMarks[2], 0);
  EXPECT_FALSE(Reverse(6, 11));
}

TEST_F(MenuTest, EnterKeepsTheOldSelectedTextAndF2EndsWithThePointerShown) {
  cs.selectedText = "before";
  platform.pushKeys({keys::Down, keys::Enter});
  SelectFromList(cs);
  EXPECT_EQ(cs.selectedText, "before");
  cs.selectedIndex = 99;
  cs.startItem = 3;
  platform.pushKeys({keys::F(2)});
  SelectFromList(cs);
  EXPECT_EQ(cs.functionKeys[2], 1);
  EXPECT_EQ(cs.selectedIndex, 99);
  EXPECT_EQ(PointerRow(), 7);
}

TEST_F(MenuTest, TabEndsWithMinusOne) {
  platform.pushKeys({keys::Tab});
  SelectFromList(cs);
  EXPECT_EQ(cs.tabPressed, -1);
}

}  // namespace
}  // namespace grx::testing
