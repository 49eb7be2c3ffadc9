// Reviews and printouts: the picks by round (two columns in one-on-one
// mode, every owner side by side otherwise), by position, the printout
// offer at the end of a draft, and the scoring rules.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "vocabulary/scoring_rules.h"
#include "vocabulary/decimal.h"
#include "datafiles/picture.h"
#include "draft/waits.h"
#include "draft/turn.h"
#include "draft/reviews.h"

namespace grx {

namespace {

constexpr const char* kTwoTeamHeading =
    "Round \\               \\Team Psn  1990  Round Tolvanes          Team Psn  1990";
// Ten fields, five to a side, in the order in which AddSide appends them: round, name, real team,
// position, last year's total. The picture and AddSide must be changed together.
constexpr const char* kTwoTeamPick =
    "  ##  \\               \\ \\ \\  \\\\  ####    ##  \\                 \\\\ \\  \\\\  ####";
constexpr const char* kTwoTeamTotals =
    "      your players           #######,        my players              #######,";
constexpr const char* kHitAnyKey = "Hit any key to continue";
constexpr const char* kFormFeed = "\f";
constexpr int kListRows = 20;
// Three list boxes of twenty rows each.
constexpr int kListEntries = 60;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

Key Pause(DraftContext& dc, int row = 24) {
  ShowMessage(dc.cs, row, kHitAnyKey);
  return WaitDraftKey(dc);
}

// A pause in the middle of a report on the screen: the report goes on where
// it stood.
Key PauseInReport(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  // The position is read before the prompt is written to row 24; otherwise the report would have
  // no way back to its own next line.
  const int row = cs.screen().cursorRow(), column = cs.screen().cursorColumn();
  Key key = Pause(dc);
  cs.screen().locate(row, column);
  return key;
}

// A number that is no position gets entry 0 of the table instead of reading outside it.
const char* PositionAbbrev(int p) { return kPositionAbbrev[IsPosition(p) ? At(p) : 0]; }

// The totals are stored as text and converted at each call. An empty pick, numbered below 1,
// counts as 0.
long LastYearTotal(const PlayerTable& pt, int player) {
  return player >= 1 ? ReadDecimal(pt.lastYearTotal[At(player)]) : 0;
}

// The fields of one side of a two-column pick line.
void AddSide(std::vector<PictureValue>& values, const PlayerTable& pt, int round, int player) {
  values.emplace_back(static_cast<long>(round));
  // An empty pick still supplies all five values, so the fields of the side that follows do not
  // slide into the wrong places.
  if (player < 1) {
    values.insert(values.end(), {std::string(), std::string(), std::string(), 0L});
    return;
  }
  values.emplace_back(pt.playerName[At(player)]);
  values.emplace_back(RealTeamAbbrev(pt, pt.playerTeam[At(player)]));
  values.emplace_back(std::string(PositionAbbrev(pt.playerPosition[At(player)])));
  values.emplace_back(LastYearTotal(pt, player));
}

// The two backslashes count toward the width: width 5 gives a backslash, three spaces and a
// backslash. Widths below 2 get the smallest field, which is two characters.
std::string ColumnPicture(int width) {
  return width >= 2 ? "\\" + std::string(At(width - 2), ' ') + "\\" : std::string("\\\\");
}

void WriteOwnerHeading(ReportOutput& out, const DraftState& d, const std::string& column) {
  std::string line;
  for (int i = 1; i <= d.ownerCount; ++i) {
    // With nine owners a column is 80 / 9 - 1 = 7 characters, just enough for "Owner 9". From ten
    // owners on the word no longer fits beside the number, so the number stands alone.
    const std::string text = d.ownerCount < 10 ? "Owner" + FormatNumber(i) : FormatNumber(i);
    line += FormatPicture(column, {text});
    if (i < d.ownerCount) line += ' ';
  }
  out.writeLine(line);
  out.writeLine(std::string(79, '-'));
}

void StartScreenReport(ConsoleState& cs) {
  ClearScreen(cs);
  cs.screen().locate(1, 1);
}

// The display entries of one owner's picks in position blocks: block p
// holds requirement[p] entries, in position order.  A pick beyond its
// block's size takes the next free entry after it, so no pick is hidden.
std::vector<std::string> PositionBlocks(const DraftContext& dc, int owner, int lastRound) {
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  std::vector<std::string> entries(kListEntries, std::string(20, ' '));
  std::vector<bool> used(kListEntries, false);
  std::array<int, kPositionCount + 1> blockStart{};
  int start = 0;
  // Each block starts where the one before it ends: requirements of 2, 6 and 4 give starts 0, 2
  // and 8. A negative requirement counts as 0, so a start never moves backwards.
  for (int p = 1; p <= kPositionCount; ++p) {
    blockStart[At(p)] = start;
    start += std::max(0, d.requirement[At(p)]);
  }
  for (int round = 1; round <= lastRound && round <= kMaxRounds; ++round) {
    const int player = d.picks[At(owner)][At(round)];
    if (player < 1) continue;
    const int p = pt.playerPosition[At(player)];
    // The search begins at the block's start and passes over used entries. With a block of two at
    // entry 0, a third pick for that position lands in entry 2, the first of the next block, and
    // that block's own picks then move along. A player without a valid position is placed from
    // entry 0.
    int slot = IsPosition(p) ? blockStart[At(p)] : 0;
    while (slot < kListEntries && used[At(slot)]) ++slot;
    // Past the last entry the search starts again from the first, to use a gap left in an earlier
    // block.
    if (slot >= kListEntries) {
      slot = 0;
      while (slot < kListEntries && used[At(slot)]) ++slot;
      if (slot >= kListEntries) continue;
    }
    used[At(slot)] = true;
    entries[At(slot)] = PlayerDisplayEntry(dc, player, EntryForm::Review);
  }
  return entries;
}

void ShowPositionBlocks(DraftContext& dc, int owner, int lastRound, const std::string& message) {
  ConsoleState& cs = dc.cs;
  const std::vector<std::string> entries = PositionBlocks(dc, owner, lastRound);
  // All 60 entries are handed over, the unused ones as twenty spaces, so the page covers the three
  // boxes completely.
  FillPageColumns(cs, entries, ListPage{1, kListEntries, 1},
                  std::vector<int>(kListBoxColumns.begin(), kListBoxColumns.end()), kListBoxTopRow, kListBoxRows,
                  3, std::string(20, ' '));
  ShowMessage(cs, 24, message);
  WaitDraftKey(dc);
}

}  // namespace

namespace {

// Here rounds is one past the last round listed: a value of 6 shows rounds 1 to 5.
// WriteAllOwnersReview differs in that it includes the round it is given.
void WriteTwoTeamReview(DraftContext& dc, const OutputChoice& output, int rounds) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  // The printer is asked for before the report output is set up, so the user can line up the paper
  // first.
  if (output.toPrinter) {
    if (rounds > 55) {
      PrintCentred(cs, 8, "This report takes the full page, so be sure and line it up carefully");
    }
    ShowMessage(cs, 12, "Make sure your printer is on and positioned to the top of the page");
    Pause(dc, 14);
  }

