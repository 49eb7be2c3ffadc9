// The player picker: paging of long lists with its hints, the pointer and
// its first-letter search, the LAST YEAR preview, the real-team grid, and
// the list columns.
#include "draft/tests/turn_fixture.h"

namespace grx::testing {
namespace {

constexpr char kPointerGlyph = 16;
const std::string kHint1 = "More players available - press PgDn to see more....";
const std::string kHint2 = "Press PgUp to see earlier (alphabetic) players ....";
const std::string kHint3 = "More players available - press PgUp/PgDn to see more....";

class PickerTest : public TurnTest {
 protected:
  // Kept in the fixture rather than in PickWith, so the tests that call the picker themselves can
  // fill it with another list or reuse it for a second call.
  AvailableList list;  // the list the picker shows
  // Runs the picker over the quarterbacks with `keys`, to their end.
  void PickWith(std::initializer_list<std::string> keys) {
    // The keys given must not end the picker. It then asks for one key too many and throws
    // KeysExhausted, which leaves the screen and h.dc as they stood after the last key, ready to
    // be checked.
    list = ListAvailableAtPosition(h.dc, 1);
    Keys(keys);
    EXPECT_THROW(PickPlayerFromList(h.dc, "Quarterbacks", list), KeysExhausted);
  }
  // The list numbers shown first and last on the page, read from the names.
  int ShownNumber(int entry) const { return std::stoi(ListCell(entry).substr(1, 4)) - 1000; }
};

struct PagingCase {
  // The bounds expected are list numbers counted from 1, and both ends are included. The hint is a
  // pointer to one of the three constants above.
  int listLength;
  std::vector<std::string> keys;
  int first;
  int last;
  const std::string* hint;
};

// A page holds 60 entries and a paging key moves both bounds by 60, then shifts them back inside
// the list. With 150 players the second PgDn would give 121-180 and is pulled back to 91-150, so
// the last page stays full. PgUp from there gives 31-90, not the earlier 61-120.
TEST_F(PickerTest, PagingRuleMovesBothBoundsAndEndsOnAFullLastPage) {
  const PagingCase cases[] = {
      {61, {}, 1, 60, &kHint1},
      {61, {keys::PgDn}, 2, 61, &kHint2},
      {61, {keys::PgDn, keys::PgUp}, 1, 60, &kHint1},
      {150, {keys::PgDn}, 61, 120, &kHint3},
      {150, {keys::PgDn, keys::PgDn}, 91, 150, &kHint2},
      {150, {keys::PgDn, keys::PgDn, keys::PgUp}, 31, 90, &kHint3},
      {150, {keys::PgDn, keys::PgDn, keys::PgDn}, 91, 150, &kHint2},
      {150, {keys::PgUp}, 1, 60, &kHint1},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE("list of " + std::to_string(c.listLength) + " after " + std::to_string(c.keys.size()) + " keys");
    LoadLeague(NumberedPlayers(c.listLength));
    list = ListAvailableAtPosition(h.dc, 1);
    for (const auto& k : c.keys) h.platform.pushKey(k);
    EXPECT_THROW(PickPlayerFromList(h.dc, "Quarterbacks", list), KeysExhausted);
    // The bounds are checked twice, in the page state and in the names on screen. Entry 21 is the
    // top of the second column, so a fault in filling the columns shows there even when both ends
    // are right.
    EXPECT_EQ(h.dc.page.listFirst, c.first);
    EXPECT_EQ(h.dc.page.listLast, c.last);
    EXPECT_EQ(ShownNumber(1), c.first);
    EXPECT_EQ(ShownNumber(21), c.first + 20);
    EXPECT_EQ(ShownNumber(60), c.last);
    EXPECT_TRUE(RowHas(25, *c.hint)) << Row(25);
  }
}

TEST_F(PickerTest, SpaceOnTheSecondPageChoosesFromThatPage) {
  LoadLeague(NumberedPlayers(150));
  list = ListAvailableAtPosition(h.dc, 1);
  Keys({keys::PgDn, keys::Down, keys::Right, keys::Space});  // page 61-120, entry 22
  const PlayerChoice choice = PickPlayerFromList(h.dc, "Quarterbacks", list);
  // Down goes to entry 2 and Right adds a column of 20, giving entry 22. On a page that starts at
  // 61 that is list number 61 + 21 = 82.
  EXPECT_EQ(choice.player, 82);
  EXPECT_FALSE(choice.backedOut);
}

TEST_F(PickerTest, ShortListHasNoHintAndPagingKeysBringThePointerBack) {
  LoadLeague(NumberedPlayers(30));
  // The text put on row 25 beforehand shows that a list of one page leaves the hint row alone,
  // neither writing nor clearing it.
  h.platform.screen().locate(25, 1);
  h.platform.screen().write("row 25 before");
  list = ListAvailableAtPosition(h.dc, 1);
  // PgDn has no page to go to but puts the pointer back on entry 1. The next Down goes to entry 2,
  // PgUp returns to 1 again, and Space therefore chooses player 1.
  Keys({keys::Down, keys::Down, keys::PgDn, keys::Down, keys::PgUp, keys::Space});
  EXPECT_EQ(PickPlayerFromList(h.dc, "Quarterbacks", list).player, 1);
  EXPECT_TRUE(RowHas(25, "row 25 before"));
  // Rows 4 and 5 hold entries 2 and 3, which the pointer visited. It must have been wiped from
  // both when it went back.
  for (int row = 4; row <= 5; ++row) EXPECT_NE(h.platform.screen().at(row, 13).ch, kPointerGlyph) << row;
  // Entries past the end of the list are blank.
  EXPECT_EQ(ListCell(31), std::string(20, ' '));
  EXPECT_EQ(ListCell(60), std::string(20, ' '));
}

TEST_F(PickerTest, TitleStandsOverTheColumnsInUse) {
  LoadLeague(NumberedPlayers(41));
  // Columns hold 20 names, so the 41st player opens the third column and brings a title over it.
  // With 40 players, below, that place must be blank.
  PickWith({});
  EXPECT_EQ(h.platform.screen().text(1, 14, 12), "Quarterbacks");
  EXPECT_EQ(h.platform.screen().text(1, 37, 12), "Quarterbacks");
  EXPECT_EQ(h.platform.screen().text(1, 60, 12), "Quarterbacks");
  EXPECT_TRUE(RowHas(24, "Move the pointer to the player you want and use the space bar to select"));

  LoadLeague(NumberedPlayers(40));
  PickWith({});
  EXPECT_EQ(h.platform.screen().text(1, 60, 12), std::string(12, ' '));
}

TEST_F(PickerTest, FirstLetterSearchWrapsRoundThePage) {
  std::vector<FixturePlayer> league;
  for (const char* name : {"Adams, Al", "Smith, Sam", "Brown, Bo", "Stone, Sid", "Sykes, Cy"}) {
    FixturePlayer p;
    p.name = name;
    league.push_back(p);
  }
  // The names are deliberately out of alphabetical order. The list keeps the league's order, so
  // the numbers expected below are places in this array, counted from 1.
  LoadLeague(league);
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"s", keys::Space}, 2},
      {{"s", "s", keys::Space}, 4},
      {{"s", "s", "s", "s", keys::Space}, 2},  // round from Sykes to Smith
      {{"b", "z", keys::Space}, 3},            // no entry with Z: the pointer stays
  };
  // Each call starts with the pointer on entry 1, and the search looks from the entry after the
  // pointer. Presses of S therefore go 2, 4, 5 and round to 2. Choosing a player does not take him
  // off the list, so one league serves all the cases.
  for (const auto& [keys, chosen] : cases) {
    for (const auto& k : keys) h.platform.pushKey(k);
    list = ListAvailableAtPosition(h.dc, 1);
    EXPECT_EQ(PickPlayerFromList(h.dc, "Quarterbacks", list).player, chosen);
  }
}

