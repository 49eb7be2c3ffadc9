/*
 * Runs one draft turn by turn: the state says how many picks are made, and from that count the
 * next round, slot and owner are worked out, a player is chosen and the pick is recorded. Commands
 * change the player table and the state together, while the history, the list of people's picks
 * and the noted position changes gather what a take-back needs. Copies of the state and of the
 * taken marks let a draft be settled or restarted without loading the players again. Callers ask
 * for the turn before the choice, because the turn sets the current owner that the strategy drafts
 * for.
 */
#include "engine/draft.h"

#include <algorithm>
#include <stdexcept>

#include "engine/player_table.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

ComputerPick TierStrategy::Choose(PlayerTable& players, DraftState& draft, RandomSource& random) const {
  return ChooseComputerPick(players, draft, random);
}

Suggestions TierStrategy::Suggest(PlayerTable& players, DraftState& draft, RandomSource& random) const {
  return SuggestPicks(players, draft, random);
}

// A planned draft is asked first, so its holders win over the order code. With any code but F or S
// the result is 0, which NextTurn passes on as a turn whose owner must still be named.
int OrderPlan::OwnerOf(const DraftState& draft, int round, int slot) const {
  if (IsPlanned(draft)) return PickOwner(draft, round, slot);
  if (draft.draftOrder != "F" && draft.draftOrder != "S") return 0;
  return TurnOwner(draft.draftOrder, round, slot, draft.ownerCount);
}

Draft::Draft(RandomSource random)
    : players_(std::make_unique<PlayerTable>()),
      state_(std::make_unique<DraftState>()),
      start_(std::make_unique<DraftState>()),
      startTaken_(std::make_unique<Table<int, kMaxPlayers>>()),
      unreserved_(std::make_unique<DraftState>()),
      unreservedTaken_(std::make_unique<Table<int, kMaxPlayers>>()),
      loaded_(std::make_unique<DraftState>()),
      loadedTaken_(std::make_unique<Table<int, kMaxPlayers>>()),
      random_(random),
      strategy_(std::make_shared<TierStrategy>()),
      plan_(std::make_shared<OrderPlan>()) {
  BeginHistory();
}

// The given state counts as the loaded one, so a later Settle starts from it and not from an empty
// draft.
Draft::Draft(const PlayerTable& players, const DraftState& start, RandomSource random) : Draft(random) {
  *players_ = players;
  *state_ = start;
  NoteLoaded();
  BeginHistory();
}

Draft::Draft(Draft&&) noexcept = default;
Draft& Draft::operator=(Draft&&) noexcept = default;
Draft::~Draft() = default;

// Settle copies this back each time, so it can be called again with other settings. Of the player
// table only the taken marks are noted.
void Draft::NoteLoaded() {
  *loaded_ = *state_;
  *loadedTaken_ = players_->taken;
}

// Makes the present moment the start of the run. Callers have finished changing the state and the
// taken marks by then, since Restart returns to exactly what is copied here.
void Draft::BeginHistory() {
  *start_ = *state_;
  *startTaken_ = players_->taken;
  history_.Begin(*state_);
  readBackPicks_ = 0;
  randomAtStart_ = random_;
  personsPicks_.clear();
  positionChanges_.clear();
}

void Draft::RefuseAfterFirstPick() const {
  if (state_->pickCount != 0) throw std::logic_error("a draft is read back before its first pick");
}

void Draft::LoadPlayers(std::span<const PlayerRecord> records, bool contestMode) {
  *state_ = DraftState{};
  FillPlayerTable(*players_, *state_, records, contestMode);
  NoteLoaded();
  BeginHistory();
}

void Draft::LoadPlayers(MasterRecordReader& records, bool contestMode) {
  *state_ = DraftState{};
  FillPlayerTable(*players_, *state_, records, contestMode);
  NoteLoaded();
  BeginHistory();
}

void Draft::SetRealTeams(const RealTeams& teams) { grx::SetRealTeams(*players_, teams); }

void Draft::Settle(const DraftSettings& settings) {
  *state_ = *loaded_;
  players_->taken = *loadedTaken_;
  // The assignment goes through the base class, so it replaces the settings alone and leaves the
  // progress just copied from loaded_ in place.
  static_cast<DraftSettings&>(*state_) = settings;
  // A round without an order of its own takes the positions in their order.
  for (int r = 1; r <= kMaxRounds; ++r)
    if (state_->priorityOrder[At(r)].empty()) state_->priorityOrder[At(r)] = "123456";
  *unreserved_ = *state_;
  *unreservedTaken_ = players_->taken;
  // A planned draft's kept players are off the board from its first pick.
  if (IsPlanned(*state_)) ReserveKeepers(*players_, *state_);
  // This comes after the keepers are reserved, so that Restart finds them off the board too.
  BeginHistory();
}

