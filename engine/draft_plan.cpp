/*
 * Lays out a draft's picks, changes who holds them or what they keep, and checks the result.
 * MakePlan stores them round by round and slot by slot, so a pick's number, its index and its
 * round and slot each follow from the other. ApplyTrade and PlaceKeeper find their picks through
 * that numbering, and PlanProblem verifies it for a plan of any source. Trades change the current
 * owner alone and keepers are placed by current owner, so a keeper that uses a traded pick has to
 * come after the trade. Refusals come back as text; bad arguments to MakePlan and pick numbers
 * outside the plan throw.
 */
#include "engine/draft_plan.h"

#include <map>
#include <stdexcept>

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

std::string Counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string OwnerProblem(const char* what, int owner, const DraftPlan& plan) {
  return std::string(what) + " " + std::to_string(owner) + " is not one of the owners 1-" +
         std::to_string(plan.ownerCount);
}

std::string RoundProblem(int round, const DraftPlan& plan) {
  return "round " + std::to_string(round) + " is not one of the rounds 1-" + std::to_string(plan.roundCount);
}

}  // namespace

bool IsPlanOrder(char order) { return order == 'F' || order == 'S' || order == 'R'; }

std::string PlanOrderName(char order) {
  switch (order) {
    case 'F': return "forward";
    case 'S': return "switchback";
    case 'R': return "third-round reversal";
    default: return {};
  }
}

// A reversed round mirrors the slots: with 12 owners, slot 1 goes to owner 12 and slot 12 to owner
// 1. Either way each owner comes up once in a round, which ApplyTrade counts on.
int OriginalOwner(char order, int round, int slot, int ownerCount) {
  bool reversed = false;
  if (order == 'S') reversed = round % 2 == 0;
  // Rounds 1 and 2 snake; from round 3 on the direction is the switchback
  // one turned round.
  if (order == 'R') reversed = round == 2 || (round >= 3 && round % 2 == 1);
  return reversed ? ownerCount + 1 - slot : slot;
}

const PlannedPick& DraftPlan::pick(int number) const {
  // Tested while still signed: number 0 would otherwise become a huge index once cast.
  if (number < 1 || number > static_cast<int>(picks.size()))
    throw std::out_of_range("pick " + std::to_string(number) + " is not in the plan");
  return picks[At(number - 1)];
}

PlannedPick& DraftPlan::pick(int number) {
  // The const taken off is the one added on this line, as this overload runs on a plan that can be
  // changed; the range check stays in one place.
  return const_cast<PlannedPick&>(static_cast<const DraftPlan&>(*this).pick(number));
}

int DraftPlan::tradedCount() const {
  int n = 0;
  // Compares owners as they stand, so a pick traded away and then back counts as untraded.
  for (const PlannedPick& p : picks) n += p.traded() ? 1 : 0;
  return n;
}

int DraftPlan::keeperCount() const {
  int n = 0;
  for (const PlannedPick& p : picks) n += p.keeper != 0 ? 1 : 0;
  return n;
}

DraftPlan MakePlan(int ownerCount, char order, int roundCount) {
  // Checked before the sizes are multiplied, which bounds the reservation below at 16 x 60 = 960
  // picks.
  if (!InRange(ownerCount, kPlanMinOwners, kPlanMaxOwners) || !InRange(roundCount, 1, kPlanMaxRounds) ||
      !IsPlanOrder(order))
    throw std::invalid_argument("a plan has 2-16 owners, 1-60 rounds and the order F, S or R");
  DraftPlan plan;
  plan.ownerCount = ownerCount;
  plan.order = order;
  plan.roundCount = roundCount;
  plan.picks.reserve(At(ownerCount * roundCount));
  for (int round = 1; round <= roundCount; ++round) {
    for (int slot = 1; slot <= ownerCount; ++slot) {
      const int owner = OriginalOwner(order, round, slot, ownerCount);
      plan.picks.push_back(PlannedPick{round, slot, owner, owner, 0});
    }
  }
  return plan;
}

std::optional<std::string> ApplyTrade(DraftPlan& plan, const Trade& trade) {
  if (!InRange(trade.round, 1, plan.roundCount)) return RoundProblem(trade.round, plan);
  if (!InRange(trade.from, 1, plan.ownerCount)) return OwnerProblem("owner", trade.from, plan);
  if (!InRange(trade.to, 1, plan.ownerCount)) return OwnerProblem("owner", trade.to, plan);
  for (int slot = 1; slot <= plan.ownerCount; ++slot) {
    PlannedPick& p = plan.pick(DraftPlan::Number(trade.round, slot, plan.ownerCount));
    if (p.originalOwner != trade.from) continue;
    // Compared with the present holder, not with `from`, so a trade from owner 2 to owner 2 is
    // accepted when it brings back a pick traded earlier, and refused when owner 2 still holds it.
    if (p.owner == trade.to)
      return "the round-" + std::to_string(trade.round) + " pick that was owner " + std::to_string(trade.from) +
             "'s belongs to owner " + std::to_string(trade.to) + " already";
    // The keeper field is left alone: a player already kept on this pick goes with it to the new
    // owner.
    p.owner = trade.to;
    return std::nullopt;
  }
  return "round " + std::to_string(trade.round) + " has no pick of owner " + std::to_string(trade.from);
}

