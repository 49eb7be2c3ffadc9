#include "engine/draft_engine.h"

#include <algorithm>
#include <stdexcept>

#include "vocabulary/decimal.h"
#include "platform/error.h"

namespace grx {

namespace {

using PositionSet = std::array<bool, kPositionCount + 1>;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

int CountOf(const PositionSet& set) { return static_cast<int>(std::count(set.begin() + 1, set.end(), true)); }

int FirstOf(const PositionSet& set) {
  for (int p = 1; p <= kPositionCount; ++p)
    if (set[At(p)]) return p;
  return 0;
}

// The players an owner has at a position: those drafted and, in a planned
// draft, the keepers whose picks are still to come.
int Held(const DraftState& d, int owner, int pos) {
  return d.drafted[At(owner)][At(pos)] + d.keepersToCome[At(owner)][At(pos)];
}

// Open while below the requirement.  A continued draft can hold more than
// the requirement (a player a human counted under another position counts
// under his own again, and the editor may have moved players since); such a
// position stays filled, or the computer would draft it for ever.
bool IsOpen(const DraftState& d, int owner, int pos) { return Held(d, owner, pos) < d.requirement[At(pos)]; }

// Digit i (1-7) of the round's priority order as a position; past the end
// of the text, or not a position digit, 0.
int PriorityPosition(const DraftState& d, int i) {
  const std::string& order = d.priorityOrder[At(std::clamp(d.currentRound, 1, kMaxRounds))];
  if (i > static_cast<int>(order.size())) return 0;
  const int p = order[At(i - 1)] - '0';
  return IsPosition(p) ? p : 0;
}

// A tier no player is of.
constexpr int kNoTier = -1;

// The bookkeeping of the pick of `player` for `owner` in `round`, counted
// under `countedPosition`: drafted, taken, picks and pickCount, and one
// player fewer left of tier `countedTier` when he is of it.
RecordedPick CountPick(PlayerTable& players, DraftState& d, int player, int owner, int round, int countedPosition,
                       int countedTier) {
  RecordedPick pick;
  pick.player = player;
  pick.owner = owner;
  pick.round = round;
  pick.countedPosition = countedPosition;
  pick.previousTaken = players.taken[At(player)];
  pick.previousPick = d.picks[At(owner)][At(round)];

  d.drafted[At(owner)][At(countedPosition)] += 1;
  players.taken[At(player)] = 1;
  if (players.tier[At(player)] == countedTier) d.tierLeft[At(PlayerPosition(players, player))] -= 1;
  d.picks[At(owner)][At(round)] = player;
  pick.pickNumber = ++d.pickCount;
  return pick;
}

// A kept pick: his own position, one keeper fewer to come; the tier's
// counts left him out when he was reserved.
RecordedPick CountKeptPick(PlayerTable& players, DraftState& d, int player, int owner, int round) {
  const int position = PlayerPosition(players, player);
  RecordedPick pick = CountPick(players, d, player, owner, round, position, kNoTier);
  d.keepersToCome[At(owner)][At(position)] -= 1;
  pick.kept = true;
  return pick;
}

// The steps of ChoosePosition.
PositionChoice FindPosition(const PlayerTable& players, DraftState& d) {
  const int o = d.currentOwner;
  for (;;) {
    // 1. Open positions.
    PositionSet open{}, contest{}, urgent{}, tier{};
    for (int p = 1; p <= kPositionCount; ++p) open[At(p)] = IsOpen(d, o, p);
    // A planned owner holding more picks than a roster (a pick traded to
    // it) drafts its extra players at any position the league drafts.
    if (CountOf(open) == 0 && IsPlanned(d))
      for (int p = 1; p <= kPositionCount; ++p) open[At(p)] = d.requirement[At(p)] > 0;
    const int openCount = CountOf(open);
    if (openCount == 0) return {0, DraftStop::EveryonePicked};
    if (openCount == 1) return {FirstOf(open)};

    // 2. Competition with the human opponent.
    if (d.oneOnOne) {
      for (int p = 1; p <= kPositionCount; ++p) contest[At(p)] = open[At(p)] && IsOpen(d, PersonsOwner(d), p);
      const int contested = CountOf(contest);
      if (contested == 1) return {FirstOf(contest)};
      if (contested == 0 && d.competitionState == 0) d.competitionState = 1;
    }
    // 3.
    if (CountOf(contest) == 0) contest = open;

    // 4. Urgency: less than half the requirement drafted, or a requirement of 1.
    for (int p = 1; p <= kPositionCount; ++p)
      urgent[At(p)] = contest[At(p)] && (2 * Held(d, o, p) < d.requirement[At(p)] || d.requirement[At(p)] == 1);
    const int urgentCount = CountOf(urgent);
    if (urgentCount == 1) return {FirstOf(urgent)};
    if (urgentCount == 0) urgent = contest;

    // 5. Scarcity of the current tier, in the round's priority order.
    for (int i = 1; i <= kPositionCount; ++i) {
      const int p = PriorityPosition(d, i);
      if (p == 0 || !urgent[At(p)]) continue;
      if (d.tierLeft[At(p)] == 1) return {p};
      if (d.tierLeft[At(p)] > 1) tier[At(p)] = true;
    }
    const int tierCount = CountOf(tier);
    if (tierCount == 1) return {FirstOf(tier)};
    if (tierCount > 1) {
      urgent = tier;
    } else {
      bool anyLeft = false;
      for (int p = 1; p <= kPositionCount; ++p) anyLeft = anyLeft || d.tierLeft[At(p)] != 0;
      if (!anyLeft) {
        if (AdvanceTier(players, d) != DraftStop::None) return {0, DraftStop::LogicError};
        continue;
      }
    }

    // 6. A position not yet drafted at all, other than the last one chosen.
    for (int i = 1; i <= kPositionCount; ++i) {
      const int p = PriorityPosition(d, i);
      if (p != 0 && urgent[At(p)] && p != d.lastChosenPosition && Held(d, o, p) == 0) return {p};
    }
    // 7.
    for (int i = 1; i <= kPositionCount; ++i) {
      const int p = PriorityPosition(d, i);
      if (p != 0 && urgent[At(p)]) return {p};
    }
    // 8.
    return {FirstOf(open)};
  }
}

}  // namespace

int PlayersHeld(const DraftState& draft, int owner, int position) { return Held(draft, owner, position); }
bool IsPositionOpen(const DraftState& draft, int owner, int position) { return IsOpen(draft, owner, position); }

std::string StopMessage(DraftStop stop, int position) {
  switch (stop) {
    case DraftStop::EveryonePicked: return "shouldn't get here - everyone picked!";
    case DraftStop::RanOutOfPlayers:
      return "ran out of players at position=" + FormatNumber(position) + "Hit any key to continue";
    case DraftStop::LogicError: return "LOGIC ERROR - Hit any key to continue";
    case DraftStop::None: break;
  }
  return {};
}

int TurnOwner(const std::string& draftOrder, int round, int slot, int ownerCount) {
  return OriginalOwner(draftOrder == "S" ? 'S' : 'F', round, slot, ownerCount);
}

bool IsPlanned(const DraftSettings& draft) { return !draft.plan.empty(); }

int PickOwner(const DraftState& draft, int round, int slot) {
  if (!IsPlanned(draft)) return TurnOwner(draft.draftOrder, round, slot, draft.ownerCount);
  return draft.plan.pick(DraftPlan::Number(round, slot, draft.plan.ownerCount)).owner;
}

int KeptPlayer(const DraftState& draft, int pickNumber) {
  if (pickNumber < 1 || pickNumber > static_cast<int>(draft.plan.picks.size())) return 0;
  return draft.plan.pick(pickNumber).keeper;
}

void ReserveKeepers(PlayerTable& players, DraftState& draft) {
  const int picks = static_cast<int>(draft.plan.picks.size());
  for (int number = draft.pickCount + 1; number <= picks; ++number) {
    const PlannedPick& pick = draft.plan.pick(number);
    if (pick.keeper == 0 || !IsPlayer(players, pick.keeper)) continue;
    const int position = PlayerPosition(players, pick.keeper);
    players.taken[At(pick.keeper)] = 1;
    draft.keepersToCome[At(pick.owner)][At(position)] += 1;
    if (players.tier[At(pick.keeper)] == draft.currentTier) draft.tierLeft[At(position)] -= 1;
  }
}

std::optional<std::string> PlanRequirementProblem(const PlayerTable& players, const DraftSettings& draft) {
  const DraftPlan& plan = draft.plan;
  if (plan.ownerCount != draft.ownerCount)
    return "The plan has " + std::to_string(plan.ownerCount) + " owners, the draft " +
           std::to_string(draft.ownerCount);
  if (draft.roundCount > plan.roundCount)
    return "The plan holds " + std::to_string(plan.roundCount) + " rounds; the requirements make " +
           std::to_string(draft.roundCount);
  Table<Table<int, kPositionCount>, kMaxOwners> kept{};
  for (const PlannedPick& pick : plan.picks) {
    if (pick.keeper == 0 || !IsPlayer(players, pick.keeper)) continue;
    const int position = PlayerPosition(players, pick.keeper);
    const std::string owner = "Owner " + std::to_string(pick.owner);
    const std::string where = kDraftPositionName[At(position)];
    if (pick.round > draft.roundCount)
      return owner + " keeps a " + where + " in round " + std::to_string(pick.round) + ", past the last round, " +
             std::to_string(draft.roundCount);
    const int n = ++kept[At(pick.owner)][At(position)];
    if (n > draft.requirement[At(position)])
      return owner + " keeps " + std::to_string(n) + " at " + where + "; the requirement is " +
             std::to_string(draft.requirement[At(position)]);
  }
  return std::nullopt;
}

std::optional<std::string> PlanDisagreement(const DraftSettings& draft, const DraftContents& contents) {
  const DraftPlan& plan = draft.plan;
  std::vector<int> draftedAt(At(kMaxPlayers) + 1, 0);
  const int picks = static_cast<int>(contents.pickLines.size());
  for (int j = 1; j <= picks; ++j) {
    const PickLine line = ParsePickLine(contents.pickLines[At(j - 1)]);
    if (j > static_cast<int>(plan.picks.size())) return "pick " + std::to_string(j) + " is not in the plan";
    const PlannedPick& pick = plan.pick(j);
    const std::string which = "pick " + std::to_string(j);
    if (line.owner != pick.owner)
      return which + " went to owner " + std::to_string(line.owner) + "; the plan gives it to owner " +
             std::to_string(pick.owner);
    if (pick.keeper != 0 && line.playerNumber != pick.keeper)
      return which + " keeps player " + std::to_string(pick.keeper) + " in the plan, not " +
             std::to_string(line.playerNumber);
    if (line.playerNumber >= 1 && line.playerNumber <= kMaxPlayers) draftedAt[At(line.playerNumber)] = j;
  }
  for (int number = picks + 1; number <= static_cast<int>(plan.picks.size()); ++number) {
    const int keeper = plan.pick(number).keeper;
    if (keeper >= 1 && keeper <= kMaxPlayers && draftedAt[At(keeper)] != 0)
      return "player " + std::to_string(keeper) + ", kept at pick " + std::to_string(number) +
             ", was drafted at pick " + std::to_string(draftedAt[At(keeper)]);
  }
  return std::nullopt;
}

bool StartRound(DraftState& draft) {
  draft.currentRound += 1;
  draft.lastChosenPosition = 0;
  if (draft.currentRound <= draft.roundCount) return true;
  draft.currentRound = draft.roundCount;
  draft.draftComplete = 1;
  return false;
}

void FillPriorityOrder(DraftState& draft) {
  for (int r = 1; r <= kMaxRounds; ++r) draft.priorityOrder[At(r)] = "123456";
}

PositionChoice ChoosePosition(const PlayerTable& players, DraftState& draft) {
  const PositionChoice choice = FindPosition(players, draft);
  if (choice.stop == DraftStop::None) draft.lastChosenPosition = choice.position;
  return choice;
}

DraftStop AdvanceTier(const PlayerTable& players, DraftState& draft) {
  draft.currentTier += 1;
  // Tier 9 is a tier like the others (free agents carry it, and a master
  // file may give it to any player): its players are drafted in turn, and
  // only a tier past it means no player is left to draft.
  if (draft.currentTier > kLastTier) return DraftStop::LogicError;
  for (int p = 1; p <= players.playerCount; ++p)
    if (players.taken[At(p)] == 0 && players.tier[At(p)] == draft.currentTier)
      draft.tierLeft[At(PlayerPosition(players, p))] += 1;
  return DraftStop::None;
}

TierCandidates SelectTierCandidates(const PlayerTable& players, const DraftState& draft, int position) {
  TierCandidates found;
  if (!IsPosition(position)) return found;
  // One walk of the list: the best tier seen so far, from currentTier up to
  // 9, and its players in list order.  Once the current tier's players
  // left at the position (tierLeft) are all found, none better can follow
  // and the rest of the list is not looked at.
  const int lowest = std::max(draft.currentTier, 1);
  const int left = lowest == draft.currentTier ? draft.tierLeft[At(position)] : -1;
  int best = 10;
  const auto& list = players.positionPlayers[At(position)];
  const int n = std::min(players.positionCount[At(position)], kMaxPositionPlayers);
  for (int k = 1; k <= n; ++k) {
    const int p = list[At(k)];
    if (players.taken[At(p)] != 0) continue;
    const int t = players.tier[At(p)];
    if (t < lowest || t > kLastTier || t > best) continue;
    if (t < best) {
      best = t;
      found.count = 0;
    }
    found.player[At(found.count++)] = p;
    if (best == lowest && found.count == left) break;
  }
  return found;
}

int PickCandidate(std::span<const int> candidates, RandomSource& random) {
  const int m = static_cast<int>(candidates.size());
  if (m == 0) return 0;
  int r = 1;
  if (m > 1) {
    // floor(u x (m + 1)) for u uniform in [0, 1): each of 0..m alike; 0
    // counts as 1, so the first candidate has twice the chance of the rest.
    r = std::uniform_int_distribution<int>(0, m)(random);
    if (r == 0) r = 1;
  }
  return candidates[At(r - 1)];
}

Suggestions SuggestPicks(PlayerTable& players, DraftState& draft, RandomSource& random) {
  Suggestions s;
  for (int i = 1; i <= 3; ++i) {
    s.tries = i;
    const PositionChoice choice = ChoosePosition(players, draft);
    if (choice.stop != DraftStop::None) {
      s.stop = choice.stop;
      break;
    }
    const TierCandidates candidates = SelectTierCandidates(players, draft, choice.position);
    if (candidates.empty()) {
      if (i == 1) {
        s.stop = DraftStop::RanOutOfPlayers;
        s.stopPosition = choice.position;
      }
      break;
    }
    const int player = PickCandidate(candidates.list(), random);
    s.player[At(i)] = player;
    s.position[At(i)] = choice.position;
    // Taken for the moment, so that the next proposal passes him over.
    players.taken[At(player)] = 1;
    s.count = i;
  }
  for (int i = 1; i <= s.count; ++i) players.taken[At(s.player[At(i)])] = 0;
  return s;
}

ComputerPick ChooseComputerPick(PlayerTable& players, DraftState& draft, RandomSource& random) {
  if (draft.aidOn && !draft.oneOnOne) {
    const Suggestions s = SuggestPicks(players, draft, random);
    if (s.stop != DraftStop::None) return {0, s.stopPosition, s.stop};
    return {s.player[1], s.position[1]};
  }
  const PositionChoice choice = ChoosePosition(players, draft);
  if (choice.stop != DraftStop::None) return {0, 0, choice.stop};
  const TierCandidates candidates = SelectTierCandidates(players, draft, choice.position);
  if (candidates.empty()) return {0, choice.position, DraftStop::RanOutOfPlayers};
  return {PickCandidate(candidates.list(), random), choice.position};
}

bool IsPlayer(const PlayerTable& players, int player) { return player >= 1 && player <= players.playerCount; }

RecordedPick RecordPick(PlayerTable& players, DraftState& draft, int player, int countedPosition) {
  if (!IsPlayer(players, player))
    throw std::out_of_range("pick of player " + std::to_string(player) + ", who is not in the table");
  const int kept = KeptPlayer(draft, draft.pickCount + 1);
  if (kept != 0) {
    if (player != kept)
      throw std::invalid_argument("pick " + std::to_string(draft.pickCount + 1) + " keeps player " +
                                  std::to_string(kept) + ", not " + std::to_string(player));
    return CountKeptPick(players, draft, player, std::clamp(draft.currentOwner, 1, kMaxOwners),
                         std::clamp(draft.currentRound, 1, kMaxRounds));
  }
  return CountPick(players, draft, player, std::clamp(draft.currentOwner, 1, kMaxOwners),
                   std::clamp(draft.currentRound, 1, kMaxRounds), IsPosition(countedPosition) ? countedPosition : 0,
                   draft.currentTier);
}

PickLine PickLineOf(const PlayerTable& players, const RecordedPick& pick) {
  return PickLine{pick.player, players.playerName[At(pick.player)], kPositionAbbrev[At(pick.countedPosition)],
                  RealTeamAbbrev(players, players.playerTeam[At(pick.player)]), pick.owner};
}

namespace {


int TeamOfAbbrev(const PlayerTable& pt, const std::string& abbrev) {
  for (int t = 1; t <= pt.realTeamCount; ++t)
    if (abbrev == pt.realTeamAbbrev[At(t)]) return t;
  return 0;
}

// A player the master file does not hold, taken from his pick line.  The
// numbers between the table's end and his stay empty places (no name, no
// position, never available), so every number keeps its meaning.
void AddPlayerFromPickLine(PlayerTable& pt, const PickLine& pick) {
  while (pt.playerCount < pick.playerNumber - 1) {
    const std::size_t gap = At(++pt.playerCount);
    pt.playerName[gap] = std::string(20, ' ');
    pt.playerPosition[gap] = 0;
    pt.playerTeam[gap] = 0;
    pt.tier[gap] = 0;
    pt.taken[gap] = 1;
    pt.lastYearTotal[gap] = "   ";
    pt.draftDay[gap] = {};
    pt.lastYearPoints[gap] = {};
  }
  const std::size_t p = At(++pt.playerCount);
  pt.playerName[p] = pick.playerName;
  pt.playerPosition[p] = PositionOfAbbrev(pick.positionAbbrev);
  pt.playerTeam[p] = TeamOfAbbrev(pt, pick.teamAbbrev);
  pt.tier[p] = 0;
  pt.taken[p] = 0;
  pt.lastYearTotal[p] = "   ";
  pt.draftDay[p] = {};
  pt.lastYearPoints[p] = {};
}

}  // namespace

PriorPicksRead ReadPriorPicks(PlayerTable& pt, DraftState& d, const DraftContents& contents, PickHistory* history) {
  PriorPicksRead read;
  const int n = d.ownerCount;
  const int picks = static_cast<int>(contents.pickLines.size());
  if (IsPlanned(d)) ReserveKeepers(pt, d);
  if (history != nullptr) history->Begin(d);
  for (int j = 1; j <= picks; ++j) {
    const PickLine pick = ParsePickLine(contents.pickLines[At(j - 1)]);
    const PickPlace place = PlaceOfPick(j, n, d.draftOrder[0], pick.owner);
    const int p = pick.playerNumber;
    if (p < 1 || p > kMaxPlayers || place.owner < 1 || place.owner > n)
      throw GrxError(err::kTypeMismatch, 0,
                     "pick " + std::to_string(j) + " of " + DraftFileName(d.draftName) + " cannot be read back");
    if (p > pt.playerCount) {
      if (p > pt.playerCount + 1) {
        if (read.firstMissing == 0) read.firstMissing = pt.playerCount + 1;
        read.lastMissing = p - 1;
      }
      AddPlayerFromPickLine(pt, pick);
    }
    const int kept = KeptPlayer(d, j);
    if (kept != 0 && kept != p)
      throw GrxError(err::kTypeMismatch, 0,
                     "pick " + std::to_string(j) + " of " + DraftFileName(d.draftName) + " keeps player " +
                         std::to_string(kept) + " in the plan, not " + std::to_string(p));
    // Counted under his own position, against the first tier a
    // continuation starts from.
    const RecordedPick recorded = kept != 0 ? CountKeptPick(pt, d, p, place.owner, place.round)
                                            : CountPick(pt, d, p, place.owner, place.round, PlayerPosition(pt, p), 1);
    if (history != nullptr) {
      // The progress a continuation of this many picks starts from.
      d.currentRound = d.pickCount / n;
      history->Add(d, recorded);
    }
  }
  d.currentRound = picks / n;
  return read;
}

PickHistory::Mark PickHistory::MarkOf(const DraftState& d) {
  return Mark{d.pickCount,        d.currentRound,     d.currentOwner,      d.currentTier,  d.tierLeft,
              d.lastChosenPosition, d.competitionState, d.draftComplete};
}

void PickHistory::Begin(const DraftState& draft) {
  marks_.clear();
  picks_.clear();
  marks_.push_back(MarkOf(draft));
}

void PickHistory::Add(const DraftState& draft, const RecordedPick& pick) {
  if (marks_.empty()) throw std::logic_error("a pick noted before the history began");
  picks_.push_back(pick);
  marks_.push_back(MarkOf(draft));
}

bool PickHistory::RewindTo(int pickCount, PlayerTable& players, DraftState& draft) {
  if (marks_.empty() || pickCount < firstPick() || pickCount > lastPick()) return false;
  const std::size_t keep = At(pickCount - firstPick());
  while (picks_.size() > keep) {
    const RecordedPick& pick = picks_.back();
    draft.drafted[At(pick.owner)][At(pick.countedPosition)] -= 1;
    if (pick.kept) draft.keepersToCome[At(pick.owner)][At(pick.countedPosition)] += 1;
    players.taken[At(pick.player)] = pick.previousTaken;
    draft.picks[At(pick.owner)][At(pick.round)] = pick.previousPick;
    picks_.pop_back();
    marks_.pop_back();
  }
  const Mark& m = marks_.back();
  draft.pickCount = m.pickCount;
  draft.currentRound = m.currentRound;
  draft.currentOwner = m.currentOwner;
  draft.currentTier = m.currentTier;
  draft.tierLeft = m.tierLeft;
  draft.lastChosenPosition = m.lastChosenPosition;
  draft.competitionState = m.competitionState;
  draft.draftComplete = m.draftComplete;
  return true;
}

}  // namespace grx