PriorPicksRead Draft::ReadBack(const DraftContents& contents) {
  RefuseAfterFirstPick();
  // Reading back reserves the keepers of the picks still to come itself.
  if (IsPlanned(*state_)) {
    *state_ = *unreserved_;
    players_->taken = *unreservedTaken_;
  }
  BeginHistory();
  const PriorPicksRead read = ReadPriorPicks(*players_, *state_, contents, &history_);
  // Set after BeginHistory, which zeroes it, and after the reading, which raises pickCount.
  // LastPersonsPick uses it to tell read-back picks from those made in this run.
  readBackPicks_ = state_->pickCount;
  return read;
}

void Draft::SetStrategy(std::shared_ptr<const PickStrategy> strategy) {
  if (strategy == nullptr) throw std::invalid_argument("a draft's computer owners need a strategy");
  strategy_ = std::move(strategy);
}

void Draft::SetPlan(std::shared_ptr<const TurnPlan> plan) {
  if (plan == nullptr) throw std::invalid_argument("a draft needs a plan of its turns");
  plan_ = std::move(plan);
}

void Draft::Restart(RandomSource random) {
  *state_ = *start_;
  players_->taken = *startTaken_;
  random_ = random;
  history_.Begin(*state_);
  readBackPicks_ = 0;
  randomAtStart_ = random_;
  personsPicks_.clear();
  positionChanges_.clear();
}

void Draft::SetAid(bool on) { state_->aidOn = on ? 1 : 0; }

// Tells whether the draws must be noted at this turn. A note for a turn the computer takes in the
// end does no harm, because Pick stores it for a person's pick only.
bool Draft::MayBePersonsTurn(int owner) const {
  const DraftState& d = *state_;
  if (owner >= 1 && owner <= kMaxOwners && d.ownerIsComputer[At(owner)] == 0) return true;
  // The drafter's aid may hand a computer owner's pick to a person.
  return d.aidOn && !d.oneOnOne && d.humanCount != 0;
}

Turn Draft::NextTurn() {
  DraftState& d = *state_;
  if (d.ownerCount < 1) throw std::logic_error("a draft without owners has no turns");
  Turn turn;
  // With 10 owners and 23 picks made, the next pick is number 24, in round 23 / 10 + 1 = 3 and
  // slot 23 % 10 + 1 = 4.
  turn.pickNumber = d.pickCount + 1;
  turn.round = d.pickCount / d.ownerCount + 1;
  turn.slot = d.pickCount % d.ownerCount + 1;
  // currentRound moves up here, so asking again within the round neither reports a beginning nor
  // clears the last chosen position a second time.
  if (turn.round > d.currentRound) {
    turn.roundBegins = true;
    d.lastChosenPosition = 0;
    d.currentRound = turn.round;
  }
  // The round has run past the last one, so both round numbers are set back to it. The turn
  // returned has owner 0, like one waiting for a name; callers must therefore test `complete`
  // first.
  if (turn.round > d.roundCount) {
    d.currentRound = d.roundCount;
    d.draftComplete = 1;
    turn.round = d.roundCount;
    turn.complete = true;
    return turn;
  }
  turn.keptPlayer = KeptPlayer(d, turn.pickNumber);
  turn.owner = plan_->OwnerOf(d, turn.round, turn.slot);
  if (turn.owner != 0) {
    d.currentOwner = turn.owner;
    // Noted before any proposal or choice draws a number, so a take-back of this pick gives the
    // same draws again.
    if (MayBePersonsTurn(turn.owner)) randomAtTurn_ = random_;
  }
  return turn;
}

// Going through NextTurn first starts the round if that is still to be done. The name then
// replaces whatever owner the plan gave.
Turn Draft::NameOwner(int owner) {
  Turn turn = NextTurn();
  if (turn.complete) return turn;
  if (owner < 1 || owner > state_->ownerCount)
    throw std::out_of_range("owner " + std::to_string(owner) + " is not in the draft");
  turn.owner = owner;
  state_->currentOwner = owner;
  if (MayBePersonsTurn(owner)) randomAtTurn_ = random_;
  return turn;
}

void Draft::PersonTakesTurn() { state_->lastChosenPosition = 0; }

ComputerPick Draft::ComputerChoice() {
  // A kept pick makes itself, whoever holds it.
  if (const int kept = KeptPlayer(*state_, state_->pickCount + 1)) return {kept, PlayerPosition(*players_, kept)};
  return strategy_->Choose(*players_, *state_, random_);
}

Suggestions Draft::Suggest() { return strategy_->Suggest(*players_, *state_, random_); }