TEST_F(PickerTest, EscapeBacksOutAndFunctionKeysEndTheList) {
  LoadLeague(NumberedPlayers(5));
  list = ListAvailableAtPosition(h.dc, 1);
  Keys({keys::Esc});
  const PlayerChoice backedOut = PickPlayerFromList(h.dc, "Quarterbacks", list);
  EXPECT_TRUE(backedOut.backedOut);
  // Escape and a function key both return player 0. A caller has to look at backedOut and
  // functionKeys, which is indexed by the key's number, to tell them apart.
  EXPECT_EQ(backedOut.player, 0);

  Keys({keys::F(7)});
  const PlayerChoice functionKey = PickPlayerFromList(h.dc, "Quarterbacks", list);
  EXPECT_FALSE(functionKey.backedOut);
  EXPECT_TRUE(functionKey.functionKeys[7]);
  EXPECT_EQ(functionKey.player, 0);
}

TEST_F(PickerTest, PreviewFollowsThePointerUntilF10AgainAndSurvivesTheMenu) {
  auto league = NumberedPlayers(3);
  league[0].total = "111";
  league[1].total = "222";
  league[2].total = "333";
  LoadLeague(league);
  auto boxTotal = [&] { return h.platform.screen().text(21, 2, 9); };
  PickWith({keys::F(10)});
  EXPECT_EQ(boxTotal(), "TOTAL-111");
  EXPECT_EQ(h.dc.view.previewLastYear, 1);

  // The preview setting lives in h.dc and outlasts the call, so this second run shows the box
  // without another F10.
  PickWith({keys::Down});
  EXPECT_EQ(boxTotal(), "TOTAL-222");

  // The first Down still updates the box to player 2. F10 then switches the preview off, and the
  // second Down moves the pointer to player 3 while the box keeps 222.
  PickWith({keys::Down, keys::F(10), keys::Down});
  EXPECT_EQ(boxTotal(), "TOTAL-222");  // updates stopped
  EXPECT_EQ(h.dc.view.previewLastYear, 0);

  // The preview leaves the page's entries in place: Space still marks them.
  h.dc.view.previewLastYear = 1;
  list = ListAvailableAtPosition(h.dc, 1);
  Keys({keys::Down, keys::Down, keys::Space});
  EXPECT_EQ(PickPlayerFromList(h.dc, "Quarterbacks", list).player, 3);
  EXPECT_EQ(ListCell(3).substr(0, 5), "N1003");
}

