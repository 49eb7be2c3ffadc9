// The naming screen, the reading back of a continued draft, and the draft
// file made ready for the round loop.
#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"
#include "draft/start_up.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

constexpr int kSampleToneHz = 300;
constexpr int kSampleToneMs = 275;  // five clock ticks

enum class NameOutcome { Again, NewDraft, Continue };

void Pause(ConsoleState& cs, int row, const std::string& text) {
  ShowMessageAt(cs, row, text.size() > 78 ? text.substr(0, 78) : text);
  WaitKey(cs);
  cs.messageRow = 24;
}

// Steps 1-5 of the naming screen: the name typed, or nothing when the
// screen is to come again.
std::optional<std::string> AskDraftName(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  ClearScreen(cs);
  PrintCentredAt(cs, 19, "You may choose to draft many times. By assigning a specific name");
  PrintCentredAt(cs, 20, "to each draft, you (and GRX) can keep track of all your drafts.");

  HideCursorAt(cs, 1, 1);
  cs.fileSpec = std::string("*") + kDraftExtension;
  cs.quietFiles = 1;
  cs.failed = 0;
  ListGivenFiles(cs, kDraftListingLastRow);
  cs.quietFiles = 0;
  std::string question = "Enter a filename for this draft";
  cs.messageRow = 22;
  if (cs.failed == 0) {
    cs.messageText = "Prior drafts are shown at top with remaining space - 15000 Bytes needed!";
    question += " - do not include the .90F";
  } else {
    cs.failed = 0;
    cs.messageText = "(There are no prior drafts on this disk.)";
    question += " of 8 characters or less";
  }
  PrintCentred(cs);

  ShowMessageAt(cs, 24, question);
  cs.topRow = 12;
  cs.startColumn = 36;
  cs.areaRows = 1;
  cs.areaWidth = 8;
  DrawBox(cs);
  cs.topRow = 12;
  cs.startColumn = 36;
  cs.areaWidth = 8;
  cs.fieldBuffer = std::string(8, ' ');
  cs.upperCaseOnly = 1;
  EditField(cs);
  cs.upperCaseOnly = 0;
  if (cs.escapePressed) LeaveDraftProgram(dc);
  TrimField(cs);

  const std::string name = cs.fieldText;
  if (!IsAcceptableDraftName(name)) {
    cs.platform.beep();
    return std::nullopt;
  }
  if (name == "SAMPLE") {
    cs.platform.tone(kSampleToneHz, kSampleToneMs);
    Pause(cs, 22, "You may not use SAMPLE - Hit any key to continue");
    return std::nullopt;
  }
  return name;
}

void ApplyHeader(DraftState& d, const DraftHeader& header) {
  d.ownerCount = header.ownerCount;
  d.draftOrder = std::string(1, header.order);
  d.roundCount = header.roundCount;
  d.humanCount = 0;
  for (int o = 1; o <= kMaxOwners; ++o) {
    d.ownerIsComputer[o] = o > header.ownerCount || header.ownerIsComputer[static_cast<std::size_t>(o)] ? 1 : 0;
    if (o <= header.ownerCount && d.ownerIsComputer[o] == 0) d.humanCount += 1;
  }
  for (int p = 1; p <= kPositionCount; ++p) d.requirement[p] = header.requirement[static_cast<std::size_t>(p)];
}

void RefuseDraftFile(DraftContext& dc, const std::string& fileName, const std::string& problem) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  PrintCentredAt(cs, 20, "Cannot continue " + fileName + ", which is left as it is:");
  Pause(cs, 22, problem + " - hit a key");
}

// The overwrite question for a draft file that holds picks; true when the
// user lets it be replaced.  A new name typed at the question is no answer
// for a draft (its name is the draft's): the naming screen comes again.
bool ConfirmReplace(DraftContext& dc, const std::string& fileName) {
  ConsoleState& cs = dc.cs;
  cs.fileName = fileName;
  cs.failed = 0;
  cs.messageRow = 24;
  ConfirmOverwrite(cs);
  const bool replace = cs.failed == 0 && cs.fileName == fileName;
  cs.failed = 0;
  dc.replaceConfirmed = replace ? 1 : 0;
  return replace;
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

// An existing draft file: offer to continue it.  Steps 7-9 of the naming
// screen.  A file that holds a pick is offered whatever its rounds; one
// that cannot be drafted on is refused and left as it is.
NameOutcome OfferToContinue(DraftContext& dc, const std::string& fileName) {
  ConsoleState& cs = dc.cs;
  DraftState& d = dc.draft;
  DraftContents contents;
  try {
    contents = ReadDraftLines(fileName);
  } catch (const GrxError& e) {
    if (e.number() == err::kInputPastEnd) return NameOutcome::NewDraft;
    throw;
  }
  if (const auto problem = DraftProblem(contents, kMaxPlayers)) {
    RefuseDraftFile(dc, fileName, *problem);
    return NameOutcome::Again;
  }
  const DraftHeader& header = contents.header;
  const int picks = static_cast<int>(contents.pickLines.size());
  if (picks == 0) return NameOutcome::NewDraft;

  PrintCentredAt(cs, 18, OfferText(header.ownerCount, picks / header.ownerCount, picks % header.ownerCount));
  cs.messageRow = 19;
  ClearRow(cs);
  if (contents.lastLineCutShort) PrintCentredAt(cs, 19, "Its last line was cut short when written: it is no pick and goes");
  ShowMessageAt(cs, 20, "Do you want to continue this draft (Y/N) ");
  WaitKey(cs);
  if (KeyIs(cs, 'N')) return ConfirmReplace(dc, fileName) ? NameOutcome::NewDraft : NameOutcome::Again;

  cs.messageText = "Please wait while I read in the prior selections";
  PrintCentred(cs);
  ApplyHeader(d, header);
  ReadPriorPicks(dc);
  d.resumedDraft = 1;
  if (d.humanCount < d.ownerCount) {
    ShowMessageAt(cs, 22, "Do you want the special drafter's aid option (Y/N) ");
    WaitKey(cs);
    d.aidOn = KeyIs(cs, 'N') ? 0 : 1;
  }
  cs.messageRow = 24;
  return NameOutcome::Continue;
}

}  // namespace

