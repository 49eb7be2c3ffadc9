// Tiers from totals: the least within-tier sum of squares, checked against
// every possible split of small inputs.
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <random>

#include <gtest/gtest.h>

#include "grx/tiers.h"

namespace grx {
namespace {

// Checks the split of totals into tiers from several sides: against an exhaustive search on small
// random inputs, against hand-worked examples, and for rules that larger inputs must keep. This
// function is the yardstick: it recomputes the within-tier error straight from its definition,
// while the code under test takes it from running sums. The tests of ChooseTiers then use
// ComputeTiers as their reference, so they lean on the exhaustive check of it.
double SquaredError(const std::vector<long>& totals, const std::vector<int>& tiers) {
  double error = 0;
  for (int t = 1; t <= kMaxTiers; ++t) {
    double sum = 0, count = 0;
    for (std::size_t i = 0; i < totals.size(); ++i)
      if (tiers[i] == t) sum += static_cast<double>(totals[i]), ++count;
    // An unused tier number adds nothing; without this, 0 / 0 would turn the whole sum into NaN.
    if (count == 0) continue;
    const double mean = sum / count;
    for (std::size_t i = 0; i < totals.size(); ++i)
      if (tiers[i] == t) error += (static_cast<double>(totals[i]) - mean) * (static_cast<double>(totals[i]) - mean);
  }
  return error;
}

// The least error over every way of cutting the distinct totals, highest
// first, into `k` runs.
double BestByBruteForce(const std::vector<long>& totals, int k) {
  std::vector<long> values = totals;
  std::sort(values.begin(), values.end(), std::greater<>());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  // Needs at least one total: with none, the unsigned subtraction would wrap round.
  const std::size_t gaps = values.size() - 1;
  double best = std::numeric_limits<double>::infinity();
  for (unsigned mask = 0; mask < (1u << gaps); ++mask) {
    // Each set bit is a cut, and k runs need k - 1 cuts. For values 9, 5, 2 and k = 2, mask 1
    // gives tiers 1, 2, 2 and mask 2 gives 1, 1, 2.
    if (__builtin_popcount(mask) != k - 1) continue;
    std::map<long, int> tierOf;
    int t = 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
      tierOf[values[i]] = t;
      if (i < gaps && ((mask >> i) & 1u) != 0) ++t;
    }
    std::vector<int> tiers;
    for (long v : totals) tiers.push_back(tierOf[v]);
    best = std::min(best, SquaredError(totals, tiers));
  }
  return best;
}

TEST(ComputeTiers, FindsTheLeastSquaredErrorOfEverySplit) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    std::vector<long> totals;
    // 2 to 10 totals, so at most 9 gaps and 512 masks for each k.
    const int n = 2 + static_cast<int>(rng() % 9);
    for (int i = 0; i < n; ++i) totals.push_back(static_cast<long>(rng() % 60));
    const auto distinct = static_cast<int>(std::set<long>(totals.begin(), totals.end()).size());
    // Beyond the distinct totals ComputeTiers returns fewer than k tiers, and the search finds no
    // split and stays at infinity.
    for (int k = 1; k <= std::min(distinct, 4); ++k) {
      const std::vector<int> tiers = ComputeTiers(totals, k);
      EXPECT_EQ(*std::max_element(tiers.begin(), tiers.end()), k);
      EXPECT_NEAR(SquaredError(totals, tiers), BestByBruteForce(totals, k), 1e-6) << "round " << round << " k " << k;
    }
  }
}

TEST(ComputeTiers, SeparatesClearGroupsBestFirst) {
  const std::vector<long> totals{300, 12, 295, 150, 10, 148, 11};
  EXPECT_EQ(ComputeTiers(totals, 3), (std::vector<int>{1, 3, 1, 2, 3, 2, 3}));
}