  ReportOutput out(cs, output.fileName);
  if (out.toScreen()) {
    cs.screen().locate(1, 1);
    out.writeLine("");
    out.writeLine("                  Review of picks up through round" + FormatNumber(rounds - 1) + " ");
  }
  out.writeLine(FormatPicture(kTwoTeamHeading, {std::string("Your team")}));
  out.writeLine("");

  int lines = 4;
  long mine = 0, theirs = 0;
  for (int i = 1; i <= rounds - 1 && i <= kMaxRounds; ++i) {
    // The person's pick on the left, whichever owner drafts first.
    const int first = d.picks[At(PersonsOwner(d))][At(i)];
    // A round without a pick by the person is passed over whole, so the computer's pick in it is
    // neither listed nor added to its total.
    if (first < 1) continue;
    const int second = d.picks[At(ComputersOwner(d))][At(i)];
    std::vector<PictureValue> values;
    AddSide(values, pt, i, first);
    AddSide(values, pt, i, second);
    out.writeLine(FormatPicture(kTwoTeamPick, values));
    mine += LastYearTotal(pt, first);
    theirs += LastYearTotal(pt, second);
    ++lines;
    if (out.toScreen() && lines % 22 == 0) {
      PauseInReport(dc);
      // PauseInReport has put the cursor back but left its prompt on row 24. The position is saved
      // once more while that row is cleared.
      const int row = cs.screen().cursorRow(), column = cs.screen().cursorColumn();
      ClearRow(cs, 24);
      cs.screen().locate(row, column);
    }
  }
  out.writeLine("");
  out.writeLine(FormatPicture(kTwoTeamTotals, {mine, theirs}));
  Pause(dc);
  if (out.toPrinter()) out.writeLine(kFormFeed);
  out.close();
}

}  // namespace

