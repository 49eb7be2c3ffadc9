/*
 * Recognises printer errors by number and asks the user whether to try the job again. The prompt
 * saves the screen first, because a reason from the printer overwrites a second row that has to
 * come back afterwards.
 */
#include "console/printer_error.h"

#include <algorithm>

#include "console/frame.h"
#include "console/keyboard.h"
#include "platform/keys.h"

namespace grx {

namespace {

constexpr int kBetweenBeepsMs = 500;
constexpr std::size_t kRowWidth = 78;

// Puts row `row` back as it stood in `before`.
void PutRowBack(ConsoleState& cs, int row, const ScreenBuffer::Image& before) {
  // Only this row goes into a fresh image: restoring `before` whole would bring back the
  // question's row too, which must stay blank.
  ScreenBuffer::Image now = cs.screen().save();
  // Rows count from 1: row 23 starts at cell 22 x kCols.
  const auto first = static_cast<std::size_t>((row - 1) * ScreenBuffer::kCols);
  std::copy_n(before.cells.begin() + static_cast<long>(first), ScreenBuffer::kCols,
              now.cells.begin() + static_cast<long>(first));
  cs.screen().restore(now);
}

}  // namespace

bool IsPrinterError(const GrxError& error) {
  return error.number() == err::kPrinterTimeout || error.number() == err::kPrinterFault;
}

PrinterErrorAnswer AskAfterPrinterError(ConsoleState& cs, const GrxError& error, const PrinterErrorPrompt& prompt) {
  // Clamped from 2, so the reason has a row above the question even for row 1.
  const int row = std::clamp(prompt.row, 2, ScreenBuffer::kRows);
  const ScreenBuffer::Image before = cs.screen().save();
  const bool hasReason = !error.detail().empty();
  if (hasReason) {
    BlankRow78(cs, row - 1);
    Write(cs, error.detail().substr(0, kRowWidth));
  }
  BlankRow78(cs, row);
  cs.platform.beep();
  Write(cs, "Hardware error detected! Press any key when ready, or Esc to give up the job");
  cs.platform.pause(kBetweenBeepsMs);
  cs.platform.beep();
  const Key key = ReadKey(cs, KeyRules{.help = false, .recordFunctionKeys = false});  // F1 has no effect here
  BlankRow78(cs, row);
  if (hasReason) PutRowBack(cs, row - 1, before);
  return key.isEscape() ? PrinterErrorAnswer::Abandon : PrinterErrorAnswer::Retry;
}

}  // namespace grx
