// The computer's drafting on the screen: the engine decides the pick, this
// shows it (the announcement, the LAST YEAR box, the stops).  Display
// entries are made only for the lists the picker shows.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/waits.h"
#include "draft/turn_outcome.h"
#include "draft/turn.h"
#include "draft/planned_draft.h"
#include "draft/reviews.h"
#include "draft/drafters_aid.h"
#include "platform/keys.h"
#include "draft/start_up.h"

namespace grx {

namespace {

// The LAST YEAR box, its player's name on the row above its outline.
Area LastYearArea(const ConsoleState& cs) {
  // The eight rows are 14 to 21. The width of 9 fits a six-character label and a three-character
  // figure.
  return Area{.topRow = 14, .startColumn = 2, .width = 9, .rows = 8, .color = cs.colors[1]};
}

constexpr int kDefaultPaceSeconds = 3;
constexpr int kMaxPaceSeconds = 60;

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

// `column` counts from 1. Characters that would fall past the end are dropped, so the entry keeps
// its length.
void Overwrite(std::string& entry, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(column - 1) + i;
    if (at < entry.size()) entry[at] = text[i];
  }
}

// The last three characters of " " + FormatNumber(n), blank-filled: the
// figures of the LAST YEAR box, drawn for every pick, so made in place.
void AppendLastThree(std::string& line, int n) {
  // The short way for the common figures: 7 gives two blanks and "7", 42 gives one blank and "42".
  // Larger and negative numbers take the general way below.
  if (n >= 0 && n < 100) {
    line.push_back(' ');
    line.push_back(n < 10 ? ' ' : static_cast<char>('0' + n / 10));
    line.push_back(static_cast<char>('0' + n % 10));
    return;
  }
  line += RightField(" " + FormatNumber(n), 3);
}

}  // namespace

std::string PlayerDisplayEntry(const DraftContext& dc, int player, EntryForm form) {
  const DraftView& d = dc.view;
  const PlayerTable& pt = dc.players;
  std::string entry = LeftField(pt.playerName[player], 20);
  if (d.showLastYearTotal) Overwrite(entry, 17, "-" + LeftField(pt.lastYearTotal[player], 3));
  const std::string position = std::string("-") + kPositionAbbrev[PlayerPosition(pt, player)];
  if (form == EntryForm::TeamList) {
    // The real-team suffix is left out of a team's own list; the position
    // takes the last three characters.
    Overwrite(entry, 18, position);
    return entry;
  }
  // With both suffixes on, the team takes columns 13 to 16 and the total 17 to 20; a team alone
  // takes 17 to 20. A review puts the position in the three columns before the suffix, 10 to 12 or
  // 14 to 16, over the end of a long name.
  const int suffixColumn = d.showRealTeam && d.showLastYearTotal ? 13 : 17;
  if (d.showRealTeam) Overwrite(entry, suffixColumn, "-" + LeftField(RealTeamAbbrev(pt, pt.playerTeam[player]), 3));
  if (form == EntryForm::Review) Overwrite(entry, suffixColumn - 3, position);
  return entry;
}

// Keeps the order of the position's own player list and leaves out those taken. A code that is no
// position gives an empty list.
AvailableList ListAvailableAtPosition(const DraftContext& dc, int position) {
  AvailableList list;
  if (!IsPosition(position)) return list;
  const PlayerTable& pt = dc.players;
  const int n = std::min(pt.positionCount[position], kMaxPositionPlayers);
  for (int k = 1; k <= n; ++k) {
    const int p = pt.positionPlayers[position][k];
    if (pt.taken[p] == 0) list.push_back({p, PlayerDisplayEntry(dc, p, EntryForm::PositionList)});
  }
  return list;
}