// A printer job abandoned at the printer-error prompt ends the review; the
// draft goes on.
void ReviewTwoTeams(DraftContext& dc, const OutputChoice& output, int rounds) {
  try {
    WriteTwoTeamReview(dc, output, rounds);
  } catch (const ReportAbandoned&) {
  }
}

namespace {

void WriteAllOwnersReview(DraftContext& dc, const OutputChoice& output, int round) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  const PlayerTable& pt = dc.players;
  ReportOutput out(cs, output.fileName);
  // At least one owner, because the width is found by dividing by this number, and no more than
  // the picks table has places for.
  const int owners = std::clamp(d.ownerCount, 1, kMaxOwners);
  // One character of each share is the space between columns. Ten owners get 7 each, and 10 * 7 +
  // 9 spaces make 79, the length of the rule under the heading; no owner count gives a longer
  // line.
  const int width = 80 / owners - 1;
  const std::string column = ColumnPicture(width);

  if (out.toScreen()) StartScreenReport(cs);
  WriteOwnerHeading(out, d, column);
  if (!out.toScreen()) {
    ShowMessage(cs, 24, "output being directed to " + output.fileName);
  }
  // Limited both by the draft's length and by the size of the picks table, as callers may pass a
  // round beyond the last.
  const int rounds = std::min({round, d.roundCount, kMaxRounds});

  int counter = 0;
  for (int j = 1; j <= rounds; ++j) {
    ++counter;
    // The heading and its rule take rows 1 and 2, so the first round of a page stands on row 3 and
    // the twentieth on row 22.
    if (out.toScreen()) cs.screen().locate(2 + counter, 1);
    std::string line;
    for (int i = 1; i <= owners; ++i) {
      const int player = d.picks[At(i)][At(j)];
      // Names are cut to the column width so that the columns stay in line.
      const std::string name = player >= 1 ? pt.playerName[At(player)].substr(0, At(width)) : std::string();
      line += FormatPicture(column, {name});
      if (i < owners) line += ' ';
    }
    out.writeLine(line);
    if (j % kListRows == 0 && out.toScreen()) {
      if (PauseInReport(dc).isEscape()) {
        out.close();
        return;
      }
      // A new page is begun only when rounds remain, so no empty heading follows the last one.
      if (j < rounds) {
        StartScreenReport(cs);
        WriteOwnerHeading(out, d, column);
        counter = 0;
      }
    }
  }
  // A last page of fewer than 20 rounds has not been paused on yet; a full page already had its
  // pause inside the loop.
  if (out.toScreen() && rounds % kListRows != 0)
    Pause(dc);
  else
    out.writeLine(kFormFeed);
  out.close();
}

}  // namespace

void ReviewAllOwners(DraftContext& dc, const OutputChoice& output, int round) {
  try {
    WriteAllOwnersReview(dc, output, round);
  } catch (const ReportAbandoned&) {
  }
}