PickMade Draft::Pick(int player, int countedPosition, PickBy by) {
  PickMade made;
  made.pick = RecordPick(*players_, *state_, player, countedPosition);
  history_.Add(*state_, made.pick);
  if (sink_ != nullptr) sink_->Append(*players_, made.pick);
  // A kept pick makes itself: no take-back goes back to it.
  if (by == PickBy::Person && !made.pick.kept) personsPicks_.push_back({made.pick.pickNumber, randomAtTurn_});
  // State 1 means the end of the competition is still to be told. EndCompetition sets 2, which
  // keeps later picks from reporting it again.
  made.competitionEnded = by == PickBy::Computer && state_->competitionState == 1;
  return made;
}

void Draft::EndCompetition() { state_->competitionState = 2; }

// Moves the player between the position lists, which count from 1. A player his list does not
// hold, such as a free agent, gets the new position number and no list changes. The caller makes
// sure the target list has room.
void Draft::MovePlayer(int player, int to) {
  PlayerTable& pt = *players_;
  DraftState& d = *state_;
  const int from = pt.playerPosition[At(player)];
  if (IsPosition(from)) {
    auto& list = pt.positionPlayers[At(from)];
    int& count = pt.positionCount[At(from)];
    int k = 1;
    while (k <= count && list[At(k)] != player) ++k;
    if (k <= count) {
      auto& target = pt.positionPlayers[At(to)];
      int& toCount = pt.positionCount[At(to)];
      // Closes the gap he leaves: taking 5 out of 2, 5, 9 gives 2, 9 and a cleared last place.
      for (; k < count; ++k) list[At(k)] = list[At(k + 1)];
      list[At(count)] = 0;
      --count;
      // Position lists are in master-file order, which is player order.
      int place = toCount + 1;
      // Larger numbers shift up one place until his fits: 9 going into 3, 8, 12 moves 12 to place
      // 4 and takes place 3.
      while (place > 1 && target[At(place - 1)] > player) {
        target[At(place)] = target[At(place - 1)];
        --place;
      }
      target[At(place)] = player;
      ++toCount;
      // tierLeft counts untaken players of the current tier, so a taken player or one of another
      // tier leaves it alone.
      if (pt.taken[At(player)] == 0 && pt.tier[At(player)] == d.currentTier) {
        d.tierLeft[At(from)] -= 1;
        d.tierLeft[At(to)] += 1;
      }
    }
  }
  pt.playerPosition[At(player)] = to;
}

bool Draft::ChangePosition(int player, int to) {
  if (!IsPlayer(*players_, player) || !IsPosition(to)) return false;
  const PlayerTable& pt = *players_;
  const int from = pt.playerPosition[At(player)];
  if (from == to) return true;
  if (IsPosition(from)) {
    // He moves between lists only when his list holds him.
    const auto& list = pt.positionPlayers[At(from)];
    const int count = pt.positionCount[At(from)];
    const bool listed = std::find(list.begin() + 1, list.begin() + 1 + count, player) != list.begin() + 1 + count;
    if (listed && pt.positionCount[At(to)] >= kMaxPositionPlayers) return false;
  }
  // Filed under the pick to come: with 20 picks made it gets turn 21, and a take-back that keeps
  // 20 or fewer picks undoes it.
  positionChanges_.push_back({state_->pickCount + 1, player, from});
  MovePlayer(player, to);
  return true;
}

// He joins no position list and has tier 0. The other columns are reset because his number may
// have been used before.
std::optional<int> Draft::AddFreeAgent(const FreeAgent& agent) {
  PlayerTable& pt = *players_;
  if (pt.playerCount >= kMaxPlayers) return std::nullopt;
  const int k = pt.playerCount + 1;
  pt.playerName[At(k)] = agent.name;
  pt.playerPosition[At(k)] = agent.position;
  pt.playerTeam[At(k)] = agent.team;
  pt.tier[At(k)] = 0;
  pt.taken[At(k)] = 0;
  pt.lastYearTotal[At(k)] = "   ";
  pt.lastYearPoints[At(k)] = {};
  pt.draftDay[At(k)] = {};
  pt.playerCount = k;
  return k;
}

// Only the last player can leave, since numbers are places in the table and a gap would shift the
// others.
void Draft::WithdrawFreeAgent(int player) {
  PlayerTable& pt = *players_;
  if (player != pt.playerCount || player < 1) return;
  pt.playerName[At(player)].clear();
  pt.playerPosition[At(player)] = 0;
  pt.playerTeam[At(player)] = 0;
  pt.playerCount -= 1;
  // His number goes to the next free agent: a take-back must not move
  // that one.
  std::erase_if(positionChanges_, [player](const PositionChange& c) { return c.player == player; });
}

