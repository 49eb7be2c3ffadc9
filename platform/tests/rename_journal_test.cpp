// Files renamed into place together: whatever step a kill stops at, the
// journal left behind settles to the new files, and without a journal the
// old ones stand.
#include "platform/rename_journal.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/tests/temp_dir.h"

namespace grx::files {
namespace {

using grx::testing::TempDirTest;

class RenameJournalTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteFile("A.TXT", "old a");
    WriteFile("B.TXT", "old b");
  }
  static void WriteNew() {
    WriteFile(".A.TXT.new", "new a");
    WriteFile(".B.TXT.new", "new b");
  }
  static void WriteJournal() { WriteFile(".J", "grx-renames\r\n.A.TXT.new\tA.TXT\r\n.B.TXT.new\tB.TXT\r\n"); }
  static std::string Pair() { return ReadFile("A.TXT") + "|" + ReadFile("B.TXT"); }
};

TEST_F(RenameJournalTest, BothFilesTakeTheirPlacesAndNothingIsLeft) {
  WriteNew();
  RenameTogether(".J", {{".A.TXT.new", "A.TXT"}, {".B.TXT.new", "B.TXT"}});
  EXPECT_EQ(Pair(), "new a|new b");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// The states a kill can leave, step by step, and what the next start
// finds once it has settled them.
TEST_F(RenameJournalTest, EveryStateAKillLeavesSettlesToOnePair) {
  struct State {
    const char* step;
    std::function<void()> make;
    const char* pair;
  };
  const std::vector<State> states{
      {"the new files half written", [] { WriteFile(".A.TXT.new", "new a"); }, "old a|old b"},
      {"both written, no journal yet", [] { WriteNew(); }, "old a|old b"},
      {"the journal put down", [] { WriteNew(); WriteJournal(); }, "new a|new b"},
      {"the first file in place",
       [] {
         WriteNew();
         WriteJournal();
         std::filesystem::rename(".A.TXT.new", "A.TXT");
       },
       "new a|new b"},
      {"both in place, the journal not yet gone",
       [] {
         WriteNew();
         WriteJournal();
         std::filesystem::rename(".A.TXT.new", "A.TXT");
         std::filesystem::rename(".B.TXT.new", "B.TXT");
       },
       "new a|new b"},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.step);
    for (const auto& e : Entries()) std::filesystem::remove(e);
    WriteFile("A.TXT", "old a");
    WriteFile("B.TXT", "old b");
    s.make();
    SettleRenames(".J");
    EXPECT_EQ(Pair(), s.pair);
    EXPECT_FALSE(std::filesystem::exists(".J"));
    // Settling again, as every later start does, changes nothing.
    SettleRenames(".J");
    EXPECT_EQ(Pair(), s.pair);
  }
}

TEST_F(RenameJournalTest, AJournalThatIsNoneIsRefusedAndLeft) {
  WriteNew();
  for (const std::string text : {"not a journal\r\n.A.TXT.new\tA.TXT\r\n", "grx-renames\r\n.A.TXT.new\t../A.TXT\r\n",
                                 "grx-renames\r\n.A.TXT.new\r\n", ""}) {
    SCOPED_TRACE(text);
    WriteFile(".J", text);
    try {
      SettleRenames(".J");
      ADD_FAILURE() << "settled";
    } catch (const GrxError& e) {
      EXPECT_EQ(e.number(), err::kTypeMismatch);
      EXPECT_NE(std::string(e.what()).find(".J"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Pair(), "old a|old b");
    EXPECT_EQ(ReadFile(".J"), text);
  }
}

}  // namespace
}  // namespace grx::files
