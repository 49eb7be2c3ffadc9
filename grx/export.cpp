/*
 * Turns a stored draft into CSV text, either pick by pick or as a ranking of the players drafted.
 * Each export first reads and checks the draft, then joins its pick lines to the player master by
 * player number. The text is built whole in memory and handed back at the end, so a refusal leaves
 * no partial result. Faults in the draft or the master end the export with an error, while a
 * missing team name file or an unusable plan costs only some cells and adds a warning. Names kept
 * in code page 437 become UTF-8 as they enter a row.
 */
#include "grx/export.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "vocabulary/decimal.h"
#include "vocabulary/positions.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "datafiles/csv.h"
#include "datafiles/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "engine/adp_drafting.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "plan/plan_file.h"
#include "ranking/ranking.h"
#include "ranking/report_players.h"

namespace grx {

namespace {

// The draft as GRXDRAFT and GRXRPT would take it: a file they refuse is
// refused here for the same reason, naming its line.
DraftContents ReadDraftOf(const std::string& draftName) {
  const std::string file = DraftFileName(draftName);
  DraftContents contents;
  try {
    contents = ReadDraftLines(file);
  } catch (const GrxError& e) {
    RefuseDataFile(file, 1, e);
  }
  // A fault found after reading brings its own line and reason, which go into the error unchanged.
  if (const auto fault = FindDraftFault(contents, kPlayerCapacity))
    throw DataError(files::Resolve(file), fault->line, fault->reason);
  return contents;
}

// The plan a planned draft was drafted by, or nothing (with the warning
// why) when it is not here, cannot be read or no longer agrees with the
// draft's picks: the Keeper and Original Owner columns are then left empty.
std::optional<DraftPlan> PlanOfDraft(const std::string& draftName, const DraftContents& draft,
                                     const std::vector<PlayerRecord>& master, std::vector<std::string>& warnings) {
  const std::string file = PlanFileName(draftName);
  const std::string empty = "; the Keeper and Original Owner columns are left empty";
  // Each way out without a plan adds exactly one warning, so the reader of the CSV can tell why
  // the two columns are blank.
  if (!files::Exists(file)) {
    warnings.push_back(file + ": warning: is not here" + empty);
    return std::nullopt;
  }
  // Only the plan is filled in; the other settings keep their defaults for the comparison with the
  // draft below.
  DraftSettings settings;
  // Only a DataError is softened to a warning here; an exception of another kind passes on to the
  // caller.
  try {
    settings.plan = ReadPlanFile(file, master);
  } catch (const DataError& e) {
    warnings.push_back(e.file() + (e.line() > 0 ? ":" + std::to_string(e.line()) : "") + ": warning: " + e.what() +
                       empty);
    return std::nullopt;
  }
  if (const auto problem = PlanDisagreement(settings, draft)) {
    warnings.push_back(files::Resolve(file) + ": warning: " + *problem + empty);
    return std::nullopt;
  }
  return settings.plan;
}

// Nothing follows the catch block, so this function depends on RefuseDataFile not returning.
std::vector<PlayerRecord> ReadMaster() {
  try {
    return ReadMasterFile(kMasterFileName);
  } catch (const GrxError& e) {
    RefuseDataFile(kMasterFileName, 0, e);
  }
}

}  // namespace

std::string DraftName(const std::string& typed) {
  // The ending is compared through Folded on both sides. With "LEAGUE1.90F", the last 4 of 11
  // characters match and the first 7 are returned. The size test is strict, so text that is
  // nothing but the extension comes back whole instead of as an empty name.
  const std::string ext = kDraftExtension;
  if (typed.size() > ext.size() && Folded(typed.substr(typed.size() - ext.size())) == Folded(ext))
    return typed.substr(0, typed.size() - ext.size());
  return typed;
}

// The draft is read before the master, so a faulty draft is reported first. Name, position and
// real team come from the pick line itself; the master supplies only last season's total, found by
// player number.
ExportResult PicksCsv(const std::string& draftName) {
  const DraftContents draft = ReadDraftOf(draftName);
  const std::vector<PlayerRecord> master = ReadMaster();
  ExportResult result;
  std::vector<std::string> teamNames;
  const std::string nameFile = TeamNameFileName(draftName);
  if (files::Exists(nameFile)) {
    teamNames = ReadTeamNameFile(draftName);
  } else {
    result.warnings.push_back(nameFile + ": warning: is not here; the team names are left empty");
  }
  std::vector<std::string> columns = {"Round", "Pick", "Owner", "Team Name", "Player", "Name", "Position", "Real Team", "Total"};
  // A planned draft's picks tell which were kept and which were traded.
  const bool planned = draft.header.planned;
  const std::optional<DraftPlan> plan = planned ? PlanOfDraft(draftName, draft, master, result.warnings) : std::nullopt;
  // The header gains its two extra columns whenever the draft is planned, even if the plan could
  // not be used. The rows below test the same flag, which keeps header and rows equally long.
  if (planned) {
    columns.push_back("Keeper");
    columns.push_back("Original Owner");
  }
  result.csv = CsvLine(columns);
  const std::string file = files::Resolve(DraftFileName(draftName));
  // j is the pick's number in the draft and counts from 1, while pickLines counts from 0.
  for (std::size_t j = 1; j <= draft.pickLines.size(); ++j) {
    const PickLine pick = ParsePickLine(draft.pickLines[j - 1]);
    const int line = static_cast<int>(j) + 1;
    const PickPlace place = PlaceOfPick(static_cast<int>(j), draft.header.ownerCount, draft.header.order, pick.owner);
    // This must come before the master is indexed: player n is master[n - 1], so 0 or a number
    // past the end would read outside the vector.
    if (pick.playerNumber < 1 || static_cast<std::size_t>(pick.playerNumber) > master.size())
      throw DataError(file, line,
                      "player " + std::to_string(pick.playerNumber) + " is not in " + kMasterFileName + " (" +
                          CountOf(static_cast<long>(master.size()), "player", "players") + ")");
    const PlayerRecord& player = master[static_cast<std::size_t>(pick.playerNumber - 1)];
    // teamNames is indexed by the owner's number itself. An owner beyond the list gets an empty
    // name, as does every owner when the name file is absent.
    const std::string teamName = static_cast<std::size_t>(place.owner) < teamNames.size()
                                     ? WithoutTrailingBlanks(teamNames[static_cast<std::size_t>(place.owner)])
                                     : std::string();
    std::vector<std::string> row = {std::to_string(place.round), std::to_string(j), std::to_string(place.owner),
                                    Cp437ToUtf8(teamName), std::to_string(pick.playerNumber),
                                    Cp437ToUtf8(WithoutTrailingBlanks(pick.playerName)),
                                    WithoutTrailingBlanks(pick.positionAbbrev), WithoutTrailingBlanks(pick.teamAbbrev),
                                    std::to_string(player.lastYearTotal)};
    if (planned) {
      // A null pointer stands for a planned draft without a usable plan, and both cells are then
      // empty. With a plan, Keeper is "yes" or "no", and Original Owner is filled only for a
      // traded pick.
      const PlannedPick* planPick = plan ? &plan->pick(static_cast<int>(j)) : nullptr;
      row.push_back(planPick ? (planPick->keeper != 0 ? "yes" : "no") : "");
      row.push_back(planPick && planPick->traded() ? std::to_string(planPick->originalOwner) : "");
    }
    result.csv += CsvLine(row);
  }
  return result;
}

// The draft is reduced to a mark per player number, and the ranking itself is left to
// RankPosition. Unlike in PicksCsv, a number outside the table is passed over, because the check
// here only protects the marks array.
ExportResult RankingCsv(const std::string& draftName, int method) {
  const DraftContents draft = ReadDraftOf(draftName);
  DraftedMarks marks{};
  for (const std::string& line : draft.pickLines) {
    const int n = ParsePickLine(line).playerNumber;
    if (n >= 1 && n <= kPlayerCapacity) marks[static_cast<std::size_t>(n)] = true;
  }
  RealTeams teams;
  try {
    teams = LoadRealTeams();
  } catch (const GrxError& e) {
    RefuseDataFile(kRealTeamFileName, 0, e);
  }
  ReportPlayers players;
  try {
    players = BuildReportPlayers(ReadMaster(), marks);
  } catch (const GrxError& e) {
    RefuseDataFile(kMasterFileName, 0, e);
  }
  ExportResult result;
  result.csv = CsvLine({"Rank", "Name", "Real Team", "Position", "Points 1", "Points 2", "Points 3", "Points 4", "Total"});
  for (int code = 1; code <= kPositionCount; ++code) {
    // Positions differ in how many figures they print. The row still gets four cells, the rest
    // left empty: with 3 printed figures, "Points 4" is blank and the total stays in its column.
    const int printed = PicturesFor(code).printedFigures;
    for (const RankedPlayer& entry : RankPosition(players, code, method)) {
      const ReportPlayer& p = players.player(entry.player);
      const std::string team = p.realTeam >= 1 && p.realTeam <= teams.count
                                   ? WithoutTrailingBlanks(teams.abbrevs[static_cast<std::size_t>(p.realTeam)])
                                   : std::string();
      std::vector<std::string> row{std::to_string(entry.rank), Cp437ToUtf8(WithoutTrailingBlanks(p.name.str())), Cp437ToUtf8(team),
                                   std::string(kPositionAbbrev[static_cast<std::size_t>(code)])};
      for (int k = 1; k <= 4; ++k)
        row.push_back(k <= printed ? std::to_string(p.points[static_cast<std::size_t>(k)]) : std::string());
      row.push_back(std::to_string(p.totalPoints));
      result.csv += CsvLine(row);
    }
  }
  return result;
}

// Puts the positions into one list, so the order rests on the league-wide ADP or value that
// MakeAdpLeague works out from the player table and the draft's settings.
ExportResult DraftDayRankingCsv(const std::string& draftName, DraftDayOrder order) {
  const DraftContents draft = ReadDraftOf(draftName);
  const std::vector<PlayerRecord> master = ReadMaster();
  Draft league;
  try {
    league.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams));
    league.LoadPlayers(master, false);
  } catch (const GrxError& e) {
    RefuseDataFile(kMasterFileName, 0, e);
  }
  const PlayerTable& players = league.players();
  // Without any of these sources there is nothing to order by, so the export stops before the
  // league figures are made.
  if (AdpSourceOf(players) == AdpSource::None)
    throw DataError(files::Resolve(kMasterFileName), 0,
                    "carries no ADP, rank or projected points (columns 57-77) to rank the players by");
  const DraftSettings settings = SettingsOf(draft.header);
  const AdpLeague adp = MakeAdpLeague(players, settings);

  std::vector<std::pair<int, int>> drafted;  // player, pick
  for (std::size_t j = 0; j < draft.pickLines.size(); ++j) {
    const int n = ParsePickLine(draft.pickLines[j]).playerNumber;
    // Numbers that are no player of the table are dropped here, so the arrays indexed below see
    // only valid ones.
    if (IsPlayer(players, n)) drafted.emplace_back(n, static_cast<int>(j) + 1);
  }
  // A smaller key ranks higher. Value is negated for that reason: 30.0 and 12.5 become -30.0 and
  // -12.5, which puts 30.0 first.
  auto key = [&](int player) {
    const auto p = static_cast<std::size_t>(player);
    if (order == DraftDayOrder::Value) return -adp.value[p];
    // A player the league's ADP leaves out comes last.
    return adp.drafts(player) ? adp.adp[p] : std::numeric_limits<double>::infinity();
  };
  // The sort is stable, so players with equal keys stay in the order they were picked.
  std::stable_sort(drafted.begin(), drafted.end(),
                   [&key](const auto& a, const auto& b) { return key(a.first) < key(b.first); });

  ExportResult result;
  result.csv = CsvLine({"Rank", "Name", "Real Team", "Position", "Tier", "ADP", "Value",
                        adp.projected ? "Projected" : "Total", "Pick"});
  int rank = 0;
  for (std::size_t i = 0; i < drafted.size(); ++i) {
    const auto [player, pick] = drafted[i];
    // Equal keys share the rank of the first of them, and the next key takes its place in the
    // list: 1.0, 2.5, 2.5, 4.0 rank 1, 2, 2, 4. The comparison uses unrounded keys, so 2.51 and
    // 2.54 both print as 2.5 but get different ranks. Players left out by the ADP all have an
    // infinite key and share one rank.
    if (i == 0 || key(player) != key(drafted[i - 1].first)) rank = static_cast<int>(i) + 1;
    const auto p = static_cast<std::size_t>(player);
    char adpText[16], value[16], points[16];
    std::snprintf(adpText, sizeof adpText, "%.1f", adp.adp[p]);
    std::snprintf(value, sizeof value, "%.1f", adp.value[p]);
    std::snprintf(points, sizeof points, "%.1f", adp.points[p]);
    result.csv += CsvLine({std::to_string(rank), Cp437ToUtf8(WithoutTrailingBlanks(players.playerName[p])),
                           Cp437ToUtf8(WithoutTrailingBlanks(RealTeamAbbrev(players, players.playerTeam[p]))),
                           kPositionAbbrev[static_cast<std::size_t>(PlayerPosition(players, player))],
                           std::to_string(players.tier[p]), adp.drafts(player) ? adpText : "", value, points,
                           std::to_string(pick)});
  }
  return result;
}

}  // namespace grx
