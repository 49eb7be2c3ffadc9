// Free agents: a player the master file does not hold, added during a
// human turn and drafted at once.
#include <string>

#include "console/console.h"
#include "datafiles/master_file.h"
#include "draft/waits.h"
#include "draft/turn.h"
#include "platform/files.h"
#include "vocabulary/control_bytes.h"

namespace grx {

namespace {

void Acknowledge(DraftContext& dc, const std::string& text) {
  ShowMessage(dc.cs, 24, text);
  ShowMessage(dc.cs, 25, "Hit any key to continue");
  WaitDraftKey(dc);
}

// Lines of the master file, counted as the loading counts players.
int MasterLineCount() {
  files::TextReader reader(kMasterFileName);
  int lines = 0;
  while (!reader.atEnd()) {
    reader.readLine();
    ++lines;
  }
  return lines;
}


}  // namespace

std::optional<FreeAgent> AskFreeAgent(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const PlayerTable& pt = dc.players;

  if (pt.playerCount >= kMaxPlayers) {
    Acknowledge(dc, "Sorry - Maximum number of free agents have been added to the master pool.");
    return std::nullopt;
  }
  // A free agent's number is his line in the master file; when the table
  // and the file disagree (a free agent of this draft missing from the
  // file), a new one would get a number that names someone else.
  const int lines = MasterLineCount();
  if (lines != pt.playerCount) {
    Acknowledge(dc, std::string(kMasterFileName) + " has " + std::to_string(lines) + " players, this draft " +
                        std::to_string(pt.playerCount) + " - no free agent can be added");
    return std::nullopt;
  }

  ClearRow(cs, 24);
  UseNormalPair(cs);
  HideCursorAt(cs, 24, 1);
  Write(cs, "Enter the player's name, last name first ");
  const FieldResult typed = EditField(cs, Field{.row = 24, .column = 42, .width = 20, .buffer = std::string(20, ' ')});
  KeepToggles(dc, typed.functionKeys);
  if (typed.escape()) return std::nullopt;
  // A control byte in the name would break the record apart.
  const std::string name = WithControlBytesBlanked(typed.buffer.substr(0, 20));

  ShowMessage(cs, 24, "Select the POSITION by moving the arrow and pressing the space bar.");
  ShowPositionBox(dc);
  MenuList positions = PositionBoxItems(dc);
  const MenuChoice choice =
      SelectFromList(cs, Area{.topRow = 3, .startColumn = 2, .width = 9, .rows = kPositionCount}, positions);
  KeepToggles(dc, choice.functionKeys);
  if (choice.escape) return std::nullopt;
  const int position = choice.space && positions.mark(choice.selectedIndex) == 1 ? choice.selectedIndex : 0;
  if (position == 0) return std::nullopt;

  const int team = ChooseRealTeam(dc);
  if (team == 0) return std::nullopt;

  return FreeAgent{name, position, team};
}

}  // namespace grx
