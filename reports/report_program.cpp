#include "reports/report_program.h"

#include "console/console.h"
#include "datafiles/league_files.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "vocabulary/programs.h"
#include "reports/draft_choice.h"
#include "reports/method_menu.h"
#include "reports/ranking_report.h"
#include "ranking/report_players.h"

namespace grx {

namespace {


ProgramEnd EndReports(ConsoleState& cs) { return ProgramToStart(cs, kMenuFromReports); }

void SetUpConsole(ConsoleState& cs) {
  cs.outputPromptRow = 24;
  cs.colors.fill(7);
  LoadColors(cs);
  cs.helpFile = "kvt.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
}

// The real teams' names; nothing when the file is not there.
std::optional<std::vector<std::string>> LoadTeamNames(ConsoleState& cs) {
  ClearScreen(cs);
  SettleLeagueFiles();
  if (!RequireDataFile(cs, std::string(kLeagueName) + ".TEM")) return std::nullopt;
  return LoadRealTeams(kRealTeamFileName).names;
}

// The number of records the master file holds; nothing, after a message
// and a key, when it is not there.
std::optional<int> CheckMasterFile(ConsoleState& cs) {
  ClearScreen(cs);
  if (!CheckFileExists(cs, kMasterFileName, true)) {
    // An empty file is there: saying it is missing would send the user looking.
    const bool empty = TryName(kMasterFileName) == NameTrial::Empty;
    ShowMessage(cs, 24,
                empty ? "Master file " + files::Resolve(kMasterFileName) + " is empty - Hit any key to continue"
                      : "Master file not in this directory - Hit any key to continue");
    WaitKey(cs);
    return std::nullopt;
  }
  return MasterRecordCount(kMasterFileName);
}

// Start-up, the draft, the master file, the reports; every way ends by
// starting GRXMNU.
ProgramEnd RunReports(ConsoleState& cs) {
  SetUpConsole(cs);
  const std::optional<std::vector<std::string>> teamNames = LoadTeamNames(cs);
  if (!teamNames) return EndReports(cs);
  ClearScreen(cs);
  const std::optional<DraftedMarks> marks = ChooseDraft(cs);
  if (!marks) return EndReports(cs);
  const std::optional<int> recordCount = CheckMasterFile(cs);
  if (!recordCount) return EndReports(cs);
  const ReportPlayers players = ReadPlayerDataBase(cs, kMasterFileName, *recordCount, *marks);
  RunMethodMenu(cs, players, *teamNames);
  return EndReports(cs);
}

}  // namespace

std::optional<ProgramStart> RunReportProgram(Platform& platform) {
  ConsoleState cs(platform);
  return RunUnderErrorHandler(cs, false, [&cs] { return RunReports(cs); });
}

}  // namespace grx
