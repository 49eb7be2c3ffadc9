/*
 * Makes, checks and shows the plan file of a draft against the players of the master file.
 * WritePlan turns a request into a plan and formats it; CheckPlan and ShowPlan read the file back
 * with the same players. A missing master file is no failure here: the list of players is then
 * empty.
 */
#include "grx/plan.h"

#include "datafiles/csv.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

std::string Summary(const std::string& file, const DraftPlan& plan) {
  return file + ": " + PlanSummary(plan) + ", " + std::to_string(plan.roundCount) + " rounds";
}

}  // namespace

PlanPlayers LoadPlanPlayers() {
  if (!files::Exists(kMasterFileName)) return {};
  try {
    return ReadMasterFile(kMasterFileName);
  } catch (const GrxError& e) {
    RefuseDataFile(kMasterFileName, 0, e);
  }
}

std::string WritePlan(const std::string& draftName, const PlanRequest& request, bool force) {
  const std::string file = PlanFileName(draftName);
  if (!force && files::Exists(file)) throw DataError(files::Resolve(file), 0, "is already here; --force replaces it");
  const PlanPlayers players = LoadPlanPlayers();
  const DraftPlan plan = MakeRequestedPlan(request, players);
  // Opened after the plan has been made, so that a request refused by MakeRequestedPlan throws
  // while an existing plan is still untouched.
  files::TextWriter writer(file, files::TextWriter::Mode::Replace);
  writer.write(FormatPlan(plan, players));
  writer.commit();
  return "Wrote " + Summary(file, plan) + ".\n";
}

std::string CheckPlan(const std::string& draftName) {
  const std::string file = PlanFileName(draftName);
  const DraftPlan plan = ReadPlanFile(file, LoadPlanPlayers());
  return Summary(files::Resolve(file), plan) + ": ready to draft.\n";
}

std::string ShowPlan(const std::string& draftName) {
  const std::string file = PlanFileName(draftName);
  const PlanPlayers players = LoadPlanPlayers();
  const DraftPlan plan = ReadPlanFile(file, players);
  return Summary(files::Resolve(file), plan) + "\n" + PlanTable(plan, players);
}

}  // namespace grx