TEST(ComputeTiers, EqualTotalsShareATierAndThereAreNoMoreTiersThanTotals) {
  EXPECT_EQ(ComputeTiers({50, 50, 50}), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ComputeTiers({7, 3, 7, 3}), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(ComputeTiers({}), std::vector<int>{});
}

TEST(ComputeTiers, NeverMoreThanNineTiersAndEveryOneUsed) {
  std::vector<long> totals;
  // 37 and 301 share no factor, so these 200 totals are all different and the limit of nine
  // decides the count.
  for (long t = 0; t < 200; ++t) totals.push_back((t * 37) % 301);
  const std::vector<int> tiers = ComputeTiers(totals);
  ASSERT_EQ(tiers.size(), totals.size());
  for (int t = 1; t <= 9; ++t) EXPECT_NE(std::find(tiers.begin(), tiers.end(), t), tiers.end()) << t;
  EXPECT_EQ(*std::max_element(tiers.begin(), tiers.end()), 9);
  // A higher total is never in a worse tier.
  for (std::size_t i = 0; i < totals.size(); ++i)
    for (std::size_t j = 0; j < totals.size(); ++j)
      if (totals[i] > totals[j]) {
        // ASSERT ends the test at the first bad pair instead of reporting thousands.
        ASSERT_LE(tiers[i], tiers[j]);
      }
}

TEST(ComputeTiers, TheOrderOfThePlayersDoesNotChangeTheirTiers) {
  std::vector<long> totals;
  std::mt19937 rng(7);
  // From -20 to 379, so negative totals are covered too.
  for (int i = 0; i < 120; ++i) totals.push_back(static_cast<long>(rng() % 400) - 20);
  const std::vector<int> tiers = ComputeTiers(totals);
  std::vector<std::size_t> order(totals.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<long> shuffled;
  for (std::size_t i : order) shuffled.push_back(totals[i]);
  const std::vector<int> again = ComputeTiers(shuffled);
  // Place k of the shuffled list holds the total from place order[k].
  for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(again[k], tiers[order[k]]);
}

struct CountCase {
  std::vector<double> errors;  // errors[m] for m tiers; errors[0] unused
  std::size_t tiers;
};

TEST(TierCountFor, TakesTheFewestTiersThatLeaveATenthOfTheSpreadWithinThem) {
  // With a share of 0.1 and errors[1] = 100 the limit is 10: an error of 10 passes, 10.5 does not.
  // When none passes, the last index is the answer.
  const std::vector<CountCase> cases{
      {{0, 100, 50, 10, 1}, 3},   // exactly a tenth is enough
      {{0, 100, 50, 10.5, 1}, 4},
      {{0, 100, 60, 30, 20}, 4},  // never below: as many as allowed
      {{0, 0}, 1},                // totals all alike
      {{0, 0, 0}, 1},
      {{0, 100}, 1},
  };
  for (const CountCase& c : cases) EXPECT_EQ(TierCountFor(c.errors, 0.1), c.tiers) << c.errors[1] << " " << c.errors.size();
}

TEST(ChooseTiers, AShortPositionGetsTiersOfPlayersAlikeNotOneTierPerTotal) {
  // Four kickers: one tier per distinct total would put the best alone in
  // tier 1.  Of the spread of 248, two tiers leave 56 within them, three
  // leave 2.
  EXPECT_EQ(ChooseTiers({120, 118, 110, 100}), (std::vector<int>{1, 1, 2, 3}));
  // The spread is about 99297. Two tiers leave at least 22068.75, over a tenth of it; three leave
  // 16.5.
  EXPECT_EQ(ChooseTiers({300, 12, 295, 150, 10, 148, 11}), (std::vector<int>{1, 3, 1, 2, 3, 2, 3}));
  EXPECT_EQ(ChooseTiers({50, 50, 50}), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ChooseTiers({}), std::vector<int>{});
}

TEST(ChooseTiers, TheChosenCountIsTheLeastSquaredErrorOfThatManyTiers) {
  std::mt19937 rng(5);
  for (int round = 0; round < 50; ++round) {
    std::vector<long> totals;
    for (int i = 0; i < 40; ++i) totals.push_back(static_cast<long>(rng() % 300));
    const std::vector<int> tiers = ChooseTiers(totals);
    const int count = *std::max_element(tiers.begin(), tiers.end());
    ASSERT_LE(count, kMaxTiers);
    // Whole vectors can be compared because the table row for m tiers is built only from the row
    // before, so a higher limit does not alter its cuts.
    EXPECT_EQ(tiers, ComputeTiers(totals, count)) << "round " << round;
    // One tier fewer would leave more than a tenth of the spread within.
    const double spread = SquaredError(totals, ComputeTiers(totals, 1));
    EXPECT_LE(SquaredError(totals, tiers), kTierErrorShare * spread + 1e-6);
    if (count > 1) {
      // No tolerance is needed: the smaller count was passed over because its error was strictly
      // above this limit.
      EXPECT_GT(SquaredError(totals, ComputeTiers(totals, count - 1)), kTierErrorShare * spread);
    }
  }
}

}  // namespace
}  // namespace grx