TurnOutcome ComputerTurn(DraftContext& dc) {
  const DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  // With the aid on, the drafter's aid handles the whole turn and the engine is not asked for a
  // pick here, except in a one-on-one draft.
  if (d.aidOn && !d.oneOnOne) return RunDraftersAid(dc);
  const ComputerPick pick = dc.engine.ComputerChoice();
  if (pick.stop != DraftStop::None) {
    ShowDraftStop(dc, pick.stop, pick.position);
    return TurnOutcome::Kind::Stopped;
  }
  const int player = pick.player;
  const int position = pick.position;

  // Without human owners there is no prompt, announcement or wait: the box is drawn and the pick
  // returned at once.
  if (d.humanCount != 0) {
    ClearRow(cs, 25);
    PrintCentred(cs, 25, "Hit a key to acknowledge this pick and proceed ....");
  }
  ShowLastYear(dc, player);
  bool takeBackAsked = false;
  if (d.humanCount != 0) {
    ShowMessage(cs, 24, AnnouncePick(dc, player));
    // Synced before the wait, because the program may sit at the prompt for a long time.
    SyncDraftFile(dc);
    takeBackAsked = AcknowledgeComputerPick(dc);
  }
  return TurnPick{player, position, true, takeBackAsked};
}

TurnOutcome KeptTurn(DraftContext& dc, int player) {
  const DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  const int position = PlayerPosition(dc.players, player);
  if (d.humanCount != 0) {
    ClearRow(cs, 25);
    PrintCentred(cs, 25, "Hit a key to acknowledge this pick and proceed ....");
  }
  ShowLastYear(dc, player);
  if (d.humanCount != 0) {
    ShowMessage(cs, 24, KeptPickText(dc, player));
    SyncDraftFile(dc);
    // The result is not used, so F12 at a kept player ends the wait without a take-back being
    // passed on. A still switches the pace.
    AcknowledgeComputerPick(dc);
  }
  return TurnPick{player, position, true};
}

// An empty setting gives 3 seconds, and "1" to "60" give their own value. "0", "61" or text that
// is no number gives nothing, which lets the caller tell a bad setting from a missing one.
std::optional<int> PaceSeconds(std::string_view setting) {
  if (setting.empty()) return kDefaultPaceSeconds;
  const std::optional<std::uint32_t> seconds = ParseSeed(setting);
  if (!seconds || *seconds < 1 || *seconds > kMaxPaceSeconds) return std::nullopt;
  return static_cast<int>(*seconds);
}

namespace {

FunctionKeys TakeBackKey() {
  FunctionKeys keys;
  keys.record(keys::kF12);
  return keys;
}

}  // namespace

// Returns true when F12 asked for the pick to be taken back. Unpaced, it waits for a key, and A
// turns the pace on. Paced, it waits at most the set seconds, and A or Escape turns the pace off;
// when the time runs out the pace stays on.
bool AcknowledgeComputerPick(DraftContext& dc) {
  if (!dc.paced) {
    const Key key = WaitDraftKey(dc, TakeBackKey());
    if (!key.is('A')) return key.functionKeys[12];
    dc.paced = true;
    // A bad setting is reported only when the pace is turned on. Later picks fall back to the
    // default silently, so the message does not return at each of them.
    if (!PaceSeconds(dc.cs.platform.setting("GRX_PACE"))) {
      dc.cs.platform.beep();
      ShowMessage(dc.cs, 24, "GRX_PACE must be whole seconds from 1 to 60: the pace is" +
                                 FormatNumber(kDefaultPaceSeconds) + " seconds - hit a key");
      // The second wait must stand first in the expression: with the order reversed, an F12 from
      // the first wait would skip it and the message would not be held on screen.
      return WaitDraftKey(dc, TakeBackKey()).functionKeys[12] || key.functionKeys[12];
    }
    return key.functionKeys[12];
  }
  // The setting is read again for each paced pick.
  const int seconds = PaceSeconds(dc.cs.platform.setting("GRX_PACE")).value_or(kDefaultPaceSeconds);
  const Key key = WaitDraftKeyWithin(dc, std::chrono::seconds(seconds), TakeBackKey());
  if (key.is('A') || key.isEscape()) dc.paced = false;
  return key.functionKeys[12];
}