void ReviewByPosition(DraftContext& dc, int owner, int rounds) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;

  HideCursorAt(cs, 1, 13);
  Write(cs, std::string(66, ' '));
  DrawListBoxes(dc);
  // The headings follow the draft's own requirements, so a continued draft
  // is headed like a new one.
  if (d.oneOnOne || RequirementTotal(d) == 60) {
    HideCursorAt(cs, 1, 13);
    Write(cs, "Backfield");
    HideCursorAt(cs, 1, 36);
    Write(cs, "Receivers/Tight Ends");
    HideCursorAt(cs, 1, 59);
    Write(cs, "Kickers/Teams");
  } else {
    HideCursorAt(cs, 1, 13);
    Write(cs, "Picks by Position in order of Positions");
  }
  if (rounds != d.roundCount) {
    // The mark is set by hand because ClearListColumns returns at once without it, and picks from
    // an earlier view could stay in the boxes.
    dc.listColumnsDirty = 1;
    ClearListColumns(dc);
  }

  // covered is one past the last round shown. In a 15-round draft, rounds 5 shows 4 rounds and
  // rounds 16 shows 14. Rounds 15 shows 15 with several owners but 14 in one-on-one mode. Once the
  // draft is complete all 15 are shown, whatever was passed, so that test must come last.
  int covered = rounds > d.roundCount ? rounds - 1 : rounds;
  if (!d.oneOnOne && rounds == d.roundCount) covered = rounds + 1;
  if (d.draftComplete) covered = d.roundCount + 1;
  const int lastRound = covered - 1;

  // One-on-one mode ignores the owner argument and shows both sides in turn, the person's first,
  // with the columns wiped between them.
  if (d.oneOnOne) {
    ShowPositionBlocks(dc, PersonsOwner(d), lastRound, "This shows your picks by position - hit a key to continue");
    dc.listColumnsDirty = 1;
    ClearListColumns(dc);
    ShowPositionBlocks(dc, ComputersOwner(d), lastRound, "This shows my picks by position - hit a key to continue");
    return;
  }
  // The owner number is brought into range because it indexes both the names and the picks.
  const int o = std::clamp(owner, 1, kMaxOwners);
  ShowPositionBlocks(dc, o, lastRound,
                     "This shows the picks of " + d.ownerName[At(o)] + " by position - hit a key to continue");
}

void OfferPrintout(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const DraftState& d = dc.draft;
  SyncDraftFile(dc);
  // The printout counts one round past the draft's current one; a review of
  // every owner brings it back to the last round.
  int round = d.currentRound + 1;
  for (;;) {
    ClearScreen(cs);
    FunctionKeys ended;
    const std::optional<OutputChoice> output = ChooseOutput(cs, &ended);
    KeepToggles(dc, ended);
    ClearScreen(cs);
    if (!output) return;
    bool byPosition = false;
    // The choice between round and position is offered for the screen alone; a printer or file
    // report goes by round.
    if (output->toScreen) {
      ShowMessage(cs, 24, "Do you want a printout by (R)ound or (P)osition [or Esc for none] ");
      const Key key = WaitDraftKey(dc);
      ClearRow(cs, 24);
      if (key.isEscape()) return;
      byPosition = key.is('P');
    }
    if (byPosition) {
      // One call is enough in one-on-one mode, since ReviewByPosition shows both sides itself.
      const int last = d.oneOnOne ? 1 : d.ownerCount;
      for (int o = 1; o <= last; ++o) ReviewByPosition(dc, o, round + 1);
    } else if (d.oneOnOne) {
      ReviewTwoTeams(dc, *output, round);
    } else {
      // The lowered value stays in round for the rest of the loop, so a later printout starts from
      // it too.
      round = std::min(round, d.roundCount);
      ReviewAllOwners(dc, *output, round);
    }
    ShowMessage(cs, 24, "Do you want another printout (Y/N) ");
    // Any key other than N brings the output question again.
    if (WaitDraftKey(dc).is('N')) return;
  }
}

void ShowScoringRules(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  // The lines are gathered before anything is written, so the loop below can tell which one is
  // last.
  std::vector<std::string> lines = {"The scoring rules for THIS YEAR are:", ""};
  for (auto& line : ScoringRuleLines("(12 yds=2 pts:13 yds=3 pts)")) lines.push_back(std::move(line));
  lines.insert(lines.end(), {"", "   IMPORTANT NOTE: All yardages are cumulative season totals! "});
  StartScreenReport(cs);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size())
      WriteLine(cs, lines[i]);
    else
      Write(cs, lines[i]);  // the last line without a line end
  }
  Pause(dc, 25);
  ClearScreen(cs);
}

}  // namespace grx
