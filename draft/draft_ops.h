// The draft program's operations, one header for all of them.  The screens
// are procedures over the DraftContext: they read their inputs from the
// records and leave their results there (the result fields of each are
// named below).  The rules of the draft are the draft engine's
// (engine/draft_engine.h); the turns return the pick they decided and the
// round loop records it.
#pragma once

#include <optional>
#include <string>

#include "draft/draft_context.h"

namespace grx {

// ---------------------------------------------------------------------------
// Start-up, naming, the round loop, the program's ways out
// (start_up.cpp, naming.cpp, round_loop.cpp, draft_program.cpp)

// Start-up and loading: the tables' defaults, the console settings, the two
// data files, the contest question and the players.  Hands over to
// ChooseDraft.
void StartUpDraftProgram(DraftContext& dc);

// Fills PlayerTable from the player master file (MASTER.GRX), counting by
// 10s at the cursor.  Sets playerCount, positionPlayers, positionCount and
// tierLeft; currentTier := 1.
void LoadPlayers(DraftContext& dc);

// The naming screen: ends with a new draft (SetUpLeague), a continued one
// (ReadPriorPicks), or LeaveDraftProgram.  Then PrepareDraftFile and RunDraft.
void ChooseDraft(DraftContext& dc);

// Reads every pick line of the draft file back into DraftState and
// PlayerTable; dc.completeRounds and dc.partialRoundPicks := the whole
// rounds and the picks of the round begun; currentRound := completeRounds.
void ReadPriorPicks(DraftContext& dc);

// Leaves dc.draftFile open for appending: created with its header, or, for
// a continued draft (resumedDraft 1), as it is (cut back only past a line
// cut short).  A file holding picks is replaced only after the overwrite
// question (unless dc.replaceConfirmed); false when the user kept it.
bool PrepareDraftFile(DraftContext& dc);

// The rounds, from currentRound + 1 to the end of the draft; the first of
// them from the turn after its dc.partialRoundPicks picks.  After picks
// were taken back it goes on at the turn of the first pick taken back.
// Does not return normally: ends with LeaveDraftProgram (or a stop).
void RunDraft(DraftContext& dc);

// Designated order: sets currentOwner, or runs AskToQuit for 0.
void AskOwnerNumber(DraftContext& dc);

// Closes all files, clears the screen and starts GRXMNU.
[[noreturn]] void LeaveDraftProgram(DraftContext& dc);

// Ends the draft program at once without starting the menu program (the
// three stops of the computer's drafting); the draft file is closed first.
[[noreturn]] void EndDraftProgram(DraftContext& dc);

// Puts every pick line written so far onto the disk (fdatasync).  Called
// before any wait for a key that could come while picks are unsynced.
void SyncDraftFile(DraftContext& dc);

// ---------------------------------------------------------------------------
// Computer drafting (computer_drafting.cpp, drafters_aid.cpp); the rules
// are the draft engine's, these show its results.

// The engine's ChoosePosition for currentOwner (the result is also in
// dc.draft.lastChosenPosition); its stops end the program with their
// screens.
void ChoosePosition(DraftContext& dc);

// dc.availableList := the undrafted players of positionPlayers[position] in
// list order, each with its position-list display entry.
void ListAvailableAtPosition(DraftContext& dc, int position);

// The engine's AdvanceTier; the LOGIC ERROR stop past 9.
void AdvanceTier(DraftContext& dc);

// The pick a turn decided, for the round loop to record.
struct TurnPick {
  int player = 0;
  int countedPosition = 0;
  bool byComputer = false;  // the computer's (or its aid's) pick
};

// The computer turn of currentOwner in currentRound on the screen (with the
// drafter's aid when it is in effect): the pick, or nothing when
// overrideRequested is set (Esc at the aid's prompt).
std::optional<TurnPick> ComputerTurn(DraftContext& dc);

// ComputerTurn with its pick recorded (round_loop.cpp).
void ChooseComputerPick(DraftContext& dc);

// The screen of an engine stop: the bell, its message, and the end of the
// program (with the printout offer after running out of players).
[[noreturn]] void ShowDraftStop(DraftContext& dc, DraftStop stop, int position);

// The pick of a turn for currentOwner in currentRound: the engine's
// bookkeeping, the pick line appended to the draft file at once, the sync
// when each pick is synced, and the pick noted in dc.history
// (round_loop.cpp, the one place picks are recorded).
void RecordPick(DraftContext& dc, int player, int countedPosition);

// dc.announcement := "I picked ..." / "Owner n picked ..." for the player.
void AnnouncePick(DraftContext& dc, int player);

// The LAST YEAR box of the player (rows 13-22, columns 1-11) and the first
// 11 characters of his name on row 12.
void ShowLastYear(DraftContext& dc, int player);

// The no-longer-competing screen; competitionState := 2.
void ShowNoLongerCompeting(DraftContext& dc);

// The display entry of a player (20 characters) in the given form, by the
// current display toggles showRealTeam and showLastYearTotal.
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
// roundCount.  Writes the team-name file (not in contest mode).  False when
// the master file holds no player to draft (every position's maximum 0):
// the user has been told, and the naming screen is to come again.
bool SetUpLeague(DraftContext& dc);

// Edits the seven two-character texts dc.requirementField[1..7] on rows
// 8-14, columns 50-51.
void EditRequirements(DraftContext& dc);

// ---------------------------------------------------------------------------
// Player picker (player_picker.cpp)

// Shows dc.availableList under `title` and lets the user choose.  Results:
// dc.chosenPlayer (0 for none), dc.backedOut (Esc), or a function key
// recorded in cs.functionKeyPressed / cs.functionKeys.
void PickPlayerFromList(DraftContext& dc, const std::string& title);

// The real-team grid; dc.chosenTeam := the team, 0 when backed out.
void ChooseRealTeam(DraftContext& dc);

// The three list boxes at columns 13, 36 and 59.
void DrawListBoxes(DraftContext& dc);

// Blanks the three list columns when dc.listColumnsDirty is set; clears it.
void ClearListColumns(DraftContext& dc);

// dc.availableList := the undrafted players of real team `team` in player
// order, in the real-team list form.
void ListAvailableOfTeam(DraftContext& dc, int team);

// ---------------------------------------------------------------------------
// Turns (human_turn.cpp)

// One turn of currentOwner in currentRound on the screens, human or
// computer: the pick decided, or nothing with dc.turnAbandoned set
// (designated order, quit declined) or dc.picksTakenBack set (F12).  A
// confirmed quit ends the program.
std::optional<TurnPick> TakeTurn(DraftContext& dc);

// TakeTurn with its pick recorded (round_loop.cpp).
void PlayTurn(DraftContext& dc);

// "Are you sure you want to quit now? (N/Y) ": on Y the printout question,
// the printout offer and LeaveDraftProgram; otherwise it returns.
void AskToQuit(DraftContext& dc);

// Applies F7-F10, clears the function-key flags, shows the key bar.
void ProcessFunctionKeys(DraftContext& dc);
void DrawTurnScreen(DraftContext& dc);

// Gives a player another position for the rest of the run (his position
// list and the current tier's counts follow); false when the new
// position's list is full.
bool ChangePlayerPosition(DraftContext& dc, int player, int to);
void ShowPositionBox(DraftContext& dc);
void ShowOpponentBox(DraftContext& dc);

// ---------------------------------------------------------------------------
// Taking picks back (take_back.cpp)

// At the start of the round loop: what a take-back goes back to for the
// picks read from the draft file (the draws of this run's start).
void BeginTakeBacks(DraftContext& dc);

// At the start of every turn, and after every pick recorded (byPerson: a
// person made it, at a human turn or for a computer owner whose pick the
// drafter's aid handed over).
void NoteTurnStart(DraftContext& dc);
void NotePickMade(DraftContext& dc, bool byPerson);
// A player given another position (from `from`) at the current turn; a
// take-back to before this turn gives him his position again.
void NotePositionChange(DraftContext& dc, int player, int from);

// F12 at a human turn: the question to take back the last pick a person
// made with every pick after it.  Y takes them back: the draft file is cut
// back to the picks before it, the tables and the draws are rewound, and
// dc.picksTakenBack is set (the round loop goes on at the turn of the pick
// taken back).  Any other key, or nothing to take back (a beep), leaves
// the draft as it was; false then.
bool OfferTakeBack(DraftContext& dc);

// The round and whether it is still to be started for the turn after
// pickCount picks (after a take-back).
void SettleTurnAfterTakeBack(DraftContext& dc, int& firstSlot, bool& startRound);

// ---------------------------------------------------------------------------
// Free agents (free_agents.cpp)

// Asks for a new player and adds him to PlayerTable; dc.chosenPlayer := his
// index, or dc.backedOut := 1.
void AddFreeAgent(DraftContext& dc);

// ---------------------------------------------------------------------------
// Reviews and printouts (reviews.cpp)

void ReviewTwoTeams(DraftContext& dc);
void ReviewAllOwners(DraftContext& dc);
void ReviewByPosition(DraftContext& dc, int owner);
void OfferPrintout(DraftContext& dc);
void ShowScoringRules(DraftContext& dc);

}  // namespace grx
