#include "reports/draft_choice.h"

#include "console/file_prompts.h"
#include "console/frame.h"
#include "console/keyboard.h"
#include "vocabulary/decimal.h"
#include "datafiles/draft_file.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

DraftSummary ReadDraftSummary(const std::string& fileName) {
  DraftSummary summary;
  DraftContents contents;
  try {
    contents = ReadDraftLines(fileName);
  } catch (const GrxError& e) {
    if (e.number() == err::kInputPastEnd) return summary;
    throw;
  }
  summary.lineCount = contents.lineCount();
  summary.ownerCount = contents.header.ownerCount;
  summary.roundCount = contents.header.roundCount;
  for (const std::string& line : contents.pickLines) summary.pickedPlayers.push_back(ParsePickLine(line).playerNumber);
  summary.problem = DraftProblem(contents, kPlayerCapacity);
  return summary;
}

DraftedMarks MarkPickedPlayers(const std::vector<int>& pickedPlayers) {
  DraftedMarks marks{};
  for (int n : pickedPlayers) {
    if (n >= 1 && n <= kPlayerCapacity) marks[static_cast<std::size_t>(n)] = true;
  }
  return marks;
}

namespace {

// Row 18 carries the answer to the last name; an older, longer answer would
// otherwise show past the end of a new one.
void ShowVerdict(ConsoleState& cs, const std::string& text) {
  cs.messageRow = 18;
  ClearRow(cs);
  PrintCentredAt(cs, 18, text);
}

enum class NameAnswer { Name, Empty, Left };

// The draft-name field below the listing; the typed name in `fieldText`.
NameAnswer AskDraftName(ConsoleState& cs) {
  cs.topRow = 12;
  cs.startColumn = 36;
  cs.areaRows = 1;
  cs.areaWidth = 8;
  cs.boxColor = 7;
  DrawBox(cs);
  // The field starts blank on the screen as in the buffer, whatever was
  // typed into it before.
  HideCursorAt(cs, cs.topRow, cs.startColumn);
  Write(cs, std::string(8, ' '));
  cs.fieldBuffer = std::string(8, ' ');
  EditField(cs);
  if (cs.escapePressed) return NameAnswer::Left;
  TrimField(cs);
  return cs.fieldLength == 0 ? NameAnswer::Empty : NameAnswer::Name;
}

// Judges the named draft; the marks when it is accepted.
std::optional<DraftedMarks> JudgeDraft(ConsoleState& cs) {
  const DraftSummary draft = ReadDraftSummary(cs.fileName);
  if (draft.problem) {
    ShowVerdict(cs, cs.fileName + ": " + *draft.problem + " - please try again");
    return std::nullopt;
  }
  const int rounds = CompleteRounds(draft.lineCount, draft.ownerCount);
  if (rounds <= 0) return DraftedMarks{};
  if (rounds < draft.roundCount) {
    ShowVerdict(cs, "This draft had only" + FormatNumber(rounds) + " rounds drafted out of" +
                        FormatNumber(draft.roundCount) + " - please try again");
    return std::nullopt;
  }
  ShowVerdict(cs, "A file with this name exists with" + FormatNumber(rounds) + " rounds drafted.");
  PrintCentredAt(cs, 20, "Please wait while I read in the data");
  return MarkPickedPlayers(draft.pickedPlayers);
}

}  // namespace

std::optional<DraftedMarks> ChooseDraft(ConsoleState& cs) {
  for (;;) {
    ShowMessageAt(cs, 24, "Enter a filename for this particular draft of 8 characters or less");

    cs.screen().locate(1, 1);
    cs.fileSpec = "*.90f";
    cs.quietFiles = 1;
    cs.failed = 0;
    ListGivenFiles(cs, kDraftListingLastRow);
    if (cs.failed) {
      PrintCentredAt(cs, 22, "No draft exists for this league and setup file - Hit any key to continue");
      WaitKey(cs);
      return std::nullopt;
    }
    PrintCentredAt(cs, 22, "Available drafts are shown up at the top - do not enter the extension");

    const NameAnswer answer = AskDraftName(cs);
    if (answer == NameAnswer::Left) return std::nullopt;
    if (answer == NameAnswer::Empty) {
      cs.platform.beep();
      continue;
    }
    // The names GRXDRAFT gives its drafts; "/" or "\" would reach another folder.
    if (!IsAcceptableDraftName(cs.fieldText)) {
      cs.platform.beep();
      ShowVerdict(cs, "A draft name is letters, digits and !#$%&'()-@^_`{}~ - please try again");
      continue;
    }

    cs.fileName = cs.fieldText + ".90f";
    cs.quietFiles = 1;
    CheckFileExists(cs);
    if (cs.notFound) {
      ShowVerdict(cs, "No draft named " + cs.fileName + " exists on this diskette - please try again");
      continue;
    }
    if (auto marks = JudgeDraft(cs)) return marks;
  }
}

}  // namespace grx
