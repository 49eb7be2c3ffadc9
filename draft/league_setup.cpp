// The league setup dialog of a new draft: the order, the owners and which
// of them are people, their team names, the drafter's aid, and the
// requirements per position that fix the number of rounds.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "draft/waits.h"
#include "draft/setup.h"
#include "draft/planned_draft.h"
#include "engine/adp_drafting.h"
#include "engine/player_table.h"
#include "platform/keys.h"

namespace grx {

namespace {

constexpr std::array<int, kPositionCount + 1> kContestRequirement = {0, 10, 10, 15, 5, 10, 5, 5};
constexpr int kFieldRow = 8;     // the first requirement field's row
constexpr int kFieldColumn = 50;
constexpr const char* kEnterNumber = "Please enter a number and follow it with the ENTER key";

std::size_t At(int i) { return static_cast<std::size_t>(i); }

void Centred(ConsoleState& cs, int row, const std::string& text) { PrintCentred(cs, row, text); }

// The message line's text on `row`; returns its first column.
int Message(ConsoleState& cs, int row, const std::string& text) { return ShowMessage(cs, row, text); }

void WriteAt(ConsoleState& cs, int row, int column, const std::string& text) {
  UseNormalPair(cs);
  HideCursorAt(cs, row, column);
  Write(cs, text);
}

// A typed field of `width` columns at row, column: its text, or nothing
// on Esc.
std::optional<std::string> EditNumberField(DraftContext& dc, int row, int column, int width) {
  FieldResult typed = EditField(dc.cs, Field{.row = row, .column = column, .width = width, .buffer = std::string(At(width), ' ')});
  KeepToggles(dc, typed.functionKeys);
  if (typed.escape()) return std::nullopt;
  return TrimField(typed.buffer);
}

void MarkAllComputers(DraftSettings& d) {
  for (int o = 1; o <= kMaxOwners; ++o) d.ownerIsComputer[At(o)] = 1;
}

void ApplyContestSettings(DraftSettings& d) {
  d.draftOrder = "F";
  d.ownerCount = 2;
  d.humanCount = 1;
  d.ownerIsComputer[1] = 0;
  for (int p = 1; p <= kPositionCount; ++p) d.requirement[At(p)] = kContestRequirement[At(p)];
  d.roundCount = 60;
  d.aidOn = 0;
  d.draftByAdp = 0;
}

void ShowExplanation(ConsoleState& cs) {
  static constexpr std::array<const char*, 10> kLines = {
      "The standard you-versus-computer option pits you against",
      "Tolvane League Sports in a contest to assemble the best team.",
      "Forward drafting order is used, you pick first, and you",
      "compete only against your computer (acting in our behalf).",
      "Alternatively, you may choose to draft against up to 15 other",
      "opponents, computer or human, or set up a continuous draft of up to",
      "16 computers, using Forward (123123), Switchback (123321123), or",
      "designated order. You may fill in as many spots as you wish. In",
      "designated order, you must identify the owner before each pick.",
      nullptr,
  };
  ClearScreen(cs);
  int row = 1;
  for (const char* line : kLines) {
    if (line == nullptr) break;
    WriteAt(cs, row, 5, line);
    row += row == 4 ? 2 : 1;
  }
}

// The order question; false when the dialog starts again.
bool AskDraftOrder(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ShowExplanation(cs);
  Centred(cs, 24, "Please press either S, F, or D");
  Message(cs, 14, "Use Switchback (123321), Forward (123123), or Designated order (S/F/D) ");
  const Key typed = WaitDraftKey(dc);
  if (typed.isEscape()) return false;
  if (typed.extended() || typed.text.size() != 1) {
    cs.platform.beep();
    return false;
  }
  const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(typed.text[0])));
  if (key >= 32) Write(cs, std::string(1, key));
  if (key != 'S' && key != 'F' && key != 'D') {
    cs.platform.beep();
    return false;
  }
  dc.settings.draftOrder = std::string(1, key);
  return true;
}

