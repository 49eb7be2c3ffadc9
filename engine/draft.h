// Draft: one draft, and the one writer of its progress.  It holds the
// player table, the draft state, the random draws, the pick history and
// what a take-back must restore (the draws at the turn of each pick a person
// made, the positions changed at each turn).  Every change goes through one
// of its commands, and each command returns what happened; the pick lines
// the commands make go out through the PickSink.
//
// The screens of the draft program, grx simulate and the tests drive a
// draft the same way: NextTurn says whose turn it is, the owner's pick comes
// from a person or from ComputerChoice, and Pick records it.
//
// Invariants: state().pickCount picks are recorded, each once in
// history(); the next pick is number pickCount + 1, in round
// pickCount / ownerCount + 1.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "engine/draft_engine.h"
#include "engine/draft_state.h"

namespace grx {

// How a computer owner chooses.  The choice may note in the progress what
// it decided on the way (the position chosen, the tier reached, the end of
// the competition with the opponent), never a pick: the Draft records it.
class PickStrategy {
 public:
  virtual ~PickStrategy() = default;
  // The pick of draft.currentOwner, not yet recorded.
  virtual ComputerPick Choose(PlayerTable& players, DraftState& draft, RandomSource& random) const = 0;
  // Up to three proposals for the drafter's aid.
  virtual Suggestions Suggest(PlayerTable& players, DraftState& draft, RandomSource& random) const = 0;
};

// The tier rules: the position the owner needs most, a player of its best
// tier left (ChooseComputerPick, SuggestPicks).
class TierStrategy final : public PickStrategy {
 public:
  ComputerPick Choose(PlayerTable& players, DraftState& draft, RandomSource& random) const override;
  Suggestions Suggest(PlayerTable& players, DraftState& draft, RandomSource& random) const override;
};

// Who holds each turn.
class TurnPlan {
 public:
  virtual ~TurnPlan() = default;
  // The owner of turn `slot` (1..ownerCount) of `round`; 0 when the owner
  // is named at the turn.
  virtual int OwnerOf(const DraftState& draft, int round, int slot) const = 0;
};

// The league's draft order: forward and switchback by TurnOwner, a planned
// draft's picks to their holders (DraftSettings::plan); designated order
// names the owner at every turn.
class OrderPlan final : public TurnPlan {
 public:
  int OwnerOf(const DraftState& draft, int round, int slot) const override;
};

// The turn of the next pick.
struct Turn {
  int pickNumber = 0;  // of the pick to come
  int round = 0;
  int slot = 0;   // its place in the round, 1..ownerCount
  int owner = 0;  // 0 while the owner is to be named (NameOwner)
  int keptPlayer = 0;  // a planned draft's kept pick: the player it keeps
  bool roundBegins = false;  // the round's first turn
  bool complete = false;     // no turn is left: the draft is complete
};

// Who made a pick.  A take-back goes back to the last pick a person made.
enum class PickBy { Computer, Person };

// A pick recorded.  competitionEnded: the computer, choosing it, found it
// competes with the opponent for no position any more.
struct PickMade {
  RecordedPick pick;
  bool competitionEnded = false;
};

// What a take-back would take back: the last pick a person made, and the
// picks after it.
struct TakeBackOffer {
  int pickNumber = 0;
  int player = 0;
  int picksAfter = 0;
};

// What a take-back did: the pick lines the draft file keeps (its first
// keptPicks), the picks taken back, and the player of the pick now last (0
// for none).
struct TakenBack {
  int keptPicks = 0;
  int picksTakenBack = 0;
  int lastPlayer = 0;
};

// A free agent's entry: a player the master file does not hold.
struct FreeAgent {
  std::string name;  // 20 characters
  int position = 0;
  int team = 0;
};

class Draft {
 public:
  explicit Draft(RandomSource random = RandomSource{});
  // A draft of these players and this state, from its next pick (a
  // draft under way goes on, though its picks cannot be taken back).
  Draft(const PlayerTable& players, const DraftState& start, RandomSource random);
  Draft(Draft&&) noexcept;
  Draft& operator=(Draft&&) noexcept;
  ~Draft();

  // --- Reading

  const PlayerTable& players() const { return *players_; }
  const DraftState& state() const { return *state_; }
  const PickHistory& history() const { return history_; }
  const RandomSource& random() const { return random_; }

  // --- Setting up