TEST_F(PickerTest, ListColumnsAreClearedOnlyWhenMarked) {
  LoadLeague(NumberedPlayers(30));
  PickWith({});
  // With the mark off the call must leave the names standing. With it on, the call wipes them and
  // takes the mark off itself.
  h.dc.listColumnsDirty = 0;
  ClearListColumns(h.dc);
  EXPECT_EQ(ListCell(1).substr(0, 5), "N1001");
  h.dc.listColumnsDirty = 1;
  ClearListColumns(h.dc);
  EXPECT_EQ(h.dc.listColumnsDirty, 0);
  // These are the two ends of each column in use: 1 to 20 in the first, 21 to 30 in the second.
  for (int entry : {1, 20, 21, 30}) EXPECT_EQ(ListCell(entry), std::string(20, ' ')) << entry;
}

TEST_F(PickerTest, ShorterListAfterALongerOneLeavesNoOldEntries) {
  // Forty players over two teams fill entries 1 to 40. Team 2's twenty, beginning with player 2,
  // then need only the first column, so a name left in 21 to 40 would be an old one.
  LoadLeague(NumberedPlayers(40, 1, 2));
  PickWith({});
  h.dc.listColumnsDirty = 1;
  list = ListAvailableOfTeam(h.dc, 2);  // 20 players
  Keys({});
  EXPECT_THROW(PickPlayerFromList(h.dc, "Ashgrove Herons     ", list), KeysExhausted);
  EXPECT_EQ(ListCell(1).substr(0, 5), "N1002");
  EXPECT_EQ(ListCell(21), std::string(20, ' '));
  EXPECT_EQ(ListCell(40), std::string(20, ' '));
}

