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
  ClearRow(cs, 18);
  PrintCentred(cs, 18, text);
}

// The draft-name field below the listing: the typed name (empty for none),
// or nothing after Esc.
std::optional<std::string> AskDraftName(ConsoleState& cs) {
  const Area area{.topRow = 12, .startColumn = 36, .width = 8, .rows = 1};
  DrawBox(cs, area);
  // The field starts blank on the screen as in the buffer, whatever was
  // typed into it before.
  HideCursorAt(cs, area.topRow, area.startColumn);
  Write(cs, std::string(8, ' '));
  FieldResult typed = EditField(cs, Field{.row = 12, .column = 36, .width = 8, .buffer = std::string(8, ' ')});
  if (typed.escape()) return std::nullopt;
  return TrimField(typed.buffer);
}

// Judges the named draft; the marks when it is accepted.
std::optional<DraftedMarks> JudgeDraft(ConsoleState& cs, const std::string& fileName) {
  const DraftSummary draft = ReadDraftSummary(fileName);
  if (draft.problem) {
    ShowVerdict(cs, fileName + ": " + *draft.problem + " - please try again");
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
  PrintCentred(cs, 20, "Please wait while I read in the data");
  return MarkPickedPlayers(draft.pickedPlayers);
}

}  // namespace

std::optional<DraftedMarks> ChooseDraft(ConsoleState& cs) {
  for (;;) {
    ShowMessage(cs, 24, "Enter a filename for this particular draft of 8 characters or less");

    cs.screen().locate(1, 1);
    if (!ListDrafts(cs)) {
      PrintCentred(cs, 22, "No draft exists for this league and setup file - Hit any key to continue");
      WaitKey(cs);
      return std::nullopt;
    }
    PrintCentred(cs, 22, "Available drafts are shown up at the top - do not enter the extension");

    const std::optional<std::string> name = AskDraftName(cs);
    if (!name) return std::nullopt;
    if (name->empty()) {
      cs.platform.beep();
      continue;
    }
    // The names GRXDRAFT gives its drafts; "/" or "\" would reach another folder.
    if (!IsAcceptableDraftName(*name)) {
      cs.platform.beep();
      ShowVerdict(cs, "A draft name is letters, digits and !#$%&'()-@^_`{}~ - please try again");
      continue;
    }

    const std::string fileName = *name + ".90f";
    if (!CheckFileExists(cs, fileName, true)) {
      ShowVerdict(cs, "No draft named " + fileName + " exists on this diskette - please try again");
      continue;
    }
    if (auto marks = JudgeDraft(cs, fileName)) return marks;
  }
}

}  // namespace grx
