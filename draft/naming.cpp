// The naming screen, the reading back of a continued draft, and the draft
// file made ready for the round loop.
#include <algorithm>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/waits.h"
#include "draft/turn_outcome.h"
#include "draft/naming.h"
#include "draft/planned_draft.h"
#include "draft/start_up.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

constexpr int kSampleToneHz = 300;
constexpr int kSampleToneMs = 275;  // five clock ticks


void Pause(DraftContext& dc, int row, const std::string& text) {
  ShowMessage(dc.cs, row, text.size() > 78 ? text.substr(0, 78) : text);
  WaitDraftKey(dc);
}

// What the name field gave: a name to go on with, the screen to come
// again, or Esc.
struct NameAnswer {
  enum class Kind { Name, Again, Leave };
  Kind kind = Kind::Again;
  std::string name;
};

// Steps 1-5 of the naming screen.
NameAnswer AskDraftName(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  PrintCentred(cs, 19, "You may choose to draft many times. By assigning a specific name");
  PrintCentred(cs, 20, "to each draft, you (and GRX) can keep track of all your drafts.");

  HideCursorAt(cs, 1, 1);
  const bool prior = ListDrafts(cs);
  std::string question = "Enter a filename for this draft";
  if (prior) {
    PrintCentred(cs, 22, "Prior drafts are shown at top with remaining space - 15000 Bytes needed!");
    question += " - do not include the .90F";
  } else {
    PrintCentred(cs, 22, "(There are no prior drafts on this disk.)");
    question += " of 8 characters or less";
  }

  ShowMessage(cs, 24, question);
  DrawBox(cs, Area{.topRow = 12, .startColumn = 36, .width = 8, .rows = 1});
  FieldResult typed =
      EditField(cs, Field{.row = 12, .column = 36, .width = 8, .buffer = std::string(8, ' '), .upperCaseOnly = true});
  KeepToggles(dc, typed.functionKeys);
  if (typed.escape()) return {NameAnswer::Kind::Leave, {}};

  const std::string name = TrimField(typed.buffer);
  if (!IsAcceptableDraftName(name)) {
    cs.platform.beep();
    return {};
  }
  // TEMPRARY.90F would be the cut-back's copy, which the next start takes away.
  if (name == "SAMPLE" || name == "TEMPRARY") {
    cs.platform.tone(kSampleToneHz, kSampleToneMs);
    Pause(dc, 22, "You may not use " + name + " - Hit any key to continue");
    return {};
  }
  return {NameAnswer::Kind::Name, name};
}

// A continued draft's settings: its header's, under the names the start-up
// gave.
// A draft name whose files cannot be written, said; the naming screen
// comes again.
void RefuseName(DraftContext& dc, const std::string& problem) {
  dc.cs.platform.beep();
  Pause(dc, 22, problem + " - Hit any key to continue");
}

void ApplyHeader(DraftSettings& d, const DraftHeader& header) {
  DraftSettings read = SettingsOf(header);
  read.ownerName = d.ownerName;
  read.draftName = d.draftName;
  read.contestMode = d.contestMode;
  read.aidOn = d.aidOn;
  read.priorityOrder = d.priorityOrder;
  read.plan = d.plan;
  read.resumedDraft = 1;
  d = read;
}

// The team names given at the setup, from the draft's name file; an owner
// it does not name keeps his default name.  A name file that cannot be
// read is said, and the draft goes on with the default names.
void ReadBackTeamNames(DraftContext& dc) {
  DraftSettings& d = dc.settings;
  const std::string fileName = TeamNameFileName(d.draftName);
  if (!files::Exists(fileName)) return;
  std::vector<std::string> names;
  try {
    names = ReadTeamNameFile(d.draftName);
  } catch (const GrxError&) {
    dc.cs.platform.beep();
    Pause(dc, 22, fileName + " cannot be read; the owners keep their numbers - hit a key");
    return;
  }
  const auto named = std::min(names.size(), static_cast<std::size_t>(d.ownerCount) + 1);
  for (std::size_t o = 1; o < named; ++o) d.ownerName[o] = LeftField(names[o], 14);  // as the setup takes them
}

