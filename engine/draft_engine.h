// The draft engine: the rules of a draft over PlayerTable and DraftState,
// with no screen and no files.  Every operation takes the tables it works
// on and returns what it decided; the caller shows it, writes it, or runs
// the next pick.
//
// These are the rules; the Draft (engine/draft.h) holds one draft and is
// the one writer of its progress, applying them pick by pick.
#pragma once

#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "engine/draft_state.h"

namespace grx {

// The draws of the computer's picks.  Seeded once per draft; the same seed
// gives the same draft.
using RandomSource = std::mt19937;

// How the computer's drafting can end a draft early.  None: it goes on.
enum class DraftStop { None, EveryonePicked, RanOutOfPlayers, LogicError };

// The text the program shows at a stop (`position` is the one that ran out).
std::string StopMessage(DraftStop stop, int position);

// ---------------------------------------------------------------------------
// Turn order

// The owner of turn `slot` (1..ownerCount) of `round` in forward ("F") or
// switchback ("S") order; the parity is that of the round number itself.
// Designated order ("D") is the caller's: the owner is asked for each turn.
int TurnOwner(const std::string& draftOrder, int round, int slot, int ownerCount);

// ---------------------------------------------------------------------------
// Planned drafts (draft.plan not empty)

bool IsPlanned(const DraftSettings& draft);

// The owner of turn `slot` of `round`: in a planned draft the owner holding
// that pick, otherwise TurnOwner's.
int PickOwner(const DraftState& draft, int round, int slot);

// The player pick `pickNumber` keeps; 0 for a pick drafted as usual, and in
// every draft without a plan.
int KeptPlayer(const DraftState& draft, int pickNumber);

// Takes the kept players of the picks after pickCount off the board: taken,
// counted among their owners' keepersToCome, and out of the current tier's
// counts.  Once, when a planned draft begins (ReadPriorPicks does it for a
// continued one).
void ReserveKeepers(PlayerTable& players, DraftState& draft);

// Why the plan cannot be drafted with the draft's owners and requirements,
// naming the owner and the position: more keepers of a position than the
// requirement, a keeper in a round past the last, fewer rounds in the plan
// than the requirements make, another number of owners.  Nothing when it
// can.
std::optional<std::string> PlanRequirementProblem(const PlayerTable& players, const DraftSettings& draft);

// Why the picks of a draft file cannot be those of the draft's plan: a pick
// given to another owner than the plan's, a kept pick that drafted another
// player, a kept player drafted at another pick.  Nothing when they agree.
std::optional<std::string> PlanDisagreement(const DraftSettings& draft, const DraftContents& contents);

// The next round: currentRound + 1, lastChosenPosition cleared.  False when the rounds are over; the draft is
// then complete (draftComplete 1, currentRound the last round).
bool StartRound(DraftState& draft);

// Every round's priority order of positions: "123456".
void FillPriorityOrder(DraftState& draft);

// ---------------------------------------------------------------------------
// The computer's choice

// The players `owner` holds at `position`: drafted, and kept players whose
// picks are still to come.  The position is open while they are fewer than
// its requirement.
int PlayersHeld(const DraftState& draft, int owner, int position);
bool IsPositionOpen(const DraftState& draft, int owner, int position);

struct PositionChoice {
  int position = 0;
  DraftStop stop = DraftStop::None;  // EveryonePicked or LogicError
};

// The position owner currentOwner needs most; also left in
// lastChosenPosition.  May set competitionState to 1 and advance the tier.
PositionChoice ChoosePosition(const PlayerTable& players, DraftState& draft);

// The last tier digit the computer drafts from.
inline constexpr int kLastTier = 9;

// currentTier + 1 and the new tier's counts; LogicError past tier 9.
DraftStop AdvanceTier(const PlayerTable& players, DraftState& draft);

// The undrafted players of a position of the best tier present from
// currentTier up to 9, in the position list's order.
struct TierCandidates {
  std::array<int, kMaxPositionPlayers> player;  // the first `count` are set
  int count = 0;
  std::span<const int> list() const { return {player.data(), static_cast<std::size_t>(count)}; }
  bool empty() const { return count == 0; }
};
TierCandidates SelectTierCandidates(const PlayerTable& players, const DraftState& draft, int position);

// One of the candidates by the draw rule (the first weighted double); 0 for
// an empty list.
int PickCandidate(std::span<const int> candidates, RandomSource& random);

struct ComputerPick {
  int player = 0;
  int position = 0;  // the position chosen, under which the pick counts
  DraftStop stop = DraftStop::None;
};

// Up to three proposals for the pick of currentOwner, each excluding the
// players proposed before it.  Only a first proposal without a player is a
// stop; `tries` counts the proposals looked for, the failing one included.
struct Suggestions {
  std::array<int, 4> player{};    // 1..count
  std::array<int, 4> position{};  // 1..count
  int count = 0;
  int tries = 0;
  DraftStop stop = DraftStop::None;
  int stopPosition = 0;
};
Suggestions SuggestPicks(PlayerTable& players, DraftState& draft, RandomSource& random);

// The computer's pick for currentOwner, not yet recorded.  With the
// drafter's aid in effect (aidOn outside one-on-one) it is the first of the
// aid's proposals.
ComputerPick ChooseComputerPick(PlayerTable& players, DraftState& draft, RandomSource& random);

// ---------------------------------------------------------------------------
// Recording

struct RecordedPick {
  int pickNumber = 0;  // 1 for the draft's first pick
  int player = 0;
  int owner = 0;
  int round = 0;
  int countedPosition = 0;  // 0 when the pick counts under no position
  int previousTaken = 0;    // what the pick replaced, for a rewind
  int previousPick = 0;
  bool kept = false;        // a planned draft's kept pick
};

bool IsPlayer(const PlayerTable& players, int player);

// The pick of `player` for currentOwner in currentRound, counted under
// `countedPosition`: drafted, taken, tierLeft, picks and pickCount.
// std::out_of_range for a player outside the table.  A planned draft's
// kept pick counts its player under his own position, one keeper fewer to
// come (std::invalid_argument for any other player at that pick).
RecordedPick RecordPick(PlayerTable& players, DraftState& draft, int player, int countedPosition);

// The draft file's line of a recorded pick.
PickLine PickLineOf(const PlayerTable& players, const RecordedPick& pick);

// Where the picks of a draft go as they are made (the draft file, a list).
class PickSink {
 public:
  virtual ~PickSink() = default;
  virtual void Append(const PlayerTable& players, const RecordedPick& pick) = 0;
  // A take-back: only the first `picks` picks stay.  A sink that cannot
  // keep them throws, and the take-back does not happen; one that only
  // counts the picks as they come has nothing to undo.
  virtual void KeepFirst(int /*picks*/) {}
};

// ---------------------------------------------------------------------------
// Reading a draft back, and rewinding one

// Reads every pick of a draft file back into the tables (each counted
// under the player's own position); currentRound := the rounds completed,
// so the next turn is that of pick pickCount + 1, in the round begun when
// the last round read is not whole.  A pick of a player past the end of the
// table adds him from his pick line; the numbers skipped on the way become
// empty places, reported as the range firstMissing-lastMissing (0 for none).
// GrxError 13 for a pick line that names no player or owner of the draft.
//
// With a `history`, it is begun at the state before the first pick and
// notes every pick read, so that picks read back can be taken back too.
// Rewinding it to pick k gives exactly what reading the first k pick lines
// gives: the progress of a draft continued from a file of k picks (the
// tier and competition state of a continuation, which starts from tier 1
// and no competition decided, whatever the draft had reached before).
struct PriorPicksRead {
  int firstMissing = 0;
  int lastMissing = 0;
};
class PickHistory;
PriorPicksRead ReadPriorPicks(PlayerTable& players, DraftState& draft, const DraftContents& contents,
                              PickHistory* history = nullptr);

// The picks recorded since Begin, and the progress after each, so that the
// draft can be taken back to any of them exactly: the tables then hold what
// a draft that stopped at that pick held.  Changes a pick made to the table
// itself (a player's position changed, a free agent added) are not taken
// back.
class PickHistory {
 public:
  // The state rewinds go back to at most; forgets every pick before it.
  void Begin(const DraftState& draft);
  // Notes a pick just recorded.
  void Add(const DraftState& draft, const RecordedPick& pick);
  // Takes back every pick after `pickCount`.  False (and nothing changed)
  // when that pick is not in the history.
  bool RewindTo(int pickCount, PlayerTable& players, DraftState& draft);

  bool begun() const { return !marks_.empty(); }
  int firstPick() const { return marks_.empty() ? 0 : marks_.front().pickCount; }
  int lastPick() const { return marks_.empty() ? 0 : marks_.back().pickCount; }
  const std::vector<RecordedPick>& picks() const { return picks_; }

 private:
  // The progress right after a pick (or at Begin), apart from the tables
  // the pick itself changes.
  struct Mark {
    int pickCount = 0;
    int currentRound = 0;
    int currentOwner = 0;
    int currentTier = 1;
    Table<int, kPositionCount> tierLeft{};
    int lastChosenPosition = 0;
    int competitionState = 0;
    int draftComplete = 0;
  };
  static Mark MarkOf(const DraftState& draft);
  std::vector<Mark> marks_;           // marks_[i] after picks_[i - 1]
  std::vector<RecordedPick> picks_;
};

// ---------------------------------------------------------------------------
// A whole draft (engine/draft.h runs one)

struct DraftRun {
  DraftStop stop = DraftStop::None;  // None: every round was drafted
  int stopPosition = 0;
  int picks = 0;  // picks made by this run
};

}  // namespace grx
