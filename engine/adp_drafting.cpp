/*
 * Drafts for the computer by average draft position. MakeAdpLeague turns the player table into
 * points, values, an ADP and a deviation for each draftable player; AdpStrategy then draws a
 * draft-day value around each ADP and keeps one sorted list per position. Choose and Suggest both
 * call Prepare first, which draws if needed and keeps the lists and cursors in step with the
 * draft, then ask Allowed which positions count and read the front of those lists. The lists,
 * cursors and counters are changed inside const methods, so calls on one strategy depend on those
 * before them.
 */
#include "engine/adp_drafting.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "vocabulary/decimal.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A draft-day value is drawn at most this many deviations from the ADP.
constexpr double kMostDeviations = 3.0;

double Tenths(int tenths) { return static_cast<double>(tenths) / 10.0; }

// The players the strategy may draft: of a tier from 1 (0 is never drafted
// by the computer), with a position, not taken at the start.
bool Draftable(const PlayerTable& pt, int p) {
  return pt.taken[At(p)] == 0 && pt.tier[At(p)] != 0 && PlayerPosition(pt, p) != 0;
}

// The players of `candidates` in order of `key` ascending, then player
// number.
std::vector<int> SortedBy(std::vector<int> candidates, const Table<double, kMaxPlayers>& key) {
  std::sort(candidates.begin(), candidates.end(), [&key](int a, int b) {
    return key[At(a)] != key[At(b)] ? key[At(a)] < key[At(b)] : a < b;
  });
  return candidates;
}

}  // namespace

// A single ADP anywhere in the table settles the source at once; otherwise one rank beats any
// number of projections. Taken players count here too.
AdpSource AdpSourceOf(const PlayerTable& pt) {
  bool rank = false, projected = false;
  for (int p = 1; p <= pt.playerCount; ++p) {
    const DraftDayFigures& f = pt.draftDay[At(p)];
    if (f.adpTenths) return AdpSource::Adp;
    rank = rank || f.overallRank.has_value();
    projected = projected || f.projectedTenths.has_value();
  }
  if (rank) return AdpSource::Rank;
  return projected ? AdpSource::Value : AdpSource::None;
}

double DefaultAdpDeviation(double adp) { return 1.0 + adp / 20.0; }

// The baseline is the points of the last starter: with 10 owners and a requirement of 2 it is the
// 20th best, or the worst player if there are fewer than 20. Without starters it is the best
// player's points, so no value at that position rises above 0.
double PositionBaseline(std::vector<double> points, int owners, int requirement) {
  if (points.empty()) return 0;
  std::sort(points.begin(), points.end(), std::greater<>());
  const int starters = owners * requirement;
  if (starters <= 0) return points.front();
  return points[At(std::min(starters, static_cast<int>(points.size())) - 1)];
}

AdpLeague MakeAdpLeague(const PlayerTable& pt, const DraftSettings& d) {
  AdpLeague league;
  league.source = AdpSourceOf(pt);
  std::vector<int> draftable;
  for (int p = 1; p <= pt.playerCount; ++p) {
    const DraftDayFigures& f = pt.draftDay[At(p)];
    league.projected = league.projected || f.projectedTenths.has_value();
    if (Draftable(pt, p)) draftable.push_back(p);
  }

  // Points and the value over each position's baseline.
  std::array<std::vector<double>, kPositionCount + 1> byPosition;
  for (int p : draftable) {
    const DraftDayFigures& f = pt.draftDay[At(p)];
    // Once any player has a projection, those without one count as 0 instead of falling back on
    // last year's total, so the two kinds of figure are never mixed.
    const double points = league.projected ? (f.projectedTenths ? Tenths(*f.projectedTenths) : 0.0)
                                           : static_cast<double>(ReadDecimal(pt.lastYearTotal[At(p)]));
    league.points[At(p)] = points;
    byPosition[At(PlayerPosition(pt, p))].push_back(points);
  }
  for (int pos = 1; pos <= kPositionCount; ++pos)
    league.baseline[At(pos)] = PositionBaseline(byPosition[At(pos)], d.ownerCount, d.requirement[At(pos)]);
  for (int p : draftable) league.value[At(p)] = league.points[At(p)] - league.baseline[At(PlayerPosition(pt, p))];

  // The ADP: as given, the rank, or the rank by value.
  std::vector<int> without;
  double last = 0;
  for (int p : draftable) {
    const DraftDayFigures& f = pt.draftDay[At(p)];
    std::optional<double> adp;
    if (league.source == AdpSource::Adp && f.adpTenths) adp = Tenths(*f.adpTenths);
    if (league.source == AdpSource::Rank && f.overallRank) adp = *f.overallRank;
    if (adp) {
      // An ADP below 1 is raised to 1, the first pick.
      league.adp[At(p)] = std::max(*adp, 1.0);
      last = std::max(last, league.adp[At(p)]);
    } else {
      without.push_back(p);
    }
  }
  // SortedBy sorts ascending, so the values are negated to put the highest first. For the other
  // sources, players without a figure stay in player number order.
  if (league.source == AdpSource::Value) {
    Table<double, kMaxPlayers> less{};
    for (int p : without) less[At(p)] = -league.value[At(p)];
    without = SortedBy(without, less);
  }
  // Players without a figure follow the largest one given: if that is 12.5, they get 13.5, 14.5
  // and so on. When nobody has one, they get 1, 2, 3.
  for (int p : without) league.adp[At(p)] = last += 1.0;

  for (int p : draftable) {
    const DraftDayFigures& f = pt.draftDay[At(p)];
    // A given deviation counts only beside a given ADP; a player whose ADP was filled in above
    // gets the default, for example 3.0 at an ADP of 40.
    const bool given = league.source == AdpSource::Adp && f.adpTenths && f.adpDeviationTenths;
    league.deviation[At(p)] = given ? Tenths(*f.adpDeviationTenths) : DefaultAdpDeviation(league.adp[At(p)]);
  }
  return league;
}

