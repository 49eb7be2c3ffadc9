// Tiers for the computer's drafting, made from the players' totals of one
// position: the totals are split into groups of neighbouring
// values so that the sum of squared distances of each total from its
// group's mean is the least possible (optimal one-dimensional clustering,
// found exactly by dynamic programming).  Tier 1 holds the highest totals.
#pragma once

#include <cstddef>
#include <vector>

namespace grx {

inline constexpr int kMaxTiers = 9;

// The tier (1 to maxTiers) of each total, in the order given.  Equal totals
// share a tier; there are as many tiers as distinct totals up to maxTiers.
// Of equally good splits the first one found is kept, so the result
// depends only on the totals.
std::vector<int> ComputeTiers(const std::vector<long>& totals, int maxTiers = kMaxTiers);

// The share of a position's spread that its tiers may leave within them.
inline constexpr double kTierErrorShare = 0.1;

// The tiers import gives a position: the fewest tiers (at most 9) whose
// squared error within the tiers is at most `share` of the position's
// squared error around its mean, so that a tier holds players a drafter
// would call equal and a short file does not give every total a tier of
// its own.  Totals all alike make one tier.
std::vector<int> ChooseTiers(const std::vector<long>& totals, double share = kTierErrorShare);

// The number of tiers that rule takes, from errors[m], the least squared
// error of m tiers (m from 1; errors[0] unused).
std::size_t TierCountFor(const std::vector<double>& errors, double share);

}  // namespace grx