KeeperPlacement PlaceKeeper(DraftPlan& plan, const Keeper& keeper) {
  KeeperPlacement placed;
  if (!InRange(keeper.owner, 1, plan.ownerCount)) {
    placed.problem = OwnerProblem("owner", keeper.owner, plan);
    return placed;
  }
  if (!InRange(keeper.round, 1, plan.roundCount)) {
    placed.problem = RoundProblem(keeper.round, plan);
    return placed;
  }
  // The whole plan is searched, not just this round or owner, before anything is changed.
  for (std::size_t k = 0; k < plan.picks.size(); ++k) {
    if (plan.picks[k].keeper == keeper.player) {
      placed.problem = "player " + std::to_string(keeper.player) + " is kept already, by owner " +
                       std::to_string(plan.picks[k].owner) + " at pick " + std::to_string(k + 1);
      return placed;
    }
  }
  int held = 0;
  for (int slot = 1; slot <= plan.ownerCount; ++slot) {
    const int number = DraftPlan::Number(keeper.round, slot, plan.ownerCount);
    PlannedPick& p = plan.pick(number);
    // The current holder counts, so trades can give an owner several picks or none. With 2 owners
    // in switchback order and owner 2's round-2 pick traded to owner 1, owner 1 holds picks 3 and
    // 4: its first round-2 keeper takes 3, the second 4, and a third is refused.
    if (p.owner != keeper.owner) continue;
    // Counted before the keeper test, so the message below can tell no pick at all from picks that
    // are all used.
    ++held;
    if (p.keeper != 0) continue;
    p.keeper = keeper.player;
    placed.pick = number;
    return placed;
  }
  const std::string round = std::to_string(keeper.round);
  const std::string owner = std::to_string(keeper.owner);
  placed.problem = held == 0 ? "owner " + owner + " holds no pick in round " + round
                             : "two keepers on one pick: owner " + owner + " holds " +
                                   Counted(held, "pick", "picks") + " in round " + round +
                                   " and every one keeps a player already";
  return placed;
}

std::string PlanSummary(const DraftPlan& plan) {
  return Counted(plan.ownerCount, "owner", "owners") + ", " + PlanOrderName(plan.order) + ", " +
         Counted(plan.tradedCount(), "traded pick", "traded picks") + ", " +
         Counted(plan.keeperCount(), "keeper", "keepers");
}

std::optional<PlanFault> PlanProblem(const DraftPlan& plan) {
  // The limits come first because the loop divides by the owner count and the messages name the
  // order.
  if (!InRange(plan.ownerCount, kPlanMinOwners, kPlanMaxOwners))
    return PlanFault{0, "a plan has 2-16 owners, not " + std::to_string(plan.ownerCount)};
  if (!InRange(plan.roundCount, 1, kPlanMaxRounds))
    return PlanFault{0, "a plan has 1-60 rounds, not " + std::to_string(plan.roundCount)};
  if (!IsPlanOrder(plan.order)) return PlanFault{0, "the order is F, S or R"};
  if (static_cast<int>(plan.picks.size()) != plan.ownerCount * plan.roundCount)
    return PlanFault{0, std::to_string(plan.picks.size()) + " picks; " + std::to_string(plan.ownerCount) +
                            " owners x " + std::to_string(plan.roundCount) + " rounds make " +
                            std::to_string(plan.ownerCount * plan.roundCount)};
  std::map<int, int> keptAt;  // player -> the pick keeping him
  for (int number = 1; number <= static_cast<int>(plan.picks.size()); ++number) {
    const PlannedPick& p = plan.pick(number);
    // The inverse of DraftPlan::Number: with 12 owners, pick 24 gives 23 / 12 + 1 = round 2, slot
    // 12, and pick 25 gives round 3, slot 1.
    const int round = (number - 1) / plan.ownerCount + 1;
    const int slot = number - (round - 1) * plan.ownerCount;
    if (p.round != round) return PlanFault{number, "pick " + std::to_string(number) + " is in round " +
                                                       std::to_string(round) + ", not " + std::to_string(p.round)};
    if (p.slot != slot) return PlanFault{number, "pick " + std::to_string(number) + " is pick " +
                                                     std::to_string(slot) + " of its round, not " +
                                                     std::to_string(p.slot)};
    const int original = OriginalOwner(plan.order, round, slot, plan.ownerCount);
    if (p.originalOwner != original)
      return PlanFault{number, "in " + PlanOrderName(plan.order) + " order pick " + std::to_string(number) +
                                   " first belongs to owner " + std::to_string(original) + ", not " +
                                   std::to_string(p.originalOwner)};
    // Any owner of the plan will do here, since a holder other than the original owner is just a
    // trade.
    if (!InRange(p.owner, 1, plan.ownerCount)) return PlanFault{number, OwnerProblem("owner", p.owner, plan)};
    if (p.keeper < 0) return PlanFault{number, "a keeper is a player's number from 1"};
    // Picks without a keeper share the 0 and would otherwise be reported as one player kept twice.
    if (p.keeper == 0) continue;
    // emplace leaves an existing entry as it is, so on a repeat `at` still gives the earlier pick,
    // while the fault is put on the later one.
    const auto [at, first] = keptAt.emplace(p.keeper, number);
    if (!first)
      return PlanFault{number, "player " + std::to_string(p.keeper) + " is kept twice, at picks " +
                                   std::to_string(at->second) + " and " + std::to_string(number)};
  }
  return std::nullopt;
}

}  // namespace grx
