/*
 * Turns a thrown GrxError into words on the screen and decides how a program goes on after it.
 * RunUnderErrorHandler wraps a main loop and catches the error, HandleError draws the text and
 * waits for a key, and ProgramToStart finds the path of the program to start next. ErrorText and
 * ErrorDetailText are tied together, because the detail row is decided by how the main text
 * begins.
 */
#include "console/errors.h"

#include "console/frame.h"
#include "console/keyboard.h"
#include "vocabulary/decimal.h"
#include "vocabulary/programs.h"

namespace grx {

std::string ErrorText(const GrxError& error) {
  switch (error.number()) {
    case err::kFileNotFound: return "The function you requested is not on this disk - check your installation";
    case err::kDiskFull: return "Your disk is full, put in a different disk or erase some files";
    case err::kBadFileName: return "The drive may be empty or the name is illegal";
    case err::kPermissionDenied: return "The disk is write-protected, you cannot put anything on it";
    case err::kDiskNotReady: return "Disk drive door is open (disk drive may also be empty)";
    case err::kMediaError: return "Diskette media error.  There is a physical problem with the floppy disk";
    default: break;
  }
  // The data checks raise these two with words of their own.
  if ((error.number() == err::kSubscript || error.number() == err::kTypeMismatch) && !error.detail().empty()) {
    return error.detail().substr(0, 80);
  }
  return "Error " + FormatNumber(error.number()) + " at line " + FormatNumber(error.location()) + " Please note!";
}

// The prefix test below relies on the closing line of ErrorText beginning with "Error ", so
// rewording that line would suppress the detail row.
std::string ErrorDetailText(const GrxError& error) {
  if (error.detail().empty() || error.number() == err::kPrinterTimeout || error.number() == err::kPrinterFault)
    return {};
  // Errors with words of their own say enough; the bare number names no file.
  if (ErrorText(error).rfind("Error ", 0) != 0) return {};
  return error.detail().substr(0, 80);
}

void HandleError(ConsoleState& cs, const GrxError& error) {
  UseNormalPair(cs);
  HideCursorAt(cs, 20, 1);
  ClearRow(cs, 20);
  PrintCentred(cs, 20, ErrorText(error));
  int row = 21;
  if (const std::string detail = ErrorDetailText(error); !detail.empty()) {
    ClearRow(cs, row);
    PrintCentred(cs, row++, detail);
  }
  PrintCentred(cs, row, "Press any key to return to the main menu");
  WaitKey(cs);
}

ProgramStart ProgramToStart(ConsoleState& cs, const std::string& name) {
  std::string path = cs.platform.findProgram(name);
  if (path.empty()) throw GrxError(err::kFileNotFound, 0, "program " + name + " is not installed");
  return ProgramStart{name, std::move(path)};
}

ProgramEnd RunUnderErrorHandler(ConsoleState& cs, bool isMenuProgram, const std::function<ProgramEnd()>& mainLoop) {
  for (;;) {
    try {
      // A normal return leaves the endless loop; after an error the menu program falls through to
      // here and starts its loop afresh.
      return mainLoop();
    } catch (const GrxError& error) {
      try {
        HandleError(cs, error);
        // Stands inside the inner try because ProgramToStart throws when the program is not found,
        // which then ends this one quietly.
        if (!isMenuProgram) return ProgramToStart(cs, kMenuAfterError);
      } catch (const GrxError&) {
        return std::nullopt;  // not even the menu program is there: just end
      }
    }
  }
}

}  // namespace grx
