// One owner's turn: the turn screen, the position menu and the function
// keys, the pick by position, by real team and of a free agent, the
// confirmation with the change of counted position, and the quit question.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "draft/adp_aid.h"
#include "draft/waits.h"
#include "draft/turn_outcome.h"
#include "draft/turn.h"
#include "draft/take_back.h"
#include "draft/planned_draft.h"
#include "draft/reviews.h"
#include "platform/keys.h"

namespace grx {

namespace {

// 300 Hz for 10 clock ticks of 55 ms.
constexpr int kFilledToneHertz = 300;
constexpr int kFilledToneMs = 549;

// What the turn does after one step of it, and the pick when it made one.
enum class Step { TurnStart, Redraw, Picked, Abandoned, Quit, TakenBack };
struct Outcome {
  Outcome(Step s) : step(s) {}  // NOLINT: a step without a pick
  Outcome(TurnPick p) : step(Step::Picked), pick(p) {}  // NOLINT: a pick made
  Step step;
  TurnPick pick{};
};
enum class Answer { Reconsider, Confirm, ChangePosition };

std::size_t At(int i) { return static_cast<std::size_t>(i); }

const char* PositionName(int p) { return kDraftPositionName[IsPosition(p) ? At(p) : 0]; }

// The last two characters of a number's text, blank-filled: " 7", "12".
void PutTwoCharacters(std::string& line, std::size_t at, int n) {
  if (n >= 0 && n < 100) {
    line[at] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    line[at + 1] = static_cast<char>('0' + n % 10);
    return;
  }
  line.replace(at, 2, RightField(FormatNumber(n), 2));
}

// "QB: 1/ 2": the position, drafted and required in two characters each.
// Drawn for every pick, so it is put together in place.
std::string PositionBoxLine(const DraftState& d, int owner, int p) {
  std::string line = "  :  /  ";
  line[0] = kPositionAbbrev[At(p)][0];
  line[1] = kPositionAbbrev[At(p)][1];
  PutTwoCharacters(line, 3, d.drafted[At(owner)][At(p)]);
  PutTwoCharacters(line, 6, d.requirement[At(p)]);
  return line;
}

// The position box's lines for the owner's roster.
MenuList PositionBoxLines(const DraftState& d, int owner) {
  std::vector<std::string> lines;
  lines.reserve(kPositionCount);
  for (int p = 1; p <= kPositionCount; ++p) lines.push_back(PositionBoxLine(d, owner, p));
  return MenuList(std::move(lines));
}

Area PositionBoxArea(const ConsoleState& cs, int topRow) {
  return Area{.topRow = topRow, .startColumn = 2, .width = 9, .rows = kPositionCount, .color = cs.colors[1]};
}

void DrawPositionBox(DraftContext& dc, int owner, int topRow) {
  const Area area = PositionBoxArea(dc.cs, topRow);
  DrawBox(dc.cs, area);
  ShowList(dc.cs, area, PositionBoxLines(dc.draft, owner), true);
}

// The owner whose roster the position box shows: in one-on-one mode always
// the person's, whichever drafts first.
int BoxOwner(const DraftState& d) { return d.oneOnOne ? PersonsOwner(d) : d.currentOwner; }

void WriteAt(ConsoleState& cs, int row, int column, const std::string& text) {
  UseNormalPair(cs);
  HideCursorAt(cs, row, column);
  Write(cs, text);
}

void Message(ConsoleState& cs, const std::string& text) { ShowMessage(cs, 24, text); }

// The value of a key typed as a number: 0 for a key that is not a digit.
int KeyValue(const Key& key) {
  if (key.text.size() != 1) return 0;
  return static_cast<int>(ReadDecimal(key.text));
}

bool IsFilled(const DraftState& d, int owner, int p) {
  // At or above the requirement: a roster that holds more players of a
  // position than required (the change of counted position) is filled too.
  const std::size_t at = At(IsPosition(p) ? p : 0);
  return d.drafted[At(owner)][at] >= d.requirement[at];
}

}  // namespace

namespace {

// The filled check of a player chosen by real team or added as a free
// agent: while his position is filled the user may type another position.
// False when the user cancels.
bool SettleFilledPosition(DraftContext& dc, int player) {
  ConsoleState& cs = dc.cs;
  const int owner = dc.draft.currentOwner;
  for (;;) {
    const int pos = dc.players.playerPosition[At(player)];
    if (!IsFilled(dc.draft, owner, pos)) return true;
    cs.platform.tone(kFilledToneHertz, kFilledToneMs);
    Message(cs, std::string(PositionName(pos)) + " filled - type new position number or ESCape");
    const Key key = WaitDraftKey(dc);
    const int typed = KeyValue(key);
    if (!IsPosition(typed) || key.isEscape()) return false;
    if (!dc.engine.ChangePosition(player, typed)) cs.platform.beep();
  }
}

// Writes the chosen entry again in the normal colours, undoing the reverse
// video of its selection.
void RewriteChosenEntry(DraftContext& dc, const AvailableList& list, int player) {
  const auto found = std::find_if(list.begin(), list.end(), [player](const AvailableEntry& e) { return e.player == player; });
  if (found == list.end()) return;
  const int entry = static_cast<int>(found - list.begin()) + 1 - dc.page.listFirst + 1;
  if (entry < 1 || entry > kPageSize) return;
  const int column = (entry - 1) / kListBoxRows;
  const int row = kListBoxTopRow + (entry - 1) % kListBoxRows;
  WriteAt(dc.cs, row, kListBoxColumns[At(column)] + 1, found->display);
}

Answer Confirm(DraftContext& dc, const AvailableList& list, int player) {
  ConsoleState& cs = dc.cs;
  ShowLastYear(dc, player);
  Message(cs, "Use Y or ENTER to confirm, C (change position), or ESCape (reconsider) ");
  for (;;) {
    const Key key = WaitDraftKey(dc);
    if (key.isEscape() || key.is('N')) {
      RewriteChosenEntry(dc, list, player);
      dc.listColumnsDirty = 0;
      return Answer::Reconsider;
    }
    if (key.is('Y') || key.text == keys::Enter || key.is('C')) {
      RewriteChosenEntry(dc, list, player);
      return key.is('C') ? Answer::ChangePosition : Answer::Confirm;
    }
  }
}

// A human pick under the player's position, or under the position typed at
// the change-of-position question (the player keeps his own).
TurnPick HumanPick(DraftContext& dc, int player, bool askPosition) {
  ConsoleState& cs = dc.cs;
  int counted = dc.players.playerPosition[At(player)];
  if (askPosition) {
    ClearRow(cs, 24);
    UseNormalPair(cs);
    ShowCursorAt(cs, 24, 1);
    Write(cs, "Enter new position of this player by NUMBER (1-7) 1=QB 2=RB 3=WR etc. ");
    const Key key = WaitDraftKey(dc);
    if (!key.isEscape()) {
      if (key.text.size() == 1 && static_cast<unsigned char>(key.text[0]) >= 32) Write(cs, key.text);
      const int typed = KeyValue(key);
      if (IsPosition(typed)) counted = typed;
    }
  }
  return {player, counted, false};
}

Outcome PickByPosition(DraftContext& dc, int p) {
  ConsoleState& cs = dc.cs;
  if (IsFilled(dc.draft, dc.draft.currentOwner, p)) {
    cs.platform.beep();
    Message(cs, "You have already filled that position - hit a key to pick again");
    WaitDraftKey(dc);
    return Step::TurnStart;
  }
  for (;;) {
    ApplyPendingToggles(dc);
    const AvailableList list = ListAvailableAtPosition(dc, p);
    const PlayerChoice choice = PickPlayerFromList(dc, std::string(kDraftPositionName[At(p)]) + "s", list);
    dc.listColumnsDirty = 1;
    if (choice.backedOut) return Step::Redraw;
    if (choice.functionKeys.any()) {
      KeepToggles(dc, choice.functionKeys);
      continue;
    }
    const int player = choice.player;
    if (player == 0) return Step::Redraw;
    const Answer answer = Confirm(dc, list, player);
    if (answer == Answer::Reconsider) continue;
    return HumanPick(dc, player, answer == Answer::ChangePosition);
  }
}

// A pick from a list of players of any position (a real team's, the best
// available): the list built again after each function key, a player of a
// filled position moved first when the user wants.  Nothing when the user
// reconsiders at the confirmation.
std::optional<Outcome> PickFromMixedList(DraftContext& dc, const std::string& title,
                                         const std::function<AvailableList()>& build) {
  for (;;) {
    ApplyPendingToggles(dc);
    const AvailableList list = build();
    const PlayerChoice choice = PickPlayerFromList(dc, title, list);
    dc.listColumnsDirty = 1;
    if (choice.backedOut) return Outcome(Step::Redraw);
    if (choice.functionKeys.any()) {
      KeepToggles(dc, choice.functionKeys);
      continue;
    }
    const int player = choice.player;
    if (player == 0) return Outcome(Step::Redraw);
    if (!SettleFilledPosition(dc, player)) return Outcome(Step::Redraw);
    const Answer answer = Confirm(dc, list, player);
    if (answer == Answer::Reconsider) return std::nullopt;
    return Outcome(HumanPick(dc, player, answer == Answer::ChangePosition));
  }
}

Outcome PickByTeam(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  for (;;) {
    for (int row = 3; row <= 9; ++row) WriteAt(cs, row, 2, " ");
    const int team = ChooseRealTeam(dc);
    if (team == 0) return Step::Redraw;
    dc.listColumnsDirty = 1;
    ClearListColumns(dc);
    DrawListBoxes(dc);
    const std::string title = LeftField(RealTeamName(dc.players, team), 20);
    if (auto picked = PickFromMixedList(dc, title, [&dc, team] { return ListAvailableOfTeam(dc, team); })) return *picked;
  }
}

// F11: the best available players of every position by the league's ADP,
// picked from as from a real team's list.  Without ADP in the master file
// the key only beeps.
Outcome PickBestAvailable(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  if (!dc.adp) {
    cs.platform.beep();
    return Step::Redraw;
  }
  dc.listColumnsDirty = 1;
  ClearListColumns(dc);
  DrawListBoxes(dc);
  for (;;)
    if (auto picked = PickFromMixedList(dc, BestAvailableTitle(dc), [&dc] { return ListBestAvailable(dc); }))
      return *picked;
}

// A free agent given up at the filled-position question leaves the table
// again, so that the next free agent's number is the line he gets in the
// player master file.
Outcome FreeAgentPick(DraftContext& dc) {
  const std::optional<FreeAgent> agent = AskFreeAgent(dc);
  if (!agent) return Step::Redraw;
  const std::optional<int> added = dc.engine.AddFreeAgent(*agent);
  if (!added) return Step::Redraw;
  const int player = *added;
  if (!SettleFilledPosition(dc, player)) {
    dc.engine.WithdrawFreeAgent(player);
    return Step::Redraw;
  }
  const PlayerTable& pt = dc.players;
  AppendFreeAgent(kMasterFileName, pt.playerName[At(player)], pt.playerPosition[At(player)], pt.playerTeam[At(player)]);
  dc.listColumnsDirty = 1;
  ClearListColumns(dc);
  return TurnPick{player, pt.playerPosition[At(player)], false};
}

Outcome ReviewByRound(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  FunctionKeys ended;
  const std::optional<OutputChoice> output = ChooseOutput(cs, &ended);
  KeepToggles(dc, ended);
  if (output) {
    ClearScreen(cs);
    ClearRow(cs, 24);
    if (dc.draft.oneOnOne)
      ReviewTwoTeams(dc, *output, dc.draft.currentRound);
    else
      ReviewAllOwners(dc, *output, dc.draft.currentRound);
  }
  dc.listColumnsDirty = 0;
  ClearScreen(cs);
  return Step::TurnStart;
}

Outcome ReviewOwnerByPosition(DraftContext& dc) {
  ReviewByPosition(dc, dc.draft.currentOwner, dc.draft.currentRound);
  dc.listColumnsDirty = 1;
  return Step::Redraw;
}

Outcome TakeBackAtTurn(DraftContext& dc) { return OfferTakeBack(dc) ? Step::TakenBack : Step::Redraw; }

Outcome ScoringRules(DraftContext& dc) {
  ShowScoringRules(dc);
  return Step::Redraw;
}

// The toggles show at the redraw that follows.
Outcome ToggleRealTeam(DraftContext& dc) {
  dc.view.showRealTeam = dc.view.showRealTeam ? 0 : 1;
  return Step::Redraw;
}

Outcome ToggleLastYearTotal(DraftContext& dc) {
  dc.view.showLastYearTotal = dc.view.showLastYearTotal ? 0 : 1;
  return Step::Redraw;
}

Outcome ToggleAid(DraftContext& dc) {
  // "AID On" is one character shorter: a blank covers the last of "Off".
  const bool on = !(dc.draft.oneOnOne || dc.draft.aidOn);
  dc.engine.SetAid(on);
  WriteAt(dc.cs, 1, 72, on ? "AID On " : "AID Off");
  return Step::Redraw;
}

Outcome TogglePreview(DraftContext& dc) {
  dc.view.previewLastYear = dc.view.previewLastYear ? 0 : 1;
  return Step::Redraw;
}

// The turn's function keys: what each does, and its part of row 25's key
// bar.  The toggles (F7-F10) all act; of the others the first in the table
// acts and any other pressed with it beeps.  F1 is the console's help.
struct TurnKey {
  int key;                           // Fn
  const char* bar;                   // on the key bar, in the table's order
  Outcome (*act)(DraftContext& dc);  // nothing for the help
};
constexpr std::array<TurnKey, 12> kTurnKeys = {{
    {1, "F1-Help  ", nullptr},
    {12, "", TakeBackAtTurn},
    {11, "", PickBestAvailable},
    {6, "", ScoringRules},
    {2, "F2-Free Agent  ", FreeAgentPick},
    {3, "F3-Pick by Team   Review: ", PickByTeam},
    {4, "F4-by Round  ", ReviewByRound},
    {5, "F5-by Position", ReviewOwnerByPosition},
    {7, "", ToggleRealTeam},
    {8, "", ToggleLastYearTotal},
    {9, "", ToggleAid},
    {10, "", TogglePreview},
}};

std::string KeyBar() {
  std::string bar;
  for (const TurnKey& k : kTurnKeys) bar += k.bar;
  return bar;
}

// Carries out the keys that ended a screen of the turn.
Outcome DispatchTurnKeys(DraftContext& dc, const FunctionKeys& keys) {
  for (const TurnKey& k : kTurnKeys)
    if (keys[k.key] && IsToggleKey(k.key)) k.act(dc);
  std::optional<Outcome> acted;
  for (const TurnKey& k : kTurnKeys) {
    if (!keys[k.key] || IsToggleKey(k.key) || k.act == nullptr) continue;
    if (acted)
      dc.cs.platform.beep();
    else
      acted = k.act(dc);
  }
  if (!acted) ShowMessage(dc.cs, 25, KeyBar());
  return acted.value_or(Outcome(Step::Redraw));
}

// Steps 4-7 of the turn: the position menu and what its answer leads to.
Outcome PositionMenu(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  dc.engine.PersonTakesTurn();
  Message(cs, "Select next pick by POSITION by moving the arrow and pressing the space bar");
  MenuList positions = PositionBoxLines(d, BoxOwner(d));
  const MenuChoice choice = SelectFromList(cs, PositionBoxArea(cs, 3), positions);
  const int chosen = choice.space && positions.mark(choice.selectedIndex) == 1 ? choice.selectedIndex : 0;
  // The position box does not keep the selection's reverse video.
  if (chosen != 0) WriteAt(cs, 2 + chosen, 3, positions.item(chosen));

  if (choice.escape) {
    if (AskToQuit(dc)) return Step::Quit;
    return d.draftOrder == "D" && !IsPlanned(d) ? Step::Abandoned : Step::TurnStart;
  }
  if (choice.functionKeys.any()) return DispatchTurnKeys(dc, choice.functionKeys);
  if (chosen == 0) return Step::Redraw;
  return PickByPosition(dc, chosen);
}

}  // namespace

void ShowPositionBox(DraftContext& dc) { DrawPositionBox(dc, BoxOwner(dc.draft), 3); }

MenuList PositionBoxItems(const DraftContext& dc) { return PositionBoxLines(dc.draft, BoxOwner(dc.draft)); }

void ShowOpponentBox(DraftContext& dc) { DrawPositionBox(dc, ComputersOwner(dc.draft), 14); }

void ApplyPendingToggles(DraftContext& dc) {
  const FunctionKeys pending = dc.pendingToggles;
  dc.pendingToggles = {};
  for (const TurnKey& k : kTurnKeys)
    if (pending[k.key] && IsToggleKey(k.key)) k.act(dc);
  ShowMessage(dc.cs, 25, KeyBar());
}

void DrawTurnScreen(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  WriteAt(cs, 1, 1, std::string(11, ' '));
  WriteAt(cs, 1, 2, d.oneOnOne ? std::string("Your team") : LeftField(d.ownerName[At(d.currentOwner)], 11));
  DrawListBoxes(dc);
  ApplyPendingToggles(dc);
  if (d.oneOnOne) {
    // The opponent's box is one row shorter than the LAST YEAR box it covers.
    ClearLastYear(dc);
    ShowOpponentBox(dc);
  }
  ShowPositionBox(dc);
  if (d.oneOnOne) {
    WriteAt(cs, 12, 1, std::string(11, ' '));
    WriteAt(cs, 12, 2, "Tolvanes  ");
  }
  WriteAt(cs, 23, 2, "Round:" + FormatNumber(d.currentRound) + " ");
}

bool AskToQuit(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  Message(cs, "Are you sure you want to quit now? (N/Y) ");
  SyncDraftFile(dc);
  if (!WaitDraftKey(dc).is('Y')) return false;
  Message(cs, "Do you want to print out the picks up to this point? (Y/N) ");
  if (!WaitDraftKey(dc).is('N')) OfferPrintout(dc);
  return true;
}

TurnOutcome TakeTurn(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  const int owner = d.currentOwner;
  // A planned draft's kept pick makes itself, whoever holds it.
  const int kept = KeptPlayer(d, d.pickCount + 1);
  if (d.humanCount == 0) {
    WriteAt(cs, 1, 2, LeftField(d.ownerName[At(owner)], 11));
    ShowPositionBox(dc);
    return kept != 0 ? KeptTurn(dc, kept) : ComputerTurn(dc);
  }
  ApplyPendingToggles(dc);
  DrawTurnScreen(dc);
  if (kept != 0) return KeptTurn(dc, kept);
  for (;;) {
    if (d.ownerIsComputer[At(owner)]) {
      const TurnOutcome computer = ComputerTurn(dc);
      if (computer.kind != TurnOutcome::Kind::HandedOver) return computer;
      // The aid handed the pick over: the user picks for this computer owner.
      ShowPositionBox(dc);
    }
    const Outcome outcome = PositionMenu(dc);
    switch (outcome.step) {
      case Step::Picked: return outcome.pick;
      case Step::Abandoned: return TurnOutcome::Kind::Abandoned;
      case Step::Quit: return TurnOutcome::Kind::Quit;
      case Step::TakenBack: return TurnOutcome::Kind::TakenBack;
      case Step::TurnStart:
        ApplyPendingToggles(dc);
        DrawTurnScreen(dc);
        break;
      case Step::Redraw: DrawTurnScreen(dc); break;
    }
  }
}

}  // namespace grx
