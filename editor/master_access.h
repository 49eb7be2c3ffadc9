// The master file as GRXEDIT holds it for its whole run: open for rewriting
// single records when it is a true file of 82-byte records, and otherwise
// only shown, with the reason why it is never rewritten.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/master_file.h"
#include "editor/editor_table.h"

namespace grx {

class MasterAccess {
 public:
  MasterAccess() = default;
  MasterAccess(const MasterAccess&) = delete;
  MasterAccess& operator=(const MasterAccess&) = delete;

  // Opens `name` for record access when every record is 80 characters and
  // CR LF and the file may be written; otherwise keeps it closed and
  // remembers why.  The record count
  // is the file length divided by 82 either way.  `bytes`: the file as
  // just read, which is checked in place of reading it again.
  void OpenMasterForUpdate(const std::string& name, std::string_view bytes);
  void Close() { updater_.reset(); }

  bool canRewrite() const { return updater_.has_value(); }
  // Why the file is never rewritten; empty when it is.
  const std::string& refusal() const { return refusal_; }
  int recordCount() const { return recordCount_; }

  // Rewrites columns 1-4, 5, 10 and 32-33 of record k from the player's
  // entry and has it on the disk before returning.  Never called when the
  // file cannot be rewritten.
  void WritePlayerRecord(int k, const EditorPlayer& player);

 private:
  std::optional<MasterFileUpdater> updater_;
  std::string refusal_;
  int recordCount_ = 0;
};

}  // namespace grx
