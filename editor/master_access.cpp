#include "editor/master_access.h"

#include <stdexcept>

namespace grx {

void MasterAccess::OpenMasterForUpdate(const std::string& name, std::string_view bytes) {
  updater_.reset();
  refusal_.clear();
  recordCount_ = static_cast<int>(bytes.size() / kMasterRecordLength);
  if (const auto problem = FixedRecordProblemIn(bytes)) {
    refusal_ = *problem;
    return;
  }
  updater_.emplace(name, bytes);
  recordCount_ = updater_->recordCount();
}

void MasterAccess::WritePlayerRecord(int k, const EditorPlayer& player) {
  if (!updater_) throw std::logic_error("the master file is not open for rewriting");
  updater_->RewriteRecord(k, player.leadingNumber, player.currentPosition, player.inactive,
                          player.realTeamNumber);
}

}  // namespace grx