std::string AnnouncePick(const DraftContext& dc, int player) {
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  // A one-on-one draft speaks as "I". Otherwise the owner's number is used, and moves into
  // brackets behind the team's name when there is one.
  std::string subject = d.oneOnOne ? "I" : "Owner" + FormatNumber(d.currentOwner);
  if (const std::string team = TeamNameOf(d, d.currentOwner); !d.oneOnOne && !team.empty())
    subject = team + " (" + subject + ")";
  std::string text = subject + " picked " + WithoutTrailingBlanks(pt.playerName[player]) + " - " +
                     kDraftPositionName[PlayerPosition(pt, player)] + " - " +
                     WithoutTrailingBlanks(RealTeamName(pt, pt.playerTeam[player]));
  // The message line holds 78 characters.
  if (text.size() > 78) text.resize(78);
  return text;
}

void ShowLastYear(DraftContext& dc, int player) {
  ConsoleState& cs = dc.cs;
  const PlayerTable& pt = dc.players;
  const int pos = PlayerPosition(pt, player);
  // Items count from 1: the heading, a rule, four figures, a rule and the total. Figure k goes to
  // item 2 + k, which is why the label table leaves its entry 0 empty.
  MenuList box(std::vector<std::string>(8));
  box.item(1) = "LAST YEAR";
  box.item(2) = "---------";
  for (int k = 1; k <= 4; ++k) {
    std::string& line = box.item(2 + k);
    line.assign(kStatLabel[pos][k]);
    AppendLastThree(line, pt.lastYearPoints[player][k]);
  }
  box.item(7) = "---------";
  std::string& total = box.item(8);
  total.assign("TOTAL-");
  total.append(pt.lastYearTotal[player], 0, 3);
  // A total shorter than three characters is filled to the full nine, so the line covers what the
  // box showed before.
  total.resize(9, ' ');

  const Area area = LastYearArea(cs);
  DrawBox(cs, area);
  ShowList(cs, area, box, false);

  // Row 12 is two above the box's first row, clear of the outline on row 13. The 11 columns match
  // the box with its outline, which is the width ClearLastYear blanks.
  HideCursorAt(cs, 12, 1);
  Write(cs, LeftField(pt.playerName[player], 11));
}

void ClearLastYear(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  // Blanks rows 12 to 22 and columns 1 to 11. These follow from the area, but the name's row in
  // ShowLastYear is a fixed number, so moving the box means changing both.
  const Area area = LastYearArea(cs);
  UseNormalPair(cs);
  // The name above the box, the box and its outline.
  for (int row = area.topRow - 2; row <= area.topRow + area.rows; ++row) {
    HideCursorAt(cs, row, area.startColumn - 1);
    Write(cs, std::string(static_cast<std::size_t>(area.width + 2), ' '));
  }
}

void ShowNoLongerCompeting(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  ShowMessage(cs, 12, "We are no longer competing for any positions");
  ShowMessage(cs, 14, "So wipe your brow, sit back, and take your time");
  // The engine is told before the wait, so the change is made whichever key ends the screen.
  dc.engine.EndCompetition();
  ShowMessage(cs, 24, "Hit any key to continue");
  SyncDraftFile(dc);
  WaitDraftKey(dc);
  ClearScreen(cs);
}

// When everyone has picked, the message is written and control returns at once, without a sync or
// a wait. The other stops sync the draft file and then wait for a key; running out of players also
// offers the printout after it.
void ShowDraftStop(DraftContext& dc, DraftStop stop, int position) {
  ConsoleState& cs = dc.cs;
  const std::string message = StopMessage(stop, position);
  cs.platform.beep();
  switch (stop) {
    case DraftStop::EveryonePicked:
      Write(cs, message);
      break;
    case DraftStop::RanOutOfPlayers:
      ClearRow(cs, 25);
      PrintCentred(cs, 25, message);
      SyncDraftFile(dc);
      WaitDraftKey(dc);
      OfferPrintout(dc);
      break;
    case DraftStop::LogicError:
    case DraftStop::None:
      ShowMessage(cs, 24, message);
      SyncDraftFile(dc);
      WaitDraftKey(dc);
      break;
  }
}

}  // namespace grx
