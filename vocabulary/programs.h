// The four programs.  A program starts another by a name text; the search
// for it takes an exact match of letter case first and then any case, so
// every text is kept exactly as each program has always written it.
#pragma once

namespace grx {

// The names the programs are installed under.
inline constexpr char kMenuProgram[] = "GRXMNU";
inline constexpr char kDraftProgram[] = "GRXDRAFT";
inline constexpr char kEditorProgram[] = "GRXEDIT";
inline constexpr char kReportProgram[] = "GRXRPT";

// The texts by which they start one another.
inline constexpr char kMenuAfterError[] = "GRXmnu";  // the common error handler
inline constexpr char kMenuFromReports[] = "grxMNU";  // GRXRPT's end; GRXDRAFT and GRXEDIT use kMenuProgram
inline constexpr char kEditorFromMenu[] = "grxEDIT";
inline constexpr char kDraftFromMenu[] = "grxDRAFT";
inline constexpr char kReportsFromMenu[] = "grxRPT";

}  // namespace grx
