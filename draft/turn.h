// One owner's turn on the screens: the computer's pick shown (with the
// drafter's aid), a person's pick by position, by real team or of a free
// agent through the player picker, the function keys, the quit question.
// The rules are the engine's Draft's; these show them and return what was
// chosen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/pointer_menu.h"
#include "draft/draft_context.h"
#include "draft/turn_outcome.h"

namespace grx {

// The undrafted players of positionPlayers[position] in list order, each
// with its position-list display entry.
AvailableList ListAvailableAtPosition(const DraftContext& dc, int position);

// The computer turn of currentOwner in currentRound on the screen (with the
// drafter's aid when it is in effect): the pick, HandedOver, or Stopped.
TurnOutcome ComputerTurn(DraftContext& dc);

// The screen of an engine stop: the bell, its message and a key (with the
// printout offer after running out of players).
void ShowDraftStop(DraftContext& dc, DraftStop stop, int position);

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

// The three list boxes the picker and the review by position fill: the
// pointer column of each (its entries start one column to the right), the
// top row, and the rows of each box.
inline constexpr std::array<int, 3> kListBoxColumns = {13, 36, 59};
inline constexpr int kListBoxTopRow = 3;
inline constexpr int kListBoxRows = 20;

// What the picker ended with: the player chosen (0 for none), Esc, or the
// function key that ended it, for the turn to act on.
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

// One turn of currentOwner in currentRound on the screens, human or
// computer.
TurnOutcome TakeTurn(DraftContext& dc);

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

// Asks for a new player: his entry for the Draft, or nothing when the user
// backed out (or none can be added, as said).
std::optional<FreeAgent> AskFreeAgent(DraftContext& dc);

}  // namespace grx
