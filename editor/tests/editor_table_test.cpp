/*
 * Checks the fixed-width text the editor shows for positions and players, how a player record
 * becomes an editor player, and how the table's per-position lists fill up. Two small builders
 * supply shared input: four teams and a player with a padded name. The tests are mostly tables of
 * cases compared with literal strings, so a shift of one column fails them.
 */
#include "editor/editor_table.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace grx {
namespace {

RealTeams FourTeams() {
  RealTeams teams;
  for (const char* code : {"RVT", "ASH", "PKG", "DUN"}) {
    teams.names.push_back("Team " + std::string(code));
    teams.abbrevs.emplace_back(code);
    ++teams.count;
  }
  return teams;
}

// Pads the name to 20 characters, so a short name such as "Short" fills its columns with blanks.
// The listed position also becomes the current one.
EditorPlayer Player(const std::string& name, long number, int team, int listed) {
  EditorPlayer p;
  p.displayName = name;
  p.displayName.resize(20, ' ');
  p.leadingNumber = number;
  p.realTeamNumber = team;
  p.listedPosition = listed;
  p.currentPosition = listed;
  return p;
}

TEST(PositionNames, TitlesAndPlurals) {
  struct Case {
    int position;
    const char* title;
    const char* plural;
  };
  for (const Case& c : {Case{1, "Quarterbacks", "Quarterbacks"}, Case{2, "Running Backs", "Running Backs"},
                        Case{3, "Wide Receivers", "Wide Receivers"}, Case{4, "Tight End", "Tight Ends"},
                        Case{5, "Place Kicker", "Place Kickers"}, Case{6, "Defensive Team", "Defensive Teams"},
                        Case{7, "Special Teams", "Special Teams"}}) {
    EXPECT_EQ(PositionListTitle(c.position), c.title);
    EXPECT_EQ(PositionPlural(c.position), c.plural);
  }
}

TEST(ListLines, SuffixesAndNumbersStandInTheirCharacters) {
  const RealTeams teams = FourTeams();
  const EditorPlayer p = Player("Morobury, Wadsworth", 123, 3, 2);
  struct Case {
    std::string line, expected;
  };
  for (const Case& c : {
           // Each suffix takes its room from the name: "-PKG" leaves 16 of the 20 characters, and
           // "- 123-PKG" leaves 11. A position's two-letter suffix is one shorter than a team's,
           // so those names keep 17 and 12.
           Case{PositionListLine(p, teams, false), "Morobury, Wadswo-PKG"},
           Case{PositionListLine(p, teams, true), "Morobury, W- 123-PKG"},
           Case{TeamListLine(p, false), "Morobury, Wadswor-RB"},
           Case{TeamListLine(p, true), "Morobury, Wa- 123-RB"},
           // A team the file does not have, a listed position of 0, a
           // number of more than four digits.
           Case{PositionListLine(Player("Short", 12345, 9, 1), teams, true), "Short      -2345-   "},
           Case{TeamListLine(Player("Short", 7, 1, 0), true), "Short       -   7-  "},
       }) {
    EXPECT_EQ(c.line, c.expected);
    EXPECT_EQ(c.line.size(), 20u);
  }
}

TEST(PlayerFromRecord, InactivePlayersAreMarked) {
  struct Case {
    char column10;
    const char* name;
  };
  for (const Case& c : {Case{'1', "Longname-Eigh-NAn-ch"}, Case{'0', "Longname-Eighteen-ch"},
                        Case{' ', "Longname-Eighteen-ch"}, Case{'2', "Longname-Eighteen-ch"}}) {
    // The prefix is nine characters long, so the case's character lands in column 10 and the
    // 20-character name starts in column 11. Only '1' marks the player: "-NA" overwrites
    // characters 14 to 16 of the name and the rest stays.
    const std::string line = std::string("  111wxyz") + c.column10 + "Longname-Eighteen-ch1 2";
    EXPECT_EQ(PlayerFromRecord(ParsePlayerRecord(line)).displayName, c.name) << "column 10 " << c.column10;
  }
}

TEST(EditorTable, ListsKeepFileOrderAndRefuseAFourHundredAndFirst) {
  EditorTable table;
  table.listUnder(2, 5);
  table.listUnder(2, 3);
  table.listUnder(0, 4);  // no position: listed nowhere
  EXPECT_EQ(table.positionPlayers[2], (std::vector<int>{5, 3}));
  // Players 3 to 400 make 398 entries; 1 and 2 then fill the list to 400, so the next call is the
  // first that must throw.
  for (int k = 3; k <= kEditorListCapacity; ++k) table.listUnder(7, k);
  EXPECT_EQ(table.positionPlayers[7].size(), 398u);
  table.listUnder(7, 1);
  table.listUnder(7, 2);
  try {
    table.listUnder(7, 401);
    FAIL() << "a 401st player was listed";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kSubscript);
    EXPECT_NE(e.detail().find("Special Teams"), std::string::npos);
  }
}

}  // namespace
}  // namespace grx
