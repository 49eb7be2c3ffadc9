// A planned draft in the draft program: the draft's plan read and checked
// before its first pick or its continuation, and its kept picks, which make
// themselves.
#include "console/console.h"
#include "draft/waits.h"
#include "draft/planned_draft.h"
#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/files.h"
#include "plan/plan_file.h"

namespace grx {

namespace {

// The plan's refusal: where it is (file and line) and what is wrong, on
// rows 20-22, and a key.  Nothing is written; the user may mend the plan
// (grx plan check says the same) or move it away, and name the draft again.
void ShowPlanRefusal(DraftContext& dc, const std::string& where, const std::string& problem) {
  ConsoleState& cs = dc.cs;
  cs.platform.beep();
  ClearRow(cs, 20);
  ClearRow(cs, 21);
  ClearRow(cs, 22);
  PrintCentred(cs, 20, "The draft cannot be drafted by its plan " + where + ":");
  // The problem over two rows of at most 78 characters, cut at a blank.
  std::string rest = problem;
  for (int row = 21; row <= 22 && !rest.empty(); ++row) {
    std::size_t cut = rest.size();
    if (cut > 78) {
      cut = rest.rfind(' ', 78);
      if (cut == std::string::npos || cut == 0) cut = 78;
    }
    PrintCentred(cs, row, rest.substr(0, cut));
    rest = cut < rest.size() ? rest.substr(cut + 1) : "";
  }
  ShowMessage(cs, 24, "Mend the plan (grx plan check) or move it away - hit a key to continue");
  WaitDraftKey(dc);
}

}  // namespace

bool HasDraftPlan(const std::string& draftName) { return files::Exists(PlanFileName(draftName)); }

std::optional<DraftPlan> LoadDraftPlan(DraftContext& dc, const std::string& draftName) {
  const std::string file = PlanFileName(draftName);
  if (!files::Exists(file)) {
    ShowPlanRefusal(dc, file, "it is not here, and the draft was begun by it");
    return std::nullopt;
  }
  try {
    return ReadPlanFile(file, ReadMasterFile(kMasterFileName));
  } catch (const DataError& e) {
    ShowPlanRefusal(dc, e.line() > 0 ? e.file() + ":" + std::to_string(e.line()) : e.file(), e.what());
  } catch (const GrxError& e) {
    ShowPlanRefusal(dc, file, e.detail().empty() ? e.what() : e.detail());
  }
  return std::nullopt;
}

bool PlanFitsDraft(DraftContext& dc, const DraftContents* contents) {
  const DraftSettings& d = dc.settings;
  const std::string file = files::Resolve(PlanFileName(d.draftName));
  std::optional<std::string> problem = PlanRequirementProblem(dc.players, d);
  if (!problem && contents != nullptr) problem = PlanDisagreement(d, *contents);
  if (!problem) return true;
  ShowPlanRefusal(dc, file, *problem);
  return false;
}

std::string PlanLine(const DraftSettings& d) {
  return "Draft plan " + files::Resolve(PlanFileName(d.draftName)) + ": " + PlanSummary(d.plan);
}

std::string KeptPickText(const DraftContext& dc, int player) {
  const DraftState& d = dc.draft;
  std::string text = "Owner" + FormatNumber(d.currentOwner) + " keeps " +
                     WithoutTrailingBlanks(dc.players.playerName[static_cast<std::size_t>(player)]) + " - round" +
                     FormatNumber(d.currentRound);
  if (text.size() > 78) text.resize(78);
  return text;
}

}  // namespace grx
