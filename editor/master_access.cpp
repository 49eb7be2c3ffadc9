#include "editor/master_access.h"

#include <stdexcept>

#include "platform/error.h"
#include "platform/files.h"

namespace grx {

void MasterAccess::OpenMasterForUpdate(const std::string& name, std::string_view bytes) {
  updater_.reset();
  refusal_.clear();
  recordCount_ = static_cast<int>(bytes.size() / kMasterRecordLength);
  if (const auto problem = FixedRecordProblemIn(bytes)) {
    refusal_ = *problem;
    return;
  }
  try {
    updater_.emplace(name, bytes);
  } catch (const GrxError& e) {
    // A file this user may not write, or one on a read-only disk, can
    // still be looked at.
    if (e.number() != err::kPermissionDenied) throw;
    refusal_ = files::Resolve(name) + " is read-only: this user may not write it";
    return;
  }
  recordCount_ = updater_->recordCount();
}

void MasterAccess::WritePlayerRecord(int k, const EditorPlayer& player) {
  if (!updater_) throw std::logic_error("the master file is not open for rewriting");
  updater_->RewriteRecord(k, player.leadingNumber, player.currentPosition, player.inactive,
                          player.realTeamNumber);
}

}  // namespace grx