  // The player master file's records (each under his original position in
  // contest mode), as FillPlayerTable; the progress starts from nothing,
  // the tiers at 1.
  void LoadPlayers(std::span<const PlayerRecord> records, bool contestMode);
  void LoadPlayers(MasterRecordReader& records, bool contestMode);
  void SetRealTeams(const RealTeams& teams);
  // A new draft of the players loaded under these settings: the progress
  // and the players taken as they were loaded (or constructed).  A planned
  // draft's kept players are off the board from then on.
  void Settle(const DraftSettings& settings);
  // Reads a continued draft's pick lines back (ReadPriorPicks) into a
  // draft settled from its header, before its first pick (std::logic_error
  // after one); picks read back can be taken back too.
  PriorPicksRead ReadBack(const DraftContents& contents);
  // The picks' lines go to `sink` from now on (none: nowhere).
  void SetSink(PickSink* sink) { sink_ = sink; }
  void SetStrategy(std::shared_ptr<const PickStrategy> strategy);
  void SetPlan(std::shared_ptr<const TurnPlan> plan);
  // The same players and settings drafted again with other draws: the
  // progress and the players taken as they stood at the last Settle,
  // LoadPlayers or construction.
  void Restart(RandomSource random);

  // --- During the draft

  // The drafter's aid for the computer owners (F9); it is in effect outside
  // one-on-one only.
  void SetAid(bool on);
  // Whose turn comes next: starts its round at the round's first turn; at
  // the end of the last round, `complete` (and the draft complete).  Asked
  // again before a pick, it gives the same turn.
  Turn NextTurn();
  // Designated order: the owner of the turn, as named (1..ownerCount).
  Turn NameOwner(int owner);
  // A person takes the turn: the computer's last choice of position no
  // longer steers its next one.
  void PersonTakesTurn();
  // The strategy's pick for the owner of the turn, not yet recorded; with
  // the drafter's aid in effect, the first of its proposals; at a kept
  // pick, the player kept.
  ComputerPick ComputerChoice();
  // The aid's proposals for the owner of the turn.
  Suggestions Suggest();
  // The pick of `player` for the owner of the turn, counted under
  // `countedPosition`; its line goes to the sink.  std::out_of_range for a
  // player outside the table.
  PickMade Pick(int player, int countedPosition, PickBy by);
  // The competition with the opponent is over and has been told.
  void EndCompetition();
  // Gives a player another position for the rest of the run: his position
  // list and the current tier's counts follow him.  False (nothing
  // changed) when the new position's list is full.  A take-back to before
  // this turn gives him his position again.
  bool ChangePosition(int player, int to);
  // Adds a free agent to the table: his number; nothing when the table is
  // full.
  std::optional<int> AddFreeAgent(const FreeAgent& agent);
  // The free agent just added leaves the table again (given up before his
  // pick), so the next one gets his number.
  void WithdrawFreeAgent(int player);

  // The take-back on offer; nothing when no pick of a person can be taken
  // back.
  std::optional<TakeBackOffer> OfferTakeBack() const;
  // Takes back the last pick a person made and every pick after it, so the
  // draft is exactly as if they had never been made: rosters, the players
  // taken, the tiers, positions changed since, and the draws.  The sink is
  // first told the picks its file keeps; when that fails (it throws),
  // nothing is taken back.  Nothing when no take-back is on offer.
  std::optional<TakenBack> TakeBack();

 private:
  struct PersonsPick {
    int pickNumber = 0;
    RandomSource random;  // at the start of the turn of the pick
  };
  struct PositionChange {
    int turn = 0;  // the number of the pick whose turn made it
    int player = 0;
    int from = 0;
  };
  struct TakeBackPoint {
    int pickNumber = 0;
    const RandomSource* random = nullptr;
  };

  void NoteLoaded();
  void BeginHistory();
  void RefuseAfterFirstPick() const;
  void MovePlayer(int player, int to);
  bool MayBePersonsTurn(int owner) const;
  std::optional<TakeBackPoint> LastPersonsPick() const;

  std::unique_ptr<PlayerTable> players_;
  std::unique_ptr<DraftState> state_;
  std::unique_ptr<DraftState> start_;              // at Settle, for Restart
  std::unique_ptr<Table<int, kMaxPlayers>> startTaken_;
  std::unique_ptr<DraftState> unreserved_;         // at Settle, before the keepers
  std::unique_ptr<Table<int, kMaxPlayers>> unreservedTaken_;
  std::unique_ptr<DraftState> loaded_;             // as the players were loaded
  std::unique_ptr<Table<int, kMaxPlayers>> loadedTaken_;
  RandomSource random_;
  PickHistory history_;
  PickSink* sink_ = nullptr;
  std::shared_ptr<const PickStrategy> strategy_;
  std::shared_ptr<const TurnPlan> plan_;

  int readBackPicks_ = 0;          // picks up to this one were read back
  RandomSource randomAtStart_;     // when the picks of this run began
  RandomSource randomAtTurn_;      // when the turn of a person's pick began
  std::vector<PersonsPick> personsPicks_;       // in pick order
  std::vector<PositionChange> positionChanges_;  // in the order made
};

// The settings a draft file's header gives: owners, order, rounds, which
// owners are people (and how many, and whether it is one on one), the
// requirements.
DraftSettings SettingsOf(const DraftHeader& header);

// Runs the draft from its next turn to the end with a computer pick for
// every owner (std::invalid_argument when the plan names the owner at the
// turn, as designated order does).
DraftRun RunComputerDraft(Draft& draft);

}  // namespace grx
