// The computer's drafting: which position an owner needs most, which
// players of it are the best left, the weighted draw among them, and the
// bookkeeping every pick shares.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "platform/error.h"
#include "datafiles/decimal.h"
#include "draft/draft_ops.h"
#include "draft/drafters_aid.h"

namespace grx {

const std::array<const char*, 8> kDraftPositionName = {
    "", "Quarterback", "Running Back", "Wide Receiver", "Tight End", "Place Kicker", "Defensive Team", "Special Team"};
const std::array<const char*, 8> kDraftPositionAbbrev = {"  ", "QB", "RB", "WR", "TE", "PK", "DT", "ST"};

namespace {

// Labels of the four season figures in the LAST YEAR box, by position; a
// player without a position (code 0) gets no labels.
constexpr std::array<std::array<const char*, 5>, 8> kStatLabel = {{
    {"", "      ", "      ", "      ", "      "},
    {"", " RUSH-", " RECV-", " PASS-", "  TDs-"},
    {"", " RUSH-", " RECV-", " PASS-", "  TDs-"},
    {"", " RUSH-", " RECV-", " PASS-", "  TDs-"},
    {"", " RUSH-", " RECV-", " PASS-", "  TDs-"},
    {"", " EPs -", "FG<30-", "30-39-", "FG+40-"},
    {"", "TD/SF-", "IN/FR-", "SACKS-", "      "},
    {"", "KickRT", "PuntRT", "BlockK", "      "},
}};

using PositionSet = std::array<bool, kPositions + 1>;

int CountOf(const PositionSet& set) { return static_cast<int>(std::count(set.begin() + 1, set.end(), true)); }

int FirstOf(const PositionSet& set) {
  for (int p = 1; p <= kPositions; ++p)
    if (set[p]) return p;
  return 0;
}

// Open while below the requirement.  A continued draft can hold more than
// the requirement (a player a human counted under another position counts
// under his own again, and the editor may have moved players since); such a
// position stays filled, or the computer would draft it for ever.
bool IsOpen(const DraftState& d, int owner, int pos) { return d.drafted[owner][pos] < d.requirement[pos]; }

// Digit i (1-7) of the round's priority order as a position; past the end
// of the text, or not a position digit, 0.
int PriorityPosition(const DraftContext& dc, int i) {
  const int round = std::clamp(dc.draft.currentRound, 1, kMaxRounds);
  const std::string& order = dc.priorityOrder[round];
  if (i > static_cast<int>(order.size())) return 0;
  const int p = order[static_cast<std::size_t>(i - 1)] - '0';
  return p >= 1 && p <= kPositions ? p : 0;
}

void Overwrite(std::string& entry, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(column - 1) + i;
    if (at < entry.size()) entry[at] = text[i];
  }
}

std::string TrimRight(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int PlayerPosition(const PlayerTable& players, int player) {
  const int p = players.playerPosition[player];
  return p >= 0 && p <= kPositions ? p : 0;
}

}  // namespace

std::string PlayerDisplayEntry(const DraftContext& dc, int player, EntryForm form) {
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  std::string entry = LeftField(pt.playerName[player], 20);
  if (d.showLastYearTotal) Overwrite(entry, 17, "-" + LeftField(pt.lastYearTotal[player], 3));
  const std::string position = std::string("-") + kDraftPositionAbbrev[PlayerPosition(pt, player)];
  if (form == EntryForm::TeamList) {
    // The real-team suffix is left out of a team's own list; the position
    // takes the last three characters.
    Overwrite(entry, 18, position);
    return entry;
  }
  const int suffixColumn = d.showRealTeam && d.showLastYearTotal ? 13 : 17;
  if (d.showRealTeam) Overwrite(entry, suffixColumn, "-" + LeftField(RealTeamAbbrev(pt, pt.playerTeam[player]), 3));
  if (form == EntryForm::Review) Overwrite(entry, suffixColumn - 3, position);
  return entry;
}

namespace {

// The steps of ChoosePosition; the position it returns.
int FindPosition(DraftContext& dc) {
  DraftState& d = dc.draft;
  const int o = d.currentOwner;
  for (;;) {
    // 1. Open positions.
    PositionSet open{}, contest{}, urgent{}, tier{};
    for (int p = 1; p <= kPositions; ++p) open[p] = IsOpen(d, o, p);
    const int openCount = CountOf(open);
    if (openCount == 0) StopEveryonePicked(dc);
    if (openCount == 1) return FirstOf(open);

    // 2. Competition with the human opponent, owner 1.
    if (d.oneOnOne) {
      for (int p = 1; p <= kPositions; ++p) contest[p] = open[p] && IsOpen(d, 1, p);
      const int contested = CountOf(contest);
      if (contested == 1) return FirstOf(contest);
      if (contested == 0 && d.competitionState == 0) d.competitionState = 1;
    }
    // 3.
    if (CountOf(contest) == 0) contest = open;

    // 4. Urgency: less than half the requirement drafted, or a requirement of 1.
    for (int p = 1; p <= kPositions; ++p)
      urgent[p] = contest[p] && (2 * d.drafted[o][p] < d.requirement[p] || d.requirement[p] == 1);
    const int urgentCount = CountOf(urgent);
    if (urgentCount == 1) return FirstOf(urgent);
    if (urgentCount == 0) urgent = contest;

    // 5. Scarcity of the current tier, in the round's priority order.
    for (int i = 1; i <= kPositions; ++i) {
      const int p = PriorityPosition(dc, i);
      if (p == 0 || !urgent[p]) continue;
      if (d.tierLeft[p] == 1) return p;
      if (d.tierLeft[p] > 1) tier[p] = true;
    }
    const int tierCount = CountOf(tier);
    if (tierCount == 1) return FirstOf(tier);
    if (tierCount > 1) {
      urgent = tier;
    } else {
      bool anyLeft = false;
      for (int p = 1; p <= kPositions; ++p) anyLeft = anyLeft || d.tierLeft[p] != 0;
      if (!anyLeft) {
        AdvanceTier(dc);
        continue;
      }
    }

    // 6. A position not yet drafted at all, other than the last one chosen.
    for (int i = 1; i <= kPositions; ++i) {
      const int p = PriorityPosition(dc, i);
      if (p != 0 && urgent[p] && p != d.lastChosenPosition && d.drafted[o][p] == 0) return p;
    }
    // 7.
    for (int i = 1; i <= kPositions; ++i) {
      const int p = PriorityPosition(dc, i);
      if (p != 0 && urgent[p]) return p;
    }
    // 8.
    return FirstOf(open);
  }
}

}  // namespace

void ChoosePosition(DraftContext& dc) { dc.draft.lastChosenPosition = FindPosition(dc); }

void ListAvailableAtPosition(DraftContext& dc, int position) {
  dc.availableList.clear();
  if (position < 1 || position > kPositions) return;
  const PlayerTable& pt = dc.players;
  const int n = std::min(pt.positionCount[position], kMaxPositionPlayers);
  for (int k = 1; k <= n; ++k) {
    const int p = pt.positionPlayers[position][k];
    if (pt.taken[p] == 0) dc.availableList.push_back({p, PlayerDisplayEntry(dc, p, EntryForm::PositionList)});
  }
}

void SelectTierCandidates(DraftContext& dc) {
  dc.candidates.clear();
  for (int t = std::max(dc.draft.currentTier, 1); t <= 9 && dc.candidates.empty(); ++t)
    for (const AvailableEntry& e : dc.availableList)
      if (dc.players.tier[e.player] == t) dc.candidates.push_back(e.player);
}

void PickCandidate(DraftContext& dc) {
  const int m = static_cast<int>(dc.candidates.size());
  if (m == 0) {
    dc.pickedCandidate = 0;
    return;
  }
  int r = 1;
  if (m > 1) {
    // floor(u x (m + 1)) for u uniform in [0, 1): each of 0..m alike; 0
    // counts as 1, so the first candidate has twice the chance of the rest.
    r = std::uniform_int_distribution<int>(0, m)(dc.random);
    if (r == 0) r = 1;
  }
  dc.pickedCandidate = dc.candidates[static_cast<std::size_t>(r - 1)];
}

void AdvanceTier(DraftContext& dc) {
  DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  d.currentTier += 1;
  if (d.currentTier > 8) StopLogicError(dc);
  for (int p = 1; p <= pt.playerCount; ++p)
    if (pt.taken[p] == 0 && pt.tier[p] == d.currentTier) d.tierLeft[PlayerPosition(pt, p)] += 1;
}

void ChooseComputerPick(DraftContext& dc) {
  DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  if (d.aidOn && !d.oneOnOne) {
    RunDraftersAid(dc);
    return;
  }
  ChoosePosition(dc);
  const int position = d.lastChosenPosition;
  ListAvailableAtPosition(dc, position);
  SelectTierCandidates(dc);
  if (dc.candidates.empty()) StopRanOutOfPlayers(dc, position);
  PickCandidate(dc);
  const int player = dc.pickedCandidate;
  dc.suggestedPlayer[1] = player;
  dc.suggestedPosition[1] = position;
  dc.suggestionCount = 1;

  if (d.humanCount != 0) {
    cs.messageRow = 25;
    ClearRow(cs);
    cs.messageText = "Hit a key to acknowledge this pick and proceed ....";
    PrintCentred(cs);
    cs.messageRow = 24;
    AnnouncePick(dc, player);
  }
  ShowLastYear(dc, player);
  if (d.humanCount != 0) {
    ShowMessageAt(cs, 24, dc.announcement);
    SyncDraftFile(dc);
    WaitKey(cs);
  }
  RecordPick(dc, player, position);
  if (d.competitionState == 1) ShowNoLongerCompeting(dc);
}

void RecordPick(DraftContext& dc, int player, int countedPosition) {
  DraftState& d = dc.draft;
  PlayerTable& pt = dc.players;
  const int o = std::clamp(d.currentOwner, 1, kMaxOwners);
  const int r = std::clamp(d.currentRound, 1, kMaxRounds);
  const int counted = countedPosition >= 1 && countedPosition <= kPositions ? countedPosition : 0;
  if (player < 1 || player > pt.playerCount)
    throw GrxError(err::kSubscript, 0, "pick of player " + std::to_string(player) + ", who is not in the table");

  d.drafted[o][counted] += 1;
  pt.taken[player] = 1;
  if (pt.tier[player] == d.currentTier) d.tierLeft[PlayerPosition(pt, player)] -= 1;
  d.picks[o][r] = player;

  if (dc.draftFile == nullptr) throw GrxError(err::kFileNotFound, 0, "the draft file is not open for the pick");
  dc.draftFile->Append(PickLine{player, pt.playerName[player], kDraftPositionAbbrev[counted],
                                RealTeamAbbrev(pt, pt.playerTeam[player]), o});
  dc.unsyncedPicks += 1;
  if (dc.syncEachPick) SyncDraftFile(dc);
}

void AnnouncePick(DraftContext& dc, int player) {
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  const std::string subject = d.oneOnOne ? "I" : "Owner" + FormatNumber(d.currentOwner);
  std::string text = subject + " picked " + TrimRight(pt.playerName[player]) + " - " +
                     kDraftPositionName[PlayerPosition(pt, player)] + " - " +
                     TrimRight(RealTeamName(pt, pt.playerTeam[player]));
  // The message line holds 78 characters.
  if (text.size() > 78) text.resize(78);
  dc.announcement = text;
}

void ShowLastYear(DraftContext& dc, int player) {
  ConsoleState& cs = dc.cs;
  const PlayerTable& pt = dc.players;
  const int pos = PlayerPosition(pt, player);
  cs.items[1] = "LAST YEAR";
  cs.items[2] = "---------";
  for (int k = 1; k <= 4; ++k)
    cs.items[static_cast<std::size_t>(2 + k)] =
        std::string(kStatLabel[pos][k]) + RightField(" " + FormatNumber(pt.lastYearPoints[player][k]), 3);
  cs.items[7] = "---------";
  cs.items[8] = "TOTAL-" + LeftField(pt.lastYearTotal[player], 3);
  for (int i = 1; i <= 8; ++i) cs.itemMarks[static_cast<std::size_t>(i)] = 0;

  cs.topRow = 14;
  cs.startColumn = 2;
  cs.areaWidth = 9;
  cs.areaRows = 8;
  cs.boxColor = cs.colors[1];
  DrawBox(cs);
  const int indent = cs.indentItems;
  cs.indentItems = 0;
  ShowList(cs);
  cs.indentItems = indent;

  HideCursorAt(cs, 12, 1);
  Write(cs, LeftField(pt.playerName[player], 11));
}

void ShowNoLongerCompeting(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  ShowMessageAt(cs, 12, "We are no longer competing for any positions");
  ShowMessageAt(cs, 14, "So wipe your brow, sit back, and take your time");
  dc.draft.competitionState = 2;
  ShowMessageAt(cs, 24, "Hit any key to continue");
  SyncDraftFile(dc);
  WaitKey(cs);
  ClearScreen(cs);
}

void StopEveryonePicked(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  Write(cs, "shouldn't get here - everyone picked!");
  EndDraftProgram(dc);
}

void StopRanOutOfPlayers(DraftContext& dc, int position) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  cs.messageRow = 25;
  ClearRow(cs);
  cs.messageText = "ran out of players at position=" + FormatNumber(position) + "Hit any key to continue";
  PrintCentred(cs);
  SyncDraftFile(dc);
  WaitKey(cs);
  cs.messageRow = 24;
  OfferPrintout(dc);
  EndDraftProgram(dc);
}

void StopLogicError(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  ShowMessageAt(cs, 24, "LOGIC ERROR - Hit any key to continue");
  SyncDraftFile(dc);
  WaitKey(cs);
  EndDraftProgram(dc);
}

}  // namespace grx
