// EditorTable: GRXEDIT's players in memory, one entry per record of the
// master file in file order; entry k is also record k for rewriting.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "vocabulary/positions.h"

namespace grx {

inline constexpr int kEditorListCapacity = 400;

// The title of a position list: Quarterbacks, Running Backs and Wide
// Receivers take an s; the other names stand alone.
std::string PositionListTitle(int position);
// The name with an s, unless it already ends in one (Special Teams).
std::string PositionPlural(int position);

struct EditorPlayer {
  long leadingNumber = 0;
  int currentPosition = 0;   // column 5, as last changed
  int inactive = 0;          // column 10; 1 means inactive
  std::string displayName;   // 20 characters; 14-16 carry "-NA" or "-OK"
  int listedPosition = 0;    // the position the player is listed under
  int realTeamNumber = 0;    // columns 32-33
};

// The two status marks shown in characters 14-16 of a name.
inline constexpr char kInactiveMark[] = "-NA";
inline constexpr char kActiveAgainMark[] = "-OK";
void PutStatusMark(EditorPlayer& player, const char* mark);

struct EditorTable {
  std::vector<EditorPlayer> players{EditorPlayer{}};  // 1 upward; entry 0 unused
  // Per position 1-7, the players listed under it in file order.
  std::array<std::vector<int>, kPositionCount + 1> positionPlayers{};

  int count() const { return static_cast<int>(players.size()) - 1; }
  EditorPlayer& player(int k) { return players.at(static_cast<std::size_t>(k)); }
  const EditorPlayer& player(int k) const { return players.at(static_cast<std::size_t>(k)); }

  // Lists player k under `position` (no list for a code outside 1-7); a
  // list beyond its capacity throws GrxError 9.
  void listUnder(int position, int k);
  void clearLists();
};

// The entry of a record as the editor first sees it: inactive players get
// "-NA" in their name.
EditorPlayer PlayerFromRecord(const PlayerRecord& record);

// List lines of 20 characters.  A position list shows "-" and the real
// team's code in 17-20; a real-team list "-" and the position abbreviation
// in 18-20.  With the numbers shown, "-" and the leading number in four
// characters stand in 12-16 (position list) or 13-17 (real-team list).
std::string PositionListLine(const EditorPlayer& player, const RealTeams& teams, bool showNumbers);
std::string TeamListLine(const EditorPlayer& player, bool showNumbers);

// The players of a position in their list order, and of a real team in
// index order up to `upTo`; each as its player index and its list line.
struct PlayerList {
  std::vector<int> players;
  std::vector<std::string> lines;
};
PlayerList ListPlayersOfPosition(const EditorTable& table, int position, const RealTeams& teams, bool showNumbers);
PlayerList ListPlayersOfTeam(const EditorTable& table, int team, int upTo, bool showNumbers);

}  // namespace grx
