// The league folder, watched with inotify for the files a board reads: a
// write, a file renamed into place (a take-back's cut-back, a file replaced
// through a temporary), a file made or removed.
#pragma once

#include <string>
#include <vector>

namespace grx::board {

class FolderWatch {
 public:
  // Watches `folder` for the files named `names` (letter case aside).
  FolderWatch(const std::string& folder, std::vector<std::string> names);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  int fd() const { return fd_; }
  // Reads every event waiting; true when one names a watched file (or the
  // system dropped events, so that any may have changed).
  bool Changed();

 private:
  int fd_ = -1;
  std::vector<std::string> names_;
};

// The files the board of `draftName` reads.
std::vector<std::string> BoardFiles(const std::string& draftName);

}  // namespace grx::board