// The number of owners; false when the dialog starts again.  `typed` keeps
// the text as typed for the later questions.
bool AskOwnerCount(DraftContext& dc, std::string& typed) {
  ConsoleState& cs = dc.cs;
  for (;;) {
    ClearScreen(cs);
    Centred(cs, 24, kEnterNumber);
    const std::string question = "How many owners (computer or human) will participate (2-16) ";
    const int column = Message(cs, 3, question);
    const std::optional<std::string> text = EditNumberField(dc, 3, column + static_cast<int>(question.size()) + 1, 2);
    if (!text) return false;
    const long owners = ReadDecimal(*text);
    if (owners < kMinOwners || owners > kMaxOwners) {
      cs.platform.beep();
      continue;
    }
    dc.settings.ownerCount = static_cast<int>(owners);
    typed = *text;
    return true;
  }
}

void AskHumanCount(DraftContext& dc, const std::string& typed) {
  ConsoleState& cs = dc.cs;
  for (;;) {
    Message(cs, 4, "How many owners are human (0-" + typed + ") ");
    const long humans = ReadDecimal(ReadLine(cs, 10));
    if (humans >= 0 && humans <= dc.settings.ownerCount) {
      dc.settings.humanCount = static_cast<int>(humans);
      return;
    }
  }
}

// Drafting position and team name of human h; false on Esc.
bool AskHuman(DraftContext& dc, int h, const std::string& typed) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  const int row = 4 + h;
  int owner = 0;
  for (;;) {
    Centred(cs, 24, kEnterNumber);
    const std::string question = "Enter drafting position for human " + FormatNumber(h) + " (1-" + typed + ") ";
    WriteAt(cs, row, 1, question);
    const std::optional<std::string> text = EditNumberField(dc, row, static_cast<int>(question.size()) + 1, 2);
    if (!text) return false;
    const long value = ReadDecimal(*text);
    if (value >= 1 && value <= d.ownerCount) {
      owner = static_cast<int>(value);
      break;
    }
    cs.platform.beep();
  }
  d.ownerIsComputer[At(owner)] = 0;

  ClearRow(cs, 24);
  Centred(cs, 24, "Enter any 14 characters for a fantasy team name");
  WriteAt(cs, row, 49, "Enter Name: [              ]");
  const FieldResult name = EditField(cs, Field{.row = row, .column = 62, .width = 14, .buffer = std::string(14, ' ')});
  KeepToggles(dc, name.functionKeys);
  if (name.escape()) return false;
  d.ownerName[At(owner)] = name.buffer.substr(0, 14);
  return true;
}

void AskHumans(DraftContext& dc, const std::string& typed) {
  DraftSettings& d = dc.settings;
  for (;;) {
    // Esc starts the humans again at human 1, with the owners given so far
    // withdrawn.
    MarkAllComputers(d);
    bool complete = true;
    for (int h = 1; h <= d.humanCount && complete; ++h) complete = AskHuman(dc, h, typed);
    if (complete) return;
  }
}

void WriteTeamNames(const DraftSettings& d) {
  std::vector<std::string> names(At(d.ownerCount) + 1);
  for (int o = 1; o <= d.ownerCount; ++o) names[At(o)] = d.ownerName[At(o)];
  WriteTeamNameFile(d.draftName, names);
}

void AskAid(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  if (d.ownerCount - d.humanCount <= 0 || d.ownerCount <= 2) return;
  Centred(cs, 24, "Drafter's aid presents 3 options for each computer to choose from");
  Message(cs, 5 + d.humanCount, "Do you want the special drafter's aid option (Y/N) ");
  d.aidOn = WaitDraftKey(dc).is('N') ? 0 : 1;
}

// Only when the players carry an ADP, a rank or projected points, and some
// owner is the computer's.
void AskStrategy(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  d.draftByAdp = 0;
  if (d.ownerCount - d.humanCount <= 0 || AdpSourceOf(dc.players) == AdpSource::None) return;
  ClearRow(cs, 24);
  Centred(cs, 24, "By ADP each computer takes the best average draft position its roster needs");
  for (;;) {
    Message(cs, 6 + d.humanCount, "Computer owners draft by ADP (A) or by tiers (T) ");
    const Key key = WaitDraftKey(dc);
    if (key.is('A') || key.is('T')) {
      d.draftByAdp = key.is('A') ? 1 : 0;
      return;
    }
    cs.platform.beep();
  }
}

