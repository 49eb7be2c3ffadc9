// The printer-error prompt, the same in every program: the reason on the row
// above it when the printer gave one, then a beep, the question, a pause, a
// second beep and a key.  Esc abandons the job; any other key tries again.
// Where it stands is the program's: the print queue has it on row 22, the
// reports and reviews on the message line.
#pragma once

#include "console/console_state.h"
#include "platform/error.h"

namespace grx {

struct PrinterErrorPrompt {
  int row = 24;  // the question's row; the reason stands on the row above
};

enum class PrinterErrorAnswer { Retry, Abandon };

// Error 24 (time-out) or 25 (fault).
bool IsPrinterError(const GrxError& error);

// Shows the prompt for `error` and waits for a key.  The question's row is
// left blank and the reason's row as it stood before.
PrinterErrorAnswer AskAfterPrinterError(ConsoleState& cs, const GrxError& error, const PrinterErrorPrompt& prompt);

}  // namespace grx
