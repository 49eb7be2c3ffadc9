// File prompts: overwrite confirmation, existence check, directory listing.
#pragma once

#include <optional>
#include <string>

#include "console/console_state.h"
#include "console/keyboard.h"

namespace grx {

// The name a file may be written under: `name` when no file with data
// holds it, else, after the question on `row`, `name` again (any key but
// N) or the new name typed; nothing when the user gives up (Esc or no name).
// `recorded`, when given, follows the function keys as for ChooseOutput.
std::optional<std::string> ConfirmOverwrite(ConsoleState& cs, std::string name, int row,
                                            FunctionKeys* recorded = nullptr);
// True when the file holds data.  Not there: said on row 22 and a line fed
// unless `quiet`; an empty file is an error then, and in quiet form any
// other failure but two files by one name counts as not there.
bool CheckFileExists(ConsoleState& cs, const std::string& name, bool quiet);
// The names that match `pattern` and the free space, then (unless `quiet`) a
// key.  With `lastRow` given, the listing keeps to the rows from the cursor
// to that row: names that do not fit are counted on its last name row.
// When nothing matches, unless `quiet`, it says so on row 21 and asks for
// another pattern there.  A file named `leaveOut` (without regard to case)
// is not listed.
struct FileListing {
  bool matched = true;  // the pattern given matched a file
  std::string pattern;  // the pattern given or typed last
};
FileListing ListGivenFiles(ConsoleState& cs, const std::string& pattern, bool quiet, int lastRow = 0,
                           const std::string& leaveOut = {});
// The drafts of the folder, quietly, from the cursor down to the row above
// the name box, as GRXDRAFT and GRXRPT show them: the draft files, without
// the cut-back's copy (temprary.90F), which is no draft.  True when there
// is one.
bool ListDrafts(ConsoleState& cs);
// Asks for a pattern on row 21 and lists it without waiting; returns
// the pattern as typed.
std::string ListFiles(ConsoleState& cs);


// A data file a program cannot work without: false, after saying so on
// the message line ("... must be on the disk (in this directory) - hit a key
// to continue") and waiting for a key, when it is not there.
bool RequireDataFile(ConsoleState& cs, const std::string& name);

// What trying a name found: the file holds data, is not there, or is empty.
// Any other failure is thrown.
enum class NameTrial { HasData, NotThere, Empty };
NameTrial TryName(const std::string& name);

// What is wrong with an empty data file, naming it.
std::string EmptyFileText(const std::string& name);

}  // namespace grx