void RefuseDraftFile(DraftContext& dc, const std::string& fileName, const std::string& problem) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  PrintCentred(cs, 20, "Cannot continue " + fileName + ", which is left as it is:");
  Pause(dc, 22, problem + " - hit a key");
}

// The overwrite question for a draft file that holds picks; true when the
// user lets it be replaced.  A new name typed at the question is no answer
// for a draft (its name is the draft's): the naming screen comes again.
bool ConfirmReplace(DraftContext& dc, const std::string& fileName) {
  FunctionKeys ended;
  const std::optional<std::string> name = ConfirmOverwrite(dc.cs, fileName, 24, &ended);
  KeepToggles(dc, ended);
  return name && *name == fileName;
}

bool HoldsPicks(const std::string& fileName) {
  if (!files::Exists(fileName)) return false;
  try {
    return !ReadDraftLines(fileName).pickLines.empty();
  } catch (const GrxError& e) {
    if (e.number() == err::kInputPastEnd) return false;
    throw;
  }
}

// "A 10 owner draft with this name exists with 3 rounds completed." when
// the last round is whole; with a round begun, its picks are named too.
std::string OfferText(int ownerCount, int completeRounds, int partialPicks) {
  std::string text = "A" + FormatNumber(ownerCount) + " owner draft with this name exists with" +
                     FormatNumber(completeRounds) + " rounds";
  if (partialPicks > 0) text += " and" + FormatNumber(partialPicks) + " picks";
  return text + " completed.";
}

// An existing draft file: offer to continue it; nothing when the naming
// screen is to come again.  A file that holds a pick is offered whatever its rounds; one
// that cannot be drafted on is refused and left as it is.
std::optional<ChosenDraft> OfferToContinue(DraftContext& dc, const std::string& fileName) {
  ConsoleState& cs = dc.cs;
  DraftSettings& d = dc.settings;
  DraftContents contents;
  try {
    contents = ReadDraftLines(fileName);
  } catch (const GrxError& e) {
    if (e.number() == err::kInputPastEnd) return ChosenDraft{};
    throw;
  }
  if (const auto problem = DraftProblem(contents, kMaxPlayers)) {
    RefuseDraftFile(dc, fileName, *problem);
    return std::nullopt;
  }
  const DraftHeader& header = contents.header;
  const int picks = static_cast<int>(contents.pickLines.size());
  if (picks == 0) return ChosenDraft{};

  PrintCentred(cs, 18, OfferText(header.ownerCount, picks / header.ownerCount, picks % header.ownerCount));
  ClearRow(cs, 19);
  if (contents.lastLineCutShort) PrintCentred(cs, 19, "Its last line was cut short when written: it is no pick and goes");
  ShowMessage(cs, 20, "Do you want to continue this draft (Y/N) ");
  if (WaitDraftKey(dc).is('N')) {
    if (!ConfirmReplace(dc, fileName)) return std::nullopt;
    return ChosenDraft{.replaceConfirmed = true};
  }

  // Over the question, which stays where it stood.
  PrintCentred(cs, 20, "Please wait while I read in the prior selections");
  ApplyHeader(d, header);
  // A planned draft goes on by its plan, which must still agree with the
  // picks made.
  d.plan = {};
  if (header.planned) {
    std::optional<DraftPlan> plan = LoadDraftPlan(dc, d.draftName);
    if (!plan) return std::nullopt;
    d.plan = std::move(*plan);
    if (!PlanFitsDraft(dc, &contents)) {
      d.plan = {};
      return std::nullopt;
    }
  }
  ReadBackTeamNames(dc);
  dc.engine.Settle(d);
  const PriorPicks read = ReadBackDraft(dc);
  if (d.humanCount < d.ownerCount) {
    ShowMessage(cs, 22, "Do you want the special drafter's aid option (Y/N) ");
    dc.engine.SetAid(!WaitDraftKey(dc).is('N'));
  }
  return ChosenDraft{.choice = DraftChoice::Continued, .prior = read};
}

}  // namespace