bool Confirmed(DraftContext& dc) {
  Message(dc.cs, 24, "Is all this information correct (Y/N) ");
  return !WaitDraftKey(dc).is('N');
}

int PositionMaximum(const DraftContext& dc, int p) {
  return grx::PositionMaximum(dc.players, p, dc.settings.ownerCount);
}

// A requirement field holds a whole number from 0 up: blanks around digits
// only.  A minus sign, a decimal point or any other character is refused.
bool IsWholeNumberField(const std::string& field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  const auto last = field.find_last_not_of(' ');
  return std::all_of(field.begin() + static_cast<long>(first), field.begin() + static_cast<long>(last) + 1,
                     [](char c) { return c >= '0' && c <= '9'; });
}

void DrawRequirementsScreen(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  ClearScreen(cs);
  d.roundCount = MaxRounds(d.ownerCount);
  Centred(cs, 5, "      Position Requirements    Max");
  Message(cs, 24, "Use the arrows to move up or down - edit the numbers as you like");
  Centred(cs, 21, "You must stay under the stated maximums to the right of the positions as");
  Centred(cs, 22, "well as below the total limitation of" + FormatNumber(d.roundCount) + " players per roster.");
  DrawBox(cs, Area{.topRow = kFieldRow, .startColumn = 29, .width = 23, .rows = kPositionCount});
  std::vector<std::string> names;
  for (int p = 1; p <= kPositionCount; ++p) names.emplace_back(kDraftPositionName[At(p)]);
  ShowList(cs, Area{.topRow = kFieldRow, .startColumn = 30, .rows = kPositionCount}, MenuList(std::move(names)), true);
}

// Each position's maximum at column 55 of its row.
void ShowMaximums(DraftContext& dc) {
  for (int p = 1; p <= kPositionCount; ++p)
    WriteAt(dc.cs, kFieldRow + p - 1, 55, RightField(FormatNumber(PositionMaximum(dc, p)), 2));
}

// Steps 4-6 of the requirements screen: true when every field is within its
// maximum; otherwise the fields start again from " 0".
bool EnterRequirements(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  ShowMaximums(dc);
  RequirementFields fields{};
  for (int p = 1; p <= kPositionCount; ++p) {
    WriteAt(cs, kFieldRow + p - 1, kFieldColumn, " 0");
    fields[At(p)] = " 0";
  }
  fields = EditRequirements(dc, fields);
  for (int p = 1; p <= kPositionCount; ++p) {
    const std::string& field = fields[At(p)];
    const long value = ReadDecimal(field);
    if (!IsWholeNumberField(field) || value > PositionMaximum(dc, p)) {
      cs.platform.beep();
      return false;
    }
    d.requirement[At(p)] = static_cast<int>(value);
  }
  return true;
}

// With every maximum 0 no requirement can make a round: the league cannot
// be drafted from this master file, whatever is typed.
bool NothingToDraft(const DraftContext& dc) {
  for (int p = 1; p <= kPositionCount; ++p)
    if (PositionMaximum(dc, p) > 0) return false;
  return true;
}

// False when there is nothing to draft (said on row 24).
bool RunRequirementsScreen(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  for (;;) {
    DrawRequirementsScreen(dc);
    if (NothingToDraft(dc)) {
      ShowMaximums(dc);
      cs.platform.beep();
      Message(cs, 24,
              std::string(kMasterFileName) + " holds no players to draft for" + FormatNumber(d.ownerCount) +
                  " owners - hit a key to continue");
      WaitDraftKey(dc);
      return false;
    }
    while (!EnterRequirements(dc)) {
    }
    const int total = RequirementTotal(d);
    if (total > d.roundCount || total < 1) {
      cs.platform.beep();
      Message(cs, 24,
              "Total roster limitation for each team is" + FormatNumber(d.roundCount) + " - hit a key to continue");
      WaitDraftKey(dc);
      ClearRow(cs, 24);
      continue;
    }
    d.roundCount = total;
    // A planned draft's keepers must fit the rosters and the rounds.
    if (IsPlanned(d)) {
      if (const auto problem = PlanRequirementProblem(dc.players, d)) {
        cs.platform.beep();
        Message(cs, 24, *problem + " - hit a key");
        WaitDraftKey(dc);
        ClearRow(cs, 24);
        continue;
      }
    }
    if (Confirmed(dc)) return true;
  }
}

}  // namespace