AdpStrategy::AdpStrategy(std::shared_ptr<const AdpLeague> league) : league_(std::move(league)) {
  for (auto& list : order_) list.reserve(At(kMaxPositionPlayers));
}

// Gives each drafted player a value of ADP plus deviation times a normal draw. Draws beyond three
// deviations are cut to three, not drawn again: an ADP of 40 with a deviation of 3 stays between
// 31 and 49.
void AdpStrategy::Draw(const PlayerTable& players, DraftState& draft, RandomSource& random) const {
  std::normal_distribution<double> normal;
  for (int p = 1; p <= players.playerCount; ++p) {
    if (!league_->drafts(p)) continue;
    const double deviation = std::clamp(normal(random), -kMostDeviations, kMostDeviations);
    draft.draftDayValue[At(p)] = league_->adp[At(p)] + league_->deviation[At(p)] * deviation;
  }
  // The new number marks this set of values; Prepare compares it with orderedDraw_ to see that its
  // lists are out of date. Counting starts above 0 because 0 means not yet drawn.
  draft.draftDayDraw = ++draws_;
}

// Must run before Head or Heads, which rely on the lists and cursors it maintains. The lists are
// rebuilt only for a different draw, since picks alone do not change the order.
void AdpStrategy::Prepare(const PlayerTable& players, DraftState& draft, RandomSource& random) const {
  if (draft.draftDayDraw == 0) Draw(players, draft, random);
  if (draft.draftDayDraw != orderedDraw_) {
    for (auto& list : order_) list.clear();
    for (int p = 1; p <= std::min(players.playerCount, kMaxPlayers); ++p)
      if (league_->drafts(p)) order_[At(PlayerPosition(players, p))].push_back({draft.draftDayValue[At(p)], p});
    for (auto& list : order_) std::sort(list.begin(), list.end());
    orderedDraw_ = draft.draftDayDraw;
    cursor_.fill(0);
  } else if (draft.pickCount < lastPickCount_) {
    // A lower pick count means picks were taken back, so players the cursors had passed may be
    // free again. The order still holds; only the search restarts.
    cursor_.fill(0);
  }
  lastPickCount_ = draft.pickCount;
}

// Normally only positions with open places are allowed. If the owner has more picks left in the
// plan than open places, every position with a requirement is allowed: with 2 places and 3 picks
// left, one pick is spare and may go anywhere. With picks equal to places, each is still needed
// for an open place.
std::array<bool, kPositionCount + 1> AdpStrategy::Allowed(const DraftState& d) const {
  const int o = d.currentOwner;
  std::array<bool, kPositionCount + 1> allowed{};
  int places = 0;
  for (int p = 1; p <= kPositionCount; ++p) {
    allowed[At(p)] = IsPositionOpen(d, o, p);
    if (allowed[At(p)]) places += d.requirement[At(p)] - PlayersHeld(d, o, p);
  }
  if (!IsPlanned(d)) return allowed;
  // The owner's picks from this one on that are not kept players' picks.
  const int last = std::min(static_cast<int>(d.plan.picks.size()), d.roundCount * d.ownerCount);
  int picksLeft = 0;
  // Starts at pickCount + 1, so the pick being made now is counted among those left.
  for (int number = d.pickCount + 1; number <= last; ++number) {
    const PlannedPick& pick = d.plan.pick(number);
    if (pick.owner == o && pick.keeper == 0) ++picksLeft;
  }
  if (picksLeft > places)
    for (int p = 1; p <= kPositionCount; ++p) allowed[At(p)] = d.requirement[At(p)] > 0;
  return allowed;
}

