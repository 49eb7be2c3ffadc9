#include "console/file_prompts.h"

#include <algorithm>

#include "console/frame.h"
#include "console/keyboard.h"
#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

NameTrial TryName(const std::string& name) {
  try {
    files::TextReader reader(name);
    reader.readItem();
    return NameTrial::HasData;
  } catch (const GrxError& e) {
    if (e.number() == err::kFileNotFound) return NameTrial::NotThere;
    if (e.number() == err::kInputPastEnd) return NameTrial::Empty;
    throw;
  }
}

std::string EmptyFileText(const std::string& name) {
  return "The file " + files::Resolve(name) + " is empty: it holds none of the data the programs need";
}

void ConfirmOverwrite(ConsoleState& cs) {
  for (;;) {
    if (TryName(cs.fileName) != NameTrial::HasData) return;
    cs.platform.beep();
    cs.messageText = "FILE " + cs.fileName + " ALREADY EXISTS - OK TO OVERWRITE (Y/N)?";
    if (cs.messageRow < 1 || cs.messageRow > 25) cs.messageRow = 24;
    ShowMessage(cs);
    WaitKey(cs);
    if (!KeyIs(cs, 'N')) return;
    cs.messageText = "Please enter the new filename ";
    ShowMessage(cs);
    cs.topRow = cs.messageRow;
    cs.startColumn += 30;
    cs.fieldBuffer = std::string(20, ' ');
    cs.areaWidth = 20;
    EditField(cs);
    TrimField(cs);
    if (cs.escapePressed || cs.fieldLength == 0) {
      cs.failed = 1;
      return;
    }
    cs.fileName = cs.fieldText;
  }
}

void CheckFileExists(ConsoleState& cs) {
  cs.notFound = 0;
  NameTrial trial = NameTrial::NotThere;
  try {
    trial = TryName(cs.fileName);
  } catch (const GrxError& e) {
    // Two files answering to the name is never "not there".
    if (!cs.quietFiles || e.number() == err::kFileExists) throw;
  }
  if (trial == NameTrial::HasData) return;
  HideCursorAt(cs, 22, 1);
  if (!cs.quietFiles) {
    if (trial == NameTrial::Empty) throw GrxError(err::kInputPastEnd, 0, EmptyFileText(cs.fileName));
    cs.platform.beep();
    WriteLine(cs, "*****FILE " + cs.fileName + " IS NOT ON DISK");
  }
  WriteLine(cs);
  cs.notFound = 1;
}

bool RequireDataFile(ConsoleState& cs, const std::string& name) {
  cs.fileName = name;
  cs.quietFiles = 0;
  CheckFileExists(cs);
  if (!cs.notFound) return true;
  ShowMessageAt(cs, 24, name + " must be on the disk (in this directory) - hit a key to continue");
  WaitKey(cs);
  return false;
}

namespace {

// Asks for a specification at the cursor and reads it in the entry pair;
// false when the answer is empty or "Q" (nothing to list).
bool AskSpecification(ConsoleState& cs) {
  Write(cs, "Which files - use DOS conventions (A:*.* / *.CTL / etc.) ");
  UseEntryPair(cs);
  cs.fileSpec = ReadLine(cs);
  UseNormalPair(cs);
  if (cs.fileSpec.empty() || cs.fileSpec == "Q") return false;
  ClearScreen(cs);
  return true;
}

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
    row.text.erase(row.text.find_last_not_of(' ') + 1);
    rows.push_back(std::move(row));
    row = {};
  };
  for (const auto& name : names) {
    std::string slot = name;
    slot.resize(((slot.size() / kSlot) + 1) * kSlot, ' ');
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
  const std::size_t written = cut ? static_cast<std::size_t>(rowLimit - 1) : rows.size();
  std::size_t shown = 0;
  for (std::size_t r = 0; r < written; ++r) {
    WriteLine(cs, rows[r].text);
    shown += rows[r].names;
  }
  if (cut) WriteLine(cs, "... and" + FormatNumber(static_cast<long>(names.size() - shown)) + " more");
}

}  // namespace

void ListGivenFiles(ConsoleState& cs, int lastRow) {
  files::Listing listing;
  try {
    listing = files::List(cs.fileSpec);
  } catch (const GrxError& e) {
    if (e.number() != err::kFileNotFound && e.number() != err::kFileAlreadyOpen) return;
    cs.failed = 1;
    if (cs.quietFiles) return;
    cs.platform.beep();
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, std::string(78, ' '));
    HideCursorAt(cs, 21, 1);
    WriteLine(cs, "NONE FOUND THAT FIT THAT DESCRIPTION");
    cs.messageRow = 21;
    if (AskSpecification(cs)) ListGivenFiles(cs);
    return;
  }
  // The names and the free-space line from the cursor down to `lastRow`.
  const int rowLimit = lastRow > 0 ? std::max(lastRow - cs.screen().cursorRow(), 1) : 0;
  WriteNames(cs, listing.names, rowLimit);
  WriteLine(cs, FormatNumber(static_cast<long>(listing.freeBytes)) + " Bytes free");
  if (!cs.quietFiles) {
    WriteLine(cs, "Press any key to continue ....");
    WaitKey(cs);
  }
}

void ListFiles(ConsoleState& cs) {
  if (cs.quietFiles) {
    cs.messageRow = 21;
    ClearRow(cs);
    HideCursorAt(cs, 21, 1);
    if (!AskSpecification(cs)) return;
  }
  ListGivenFiles(cs);
}

}  // namespace grx
