/*
 * Asks the user about files and shows which ones exist, using the files layer for the facts and
 * the frame and keyboard helpers for the dialogue. TryName sorts a name into one of three
 * outcomes, and both the overwrite question and the existence check build on it. Listings go
 * through ListGivenFiles, which packs names into rows and, unless told to be quiet, asks for
 * another pattern when nothing matches. The shared pattern prompt writes at the cursor, so its
 * callers place the cursor first.
 */
#include "console/file_prompts.h"

#include <algorithm>

#include "console/frame.h"
#include "datafiles/draft_file.h"
#include "console/keyboard.h"
#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

NameTrial TryName(const std::string& name) {
  try {
    return files::HoldsItems(name) ? NameTrial::HasData : NameTrial::Empty;
  } catch (const GrxError& e) {
    if (e.number() == err::kFileNotFound) return NameTrial::NotThere;
    // Running out of input while probing means the file exists but holds nothing, so it counts as
    // empty and not as a failure.
    if (e.number() == err::kInputPastEnd) return NameTrial::Empty;
    throw;
  }
}

std::string EmptyFileText(const std::string& name) {
  return "The file " + files::Resolve(name) + " is empty: it holds none of the data the programs need";
}

std::optional<std::string> ConfirmOverwrite(ConsoleState& cs, std::string name, int row, FunctionKeys* recorded) {
  if (row < 1 || row > 25) row = 24;
  for (;;) {
    // An empty file may be overwritten without a question, just like a name that is not there.
    if (TryName(name) != NameTrial::HasData) return name;
    cs.platform.beep();
    ShowMessage(cs, row, "FILE " + name + " ALREADY EXISTS - OK TO OVERWRITE (Y/N)?");
    const Key answer = WaitKey(cs);
    answer.functionKeys.addTo(recorded);
    if (!answer.is('N')) return name;
    const int column = ShowMessage(cs, row, "Please enter the new filename ");
    // The prompt is 30 characters long, so it starts in column 25 and the field takes columns 55
    // to 74.
    FieldResult typed = EditField(cs, Field{.row = row, .column = column + 30, .width = 20, .buffer = std::string(20, ' ')});
    typed.functionKeys.replace(recorded);
    const std::string text = TrimField(typed.buffer);
    if (typed.escape() || text.empty()) return std::nullopt;
    // The new name goes round the loop again, so it gets the same question if it too holds data.
    name = text;
  }
}

bool CheckFileExists(ConsoleState& cs, const std::string& name, bool quiet) {
  // Starting from NotThere lets a failure swallowed in quiet form come out as absence.
  NameTrial trial = NameTrial::NotThere;
  try {
    trial = TryName(name);
  } catch (const GrxError& e) {
    // Two files answering to the name is never "not there".
    if (!quiet || e.number() == err::kFileExists) throw;
  }
  if (trial == NameTrial::HasData) return true;
  HideCursorAt(cs, 22, 1);
  if (!quiet) {
    if (trial == NameTrial::Empty) throw GrxError(err::kInputPastEnd, 0, EmptyFileText(name));
    cs.platform.beep();
    WriteLine(cs, "*****FILE " + name + " IS NOT ON DISK");
  }
  // Both forms reach this line, so a quiet check that finds no data also moves the cursor to row
  // 22 and feeds a line.
  WriteLine(cs);
  return false;
}

// An empty file does not come back as false: the check is not quiet, so it throws before the
// message is shown.
bool RequireDataFile(ConsoleState& cs, const std::string& name) {
  if (CheckFileExists(cs, name, false)) return true;
  ShowMessage(cs, 24, name + " must be on the disk (in this directory) - hit a key to continue");
  WaitKey(cs);
  return false;
}

