/*
 * Passes pick lines to the open draft file and counts those not yet synced, so that Sync can
 * return at once when nothing is waiting.
 */
#include "draft/draft_file_sink.h"

#include <utility>

#include "platform/error.h"

namespace grx {

void DraftFileSink::Open(DraftFile file) {
  file_.emplace(std::move(file));
  unsynced_ = 0;
}

void DraftFileSink::Close() {
  if (!file_) return;
  // Out of the sink first: a failing close leaves no file half in use.
  DraftFile file = std::move(*file_);
  file_.reset();
  unsynced_ = 0;
  platform_.blockingWork([&] { file.Close(); });
}

void DraftFileSink::Sync() {
  if (!file_ || unsynced_ == 0) return;
  platform_.blockingWork([&] { file_->Sync(); });
  // Reset only after the sync succeeded: if it throws, the lines stay counted and the next call
  // tries again.
  unsynced_ = 0;
}

void DraftFileSink::Append(const PlayerTable& players, const RecordedPick& pick) {
  if (!file_) throw GrxError(err::kFileNotFound, 0, "the draft file is not open for the pick");
  file_->Append(PickLineOf(players, pick));
  unsynced_ += 1;
  if (syncEachPick_) Sync();
}

void DraftFileSink::KeepFirst(int picks) {
  if (!file_) throw GrxError(err::kFileNotFound, 0, "the draft file is not open");
  // Synced first, because CutBack works from the file's name. The old file is closed only once the
  // cut succeeded.
  Sync();
  DraftFile cut = CutBack(file_->fileName(), picks);
  file_->Close();
  file_.emplace(std::move(cut));
  unsynced_ = 0;
}

}  // namespace grx
