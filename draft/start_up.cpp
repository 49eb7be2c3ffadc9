/*
 * Takes the draft program from launch to loaded tables. StartUpDraftProgram runs the steps in a
 * fixed order over one DraftContext: defaults first, then each data file is required before it is
 * read, and the contest question comes before the players, since its answer is handed to the
 * engine with them. A missing file ends the start-up with false. DefaultOwnerName and TeamNameOf
 * belong together: an owner counts as unnamed while his name equals the default text exactly.
 */
#include "draft/start_up.h"

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "datafiles/league_files.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "draft/waits.h"
#include "draft/setup.h"
#include "platform/files.h"
#include "platform/error.h"

namespace grx {

namespace {

// Indexed by position from 1, so entry 0 is only a filler. The seven requirements add up to 60,
// the default roundCount; a change to one calls for a change to the other.
constexpr std::array<int, kPositionCount + 1> kDefaultRequirement = {0, 10, 10, 15, 5, 10, 5, 5};



void LoadTeams(DraftContext& dc) { dc.engine.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams)); }

void AskContestMode(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  ShowMessage(cs, 12, "Is this a CONTEST MODE draft (you vs. the computer only) ? (Y/N) ");
  const Key key = WaitDraftKey(dc);
  ClearRow(cs, 12);
  // Only N turns contest mode off; any other key turns it on.
  dc.settings.contestMode = key.is('N') ? 0 : 1;
}

void ShowLoadingText(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const int count = MasterRecordCount(kMasterFileName);
  ClearScreen(cs);
  HideCursorAt(cs, 5, 1);
  WriteLine(cs, "This process takes a while depending upon the speed of your computer and,");
  WriteLine(cs, "more importantly, the access time for your disk. It is particularly slow");
  WriteLine(cs, "when reading the database by floppy diskette. I'll count by 10s for you!");
  HideCursorAt(cs, 12, 1);
  Write(cs, "Reading the" + FormatNumber(count) + " player data base: ");
}

}  // namespace

std::string DefaultOwnerName(int owner) { return "Computer " + RightField(FormatNumber(owner), 2) + "   "; }

std::string TeamNameOf(const DraftSettings& d, int owner) {
  // The comparison needs the blanks still in place, because the default text itself ends in three;
  // they are cut only afterwards.
  const std::string& name = d.ownerName[owner];
  if (name == DefaultOwnerName(owner)) return {};
  return WithoutTrailingBlanks(name);
}

void SetStartUpDefaults(DraftContext& dc) {
  DraftSettings& d = dc.settings;
  ConsoleState& cs = dc.cs;
  for (int o = 1; o <= kMaxOwners; ++o) d.ownerName[o] = DefaultOwnerName(o);

  cs.colors.fill(0);
  LoadColors(cs);
  cs.outputPromptRow = 24;
  cs.helpFile = "KVTDRAFT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";

  for (int p = 1; p <= kPositionCount; ++p) d.requirement[p] = kDefaultRequirement[static_cast<std::size_t>(p)];
  d.roundCount = 60;
  d.resumedDraft = 0;
  d.aidOn = 0;
}

void LoadPlayers(DraftContext& dc) {
  const files::FileContent file = files::ReadFile(kMasterFileName);
  MasterRecordReader records(file.bytes, file.path, kMaxPlayers);
  // The count by 10s of the records read goes on the screen in one piece
  // once they are read, or one of them fails: reading them takes less than
  // the screen needs to show one number.
  const auto showCount = [&dc, &records] {
    std::string count;
    // With 34 records read this gives 10, 20 and 30; below 10 the text stays empty and nothing is
    // written.
    for (int k = 10; k <= records.number(); k += 10) count += FormatNumber(k) + " ";
    if (!count.empty()) Write(dc.cs, count);
  };
  try {
    dc.engine.LoadPlayers(records, dc.settings.contestMode != 0);
  } catch (...) {
    // The count shows how far the reading came before the failure, which is then passed on
    // unchanged.
    showCount();
    throw;
  }
  showCount();
}

bool StartUpDraftProgram(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  SetStartUpDefaults(dc);
  ClearScreen(cs);
  SettleLeagueFiles();
  SettleCutBack();
  if (!RequireDataFile(cs, std::string(kLeagueName) + ".TEM")) return false;
  ClearScreen(cs);
  LoadTeams(dc);
  if (!RequireDataFile(cs, kMasterFileName)) return false;
  AskContestMode(dc);
  ShowLoadingText(dc);
  LoadPlayers(dc);
  return true;
}

}  // namespace grx