PriorPicks ReadBackDraft(DraftContext& dc) {
  const std::string fileName = DraftFileName(dc.draft.draftName);
  const DraftContents contents = ReadDraftLines(fileName);
  if (const auto problem = DraftProblem(contents, kMaxPlayers))
    throw GrxError(err::kTypeMismatch, 0, fileName + ": " + *problem);
  const PriorPicksRead read = dc.engine.ReadBack(contents);
  const int picks = static_cast<int>(contents.pickLines.size());
  const PriorPicks prior{picks / dc.draft.ownerCount, picks % dc.draft.ownerCount, contents.lastLineCutShort};
  if (read.firstMissing != 0) {
    dc.cs.platform.beep();
    const std::string range = read.firstMissing == read.lastMissing
                                  ? std::to_string(read.firstMissing)
                                  : std::to_string(read.firstMissing) + "-" + std::to_string(read.lastMissing);
    Pause(dc, 22, "MASTER.GRX lacks players " + range + "; their places stay empty - hit a key");
  }
  return prior;
}

bool PrepareDraftFile(DraftContext& dc, const ChosenDraft& chosen) {
  const DraftState& d = dc.draft;
  const std::string fileName = DraftFileName(d.draftName);
  dc.file.Close();
  if (d.resumedDraft) {
    // Every pick line read back stays; only a line cut short is taken away.
    const PriorPicks& read = chosen.prior;
    if (read.cutShort)
      dc.file.Open(CutBack(fileName, static_cast<long>(d.ownerCount) * read.completeRounds + read.partialRoundPicks));
    else
      dc.file.Open(DraftFile::OpenForAppend(fileName));
  } else {
    if (!chosen.replaceConfirmed && HoldsPicks(fileName) && !ConfirmReplace(dc, fileName)) return false;
    DraftHeader header;
    header.ownerCount = d.ownerCount;
    header.order = d.draftOrder.empty() ? 'S' : d.draftOrder[0];
    header.roundCount = d.roundCount;
    for (int o = 1; o <= kMaxOwners; ++o) header.ownerIsComputer[static_cast<std::size_t>(o)] = d.ownerIsComputer[o] != 0;
    for (int p = 1; p <= kPositionCount; ++p) header.requirement[static_cast<std::size_t>(p)] = d.requirement[p];
    header.planned = IsPlanned(d);
    header.draftByAdp = d.draftByAdp != 0;
    dc.file.Open(DraftFile::Create(d.draftName, header));
  }
  return true;
}

ChosenDraft ChooseDraft(DraftContext& dc) {
  DraftSettings& d = dc.settings;
  for (;;) {
    dc.draftLock.reset();
    const NameAnswer answer = AskDraftName(dc);
    if (answer.kind == NameAnswer::Kind::Leave) return ChosenDraft{.choice = DraftChoice::Leave};
    if (answer.kind == NameAnswer::Kind::Again) continue;
    const std::string fileName = DraftFileName(answer.name);
    dc.draftLock = HoldForThisWindow(dc.cs, fileName, 22, answer.name + " is being drafted in another window");
    if (!dc.draftLock) continue;
    // Said before the setup dialog, not after it as an error on the disk.
    if (const auto problem = files::NotAFile(fileName)) {
      RefuseName(dc, *problem);
      continue;
    }
    d.draftName = answer.name;
    d.draftOrder = " ";
    d.resumedDraft = 0;
    if (!CheckFileExists(dc.cs, fileName, true)) {
      // A new draft writes its team names at the end of the setup.
      if (const auto problem = files::NotAFile(TeamNameFileName(answer.name))) {
        RefuseName(dc, *problem);
        continue;
      }
      return ChosenDraft{};
    }
    const std::optional<ChosenDraft> chosen = OfferToContinue(dc, fileName);
    if (!chosen) continue;
    return *chosen;
  }
}

}  // namespace grx