void ReadPriorPicks(DraftContext& dc) {
  const std::string fileName = DraftFileName(dc.draft.draftName);
  const DraftContents contents = ReadDraftLines(fileName);
  if (const auto problem = DraftProblem(contents, kMaxPlayers))
    throw GrxError(err::kTypeMismatch, 0, fileName + ": " + *problem);
  const PriorPicksRead read = ReadPriorPicks(dc.players, dc.draft, contents, &dc.history);
  const int picks = static_cast<int>(contents.pickLines.size());
  dc.completeRounds = picks / dc.draft.ownerCount;
  dc.partialRoundPicks = picks % dc.draft.ownerCount;
  dc.draftFileCutShort = contents.lastLineCutShort ? 1 : 0;
  if (read.firstMissing != 0) {
    dc.cs.platform.beep();
    const std::string range = read.firstMissing == read.lastMissing
                                  ? std::to_string(read.firstMissing)
                                  : std::to_string(read.firstMissing) + "-" + std::to_string(read.lastMissing);
    Pause(dc.cs, 22, "MASTER.GRX lacks players " + range + "; their places stay empty - hit a key");
  }
}

bool PrepareDraftFile(DraftContext& dc) {
  DraftState& d = dc.draft;
  const std::string fileName = DraftFileName(d.draftName);
  dc.draftFile = nullptr;
  dc.openDraftFile.reset();
  if (d.resumedDraft) {
    // Every pick line read back stays; only a line cut short is taken away.
    if (dc.draftFileCutShort)
      dc.openDraftFile.emplace(
          CutBack(fileName, static_cast<long>(d.ownerCount) * dc.completeRounds + dc.partialRoundPicks));
    else
      dc.openDraftFile.emplace(DraftFile::OpenForAppend(fileName));
  } else {
    if (!dc.replaceConfirmed && HoldsPicks(fileName) && !ConfirmReplace(dc, fileName)) return false;
    DraftHeader header;
    header.ownerCount = d.ownerCount;
    header.order = d.draftOrder.empty() ? 'S' : d.draftOrder[0];
    header.roundCount = d.roundCount;
    for (int o = 1; o <= kMaxOwners; ++o) header.ownerIsComputer[static_cast<std::size_t>(o)] = d.ownerIsComputer[o] != 0;
    for (int p = 1; p <= kPositionCount; ++p) header.requirement[static_cast<std::size_t>(p)] = d.requirement[p];
    dc.openDraftFile.emplace(DraftFile::Create(d.draftName, header));
  }
  dc.draftFile = &*dc.openDraftFile;
  dc.unsyncedPicks = 0;
  return true;
}

namespace {

// The naming screen until a name leads to a new or a continued draft.
void NameTheDraft(DraftContext& dc) {
  DraftState& d = dc.draft;
  ConsoleState& cs = dc.cs;
  for (;;) {
    const std::optional<std::string> name = AskDraftName(dc);
    if (!name) continue;
    d.draftName = *name;
    const std::string fileName = DraftFileName(*name);
    d.draftOrder = " ";
    d.currentRound = 0;
    d.resumedDraft = 0;
    dc.completeRounds = 0;
    dc.partialRoundPicks = 0;
    dc.draftFileCutShort = 0;
    dc.replaceConfirmed = 0;
    dc.history = PickHistory{};
    cs.fileName = fileName;
    cs.quietFiles = 1;
    CheckFileExists(cs);
    cs.quietFiles = 0;
    if (!cs.notFound) {
      const NameOutcome outcome = OfferToContinue(dc, fileName);
      if (outcome == NameOutcome::Again) continue;
      if (outcome == NameOutcome::NewDraft) {
        d.draftOrder = " ";
        d.currentRound = 0;
      }
    }
    return;
  }
}

}  // namespace

void ChooseDraft(DraftContext& dc) {
  DraftState& d = dc.draft;
  for (;;) {
    NameTheDraft(dc);
    if (d.draftOrder == " " && !SetUpLeague(dc)) continue;
    d.oneOnOne = d.ownerCount == 2 && d.humanCount == 1 ? 1 : 0;
    if (PrepareDraftFile(dc)) break;
  }
  RunDraft(dc);
}

}  // namespace grx
