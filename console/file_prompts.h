// File prompts: overwrite confirmation, existence check, directory listing.
#pragma once

#include "console/console_state.h"

namespace grx {

void ConfirmOverwrite(ConsoleState& cs);
void CheckFileExists(ConsoleState& cs);
// Asking form: with `quietFiles` set, asks for the specification first.
void ListFiles(ConsoleState& cs);
// Given form: lists `fileSpec` as it stands.  With `lastRow` given, the
// listing keeps to the rows from the cursor to that row: names that do not
// fit are counted on its last name row instead.
void ListGivenFiles(ConsoleState& cs, int lastRow = 0);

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
