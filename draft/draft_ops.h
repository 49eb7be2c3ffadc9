// The draft program's operations, one header for all of them.  The screens
// take the DraftContext and return what they produced; the rules of the
// draft are the draft engine's (engine/draft_engine.h).  The turns return
// the pick they decided and the round loop records it; the phases return
// how they ended and the program's driver (draft_program.cpp) acts on it.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/output.h"
#include "draft/draft_context.h"

namespace grx {

// ---------------------------------------------------------------------------
// The phases and the program's ways out
// (start_up.cpp, naming.cpp, round_loop.cpp, draft_program.cpp)

// Start-up and loading: the tables' defaults, the console settings, the two
// data files, the contest question and the players.  False when a data file
// is missing and the program is to be left.
bool StartUpDraftProgram(DraftContext& dc);

// Loads the Draft's players from the player master file (MASTER.GRX),
// counting by 10s at the cursor; the tiers start at 1.
void LoadPlayers(DraftContext& dc);

// What the naming screen settled.
enum class DraftChoice { NewDraft, Continued, Leave };

// What reading a draft file back found: the whole rounds, the picks of the
// round begun, and whether its last line was cut short.
struct PriorPicks {
  int completeRounds = 0;
  int partialRoundPicks = 0;
  bool cutShort = false;
};

// The naming screen's outcome: the choice, for a continued draft what was
// read back, and whether the user has let the named file be replaced.
struct ChosenDraft {
  DraftChoice choice = DraftChoice::NewDraft;
  PriorPicks prior{};
  bool replaceConfirmed = false;
};

// The naming screen until a name leads to a new draft or a continued one
// (the Draft settled from its header and its picks read back), or Leave
// after Esc at the name.
ChosenDraft ChooseDraft(DraftContext& dc);

// Reads every pick line of the draft file back through the Draft; the
// players the master file lacks are told.
PriorPicks ReadBackDraft(DraftContext& dc);

// Leaves dc.file open for appending: created with its header, or, for
// a continued draft (resumedDraft 1), as it is (cut back only past a line
// cut short).  A file holding picks is replaced only after the overwrite
// question (unless the naming screen had it confirmed); false when the user
// kept it.
bool PrepareDraftFile(DraftContext& dc, const ChosenDraft& chosen);

// How the rounds ended: the draft complete or quit (the menu program is to
// start), or one of the computer's stops (the program just ends).
enum class DraftEnd { Complete, Quit, Stopped };

// The Draft's turns to the end of the draft: a continued draft goes on at
// the turn after its last pick, and after picks were taken back the draft
// goes on at the turn of the first pick taken back.
DraftEnd RunDraft(DraftContext& dc);

// Designated order: the owner typed, or nothing when the user quit at 0.
std::optional<int> AskOwnerNumber(DraftContext& dc);

// The way back to the menu program: closes all files, clears the screen
// and names GRXMNU.
ProgramEnd LeaveDraftProgram(DraftContext& dc);

// The end of the program after a stop of the computer's drafting: the draft
// file closed, no program to start.
ProgramEnd EndDraftProgram(DraftContext& dc);

// Puts every pick line written so far onto the disk (fdatasync).  Called
// before any wait for a key that could come while picks are unsynced.
void SyncDraftFile(DraftContext& dc);

// The draft program's wait for a key.  A function key does not end it: F7-F10
// (the toggles) are kept in dc.pendingToggles for the next redraw of the
// turn screen, those in `acts` come back in the key's functionKeys for the
// caller to act on, and any other beeps at once.
Key WaitDraftKey(DraftContext& dc, const FunctionKeys& acts = {});
// The same waiting at most `limit` (a key that is none() when the time
// passed); each function key starts the time afresh.
Key WaitDraftKeyWithin(DraftContext& dc, std::chrono::milliseconds limit, const FunctionKeys& acts = {});

// F7-F10 and what else a screen ended on: the toggles kept for the next
// redraw, a beep for a key the screen has no use for.
bool IsToggleKey(int n);
void KeepToggles(DraftContext& dc, const FunctionKeys& keys);

// ---------------------------------------------------------------------------
// Computer drafting (computer_drafting.cpp, drafters_aid.cpp); the rules
// are the draft engine's, these show its results.

// The undrafted players of positionPlayers[position] in list order, each
// with its position-list display entry.
AvailableList ListAvailableAtPosition(const DraftContext& dc, int position);

// The pick a turn decided, for the round loop to record.
struct TurnPick {
  int player = 0;
  int countedPosition = 0;
  bool byComputer = false;  // the computer's (or its aid's) pick
  bool takeBackAsked = false;  // F12 at the wait after it: the take-back is offered once it is made
};

// How a turn ended: with a pick; handed over by the drafter's aid to the
// user (Esc at its prompt); given up (designated order, quit declined); with
// picks taken back (F12); with the user's quit confirmed; or at a stop of
// the computer's drafting, its screen shown.
struct TurnOutcome {
  enum class Kind { Picked, HandedOver, Abandoned, TakenBack, Quit, Stopped };
  TurnOutcome(Kind k) : kind(k) {}                        // NOLINT: an outcome without a pick
  TurnOutcome(TurnPick p) : kind(Kind::Picked), pick(p) {}  // NOLINT: a pick made
  Kind kind;
  TurnPick pick{};
};

// The computer turn of currentOwner in currentRound on the screen (with the
// drafter's aid when it is in effect): the pick, HandedOver, or Stopped.
TurnOutcome ComputerTurn(DraftContext& dc);

// ComputerTurn with its pick made (round_loop.cpp); false at a stop.
bool PlayComputerTurn(DraftContext& dc);

// The screen of an engine stop: the bell, its message and a key (with the
// printout offer after running out of players).
void ShowDraftStop(DraftContext& dc, DraftStop stop, int position);

// The pick a turn decided, made through the Draft for currentOwner in
// currentRound: its line goes to the draft file at once, synced when each
// pick is synced (round_loop.cpp, the one place picks are made).  GrxError
// for a player outside the table.
PickMade MakePick(DraftContext& dc, const TurnPick& pick);

// The seconds a computer's pick stands on the screen while the draft goes
// on by itself: GRX_PACE as written ("" gives 3); nothing for a value that
// is not a whole number from 1 to 60.
std::optional<int> PaceSeconds(std::string_view setting);

// The wait after a computer's pick is shown: a key goes on.  A turns on
// going on by itself, the pick standing for the pace's seconds; then any
// key goes on at once, and A or Esc turns it off again.  True when F12 was
// pressed meanwhile: the take-back is asked for.
bool AcknowledgeComputerPick(DraftContext& dc);

// "I picked ...", "Owner n picked ..." or, for an owner with a team name,
// "Rivals Inc (Owner n) picked ..." for the player.
std::string AnnouncePick(const DraftContext& dc, int player);

// The LAST YEAR box of the player (rows 13-22, columns 1-11) and the first
// 11 characters of his name on row 12.
void ShowLastYear(DraftContext& dc, int player);
// Blanks the LAST YEAR box with its outline and the name above it.
void ClearLastYear(DraftContext& dc);

// The no-longer-competing screen; the Draft's competition then ends.
void ShowNoLongerCompeting(DraftContext& dc);

// The display entry of a player (20 characters) in the given form, by the
// view's toggles showRealTeam and showLastYearTotal.
enum class EntryForm {
  PositionList,  // name, last season's total, real team
  TeamList,      // name, last season's total, position in characters 18-20
  Review,        // as PositionList, plus the position before the suffix column
};
std::string PlayerDisplayEntry(const DraftContext& dc, int player, EntryForm form);

// ---------------------------------------------------------------------------
// League setup (league_setup.cpp)

// The league setup dialog for a new draft: draftOrder, ownerCount,
// humanCount, ownerIsComputer, ownerName of the humans, aidOn, requirement,
// roundCount into dc.settings, and the Draft settled with them.  Writes the
// team-name file (not in contest mode).  False when
// the master file holds no player to draft (every position's maximum 0):
// the user has been told, and the naming screen is to come again.
bool SetUpLeague(DraftContext& dc);

// The seven two-character requirement texts of rows 8-14 (entries 1-7).
using RequirementFields = Table<std::string, kPositionCount>;

// Edits the requirement texts at columns 50-51 of rows 8-14, one field
// after another; returns them as the editing left them.
RequirementFields EditRequirements(DraftContext& dc, RequirementFields fields);

// ---------------------------------------------------------------------------
// Player picker (player_picker.cpp)

// The three list boxes the picker and the review by position fill: the
// pointer column of each (its entries start one column to the right), the
// top row, and the rows of each box.
inline constexpr std::array<int, 3> kListBoxColumns = {13, 36, 59};
inline constexpr int kListBoxTopRow = 3;
inline constexpr int kListBoxRows = 20;

// What the picker ended with: the player chosen (0 for none), Esc, or a
// function key (kept in dc.functionKeys too).
struct PlayerChoice {
  int player = 0;
  bool backedOut = false;
  FunctionKeys functionKeys;
};

// Shows `list` under `title` and lets the user choose.
PlayerChoice PickPlayerFromList(DraftContext& dc, const std::string& title, const AvailableList& list);

// The real-team grid: the team chosen, 0 when backed out.
int ChooseRealTeam(DraftContext& dc);

// The three list boxes at columns 13, 36 and 59.
void DrawListBoxes(DraftContext& dc);

// Blanks the three list columns when dc.listColumnsDirty is set; clears it.
void ClearListColumns(DraftContext& dc);

// The undrafted players of real team `team` in player order, in the
// real-team list form.
AvailableList ListAvailableOfTeam(const DraftContext& dc, int team);

// ---------------------------------------------------------------------------
// Turns (human_turn.cpp)

// One turn of currentOwner in currentRound on the screens, human or
// computer.
TurnOutcome TakeTurn(DraftContext& dc);

// TakeTurn with its pick made (round_loop.cpp); how the turn ended.
TurnOutcome::Kind PlayTurn(DraftContext& dc);

// "Are you sure you want to quit now? (N/Y) ": on Y the printout question
// and the printout offer, and true: the program is to be left.
bool AskToQuit(DraftContext& dc);

// Switches the toggles kept in dc.pendingToggles and shows the key bar.
void ApplyPendingToggles(DraftContext& dc);
void DrawTurnScreen(DraftContext& dc);

void ShowPositionBox(DraftContext& dc);
// The lines the position box shows, as menu items.
MenuList PositionBoxItems(const DraftContext& dc);
void ShowOpponentBox(DraftContext& dc);

// ---------------------------------------------------------------------------
// Taking picks back (take_back.cpp)

// F12 at a human turn: the question to take back the last pick a person
// made with every pick after it.  Y takes them back: the draft file is cut
// back to the picks before it, the tables and the draws are rewound, and
// true (the round loop goes on at the turn of the pick taken back).  Any
// other key, or nothing to take back (a beep), leaves the draft as it was;
// false then.
bool OfferTakeBack(DraftContext& dc);

// ---------------------------------------------------------------------------
// A planned draft (draft_plan.cpp): the draft's plan NAME.PLN gives who
// holds each pick and the players kept

// True when the draft of this name has a plan.
bool HasDraftPlan(const std::string& draftName);

// The plan read and checked against MASTER.GRX; nothing, after its refusal
// (file, line and what is wrong) was shown and a key pressed.
std::optional<DraftPlan> LoadDraftPlan(DraftContext& dc, const std::string& draftName);

// True when dc.settings' plan can be drafted with its owners and
// requirements and, for a continued draft, agrees with the picks of
// `contents`; otherwise the refusal is shown, naming owner and position or
// the pick, and a key pressed.
bool PlanFitsDraft(DraftContext& dc, const DraftContents* contents);

// "Draft plan LEAGUE1.PLN: 12 owners, third-round reversal, 3 traded
// picks, 24 keepers".
std::string PlanLine(const DraftSettings& d);

// "Owner 3 keeps Garfort, Bodie - round 10" for the turn's kept player.
std::string KeptPickText(const DraftContext& dc, int player);

// The kept pick of the turn, which makes itself: on the owner's screen with
// the text above and a key (or the pace) when a person watches, with no
// key in a draft of the computer alone.
TurnOutcome KeptTurn(DraftContext& dc, int player);

// ---------------------------------------------------------------------------
// Free agents (free_agents.cpp)

// Asks for a new player: his entry for the Draft, or nothing when the user
// backed out (or none can be added, as said).
std::optional<FreeAgent> AskFreeAgent(DraftContext& dc);

// ---------------------------------------------------------------------------
// Reviews and printouts (reviews.cpp)

// The reviews of the picks before round `round` (the draft's current one
// during a turn; the printout offer counts further).
void ReviewTwoTeams(DraftContext& dc, const OutputChoice& output, int round);
void ReviewAllOwners(DraftContext& dc, const OutputChoice& output, int round);
void ReviewByPosition(DraftContext& dc, int owner, int round);
void OfferPrintout(DraftContext& dc);
void ShowScoringRules(DraftContext& dc);

}  // namespace grx
