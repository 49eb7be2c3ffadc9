// The common error handler and the starting of one program by another.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/console_state.h"
#include "platform/error.h"

namespace grx {

// The words shown on row 20 for an error.
std::string ErrorText(const GrxError& error);
// The row below them for a file error that has no words of its own: the
// file and what is wrong with it; empty when there is nothing to add.
std::string ErrorDetailText(const GrxError& error);

// Shows the error on rows 20 and 21 (22 when a row names the file) and
// waits for a key.  Where the work
// goes afterwards is the program's: see RunUnderErrorHandler.
void HandleError(ConsoleState& cs, const GrxError& error);

// The program to start in place of this one; GrxError 53 when it is not
// there.  A program's main loop ends by returning it.
ProgramStart ProgramToStart(ConsoleState& cs, const std::string& name);

// What a program's main loop ended with: the program to start next, or
// nothing to just end.
using ProgramEnd = std::optional<ProgramStart>;

// Runs a program's main loop under the common error handler.  An error no
// operation caught is shown by HandleError; then the menu program runs its
// loop again, and the others start the menu program.  Returns the program to
// start when the loop ended by starting one.
ProgramEnd RunUnderErrorHandler(ConsoleState& cs, bool isMenuProgram, const std::function<ProgramEnd()>& mainLoop);

}  // namespace grx
