// Free agents: a player the master file does not hold, added during a
// human turn and drafted at once.
#include <string>

#include "console/console.h"
#include "datafiles/master_file.h"
#include "draft/draft_ops.h"
#include "platform/files.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

void Acknowledge(ConsoleState& cs, const std::string& text) {
  ShowMessageAt(cs, 24, text);
  ShowMessageAt(cs, 25, "Hit any key to continue");
  cs.messageRow = 24;
  WaitKey(cs);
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

// A control character in the name would break the record apart.
std::string PrintableName(std::string name) {
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return name;
}

}  // namespace

void AddFreeAgent(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  PlayerTable& pt = dc.players;
  dc.chosenPlayer = 0;
  dc.backedOut = 1;

  if (pt.playerCount >= kMaxPlayers) {
    Acknowledge(cs, "Sorry - Maximum number of free agents have been added to the master pool.");
    return;
  }
  // A free agent's number is his line in the master file; when the table
  // and the file disagree (a free agent of this draft missing from the
  // file), a new one would get a number that names someone else.
  const int lines = MasterLineCount();
  if (lines != pt.playerCount) {
    Acknowledge(cs, std::string(kMasterFileName) + " has " + std::to_string(lines) + " players, this draft " +
                        std::to_string(pt.playerCount) + " - no free agent can be added");
    return;
  }

  cs.messageRow = 24;
  ClearRow(cs);
  UseNormalPair(cs);
  HideCursorAt(cs, 24, 1);
  Write(cs, "Enter the player's name, last name first ");
  cs.topRow = 24;
  cs.startColumn = 42;
  cs.areaWidth = 20;
  cs.fieldBuffer = std::string(20, ' ');
  cs.upperCaseOnly = 0;
  EditField(cs);
  if (cs.escapePressed) return;
  const std::string name = PrintableName(cs.fieldBuffer.substr(0, 20));

  cs.messageText = "Select the POSITION by moving the arrow and pressing the space bar.";
  ShowMessage(cs);
  ShowPositionBox(dc);
  cs.topRow = 3;
  cs.startColumn = 2;
  cs.areaWidth = 9;
  cs.itemCount = kPositionCount;
  cs.startItem = 1;
  SelectFromList(cs);
  if (cs.escapePressed) return;
  int position = 0;
  for (int p = 1; p <= kPositionCount; ++p)
    if (cs.itemMarks[At(p)] == 1) position = p;
  if (position == 0) return;

  ChooseRealTeam(dc);
  if (dc.chosenTeam == 0) return;

  const int k = pt.playerCount + 1;
  pt.playerName[At(k)] = name;
  pt.playerPosition[At(k)] = position;
  pt.playerTeam[At(k)] = dc.chosenTeam;
  pt.tier[At(k)] = 0;
  pt.taken[At(k)] = 0;
  pt.lastYearTotal[At(k)] = "   ";
  pt.lastYearPoints[At(k)] = {};
  pt.playerCount = k;
  dc.chosenPlayer = k;
  dc.backedOut = 0;
}

}  // namespace grx
