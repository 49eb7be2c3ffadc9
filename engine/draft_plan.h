// The draft plan: who holds each pick of a draft and which picks are kept
// players.  A plan is made from an order and the owners' count, then
// changed by trades (a pick goes to another owner) and keepers (an owner
// keeps a player at the cost of one of its picks).  Pure rules: no files,
// no screen; the plan's file and its checks against the players are the
// plan library's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grx {

// The orders a plan drafts in: forward ('F', 123 123 123), switchback ('S',
// 123 321 123) and third-round reversal ('R', 123 321 321 123 321: round 3
// runs as round 2 does, and the snake goes on from there).
bool IsPlanOrder(char order);
// "forward", "switchback", "third-round reversal"; empty for another letter.
std::string PlanOrderName(char order);

// The owner a pick first belongs to: turn `slot` (1..ownerCount) of `round`
// in `order` ('F', 'S' or 'R'; any other letter counts as forward).
int OriginalOwner(char order, int round, int slot, int ownerCount);

struct PlannedPick {
  int round = 0;
  int slot = 0;           // its place in its round, 1..ownerCount
  int originalOwner = 0;  // by the order
  int owner = 0;          // who holds it now
  int keeper = 0;         // the player it keeps; 0 for a pick drafted as usual
  bool traded() const { return owner != originalOwner; }
  bool operator==(const PlannedPick&) const = default;
};

struct DraftPlan {
  int ownerCount = 0;
  char order = 'S';
  int roundCount = 0;
  std::vector<PlannedPick> picks;  // pick k (1 for the draft's first) is picks[k - 1]

  bool empty() const { return picks.empty(); }
  // The pick of number `number`, or of `slot` in `round`.  std::out_of_range
  // outside the plan.
  const PlannedPick& pick(int number) const;
  PlannedPick& pick(int number);
  static int Number(int round, int slot, int ownerCount) { return (round - 1) * ownerCount + slot; }

  int tradedCount() const;
  int keeperCount() const;
  bool operator==(const DraftPlan&) const = default;
};

// The plans' limits: 2-16 owners, 1-60 rounds.
inline constexpr int kPlanMinOwners = 2;
inline constexpr int kPlanMaxOwners = 16;
inline constexpr int kPlanMaxRounds = 60;

// Every pick held by its original owner, none kept.  std::invalid_argument
// for owners, rounds or an order outside the limits.
DraftPlan MakePlan(int ownerCount, char order, int roundCount);

// The round-`round` pick that was owner `from`'s now belongs to owner `to`.
// A pick traded again is named by its original owner again; the trades apply
// in the order given.
struct Trade {
  int round = 0;
  int from = 0;
  int to = 0;
};
// Applies the trade, or says why it cannot be (nothing changed then): a
// round or owner outside the plan, a pick given to the owner holding it.
std::optional<std::string> ApplyTrade(DraftPlan& plan, const Trade& trade);

// Owner `owner` keeps `player` at the cost of its pick in `round`: the
// earlier of its picks there not yet kept.
struct Keeper {
  int owner = 0;
  int player = 0;
  int round = 0;
};
// Places the keeper (its pick's number in `pick`), or says why it cannot
// be: an owner or round outside the plan, no pick of the owner in that
// round, every one of them kept already, the player kept already.
struct KeeperPlacement {
  int pick = 0;
  std::optional<std::string> problem;
};
KeeperPlacement PlaceKeeper(DraftPlan& plan, const Keeper& keeper);

// "12 owners, third-round reversal, 3 traded picks, 24 keepers".
std::string PlanSummary(const DraftPlan& plan);

// What is wrong with a plan as a whole, or nothing: owners, rounds or order
// outside the limits, a pick count that is not owners x rounds, a pick out
// of its place (round, slot and original owner not those of its number),
// an owner outside the plan, a player kept twice.  `pick` names the first
// pick at fault (0 for the plan as a whole).
struct PlanFault {
  int pick = 0;
  std::string problem;
};
std::optional<PlanFault> PlanProblem(const DraftPlan& plan);

}  // namespace grx
