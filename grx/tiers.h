// Tiers for the computer's drafting, made from the players' totals of one
// position: the totals are split into at most 9 groups of neighbouring
// values so that the sum of squared distances of each total from its
// group's mean is the least possible (optimal one-dimensional clustering,
// found exactly by dynamic programming).  Tier 1 holds the highest totals.
#pragma once

#include <vector>

namespace grx {

inline constexpr int kMaxTiers = 9;

// The tier (1 to maxTiers) of each total, in the order given.  Equal totals
// share a tier; there are as many tiers as distinct totals up to maxTiers.
// Of equally good splits the first one found is kept, so the result
// depends only on the totals.
std::vector<int> ComputeTiers(const std::vector<long>& totals, int maxTiers = kMaxTiers);

}  // namespace grx
