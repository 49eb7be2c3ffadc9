// Locks that keep a league's files in use by one program at a time, so that
// two windows never draft one draft or edit one master file side by side,
// and grx import never replaces a league a program is working on.
//
// Each is an flock(2), which the system lets go of when the program ends in
// any way, a kill included: nothing is ever left locked.  A NameLock is held
// on a hidden file beside the file it guards (".TWO.90F.lock" for TWO.90F),
// removed when the lock is let go; one left by a program that was killed is
// hidden from every listing (hidden files are no league files and no
// drafts) and is taken over by the next program that locks the name.  In a
// folder where no file can be made, where nothing can replace a file
// either, the lock is held on the file itself.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace grx::files {

class NameLock {
 public:
  // The lock on the file `name` of the current directory (the name is
  // compared without regard to letter case, and the file need not exist
  // yet), or nothing when another program holds it.  A folder where no
  // lock file can be made (read-only) and the file is not there throws
  // GrxError 70.
  static std::optional<NameLock> TryHold(const std::string& name);

  NameLock(NameLock&& other) noexcept;
  NameLock& operator=(NameLock&& other) noexcept;
  ~NameLock();
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;

  // The hidden file that holds the lock; empty when the lock is held on
  // the file itself.
  const std::string& path() const { return path_; }

 private:
  NameLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  static std::optional<NameLock> HoldFileItself(const std::string& name, int refused, const std::string& lockPath);
  void release() noexcept;

  int fd_ = -1;
  std::string path_;
};

// The hidden file that holds the lock on `name`.
std::string LockFileName(const std::string& name);

// The current folder in use as a league: the programs that work on a league
// share it while they run, and grx import takes it alone to replace one.
class FolderUse {
 public:
  enum class Kind { Shared, Alone };
  // Nothing when another program holds the folder the other way.
  static std::optional<FolderUse> TryTake(Kind kind);

  FolderUse(FolderUse&& other) noexcept;
  FolderUse& operator=(FolderUse&& other) noexcept;
  ~FolderUse();
  FolderUse(const FolderUse&) = delete;
  FolderUse& operator=(const FolderUse&) = delete;

 private:
  explicit FolderUse(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace grx::files
