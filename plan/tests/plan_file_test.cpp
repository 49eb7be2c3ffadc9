// The plan file: what grx plan writes reads back as the same plan, a
// spreadsheet's changes (a pick given another owner, a keeper named, an
// extra column, other letter case) read as meant, and the round-by-round
// table.
#include <gtest/gtest.h>

#include <string>

#include "datafiles/text.h"
#include "plan/plan_file.h"

namespace grx::testing {
namespace {

// Players named "Player k" of positions cycling 1-6, player 5 inactive.
PlanPlayers Players(int n) {
  PlanPlayers players;
  for (int k = 1; k <= n; ++k) {
    std::string line(80, ' ');
    line[4] = static_cast<char>('0' + (k - 1) % 6 + 1);
    line[9] = k == 5 ? '1' : '0';
    const std::string name = "Player " + std::to_string(k);
    line.replace(10, name.size(), name);
    players.push_back(ParsePlayerRecord(line));
  }
  return players;
}

TEST(PlanFileTest, WhatIsWrittenReadsBackAsTheSamePlan) {
  const PlanPlayers players = Players(30);
  DraftPlan plan = MakePlan(4, 'R', 5);
  ASSERT_FALSE(ApplyTrade(plan, {3, 2, 4}).has_value());
  ASSERT_FALSE(PlaceKeeper(plan, {4, 12, 3}).problem.has_value());
  ASSERT_FALSE(PlaceKeeper(plan, {1, 7, 5}).problem.has_value());
  const std::string text = FormatPlan(plan, players);
  EXPECT_EQ(Lines(text).front(), "Round,Pick,Order,Owner,Original Owner,Keeper,Keeper Name");
  EXPECT_NE(text.find("\r\n3,9,R,4,4,12,Player 12\r\n"), std::string::npos) << text;
  EXPECT_EQ(ParsePlan(text, "T.PLN", players), plan);
}

TEST(PlanFileTest, ASpreadsheetsEditsReadAsMeant) {
  const PlanPlayers players = Players(30);
  // Columns in another order and case, a notes column, a keeper by name,
  // a pick given to owner 1.
  const std::string text =
      "pick,ROUND,Notes,order,owner,original owner,keeper\r\n"
      "1,1,,s,1,1,\r\n"
      "2,1,swapped at the bar,s,1,2,\r\n"
      "3,2,,s,2,2,  player 9 \r\n"
      "4,2,,s,1,1,4\r\n";
  const DraftPlan plan = ParsePlan(text, "T.PLN", players);
  EXPECT_EQ(plan.ownerCount, 2);
  EXPECT_EQ(plan.roundCount, 2);
  EXPECT_EQ(plan.order, 'S');
  EXPECT_EQ(plan.pick(2).owner, 1);
  EXPECT_TRUE(plan.pick(2).traded());
  EXPECT_EQ(plan.pick(3).keeper, 9);
  EXPECT_EQ(plan.pick(4).keeper, 4);
  EXPECT_EQ(PlanSummary(plan), "2 owners, switchback, 1 traded pick, 2 keepers");
}

TEST(PlanFileTest, TheTableShowsEveryRoundWithItsTradedAndKeptPicks) {
  const PlanPlayers players = Players(30);
  DraftPlan plan = MakePlan(3, 'S', 2);
  ASSERT_FALSE(ApplyTrade(plan, {2, 3, 1}).has_value());
  ASSERT_FALSE(PlaceKeeper(plan, {2, 8, 2}).problem.has_value());
  EXPECT_EQ(PlanTable(plan, players),
            "Round  1:  1   2   3\n"
            "Round  2:  1*  2*  1\n"
            "    pick 4: owner 1, from owner 3\n"
            "    pick 5: owner 2 keeps 8 (Player 8, RB)\n");
}

}  // namespace
}  // namespace grx::testing
