#include "board/board_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "engine/adp_drafting.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "platform/codepage437.h"
#include "platform/error.h"
#include "platform/files.h"
#include "plan/plan_file.h"

namespace grx::board {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// League text (code page 437, blank-padded) as the page shows it.
std::string Shown(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::string utf8;
  for (const char c : text) utf8 += cp437::ToUtf8(static_cast<std::uint8_t>(c));
  return utf8;
}

// A file of the folder that is a league file only up to `largest` bytes:
// a larger one is refused before a byte of it is read.
void RefuseLargerThan(const std::string& file, std::int64_t largest) {
  const std::int64_t length = files::Length(file);
  if (length > largest)
    throw GrxError(err::kTypeMismatch, 0,
                   "is " + std::to_string(length) + " bytes, more than a league file of its kind holds");
}

std::int64_t ModifiedMs(const std::string& file) {
  struct stat st {};
  if (::stat(files::Resolve(file).c_str(), &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Reading one file of the league: its errors name it.
template <typename Read>
auto ReadNamed(const std::string& file, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const GrxError& e) {
    throw GrxError(e.number(), 0, files::Resolve(file) + ": " + e.what());
  }
}

void ReadOwners(BoardView& v, const DraftHeader& header) {
  std::vector<std::string> names;
  const std::string nameFile = TeamNameFileName(v.draftName);
  if (files::Exists(nameFile))
    names = ReadNamed(nameFile, [&] {
      RefuseLargerThan(nameFile, kLargestDraftFile);
      return ReadTeamNameFile(v.draftName);
    });
  for (int o = 1; o <= header.ownerCount; ++o) {
    BoardOwner owner{o, At(o) < names.size() ? Shown(names[At(o)]) : std::string(), header.ownerIsComputer[At(o)]};
    if (owner.teamName.empty()) owner.teamName = "Owner " + std::to_string(o);
    v.owners.push_back(std::move(owner));
  }
}

// The order players of a position are drafted in: by the league's ADP when
// the master file carries ADP, a rank or projected points (the ADP ranks
// by value over the baseline when projections are all there is); else as
// the tier rules take them, tiers 1 to 9 from the best, within a tier the
// list's order, players of no drafting tier last.  `active` holds the
// players the draft may take (not marked inactive in the master file),
// read before any pick, so that a pick changes nothing here.
void ListAvailable(BoardView& v, const PlayerTable& pt, const DraftSettings& settings,
                   const std::vector<bool>& active) {
  std::vector<double> rank(At(pt.playerCount) + 1, 0);
  if (AdpSourceOf(pt) != AdpSource::None) {
    auto start = std::make_unique<PlayerTable>(pt);
    for (int k = 1; k <= pt.playerCount; ++k) start->taken[At(k)] = active[At(k)] ? 0 : 1;
    const AdpLeague adp = MakeAdpLeague(*start, settings);
    for (int k = 1; k <= pt.playerCount; ++k)
      rank[At(k)] = adp.drafts(k) ? adp.adp[At(k)] : std::numeric_limits<double>::infinity();
  } else {
    for (int k = 1; k <= pt.playerCount; ++k) {
      const int tier = pt.tier[At(k)];
      rank[At(k)] = tier >= 1 && tier <= kLastTier ? tier : kLastTier + 1;
    }
  }
  std::vector<bool> listed(At(pt.playerCount) + 1, false);
  for (int p = 1; p <= kPositionCount; ++p) {
    std::vector<int>& list = v.available[At(p)];
    for (int k = 1; k <= pt.positionCount[At(p)]; ++k) {
      const int player = pt.positionPlayers[At(p)][At(k)];
      if (At(player) < active.size() && active[At(player)]) list.push_back(player);
    }
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return rank[At(a)] < rank[At(b)]; });
    for (const int player : list) listed[At(player)] = true;
  }
  for (int k = 1; k <= pt.playerCount; ++k) {
    if (!listed[At(k)]) continue;
    v.players.push_back(BoardPlayer{k, Shown(pt.playerName[At(k)]), kPositionAbbrev[At(PlayerPosition(pt, k))],
                                    Shown(RealTeamAbbrev(pt, pt.playerTeam[At(k)])), pt.tier[At(k)],
                                    Shown(pt.lastYearTotal[At(k)])});
  }
}

void ReadPicks(BoardView& v, const DraftContents& contents) {
  const std::string master = kMasterFileName;
  Draft draft;
  ReadNamed(kRealTeamFileName, [&] { draft.SetRealTeams(LoadRealTeams()); });
  ReadNamed(master, [&] {
    RefuseLargerThan(master, std::int64_t{kMasterRecordLength} * (kPlayerCapacity + 1));
    draft.LoadPlayers(ReadMasterFile(master, kMaxPlayers), false);
  });
  DraftSettings settings = SettingsOf(contents.header);
  settings.draftName = v.draftName;
  draft.Settle(settings);
  const PlayerTable& pt = draft.players();
  std::vector<bool> active(At(pt.playerCount) + 1, false);
  for (int k = 1; k <= pt.playerCount; ++k) active[At(k)] = pt.taken[At(k)] == 0;
  // The engine's read-back is the one reading of picks: the board shows
  // what a continuation of this draft would hold.
  ReadNamed(DraftFileName(v.draftName), [&] { draft.ReadBack(contents); });
  for (std::size_t i = 0; i < contents.pickLines.size(); ++i) {
    const PickLine line = ParsePickLine(contents.pickLines[i]);
    const int j = static_cast<int>(i) + 1;
    const PickPlace place = PlaceOfPick(j, contents.header.ownerCount, contents.header.order, line.owner);
    v.picks.push_back(BoardPick{j, place.round, place.slot, place.owner, line.playerNumber, Shown(line.playerName),
                                Shown(line.positionAbbrev), Shown(line.teamAbbrev)});
  }
  ListAvailable(v, draft.players(), settings, active);
}

// The plan of a planned draft, to mark its kept and traded picks and to
// name the owner on the clock; nothing when the draft has none, or its plan
// is not here, cannot be read or no longer agrees with the picks (the board
// then shows the picks unmarked, as a designated-order draft).
std::optional<DraftPlan> PlanOf(const BoardView& v, const DraftContents& contents) {
  const std::string file = PlanFileName(v.draftName);
  if (!contents.header.planned || !files::Exists(file)) return std::nullopt;
  try {
    RefuseLargerThan(file, kLargestDraftFile);
    DraftSettings settings;
    settings.plan = ReadPlanFile(file, ReadMasterFile(kMasterFileName, kMaxPlayers));
    if (settings.plan.ownerCount != contents.header.ownerCount || PlanDisagreement(settings, contents)) return std::nullopt;
    return settings.plan;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void MarkPlannedPicks(BoardView& v, const DraftPlan& plan) {
  for (BoardPick& p : v.picks) {
    const PlannedPick& planned = plan.pick(p.pick);
    p.kept = planned.keeper != 0;
    p.fromOwner = planned.traded() ? planned.originalOwner : 0;
  }
}

void SetTurn(BoardView& v, const DraftHeader& header, const std::optional<DraftPlan>& plan) {
  const int made = static_cast<int>(v.picks.size());
  if (made >= v.totalPicks()) {
    v.status = DraftStatus::Complete;
    return;
  }
  v.status = DraftStatus::Drafting;
  const PickPlace place = PlaceOfPick(made + 1, header.ownerCount, header.order, 0);
  v.onClock = BoardTurn{made + 1, place.round, place.slot, plan ? plan->pick(made + 1).owner : place.owner};
}

BoardView Refused(const BoardView& v, const std::string& reason) {
  BoardView refused;
  refused.draftName = v.draftName;
  refused.status = DraftStatus::Refused;
  refused.message = reason;
  refused.lastChangeMs = v.lastChangeMs;
  return refused;
}

}  // namespace

std::string WaitingText(const std::string& draftName) { return "Waiting for the draft " + draftName + " to start"; }

std::string ProgressText(const BoardView& v) {
  const std::string of = " of " + std::to_string(v.totalPicks()) + ")";
  if (v.status == DraftStatus::Complete) return "Draft complete (" + std::to_string(v.picks.size()) + of;
  if (v.status != DraftStatus::Drafting) return "";
  return "Round " + std::to_string(v.onClock.round) + ", pick " + std::to_string(v.onClock.slot) + " (" +
         std::to_string(v.onClock.pick) + of;
}

std::vector<int> PicksUntilTurn(const BoardView& v) {
  const int n = static_cast<int>(v.owners.size());
  std::vector<int> until(At(n), -1);
  if (v.status != DraftStatus::Drafting || v.order == 'D') return until;
  int left = n;
  for (int j = v.onClock.pick; j <= v.totalPicks() && left > 0; ++j) {
    const int owner = PlaceOfPick(j, n, v.order, 0).owner;
    if (until[At(owner - 1)] < 0) {
      until[At(owner - 1)] = j - v.onClock.pick;
      --left;
    }
  }
  return until;
}

BoardView ReadBoard(const std::string& draftName) {
  BoardView v;
  v.draftName = draftName;
  v.message = WaitingText(draftName);
  const std::string file = DraftFileName(draftName);
  if (!files::Exists(file)) return v;
  v.lastChangeMs = ModifiedMs(file);
  try {
    RefuseLargerThan(file, kLargestDraftFile);
    DraftContents contents;
    try {
      contents = ReadDraftLines(file);
    } catch (const GrxError& e) {
      // An empty file is a draft whose header is still to be written.
      if (e.number() == err::kInputPastEnd) return v;
      throw;
    }
    if (const auto problem = DraftProblem(contents, kMaxPlayers)) return Refused(v, files::Resolve(file) + ": " + *problem);
    const DraftHeader& header = contents.header;
    v.order = header.order;
    v.roundCount = header.roundCount;
    v.requirement = header.requirement;
    v.message.clear();
    ReadOwners(v, header);
    ReadPicks(v, contents);
    const std::optional<DraftPlan> plan = PlanOf(v, contents);
    if (plan) MarkPlannedPicks(v, *plan);
    SetTurn(v, header, plan);
  } catch (const GrxError& e) {
    const std::string what = e.what();
    return Refused(v, what.find(": ") == std::string::npos ? files::Resolve(file) + ": " + what : what);
  } catch (const std::exception& e) {
    return Refused(v, files::Resolve(file) + ": cannot be read (" + e.what() + ")");
  }
  return v;
}

}  // namespace grx::board
