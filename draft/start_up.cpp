#include "draft/start_up.h"

#include <cfenv>
#include <cmath>

#include "console/console.h"
#include "datafiles/decimal.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "draft/draft_ops.h"
#include "platform/error.h"

namespace grx {

const std::array<std::array<float, 5>, kPositions + 1> kScoreMultiplier = {{
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 0.1f, 0.2f, 0.05f, 5.0f},
    {0.0f, 2.0f, 5.0f, 10.0f, 15.0f},
    {0.0f, 20.0f, 2.0f, 2.0f, 50.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
}};

namespace {

constexpr std::array<int, kPositions + 1> kDefaultRequirement = {0, 10, 10, 15, 5, 10, 5, 5};

// The product is taken in double precision from the single-precision
// multiplier, so the multiplier's excess over its decimal value survives.
double Product(int figure, float multiplier) { return static_cast<double>(figure) * static_cast<double>(multiplier); }

void RequireFile(DraftContext& dc, const std::string& name) {
  if (!RequireDataFile(dc.cs, name)) LeaveDraftProgram(dc);
}

void LoadTeams(DraftContext& dc) {
  const RealTeams teams = LoadRealTeams(kRealTeamFileName, kMaxRealTeams);
  PlayerTable& pt = dc.players;
  pt.realTeamCount = teams.count;
  for (int t = 1; t <= teams.count; ++t) {
    pt.realTeamName[t] = teams.names[static_cast<std::size_t>(t)];
    pt.realTeamAbbrev[t] = teams.abbrevs[static_cast<std::size_t>(t)];
  }
}

void AskContestMode(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  ShowMessageAt(cs, 12, "Is this a CONTEST MODE draft (you vs. the computer only) ? (Y/N) ");
  WaitKey(cs);
  ClearRow(cs);
  cs.messageRow = 24;
  dc.draft.contestMode = KeyIs(cs, 'N') ? 0 : 1;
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

int ScorePoints(int figure, float multiplier) {
  // nearbyint rounds by the current mode, which is to nearest, halves to even.
  return static_cast<int>(std::nearbyint(Product(figure, multiplier)));
}

std::string DefaultOwnerName(int owner) { return "Computer " + RightField(FormatNumber(owner), 2) + "   "; }

void SetStartUpDefaults(DraftContext& dc) {
  DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  for (int o = 1; o <= kMaxOwners; ++o) d.ownerName[o] = DefaultOwnerName(o);

  cs.indentItems = 1;
  cs.boxColor = 7;
  cs.colors.fill(0);
  LoadColors(cs);
  cs.failed = 0;
  cs.outputPromptRow = 24;
  cs.messageRow = 24;
  cs.helpFile = "KVTDRAFT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
  cs.fieldBuffer = std::string(40, ' ');

  for (int p = 1; p <= kPositions; ++p) d.requirement[p] = kDefaultRequirement[static_cast<std::size_t>(p)];
  d.currentTier = 1;
  d.roundCount = 60;
  d.resumedDraft = 0;
  d.currentRound = 0;
  d.competitionState = 0;
  d.draftComplete = 0;
  d.aidOn = 0;
}

void LoadPlayers(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  PlayerTable& pt = dc.players;
  DraftState& d = dc.draft;
  const std::vector<PlayerRecord> records = ReadMasterFile(kMasterFileName, kMaxPlayers, [&cs](int k) {
    if (k % 10 == 0) Write(cs, FormatNumber(k) + " ");
  });

  d.tierLeft.fill(0);
  pt.positionCount.fill(0);
  d.currentTier = 1;
  int k = 0;
  for (const PlayerRecord& record : records) {
    ++k;
    const int p = d.contestMode ? record.originalPosition : record.currentPosition;
    if (p < 0 || p > kPositions)
      throw GrxError(err::kTypeMismatch, 0,
                     std::string(kMasterFileName) + " record " + std::to_string(k) + " has position code " +
                         std::to_string(p) + " (codes are 1-7)");
    if (pt.positionCount[p] >= kMaxPositionPlayers)
      throw GrxError(err::kSubscript, 0,
                     std::string(kMasterFileName) + " holds more than " + std::to_string(kMaxPositionPlayers) +
                         " players of position " + std::to_string(p));
    pt.playerName[k] = record.playerName;
    pt.playerPosition[k] = p;
    pt.playerTeam[k] = record.realTeamNumber;
    pt.tier[k] = record.tier;
    pt.taken[k] = 0;
    pt.positionCount[p] += 1;
    if (record.tier == 1) d.tierLeft[p] += 1;
    if (record.inactive == 1) pt.taken[k] = 1;
    pt.lastYearTotal[k] = record.lastYearTotalText;
    pt.positionPlayers[p][pt.positionCount[p]] = k;
    for (int f = 1; f <= 4; ++f)
      pt.lastYearPoints[k][static_cast<std::size_t>(f)] =
          ScorePoints(record.lastYearFigures[static_cast<std::size_t>(f)],
                      kScoreMultiplier[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)]);
  }
  pt.playerCount = k;
}

void StartUpDraftProgram(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  SetStartUpDefaults(dc);
  ClearScreen(cs);
  RequireFile(dc, std::string(kLeagueName) + ".TEM");
  ClearScreen(cs);
  LoadTeams(dc);
  RequireFile(dc, kMasterFileName);
  AskContestMode(dc);
  ShowLoadingText(dc);
  LoadPlayers(dc);
  ChooseDraft(dc);
}

}  // namespace grx
