#include "platform/locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/error.h"
#include "platform/files.h"

namespace grx::files {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes the flock of `kind` on `fd` without waiting; false when another
// holds it the other way.
bool TakeWithoutWaiting(int fd, int kind, const std::string& what) {
  while (::flock(fd, kind | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    ThrowSystemError(errno, what);
  }
  return true;
}

// The exclusive lock on `fd`, without waiting; `fd` is closed when another
// program holds it (false) or the lock fails (thrown).
bool TakeOrClose(int fd, const std::string& what) {
  try {
    if (TakeWithoutWaiting(fd, LOCK_EX, what)) return true;
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return false;
}

}  // namespace

std::string LockFileName(const std::string& name) {
  const auto slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
  // One lock for every spelling of the name, as the files are found.
  for (char& c : leaf) c = Upper(c);
  return folder + "." + leaf + ".lock";
}

std::optional<NameLock> NameLock::TryHold(const std::string& name) {
  const std::string path = LockFileName(name);
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) return HoldFileItself(name, errno, path);
    if (fd < 0) ThrowSystemError(errno, path);
    if (!TakeOrClose(fd, path)) return std::nullopt;
    // The holder before may have removed the file between the open and the
    // lock: a lock on a file no longer there guards nothing, so it is taken
    // again on the file the name now gives.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return NameLock(fd, path);
    ::close(fd);
  }
}

std::optional<NameLock> NameLock::HoldFileItself(const std::string& name, int refused, const std::string& lockPath) {
  // Nothing can take a file's place in a folder that cannot be written, so
  // the lock may be held on the file itself; a file that is not there yet
  // cannot be made there either.
  const int fd = ::open(Resolve(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) ThrowSystemError(refused, lockPath);
  if (!TakeOrClose(fd, name)) return std::nullopt;
  return NameLock(fd, std::string());
}

NameLock::NameLock(NameLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

NameLock& NameLock::operator=(NameLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

NameLock::~NameLock() { release(); }

void NameLock::release() noexcept {
  if (fd_ < 0) return;
  // Removed while still held, so that no other program locks the file on
  // its way out.
  if (!path_.empty()) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

std::optional<FolderUse> FolderUse::TryTake(Kind kind) {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowSystemError(errno, "the current folder");
  FolderUse use(fd);
  if (!TakeWithoutWaiting(fd, kind == Kind::Alone ? LOCK_EX : LOCK_SH, "the current folder")) return std::nullopt;
  return use;
}

FolderUse::FolderUse(FolderUse&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderUse& FolderUse::operator=(FolderUse&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderUse::~FolderUse() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace grx::files
