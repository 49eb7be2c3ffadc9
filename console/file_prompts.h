// File prompts: overwrite confirmation, existence check, directory listing.
#pragma once

#include "console/console_state.h"

namespace grx {

void ConfirmOverwrite(ConsoleState& cs);
void CheckFileExists(ConsoleState& cs);
// Asking form: with `quietFiles` set, asks for the specification first.
void ListFiles(ConsoleState& cs);
// Given form: lists `fileSpec` as it stands.
void ListGivenFiles(ConsoleState& cs);

// What trying a name found: the file holds data, is not there, or is empty.
// Any other failure is thrown.
enum class NameTrial { HasData, NotThere, Empty };
NameTrial TryName(const std::string& name);

}  // namespace grx