// Taken players at the front are passed for good by moving the shared cursor, which saves scanning
// them again on later picks. Players who changed position are skipped only in the local loop,
// because they are not taken and could be moved back. Returns null when nobody is left.
const AdpStrategy::Entry* AdpStrategy::Head(const PlayerTable& pt, int p) const {
  const std::vector<Entry>& list = order_[At(p)];
  std::size_t& cursor = cursor_[At(p)];
  while (cursor < list.size() && pt.taken[At(list[cursor].player)] != 0) ++cursor;
  // A player a person moved to another position since the order was made
  // is not this position's.
  for (std::size_t k = cursor; k < list.size(); ++k)
    if (pt.taken[At(list[k].player)] == 0 && PlayerPosition(pt, list[k].player) == p) return &list[k];
  return nullptr;
}

int AdpStrategy::Heads(const PlayerTable& pt, int p, int most, std::array<int, 3>& found) const {
  // This call also moves the cursor past taken players, so the loop below starts from there. The
  // caller's `most` must not exceed 3, the size of `found`.
  if (Head(pt, p) == nullptr) return 0;
  const std::vector<Entry>& list = order_[At(p)];
  int n = 0;
  for (std::size_t k = cursor_[At(p)]; k < list.size() && n < most; ++k)
    if (pt.taken[At(list[k].player)] == 0 && PlayerPosition(pt, list[k].player) == p) found[At(n++)] = list[k].player;
  return n;
}

// Compares the front entry of each allowed position and takes the lowest. An allowed position
// without players is passed over while another still has some; only if all are empty does the
// draft stop, naming the first of them.
ComputerPick AdpStrategy::Choose(PlayerTable& players, DraftState& draft, RandomSource& random) const {
  Prepare(players, draft, random);
  const Entry* best = nullptr;
  int anyOpen = 0, emptyPosition = 0;
  const auto allowed = Allowed(draft);
  for (int p = 1; p <= kPositionCount; ++p) {
    if (!allowed[At(p)]) continue;
    anyOpen = p;
    const Entry* head = Head(players, p);
    if (head == nullptr) {
      if (emptyPosition == 0) emptyPosition = p;
    } else if (best == nullptr || *head < *best) {
      best = head;
    }
  }
  if (anyOpen == 0) return {0, 0, DraftStop::EveryonePicked};
  if (best == nullptr) return {0, emptyPosition, DraftStop::RanOutOfPlayers};
  return {best->player, PlayerPosition(players, best->player)};
}

// Ranks candidates by the same Entry order as Choose, so its first suggestion is the player Choose
// would take from the same state. Nothing is marked as taken here.
Suggestions AdpStrategy::Suggest(PlayerTable& players, DraftState& draft, RandomSource& random) const {
  Prepare(players, draft, random);
  Suggestions s;
  s.tries = 1;
  // The best three of every open position, then the best three of them.
  std::array<int, 3 * kPositionCount> pool{};
  int pooled = 0;
  int anyOpen = 0, emptyPosition = 0;
  const auto allowed = Allowed(draft);
  for (int p = 1; p <= kPositionCount; ++p) {
    if (!allowed[At(p)]) continue;
    anyOpen = p;
    std::array<int, 3> heads{};
    const int n = Heads(players, p, 3, heads);
    if (n == 0 && emptyPosition == 0) emptyPosition = p;
    // Three from each position are enough, since a position's fourth player has three better ones
    // ahead of him and cannot be among the best three overall.
    for (int i = 0; i < n; ++i) pool[At(pooled++)] = heads[At(i)];
  }
  if (anyOpen == 0) {
    s.stop = DraftStop::EveryonePicked;
    return s;
  }
  if (pooled == 0) {
    s.stop = DraftStop::RanOutOfPlayers;
    s.stopPosition = emptyPosition;
    return s;
  }
  const int count = std::min(pooled, 3);
  const Table<double, kMaxPlayers>& value = draft.draftDayValue;
  // Only the first `count` places need to be in order, and the range ends at `pooled` so that the
  // unused zeros of the pool are not compared.
  std::partial_sort(pool.begin(), pool.begin() + count, pool.begin() + pooled,
                    [&value](int a, int b) { return Entry{value[At(a)], a} < Entry{value[At(b)], b}; });
  // The suggestions are numbered from 1, the pool from 0.
  for (int i = 1; i <= count; ++i) {
    s.player[At(i)] = pool[At(i - 1)];
    s.position[At(i)] = PlayerPosition(players, pool[At(i - 1)]);
  }
  s.count = count;
  return s;
}

}  // namespace grx
