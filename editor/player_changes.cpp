#include "editor/player_changes.h"

#include <array>
#include <string>

#include "console/console.h"
#include "editor/editor_screens.h"

namespace grx::editor {

namespace {

void Message(ConsoleState& cs, const std::string& text) {
  ShowMessageAt(cs, 24, text);
}

void AskChange(ConsoleState& cs, const EditorPlayer& player) {
  PrintCentredAt(cs, 25, "Enter the letter corresponding to your choice or Escape when you are done.");
  Message(cs, std::string("Edit (R)eal Team, ") + (player.inactive == 1 ? "(A)ctivate" : "Make (I)nactive") +
                  ", or ESCape");
  WaitKey(cs);
}

// The list lengths the conversion would leave: every player up to the
// record count grouped by his position after the move.
bool ListsWouldOverflow(const EditorSession& s, int from, int to) {
  std::array<int, kPositionCount + 1> sizes{};
  for (int k = 1; k <= s.playersInRecords(); ++k) {
    const int position = s.table.player(k).currentPosition == from ? to : s.table.player(k).currentPosition;
    if (IsPosition(position)) ++sizes[static_cast<std::size_t>(position)];
  }
  for (int size : sizes)
    if (size > kPositionListCapacity) return true;
  return false;
}

// The position the grid chose, or 0 when the user backed out or chose
// nothing; nothing chosen without Esc is refused with a beep.
int AskPosition(EditorSession& s, const std::string& message) {
  PointerMenuResult result;
  const int position = ChoosePositionInGrid(s, message, result);
  if (position == 0 && !result.escape) s.cs.platform.beep();
  return position;
}

}  // namespace

void RefuseChange(EditorSession& s) {
  s.cs.platform.beep();
  Message(s.cs, "MASTER.GRX is only shown, never changed: it is not a file of 82-byte records");
  WaitKey(s.cs);
}

int EditPlayer(EditorSession& s, int k) {
  ConsoleState& cs = s.cs;
  EditorPlayer& player = s.table.player(k);
  const int formerTeam = player.realTeamNumber;
  for (;;) {
    AskChange(cs, player);
    if (cs.escapePressed) {
      s.master.WritePlayerRecord(k, player);
      return formerTeam;
    }
    if (KeyIs(cs, 'R')) {
      PointerMenuResult result;
      const int team = ChooseRealTeam(
          s, "Select the new real team of " + player.displayName.substr(0, 17) + " or Esc (back up)", result);
      if (result.escape || team == 0) continue;
      player.realTeamNumber = team;
      s.master.WritePlayerRecord(k, player);
      return formerTeam;
    }
    if (KeyIs(cs, 'I') && player.inactive != 1) {
      player.inactive = 1;
      PutStatusMark(player, kInactiveMark);
    } else if (KeyIs(cs, 'A') && player.inactive == 1) {
      player.inactive = 0;
      PutStatusMark(player, kActiveAgainMark);
    }
  }
}

void ConvertPositions(EditorSession& s) {
  ConsoleState& cs = s.cs;
  const int from = AskPosition(s, "Select Position to be eliminated or ESCape");
  if (from == 0) return;
  const int to = AskPosition(s, "Select Position to convert these players to (or ESCape)");
  if (to == 0) return;
  if (to == from) {
    cs.platform.beep();
    return;
  }
  if (ListsWouldOverflow(s, from, to)) {
    cs.platform.beep();
    Message(cs, "No change: " + PositionPlural(to) + " would hold more than 400 players - hit a key");
    WaitKey(cs);
    return;
  }

  s.table.clearLists();
  cs.messageRow = 24;
  ClearRow(cs);
  cs.messageText = "Please wait - transferring " + PositionPlural(from) + " to " + PositionPlural(to);
  PrintCentred(cs);
  cs.platform.present();
  for (int k = 1; k <= s.playersInRecords(); ++k) {
    EditorPlayer& player = s.table.player(k);
    if (player.currentPosition == from) {
      player.currentPosition = to;
      player.listedPosition = to;
      s.master.WritePlayerRecord(k, player);
    }
    s.table.listUnder(player.currentPosition, k);
  }
  Message(cs, std::string("Transfer Successful - ") + "Hit any key to continue");
  WaitKey(cs);
}

}  // namespace grx::editor
