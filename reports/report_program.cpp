#include "reports/report_program.h"

#include "console/console.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "vocabulary/programs.h"
#include "reports/draft_choice.h"
#include "reports/method_menu.h"
#include "reports/ranking_report.h"
#include "reports/report_players.h"

namespace grx {

namespace {

constexpr int kItemCapacity = 40;

[[noreturn]] void EndReports(ConsoleState& cs) { StartProgram(cs, kMenuFromReports); }

void SetUpConsole(ConsoleState& cs) {
  cs.outputPromptRow = 24;
  cs.indentItems = 1;
  cs.colors.fill(7);
  cs.boxColor = 7;
  LoadColors(cs);
  cs.helpFile = "kvt.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
}

// Waits for a key after `text` on the message line, then ends the program.
[[noreturn]] void EndWithMessage(ConsoleState& cs, const std::string& text) {
  ShowMessageAt(cs, 24, text);
  WaitKey(cs);
  EndReports(cs);
}

std::vector<std::string> LoadTeamNames(ConsoleState& cs) {
  ClearScreen(cs);
  if (!RequireDataFile(cs, std::string(kLeagueName) + ".TEM")) EndReports(cs);
  return LoadRealTeams(kRealTeamFileName).names;
}

// The number of records the master file holds; ends the program when it is
// not there.
int CheckMasterFile(ConsoleState& cs) {
  ClearScreen(cs);
  cs.fileName = kMasterFileName;
  cs.quietFiles = 1;
  CheckFileExists(cs);
  if (cs.notFound) {
    // An empty file is there: saying it is missing would send the user looking.
    const bool empty = TryName(cs.fileName) == NameTrial::Empty;
    EndWithMessage(cs, empty ? "Master file " + files::Resolve(cs.fileName) + " is empty - Hit any key to continue"
                             : "Master file not in this directory - Hit any key to continue");
  }
  return MasterRecordCount(cs.fileName);
}

void RunReports(ConsoleState& cs) {
  SetUpConsole(cs);
  const std::vector<std::string> teamNames = LoadTeamNames(cs);
  ClearScreen(cs);
  const std::optional<DraftedMarks> marks = ChooseDraft(cs);
  if (!marks) EndReports(cs);
  const int recordCount = CheckMasterFile(cs);
  const ReportPlayers players = ReadPlayerDataBase(cs, cs.fileName, recordCount, *marks);
  RunMethodMenu(cs, players, teamNames);
  EndReports(cs);
}

}  // namespace

std::optional<ProgramStart> RunReportProgram(Platform& platform) {
  ConsoleState cs(platform, kItemCapacity);
  return RunUnderErrorHandler(cs, false, [&cs] { RunReports(cs); });
}

}  // namespace grx
