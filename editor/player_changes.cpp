#include "editor/player_changes.h"

#include <array>
#include <optional>
#include <string>

#include "console/console.h"
#include "editor/editor_screens.h"

namespace grx {

namespace {

void Message(ConsoleState& cs, const std::string& text) { ShowMessage(cs, 24, text); }

Key AskChange(EditorSession& s, const EditorPlayer& player) {
  PrintCentred(s.cs, 25, "Enter the letter corresponding to your choice or Escape when you are done.");
  Message(s.cs, std::string("Edit (R)eal Team, ") + (player.inactive == 1 ? "(A)ctivate" : "Make (I)nactive") +
                    ", or ESCape");
  return s.waitKey();
}

// How many players each position would hold after moving every player of
// `from` to `to`: all players up to the record count, by column 5.
std::array<int, kPositionCount + 1> PositionSizesAfter(const EditorSession& s, int from, int to) {
  std::array<int, kPositionCount + 1> sizes{};
  for (int k = 1; k <= s.playersInRecords(); ++k) {
    const int position = s.table.player(k).currentPosition == from ? to : s.table.player(k).currentPosition;
    if (IsPosition(position)) ++sizes[static_cast<std::size_t>(position)];
  }
  return sizes;
}

// Why the conversion must not run, or nothing.  The draft program refuses a
// master file with more players of one position than it takes, and nothing
// here could move them back apart, so the position converted to is held to
// that limit; the editor's own lists are regrouped by column 5 and must hold
// every position.
std::optional<std::string> ConversionProblem(const EditorSession& s, int from, int to) {
  const auto sizes = PositionSizesAfter(s, from, to);
  const int toSize = sizes[static_cast<std::size_t>(to)];
  if (toSize > kPlayersPerPositionCapacity)
    return "No transfer: " + std::to_string(toSize) + " " + PositionPlural(to) + ", more than the " +
           std::to_string(kPlayersPerPositionCapacity) + " a draft takes - hit a key";
  for (int p = 1; p <= kPositionCount; ++p)
    if (sizes[static_cast<std::size_t>(p)] > kEditorListCapacity)
      return "No change: " + PositionPlural(p) + " would hold more than " + std::to_string(kEditorListCapacity) +
             " players - hit a key";
  return std::nullopt;
}

// The position the grid chose, or 0 when the user backed out or chose
// nothing; nothing chosen without Esc is refused with a beep.
int AskPosition(EditorSession& s, const std::string& message) {
  const PointerMenuResult result = ChoosePositionInGrid(s, message);
  if (result.chosenEntry == 0 && !result.escape) s.cs.platform.beep();
  return result.chosenEntry;
}

}  // namespace

void RefuseChange(EditorSession& s) {
  s.cs.platform.beep();
  Message(s.cs, "MASTER.GRX is only shown, never changed: it is not a file of 82-byte records");
  s.waitKey();
}

int EditPlayer(EditorSession& s, int k) {
  EditorPlayer& player = s.table.player(k);
  const int formerTeam = player.realTeamNumber;
  for (;;) {
    const Key key = AskChange(s, player);
    if (key.isEscape()) {
      s.master.WritePlayerRecord(k, player);
      return formerTeam;
    }
    if (key.is('R')) {
      const PointerMenuResult result =
          ChooseRealTeam(s, "Select the new real team of " + player.displayName.substr(0, 17) + " or Esc (back up)");
      const int team = result.chosenEntry;
      if (result.escape || team == 0) continue;
      player.realTeamNumber = team;
      s.master.WritePlayerRecord(k, player);
      return formerTeam;
    }
    if (key.is('I') && player.inactive != 1) {
      player.inactive = 1;
      PutStatusMark(player, kInactiveMark);
    } else if (key.is('A') && player.inactive == 1) {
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
  if (const auto problem = ConversionProblem(s, from, to)) {
    cs.platform.beep();
    Message(cs, *problem);
    s.waitKey();
    return;
  }

  s.table.clearLists();
  ClearRow(cs, 24);
  PrintCentred(cs, 24, "Please wait - transferring " + PositionPlural(from) + " to " + PositionPlural(to));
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
  s.waitKey();
}

}  // namespace grx