// The picks of this run are searched first, then those read back. The pointer returned leads into
// this draft's own members and holds only until they change.
std::optional<Draft::TakeBackPoint> Draft::LastPersonsPick() const {
  const int made = state_->pickCount;
  for (auto it = personsPicks_.rbegin(); it != personsPicks_.rend(); ++it)
    if (it->pickNumber <= made) return TakeBackPoint{it->pickNumber, &it->random};
  // A pick read back counts as a person's when its owner is a person.
  const auto& picks = history_.picks();
  for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
    if (it->pickNumber > std::min(made, readBackPicks_) || it->kept) continue;
    // Read-back picks have no draws of their own noted, so the draws go back to where this run
    // began.
    if (state_->ownerIsComputer[At(it->owner)] == 0) return TakeBackPoint{it->pickNumber, &randomAtStart_};
  }
  return std::nullopt;
}

namespace {

const RecordedPick* PickNumbered(const PickHistory& history, int pickNumber) {
  for (const RecordedPick& pick : history.picks())
    if (pick.pickNumber == pickNumber) return &pick;
  return nullptr;
}

}  // namespace

std::optional<TakeBackOffer> Draft::OfferTakeBack() const {
  const std::optional<TakeBackPoint> point = LastPersonsPick();
  if (!point) return std::nullopt;
  const RecordedPick* pick = PickNumbered(history_, point->pickNumber);
  // The history must reach back to the state before the pick, or there is nothing to rewind to.
  if (pick == nullptr || history_.firstPick() > point->pickNumber - 1) return std::nullopt;
  // With 24 picks made and the person's last at 21, three picks come after it; TakeBack then keeps
  // 20 and takes back 4.
  return TakeBackOffer{point->pickNumber, pick->player, state_->pickCount - point->pickNumber};
}

std::optional<TakenBack> Draft::TakeBack() {
  const std::optional<TakeBackOffer> offer = OfferTakeBack();
  if (!offer) return std::nullopt;
  const int keep = offer->pickNumber - 1;
  // Copied, because the entry it points to is erased from personsPicks_ below.
  const RandomSource random = *LastPersonsPick()->random;
  if (sink_ != nullptr) sink_->KeepFirst(keep);

  // Players given another position at the turns taken back get theirs
  // again, latest first; the tier counts then come from the history.
  while (!positionChanges_.empty() && positionChanges_.back().turn > keep) {
    const PositionChange change = positionChanges_.back();
    positionChanges_.pop_back();
    MovePlayer(change.player, change.from);
  }
  TakenBack done;
  done.picksTakenBack = state_->pickCount - keep;
  history_.RewindTo(keep, *players_, *state_);
  random_ = random;
  std::erase_if(personsPicks_, [keep](const PersonsPick& p) { return p.pickNumber > keep; });
  done.keptPicks = keep;
  // When no pick is kept, none has number 0 and lastPlayer stays 0.
  if (const RecordedPick* last = PickNumbered(history_, keep)) done.lastPlayer = last->player;
  return done;
}

DraftSettings SettingsOf(const DraftHeader& header) {
  DraftSettings d;
  d.ownerCount = header.ownerCount;
  d.draftOrder = std::string(1, header.order);
  d.roundCount = header.roundCount;
  for (int o = 1; o <= kMaxOwners; ++o) {
    // Places beyond the owner count are marked as computers, so they never pass for people.
    d.ownerIsComputer[At(o)] = o > header.ownerCount || header.ownerIsComputer[At(o)] ? 1 : 0;
    if (o <= header.ownerCount && d.ownerIsComputer[At(o)] == 0) d.humanCount += 1;
  }
  for (int p = 1; p <= kPositionCount; ++p) d.requirement[At(p)] = header.requirement[At(p)];
  d.oneOnOne = d.ownerCount == 2 && d.humanCount == 1 ? 1 : 0;
  d.draftByAdp = header.draftByAdp ? 1 : 0;
  return d;
}

// A stop ends the run with the pick unrecorded and leaves the draft at that turn; the picks before
// it stay and are counted.
DraftRun RunComputerDraft(Draft& draft) {
  DraftRun run;
  for (;;) {
    const Turn turn = draft.NextTurn();
    if (turn.complete) return run;
    if (turn.owner == 0) throw std::invalid_argument("a draft of the computer alone runs in forward or switchback order");
    const ComputerPick choice = draft.ComputerChoice();
    if (choice.stop != DraftStop::None) {
      run.stop = choice.stop;
      run.stopPosition = choice.position;
      return run;
    }
    draft.Pick(choice.player, choice.position, PickBy::Computer);
    run.picks += 1;
  }
}

}  // namespace grx
