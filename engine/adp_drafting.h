// Drafting by average draft position (ADP): the second way the computer
// drafts for its owners, beside the tier rules.
//
// The league's ADP comes from the master file's draft-day columns: the ADP
// itself when any player carries one; otherwise the overall rank; otherwise
// the rank of every player by his value over his position's baseline (the
// projected points above those of the last starter the league fills).
//
// Each draft gives every player a draft-day value: his ADP moved by a
// normal deviation of his standard deviation (without one, 1 + ADP / 10
// picks), at most three deviations either way.  A computer owner takes the
// player of the best (lowest) draft-day value among its open positions.
// The requirements are the whole roster, so in forward and switchback
// order an owner's picks to come never exceed its open places.  An owner
// of a planned draft given a pick has more: while it does, it takes the
// best value of any position the league drafts, and once its picks only
// just cover its open places it takes what its roster must have.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/draft_state.h"

namespace grx {

enum class AdpSource { None, Adp, Rank, Value };

// Where the league's ADP comes from; None when no player carries an ADP, a
// rank or projected points.
AdpSource AdpSourceOf(const PlayerTable& players);

// The default standard deviation of an ADP, in picks.
double DefaultAdpDeviation(double adp);

// The ADP of every player of a league and its value figures, worked out
// once from the table at the draft's start (inactive players, taken then,
// have none).
struct AdpLeague {
  AdpSource source = AdpSource::None;
  // Whether the points are projections (else last season's totals).
  bool projected = false;
  Table<double, kMaxPlayers> adp{};        // in picks; 0 for a player the strategy never drafts
  Table<double, kMaxPlayers> deviation{};  // in picks
  Table<double, kMaxPlayers> points{};     // projected (or last season's) points
  Table<double, kMaxPlayers> value{};      // points over the position's baseline
  Table<double, kPositionCount> baseline{};

  bool drafts(int player) const { return adp[static_cast<std::size_t>(player)] > 0; }
};

// Players of tier 0 (never drafted by the computer) and players taken at
// the start have no ADP here.  A player without an ADP when others carry
// one comes after all of them, in master-file order.
AdpLeague MakeAdpLeague(const PlayerTable& players, const DraftSettings& settings);

// The baseline of a position: the points of the (owners x requirement)-th
// best player at it (the last one when fewer), and of the best when the
// requirement is 0.
double PositionBaseline(std::vector<double> points, int owners, int requirement);

// The computer's picks by ADP.  The draft-day values are drawn into the
// draft's progress (draftDayValue) at its first computer choice, or by
// Draw; a draft started again draws anew.  The players of each position in
// the order of those values are kept here between picks, so one strategy
// serves one draft at a time.
class AdpStrategy final : public PickStrategy {
 public:
  explicit AdpStrategy(std::shared_ptr<const AdpLeague> league);

  // Draws every player's draft-day value from `random` (player by player,
  // in master-file order).
  void Draw(const PlayerTable& players, DraftState& draft, RandomSource& random) const;

  // The pick of currentOwner: the best draft-day value of its open
  // positions.
  ComputerPick Choose(PlayerTable& players, DraftState& draft, RandomSource& random) const override;
  // Up to three proposals by the same rule, best first, each a different
  // player; a stop only when there is not even one.
  Suggestions Suggest(PlayerTable& players, DraftState& draft, RandomSource& random) const override;

  const AdpLeague& league() const { return *league_; }

 private:
  // A player and his draft-day value; the lower value first, then the
  // lower number.
  struct Entry {
    double value;
    int player;
    bool operator<(const Entry& other) const {
      return value != other.value ? value < other.value : player < other.player;
    }
  };

  // Draws when the draft has no values yet, orders the positions by them
  // when they are new here, and looks from the front again after a pick was
  // taken back.
  void Prepare(const PlayerTable& players, DraftState& draft, RandomSource& random) const;
  // The positions currentOwner may draft: its open ones; in a planned
  // draft, while it holds more picks to come than open places (a pick
  // traded to it), any position the league drafts.
  std::array<bool, kPositionCount + 1> Allowed(const DraftState& draft) const;
  // The first untaken player of position `p`, or null.
  const Entry* Head(const PlayerTable& players, int p) const;
  // The first `most` untaken players of position `p` in value order.
  int Heads(const PlayerTable& players, int p, int most, std::array<int, 3>& found) const;

  std::shared_ptr<const AdpLeague> league_;
  mutable std::array<std::vector<Entry>, kPositionCount + 1> order_;
  // Where each position's first untaken player may stand.
  mutable std::array<std::size_t, kPositionCount + 1> cursor_{};
  mutable int orderedDraw_ = 0;  // the draw order_ follows
  mutable int draws_ = 0;
  mutable int lastPickCount_ = 0;
};

}  // namespace grx
