/*
 * Takes the editor from a cleared screen to a filled player table, and out again to the menu
 * program. StartEditor settles the league folder and the real teams, then reads the master file's
 * bytes; ReadPlayers turns them into table entries and position lists, and the same bytes go on to
 * the rewriting check. That check comes last and does not stop the start, so a file that fails it
 * can still be browsed.
 */
#include "editor/editor_startup.h"

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "datafiles/league_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "vocabulary/decimal.h"
#include "vocabulary/programs.h"

namespace grx {

namespace {

constexpr int kMessageRow = 24;

// `text` cut at blanks into lines of at most `width` characters.
std::vector<std::string> WrapWords(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find(' ', pos);
    const std::string word = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    // The 1 is the joining blank: at width 78 a line of 70 takes a word of 7 (78) but not one of 8
    // (79).
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    // A word longer than the width is cut, and the rest of it is not shown.
    line += (line.empty() ? "" : " ") + word.substr(0, width);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void CentreOnRow(ConsoleState& cs, int row, const std::string& text) { PrintCentred(cs, row, text); }

// Says why the file is only shown and waits for a key.
void ExplainBrowseOnly(EditorSession& s) {
  ConsoleState& cs = s.cs;
  CentreOnRow(cs, 18, "MASTER.GRX can be looked at but will not be changed:");
  int row = 19;
  for (const std::string& line : WrapWords(s.master.refusal(), 78)) {
    // Four lines fit on rows 19-22; further ones are dropped to keep clear of the key prompt on
    // row 24.
    if (row > 22) break;
    CentreOnRow(cs, row++, line);
  }
  ShowMessage(cs, kMessageRow, "Hit any key to continue");
  s.waitKey();
  ClearScreen(cs);
}

// MASTER.GRX, read once for the players, the record count and the check
// that it can be rewritten.  A file that is missing or holds nothing goes
// through the usual check, which tells the user; nothing when it is missing.
std::optional<std::string> ReadMasterOnce(ConsoleState& cs) {
  std::string bytes;
  try {
    bytes = files::ReadBytes(kMasterFileName);
  } catch (const GrxError& e) {
    // A missing file leaves `bytes` empty and falls to the check below; other errors go up to the
    // caller.
    if (e.number() != err::kFileNotFound) throw;
  }
  if (bytes.find_first_not_of(" \t\r\n") != std::string::npos) return bytes;
  if (!CheckFileExists(cs, kMasterFileName, false)) return std::nullopt;
  return files::ReadBytes(kMasterFileName);
}

}  // namespace

ProgramEnd LeaveEditor(EditorSession& s) {
  s.master.Close();
  ClearScreen(s.cs);
  return ProgramToStart(s.cs, kMenuProgram);
}

void ReadPlayers(EditorSession& s, std::string_view bytes) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  const auto recordCount = static_cast<long>(bytes.size() / kMasterRecordLength);
  Write(cs, "Reading the " + FormatNumber(recordCount) + " " + " player file ");
  const std::vector<PlayerRecord> records = ParseMasterFile(bytes, files::Resolve(kMasterFileName));

  bool asked = false;
  bool modified = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    if (k % 10 == 0) Write(cs, FormatNumber(k) + " ");
    EditorPlayer player = PlayerFromRecord(records[i]);
    if (records[i].currentPosition != records[i].originalPosition) {
      if (!asked) {
        asked = true;
        // Taken before the question is shown on row 24, so that the progress count can go on one
        // row below where it stopped.
        const int countRow = cs.screen().cursorRow();
        ShowMessage(cs, kMessageRow, "Want to show (O)riginal or (M)odified positions (O/M) ");
        modified = s.waitKey().is('M');
        HideCursorAt(cs, countRow + 1, 1);
      }
      // Players read before the question had equal positions, so the answer could not have changed
      // their lists.
      if (modified) player.listedPosition = player.currentPosition;
    }
    // The entry goes in before it is listed, because player(k) looks it up. Entry 0 is already
    // there, so record 1 becomes entry 1.
    s.table.players.push_back(std::move(player));
    s.table.listUnder(s.table.player(k).listedPosition, k);
  }
}

bool StartEditor(EditorSession& s) {
  ConsoleState& cs = s.cs;
  ClearScreen(cs);
  LoadColors(cs);
  cs.helpFile = "KVT.HLP";

  s.league = UseLeagueFolder(cs);
  if (!s.league) return false;
  SettleLeagueFiles();
  if (!RequireDataFile(cs, std::string(kLeagueName) + ".TEM")) return false;
  s.teams = LoadRealTeams(std::string(kLeagueName) + ".tem");

  const std::optional<std::string> bytes = ReadMasterOnce(cs);
  if (!bytes) return false;
  s.masterLock = HoldForThisWindow(cs, kMasterFileName, kMessageRow, "MASTER.GRX is being changed in another window");
  if (!s.masterLock) return false;
  ReadPlayers(s, *bytes);
  ClearScreen(cs);
  s.master.OpenMasterForUpdate(kMasterFileName, *bytes);
  if (!s.master.canRewrite()) ExplainBrowseOnly(s);
  s.byTeam = false;
  return true;
}

}  // namespace grx