namespace {

// Asks for a pattern at the cursor and reads it in the entry pair
// into `pattern`; false when the answer is empty or "Q" (nothing to list).
bool AskForSpecification(ConsoleState& cs, std::string& pattern) {
  Write(cs, "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  UseEntryPair(cs);
  pattern = ReadLine(cs);
  UseNormalPair(cs);
  // The pattern keeps the empty text or the "Q", and ListFiles hands that back to its caller. Only
  // a capital Q counts.
  if (pattern.empty() || pattern == "Q") return false;
  ClearScreen(cs);
  return true;
}

// The count of names travels with the row so that WriteNames can work out how many were left out.
struct NameRow {
  std::string text;
  std::size_t names = 0;
};

// The names several to a row, each in a slot of 16 columns.
std::vector<NameRow> NameRows(const std::vector<std::string>& names) {
  constexpr std::size_t kSlot = 16;
  std::vector<NameRow> rows;
  NameRow row;
  const auto finish = [&rows, &row] {
    row.text = WithoutTrailingBlanks(row.text);
    rows.push_back(std::move(row));
    row = {};
  };
  for (const auto& name : names) {
    std::string slot = name;
    // Rounds up to the next whole slot and leaves at least one blank: 12 characters take 16
    // columns, while 16 take 32.
    slot.resize(((slot.size() / kSlot) + 1) * kSlot, ' ');
    // Five single slots fill the 80 columns exactly, and a sixth starts a new row.
    if (!row.text.empty() && row.text.size() + slot.size() > 80) finish();
    row.text += slot;
    ++row.names;
  }
  if (!row.text.empty()) finish();
  return rows;
}

// Writes the name rows, at most `rowLimit` of them (0: all); when some are
// left out, the last row says how many names they hold.
void WriteNames(ConsoleState& cs, const std::vector<std::string>& names, int rowLimit) {
  const std::vector<NameRow> rows = NameRows(names);
  const bool cut = rowLimit > 0 && rows.size() > static_cast<std::size_t>(rowLimit);
  // One row is given up for the closing count. With 25 names in five rows and a limit of 3, two
  // rows show 10 names and the third reports 15 more.
  const std::size_t written = cut ? static_cast<std::size_t>(rowLimit - 1) : rows.size();
  std::size_t shown = 0;
  for (std::size_t r = 0; r < written; ++r) {
    WriteLine(cs, rows[r].text);
    shown += rows[r].names;
  }
  if (cut) WriteLine(cs, "... and" + FormatNumber(static_cast<long>(names.size() - shown)) + " more");
}

}  // namespace

FileListing ListGivenFiles(ConsoleState& cs, const std::string& pattern, bool quiet, int lastRow,
                           const std::string& leaveOut) {
  FileListing result{true, pattern};
  files::Listing listing;
  try {
    listing = files::List(pattern);
    // Filtering comes before the empty test, so a folder holding only the left-out file counts as
    // having no match.
    std::erase_if(listing.names, [&leaveOut](const std::string& name) {
      return !leaveOut.empty() && files::SameNameIgnoringCase(name, leaveOut);
    });
    if (listing.names.empty()) throw GrxError(err::kFileNotFound, 0, "no file matches " + pattern);
  } catch (const GrxError& e) {
    if (e.number() != err::kFileNotFound && e.number() != err::kFileAlreadyOpen) return result;
    // Stays false even when a pattern typed afterwards finds files, since it speaks for the
    // pattern first given.
    result.matched = false;
    if (quiet) return result;
    cs.platform.beep();
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, std::string(78, ' '));
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, "NONE FOUND THAT FIT THAT DESCRIPTION");
    if (AskForSpecification(cs, result.pattern)) result.pattern = ListGivenFiles(cs, result.pattern, false).pattern;
    return result;
  }
  // The names and the free-space line from the cursor down to `lastRow`.
  const int rowLimit = lastRow > 0 ? std::max(lastRow - cs.screen().cursorRow(), 1) : 0;
  // With the cursor on row 5 and a last row of 20 the limit is 15: names use rows 5 to 19 and the
  // free-space line row 20.
  WriteNames(cs, listing.names, rowLimit);
  WriteLine(cs, FormatNumber(static_cast<long>(listing.freeBytes)) + " Bytes free");
  if (!quiet) {
    WriteLine(cs, "Press any key to continue ....");
    WaitKey(cs);
  }
  return result;
}

bool ListDrafts(ConsoleState& cs) {
  return ListGivenFiles(cs, std::string("*") + kDraftExtension, true, kDraftListingLastRow, kCutBackFileName).matched;
}

std::string ListFiles(ConsoleState& cs) {
  ClearRow(cs, 21);
  HideCursorAt(cs, 21, 1);
  std::string pattern;
  if (AskForSpecification(cs, pattern)) ListGivenFiles(cs, pattern, true);
  return pattern;
}

}  // namespace grx
