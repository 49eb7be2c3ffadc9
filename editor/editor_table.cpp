/*
 * Builds the editor's player entries and the text lines its lists show. PlayerFromRecord makes an
 * entry, listUnder files its index under a position, and the two list functions pair player
 * indexes with lines made afresh from the entries. Suffixes are written over a copy of the name,
 * so a new team or the number switch shows in the next list without touching the entry.
 */
#include "editor/editor_table.h"

#include <algorithm>

#include "vocabulary/decimal.h"
#include "platform/error.h"

namespace grx {

namespace {

constexpr int kLineWidth = 20;

// Counts characters from 1. The length stays the same as long as the text ends within the line:
// four characters at 17 fill 17-20 of 20.
void Overwrite(std::string& line, int firstCharacter, const std::string& text) {
  line.replace(static_cast<std::size_t>(firstCharacter - 1), text.size(), text);
}

std::string NumberSuffix(long leadingNumber) { return "-" + RightField(FormatNumber(leadingNumber), 4); }

std::string TeamCode(const RealTeams& teams, int team) {
  if (team < 1 || team > teams.count) return "   ";
  return LeftField(teams.abbrevs[static_cast<std::size_t>(team)], 3);
}

}  // namespace

std::string PositionListTitle(int position) {
  const std::string name = kPositionName.at(static_cast<std::size_t>(position));
  return position <= 3 ? name + "s" : name;
}

std::string PositionPlural(int position) {
  const std::string name = kPositionName.at(static_cast<std::size_t>(position));
  return !name.empty() && name.back() == 's' ? name : name + "s";
}

// Characters 14-16 of a long name are lost in the entry; "-OK" replaces "-NA" but does not bring
// them back.
void PutStatusMark(EditorPlayer& player, const char* mark) { Overwrite(player.displayName, 14, mark); }

void EditorTable::listUnder(int position, int k) {
  if (!IsPosition(position)) return;
  auto& list = positionPlayers[static_cast<std::size_t>(position)];
  // Checked before adding, so the 400th player is taken and the 401st throws with the list
  // unchanged.
  if (static_cast<int>(list.size()) >= kEditorListCapacity)
    throw GrxError(err::kSubscript, 0,
                   std::string("More than 400 players would be listed as ") + PositionPlural(position));
  list.push_back(k);
}

void EditorTable::clearLists() {
  for (auto& list : positionPlayers) list.clear();
}

EditorPlayer PlayerFromRecord(const PlayerRecord& record) {
  EditorPlayer p;
  p.leadingNumber = record.leadingNumber;
  p.currentPosition = record.currentPosition;
  p.inactive = record.inactive;
  p.displayName = LeftField(record.playerName, kLineWidth);
  p.listedPosition = record.originalPosition;
  p.realTeamNumber = record.realTeamNumber;
  if (p.inactive == 1) PutStatusMark(p, kInactiveMark);
  return p;
}

std::string PositionListLine(const EditorPlayer& player, const RealTeams& teams, bool showNumbers) {
  std::string line = LeftField(player.displayName, kLineWidth);
  Overwrite(line, 17, "-" + TeamCode(teams, player.realTeamNumber));
  // Characters 12-16 include the status mark, so "-NA" or "-OK" is hidden while the numbers show.
  if (showNumbers) Overwrite(line, 12, NumberSuffix(player.leadingNumber));
  return line;
}

std::string TeamListLine(const EditorPlayer& player, bool showNumbers) {
  std::string line = LeftField(player.displayName, kLineWidth);
  // A code outside 1-7 takes entry 0 of the abbreviations instead of indexing past them.
  const int listed = IsPosition(player.listedPosition) ? player.listedPosition : 0;
  Overwrite(line, 18, std::string("-") + kPositionAbbrev[static_cast<std::size_t>(listed)]);
  if (showNumbers) Overwrite(line, 13, NumberSuffix(player.leadingNumber));
  return line;
}

PlayerList ListPlayersOfPosition(const EditorTable& table, int position, const RealTeams& teams, bool showNumbers) {
  PlayerList list;
  if (!IsPosition(position)) return list;
  for (int k : table.positionPlayers[static_cast<std::size_t>(position)]) {
    list.players.push_back(k);
    list.lines.push_back(PositionListLine(table.player(k), teams, showNumbers));
  }
  return list;
}

PlayerList ListPlayersOfTeam(const EditorTable& table, int team, int upTo, bool showNumbers) {
  PlayerList list;
  // Holding to the table's count keeps player(k) in range when the caller's limit is larger.
  const int last = std::min(upTo, table.count());
  for (int k = 1; k <= last; ++k) {
    if (table.player(k).realTeamNumber != team) continue;
    list.players.push_back(k);
    list.lines.push_back(TeamListLine(table.player(k), showNumbers));
  }
  return list;
}

}  // namespace grx
