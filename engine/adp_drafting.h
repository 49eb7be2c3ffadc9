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
// The requirements are the whole roster, so an owner's picks to come never
// exceed its open places: every pick fills one, and the last picks take
// what the roster still lacks.
#pragma once

#include <array>
#include <vector>

#include "engine/computer_strategy.h"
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
AdpLeague MakeAdpLeague(const PlayerTable& players, const DraftState& draft);

// The baseline of a position: the points of the (owners x requirement)-th
// best player at it (the last one when fewer), and of the best when the
// requirement is 0.
double PositionBaseline(std::vector<double> points, int owners, int requirement);

// One draft's draft-day values and the players of each position in their
// order.
class AdpDraft final : public ComputerStrategy {
 public:
  AdpDraft(const AdpLeague& league, const PlayerTable& players);

  // Draws every player's draft-day value from `random` (player by player,
  // in master-file order) and orders the positions by them.
  void Draw(const PlayerTable& players, RandomSource& random);

  double DraftDayValue(int player) const { return value_[static_cast<std::size_t>(player)]; }
  const AdpLeague& league() const { return *league_; }

  // The pick of currentOwner: the best draft-day value it may take.
  ComputerPick Choose(const PlayerTable& players, const DraftState& draft);

  // Up to three proposals by the same rule, best first, each a different
  // player; a stop only when there is not even one.
  Suggestions Suggest(const PlayerTable& players, const DraftState& draft);

  ComputerPick Pick(PlayerTable& players, DraftState& draft, RandomSource&) override { return Choose(players, draft); }
  Suggestions Propose(PlayerTable& players, DraftState& draft, RandomSource&) override {
    return Suggest(players, draft);
  }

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

  // The positions open for currentOwner.
  std::array<bool, kPositionCount + 1> Allowed(const DraftState& draft) const;
  // The first `most` untaken players of position `p` in value order.
  int Heads(const PlayerTable& players, int p, int most, std::array<int, 3>& found);
  // The first untaken player of position `p`, or null.
  const Entry* Head(const PlayerTable& players, int p);
  void NoteRewinds(const DraftState& draft);

  const AdpLeague* league_;
  Table<double, kMaxPlayers> value_{};
  std::array<std::vector<Entry>, kPositionCount + 1> order_;
  // Where each position's first untaken player may stand; taking a pick
  // back (fewer picks than last seen) starts the search from the front.
  std::array<std::size_t, kPositionCount + 1> cursor_{};
  int lastPickCount_ = 0;
};

}  // namespace grx
