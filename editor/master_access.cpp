#include "editor/master_access.h"

#include <stdexcept>

namespace grx {

void MasterAccess::OpenMasterForUpdate(const std::string& name) {
  updater_.reset();
  refusal_.clear();
  recordCount_ = MasterRecordCount(name);
  if (const auto problem = FixedRecordProblem(name)) {
    refusal_ = *problem;
    return;
  }
  updater_.emplace(name);
  recordCount_ = updater_->recordCount();
}

void MasterAccess::WritePlayerRecord(int k, const EditorPlayer& player) {
  if (!updater_) throw std::logic_error("the master file is not open for rewriting");
  updater_->RewriteRecord(k, player.leadingNumber, player.currentPosition, player.inactive,
                          player.realTeamNumber);
}

}  // namespace grx