namespace {

// The settings the dialog decided, for the Draft.
bool Settled(DraftContext& dc) {
  DraftSettings& d = dc.settings;
  d.oneOnOne = d.ownerCount == 2 && d.humanCount == 1 ? 1 : 0;
  dc.engine.Settle(d);
  return true;
}

// A planned draft's owners and order are the plan's: one line says so where
// the owner question stands, split after the plan's name onto the row above
// when it is wider than the message line.
void ShowPlan(DraftContext& dc, std::string& typed) {
  DraftSettings& d = dc.settings;
  ClearScreen(dc.cs);
  d.ownerCount = d.plan.ownerCount;
  d.draftOrder = "D";
  typed = std::to_string(d.ownerCount);
  const std::string line = PlanLine(d);
  const auto colon = line.find(": ");
  if (line.size() <= 78 || colon == std::string::npos) {
    Message(dc.cs, 3, line.substr(0, 78));
    return;
  }
  Message(dc.cs, 2, line.substr(0, colon + 1));
  Message(dc.cs, 3, line.substr(colon + 2, 78));
}

}  // namespace

bool SetUpLeague(DraftContext& dc) {
  DraftSettings& d = dc.settings;
  d.plan = {};
  if (!d.contestMode && HasDraftPlan(d.draftName)) {
    std::optional<DraftPlan> plan = LoadDraftPlan(dc, d.draftName);
    if (!plan) return false;
    d.plan = std::move(*plan);
  }
  for (;;) {
    MarkAllComputers(d);
    if (d.contestMode) {
      ApplyContestSettings(d);
      return Settled(dc);
    }
    std::string typed;
    if (IsPlanned(d)) {
      ShowPlan(dc, typed);
    } else {
      if (!AskDraftOrder(dc)) continue;
      if (!AskOwnerCount(dc, typed)) continue;
    }
    AskHumanCount(dc, typed);
    AskHumans(dc, typed);
    WriteTeamNames(d);
    AskAid(dc);
    AskStrategy(dc);
    if (!Confirmed(dc)) continue;
    return RunRequirementsScreen(dc) && Settled(dc);
  }
}

RequirementFields EditRequirements(DraftContext& dc, RequirementFields fields) {
  ConsoleState& cs = dc.cs;
  int r = 1, c = 1;
  bool stayed = false;  // typing past the last field goes on in it, not anew
  for (;;) {
    std::string& text = fields[At(r)];
    text.resize(2, ' ');
    // After the help the cursor shows at the first field; typing goes on at r, c.
    const FieldResult edited = EditField(cs, Field{.row = kFieldRow - 1 + r,
                                                   .column = kFieldColumn,
                                                   .width = 2,
                                                   .buffer = text,
                                                   .exitOnArrows = true,
                                                   .position = c,
                                                   .endWhenFull = true,
                                                   .number = !stayed,
                                                   .helpRow = kFieldRow,
                                                   .helpColumn = kFieldColumn});
    text = edited.buffer;
    c = edited.position;
    stayed = false;
    switch (edited.end) {
      case FieldEnd::Escape:
      case FieldEnd::Tab: return fields;
      case FieldEnd::FunctionKey:
        // F2 and F3 end the editing; the other function keys mean nothing here.
        if (edited.functionKeys[2] || edited.functionKeys[3]) return fields;
        KeepToggles(dc, edited.functionKeys);
        break;
      case FieldEnd::Enter:
        c = 1;
        if (++r > kPositionCount) return fields;
        break;
      case FieldEnd::Full:
        c = 1;
        if (++r > kPositionCount) {
          r = kPositionCount;
          c = 2;
          stayed = true;
        }
        break;
      case FieldEnd::Up:
        if (r == 1) cs.platform.beep(); else --r;
        break;
      case FieldEnd::Down:
        if (r == kPositionCount) cs.platform.beep(); else ++r;
        break;
    }
  }
}

}  // namespace grx
