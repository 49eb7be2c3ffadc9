// DraftFileSink: where the Draft's picks go in the draft program, the draft
// file.  Each pick line is appended as the pick is made; a take-back cuts
// the file back through a temporary file and one rename, so that a crash at
// any moment leaves either the old file or the new one.
//
// Invariant: unsynced() counts the lines appended since the last sync; with
// syncEachPick set it is 0 after every pick.
#pragma once

#include <optional>

#include "datafiles/draft_file.h"
#include "engine/draft_engine.h"
#include "platform/platform.h"

namespace grx {

class DraftFileSink : public PickSink {
 public:
  explicit DraftFileSink(Platform& platform) : platform_(platform) {}

  // The draft file to append to from now on (the one open before is left
  // as it stands).
  void Open(DraftFile file);
  bool isOpen() const { return file_.has_value(); }
  // Syncs and closes the file; nothing when none is open.
  void Close();

  // Set when a key may be awaited before the next pick: each pick line is
  // then put onto the disk as it is written.  A draft that runs without a
  // key press syncs once, before its first wait or at its end.
  void SetSyncEachPick(bool each) { syncEachPick_ = each; }
  // Puts every pick line written so far onto the disk (fdatasync).
  void Sync();
  int unsynced() const { return unsynced_; }

  // GrxError when no file is open.
  void Append(const PlayerTable& players, const RecordedPick& pick) override;
  // Cuts the file back to its first `picks` pick lines and goes on
  // appending to the new file; the file open until now stays in use when
  // the cut fails (GrxError).
  void KeepFirst(int picks) override;

 private:
  Platform& platform_;
  std::optional<DraftFile> file_;
  bool syncEachPick_ = true;
  int unsynced_ = 0;
};

}  // namespace grx
