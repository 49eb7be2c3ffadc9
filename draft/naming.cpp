#include "draft/naming.h"

#include <cstring>

#include "console/console.h"
#include "datafiles/decimal.h"
#include "draft/draft_ops.h"
#include "draft/start_up.h"
#include "platform/error.h"

namespace grx {

namespace {

constexpr char kDosPunctuation[] = "!#$%&'()-@^_`{}~";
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
  ListGivenFiles(cs);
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
  for (int p = 1; p <= kPositions; ++p) d.requirement[p] = header.requirement[static_cast<std::size_t>(p)];
}

// An existing draft file: offer to continue it.  Steps 7-9 of the naming
// screen.
NameOutcome OfferToContinue(DraftContext& dc, const std::string& fileName) {
  ConsoleState& cs = dc.cs;
  DraftState& d = dc.draft;
  DraftContents contents;
  try {
    contents = ReadDraft(fileName);
  } catch (const GrxError& e) {
    if (e.number() == err::kInputPastEnd) return NameOutcome::NewDraft;
    if (e.number() != err::kTypeMismatch) throw;
    cs.platform.beep();
    Pause(cs, 22, "Cannot continue " + fileName + ": its first line is not a draft header - hit a key");
    return NameOutcome::Again;
  }
  const DraftHeader& header = contents.header;
  const int complete = CompleteRounds(contents.lineCount(), header.ownerCount);
  if (complete <= 0) return NameOutcome::NewDraft;
  if (complete > header.ownerCount * header.roundCount) {
    PrintCentredAt(cs, 20, fileName + " holds more picks than its" + FormatNumber(header.roundCount) + " rounds allow");
    cs.fileName = fileName;
    cs.failed = 0;
    cs.messageRow = 24;
    ConfirmOverwrite(cs);
    const bool replace = cs.failed == 0 && cs.fileName == fileName;
    cs.failed = 0;
    return replace ? NameOutcome::NewDraft : NameOutcome::Again;
  }
  if (const auto problem = PriorPicksProblem(contents, complete)) {
    cs.platform.beep();
    Pause(cs, 22, "Cannot continue: " + *problem + " - hit a key");
    return NameOutcome::Again;
  }

  cs.messageRow = 18;
  cs.messageText = "A" + FormatNumber(header.ownerCount) + " owner draft with this name exists with" +
                   FormatNumber(complete) + " rounds completed.";
  PrintCentred(cs);
  cs.messageRow = 19;
  ClearRow(cs);
  ShowMessageAt(cs, 20, "Do you want to continue this draft (Y/N) ");
  WaitKey(cs);
  if (KeyIs(cs, 'N')) return NameOutcome::NewDraft;

  cs.messageText = "Please wait while I read in the prior selections";
  PrintCentred(cs);
  ApplyHeader(d, header);
  dc.completeRounds = complete;
  d.currentRound = complete;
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

bool IsAcceptableDraftName(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool letterOrDigit = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (!letterOrDigit && std::strchr(kDosPunctuation, c) == nullptr) return false;
  }
  return true;
}

std::optional<std::string> PriorPicksProblem(const DraftContents& contents, int completeRounds) {
  const DraftHeader& header = contents.header;
  const long lines = static_cast<long>(header.ownerCount) * completeRounds;
  for (long j = 1; j <= lines && j <= static_cast<long>(contents.pickLines.size()); ++j) {
    const PickLine pick = ParsePickLine(contents.pickLines[static_cast<std::size_t>(j - 1)]);
    if (pick.playerNumber < 1 || pick.playerNumber > kMaxPlayers)
      return "pick " + std::to_string(j) + " names player " + std::to_string(pick.playerNumber) + " (1-640)";
    if (header.order == 'D' && (pick.owner < 1 || pick.owner > header.ownerCount))
      return "pick " + std::to_string(j) + " names owner " + std::to_string(pick.owner) + " of " +
             std::to_string(header.ownerCount);
  }
  return std::nullopt;
}

void ReadPriorPicks(DraftContext& dc) {
  const DraftContents contents = ReadDraft(DraftFileName(dc.draft.draftName));
  const PriorPicksRead read = ReadPriorPicks(dc.players, dc.draft, contents, dc.completeRounds);
  if (read.firstMissing != 0) {
    dc.cs.platform.beep();
    const std::string range = read.firstMissing == read.lastMissing
                                  ? std::to_string(read.firstMissing)
                                  : std::to_string(read.firstMissing) + "-" + std::to_string(read.lastMissing);
    Pause(dc.cs, 22, "MASTER.GRX lacks players " + range + "; their places stay empty - hit a key");
  }
}

void PrepareDraftFile(DraftContext& dc) {
  DraftState& d = dc.draft;
  dc.draftFile = nullptr;
  dc.openDraftFile.reset();
  if (d.resumedDraft) {
    dc.openDraftFile.emplace(CutBack(DraftFileName(d.draftName), d.ownerCount, dc.completeRounds));
  } else {
    DraftHeader header;
    header.ownerCount = d.ownerCount;
    header.order = d.draftOrder.empty() ? 'S' : d.draftOrder[0];
    header.roundCount = d.roundCount;
    for (int o = 1; o <= kMaxOwners; ++o) header.ownerIsComputer[static_cast<std::size_t>(o)] = d.ownerIsComputer[o] != 0;
    for (int p = 1; p <= kPositions; ++p) header.requirement[static_cast<std::size_t>(p)] = d.requirement[p];
    dc.openDraftFile.emplace(DraftFile::Create(d.draftName, header));
  }
  dc.draftFile = &*dc.openDraftFile;
  dc.unsyncedPicks = 0;
}

void ChooseDraft(DraftContext& dc) {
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
    break;
  }
  if (d.draftOrder == " ") SetUpLeague(dc);
  d.oneOnOne = d.ownerCount == 2 && d.humanCount == 1 ? 1 : 0;
  PrepareDraftFile(dc);
  RunDraft(dc);
}

}  // namespace grx
