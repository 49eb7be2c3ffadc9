#include "grx/tiers.h"

#include <algorithm>
#include <limits>
#include <map>

namespace grx {

namespace {

// Distinct totals, highest first, with how many players hold each.
struct Group {
  long value = 0;
  long count = 0;
};

// Sums over the groups 0..i-1, so that the squared error of any run of
// groups comes from two look-ups.
class RunCost {
 public:
  explicit RunCost(const std::vector<Group>& groups) : n_(groups.size() + 1), s0_(n_), s1_(n_), s2_(n_) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const auto w = static_cast<double>(groups[i].count);
      const auto x = static_cast<double>(groups[i].value);
      s0_[i + 1] = s0_[i] + w;
      s1_[i + 1] = s1_[i] + w * x;
      s2_[i + 1] = s2_[i] + w * x * x;
    }
  }
  // Squared error of groups from..to-1 around their mean.
  double operator()(std::size_t from, std::size_t to) const {
    const double w = s0_[to] - s0_[from];
    const double s = s1_[to] - s1_[from];
    return std::max(0.0, (s2_[to] - s2_[from]) - s * s / w);
  }

 private:
  std::size_t n_;
  std::vector<double> s0_, s1_, s2_;
};

constexpr double kNone = std::numeric_limits<double>::infinity();

using Table = std::vector<std::vector<double>>;
using Cuts = std::vector<std::vector<std::size_t>>;

// best[m][j] for j from `from` to `to`, the last tier's start searched
// within lo..hi (and below j); of equal errors the earliest start is kept.
void FillRow(std::size_t m, std::size_t from, std::size_t to, std::size_t lo, std::size_t hi, const RunCost& cost,
             Table& best, Cuts& cut) {
  if (from > to) return;
  const std::size_t j = from + (to - from) / 2;
  std::size_t bestStart = lo;
  for (std::size_t i = lo; i <= std::min(hi, j - 1); ++i) {
    if (best[m - 1][i] == kNone) continue;
    const double e = best[m - 1][i] + cost(i, j);
    if (e < best[m][j]) {
      best[m][j] = e;
      bestStart = i;
    }
  }
  cut[m][j] = bestStart;
  if (j > from) FillRow(m, from, j - 1, lo, bestStart, cost, best, cut);
  FillRow(m, j + 1, to, bestStart, hi, cost, best, cut);
}

// The tiers of `totals` in `tierCount(best)` tiers, best[m] the least
// error of m tiers (m from 1 up to the most the totals allow).
template <typename CountRule>
std::vector<int> TiersBy(const std::vector<long>& totals, int maxTiers, CountRule tierCount) {
  std::map<long, long, std::greater<>> counts;
  for (long t : totals) ++counts[t];
  std::vector<Group> groups;
  for (const auto& [value, count] : counts) groups.push_back({value, count});

  const std::size_t n = groups.size();
  const std::size_t k = std::min(n, static_cast<std::size_t>(std::max(maxTiers, 1)));
  if (n == 0) return {};
  const RunCost cost(groups);
  // best[m][j]: least error of the first j groups in m tiers; cut[m][j]: where
  // the last of those tiers begins.  The best place of that cut never moves
  // back as j grows (the squared error of a run obeys the quadrangle
  // inequality), so each row is filled by halving: the cut for the middle j
  // bounds the search on either side.
  std::vector<std::vector<double>> best(k + 1, std::vector<double>(n + 1, kNone));
  std::vector<std::vector<std::size_t>> cut(k + 1, std::vector<std::size_t>(n + 1, 0));
  best[0][0] = 0.0;
  for (std::size_t m = 1; m <= k; ++m) {
    FillRow(m, m, n, m - 1, n - 1, cost, best, cut);
  }
  std::vector<double> whole(k + 1, kNone);
  for (std::size_t m = 1; m <= k; ++m) whole[m] = best[m][n];
  const std::size_t chosen = std::clamp<std::size_t>(tierCount(whole), 1, k);
  std::map<long, int> tierOf;
  for (std::size_t m = chosen, j = n; m > 0; --m) {
    const std::size_t i = cut[m][j];
    for (std::size_t g = i; g < j; ++g) tierOf[groups[g].value] = static_cast<int>(m);
    j = i;
  }
  std::vector<int> tiers;
  tiers.reserve(totals.size());
  for (long t : totals) tiers.push_back(tierOf[t]);
  return tiers;
}

}  // namespace

std::vector<int> ComputeTiers(const std::vector<long>& totals, int maxTiers) {
  return TiersBy(totals, maxTiers, [](const std::vector<double>& whole) { return whole.size() - 1; });
}

std::size_t TierCountFor(const std::vector<double>& errors, double share) {
  // errors[1] is the spread of the whole position around its mean.
  for (std::size_t m = 1; m < errors.size(); ++m)
    if (errors[m] <= share * errors[1]) return m;
  return errors.size() - 1;
}

std::vector<int> ChooseTiers(const std::vector<long>& totals, double share) {
  return TiersBy(totals, kMaxTiers, [share](const std::vector<double>& whole) { return TierCountFor(whole, share); });
}

}  // namespace grx