TEST_F(PickerTest, TeamListHoldsTheTeamsUndraftedPlayersInPlayerOrder) {
  std::vector<FixturePlayer> league = GeneratedPlayers({0, 3, 3, 3, 0, 0, 0, 0}, 3);
  LoadLeague(league, 3);
  // Nine players go round three teams, so team 1 has players 1, 4 and 7. With 4 taken, the list
  // must be 1 and 7.
  h.players->taken[4] = 1;
  list = ListAvailableOfTeam(h.dc, 1);
  std::vector<int> expected;
  for (int k = 1; k <= static_cast<int>(league.size()); ++k)
    if (league[static_cast<std::size_t>(k - 1)].team == 1 && k != 4) expected.push_back(k);
  std::vector<int> listed;
  for (const auto& e : list) listed.push_back(e.player);
  EXPECT_EQ(listed, expected);
  for (const auto& e : list) {
    // An entry is 17 characters of name, a hyphen and the two-letter position, which fills a list
    // cell of 20 exactly.
    EXPECT_EQ(e.display.size(), 20u);
    EXPECT_EQ(e.display.substr(17), std::string("-") + kPositionAbbrev[static_cast<std::size_t>(h.players->playerPosition[e.player])]);
  }
  EXPECT_EQ(h.dc.view.showRealTeam, 1);
}

class RealTeamGridTest : public TurnTest {
 protected:
  // The keys must end the grid, as nothing here catches KeysExhausted. Two players are enough for
  // any number of teams: the grid offers a team whether or not it has players.
  int Choose(int teams, std::initializer_list<std::string> keys) {
    LoadLeague(NumberedPlayers(2), teams);
    Keys(keys);
    return ChooseRealTeam(h.dc);
  }
};

TEST_F(RealTeamGridTest, ChoosesByPlaceInColumnsOfSeven) {
  EXPECT_EQ(Choose(6, {keys::Down, keys::Space}), 2);
  EXPECT_EQ(Choose(6, {keys::Right, keys::Space}), 1);  // no team in column 2
  // Teams run down columns of seven, so two Rights from team 1 reach 15 and Down gives 16. Up from
  // the top of a column goes round to its foot, team 7.
  EXPECT_EQ(Choose(28, {keys::Right, keys::Right, keys::Down, keys::Space}), 16);
  EXPECT_EQ(Choose(28, {keys::Up, keys::Space}), 7);
  EXPECT_EQ(Choose(28, {keys::Esc}), 0);
  EXPECT_EQ(Choose(28, {keys::F(10)}), 0);
}

TEST_F(RealTeamGridTest, ShowsTheAbbreviationsInFourJoinedBoxes) {
  // Nine teams fill one column and two places of the next, yet all four boxes are drawn. Each
  // column starts five screen columns after the one before.
  Choose(9, {keys::Space});
  const ScreenBuffer& s = h.platform.screen();
  EXPECT_EQ(s.text(3, 15, 3), "RVT");
  EXPECT_EQ(s.text(9, 15, 3), "STB");
  EXPECT_EQ(s.text(3, 20, 3), "LRK");
  EXPECT_EQ(s.text(4, 20, 3), "RVT");  // team 9 of the fixture's cycle of eight names
  EXPECT_EQ(s.at(2, 13).ch, 201);      // the first box's corner
  EXPECT_EQ(s.at(2, 18).ch, 209);      // the joins
  EXPECT_EQ(s.at(2, 28).ch, 209);
  EXPECT_EQ(s.at(2, 33).ch, 187);      // the fourth box ends at column 33
  EXPECT_TRUE(RowHas(24, "Select the real team to work on or Esc (back up)"));
}

TEST_F(RealTeamGridTest, TeamsBeyondTwentyEightGetFurtherColumns) {
  // 40 teams: six columns; team 36 is the first of the sixth.
  EXPECT_EQ(Choose(40, {keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Space}), 36);
  // Five Downs from team 36 would reach 41. The sixth column ends at 40, and the pointer stays
  // there.
  EXPECT_EQ(Choose(40, {keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Down, keys::Down,
                        keys::Down, keys::Down, keys::Down, keys::Space}),
            40);
}

}  // namespace
}  // namespace grx::testing
