// Loaded into the real GRXDRAFT by the completion test (LD_PRELOAD): notes,
// in the order they happen, every write to a draft file (.90F), every sync
// of one, and every write to the terminal that shows "The draft is
// complete", one word a line in the file GRX_SYNC_LOG names.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDraftFile(int fd) {
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  return n > 4 && std::strncmp(path + n - 4, ".90F", 4) == 0;
}

void Note(const char* what) {
  const char* log = std::getenv("GRX_SYNC_LOG");
  if (log == nullptr) return;
  const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (fd < 0) return;
  const std::string line = std::string(what) + "\n";
  ::syscall(SYS_write, fd, line.data(), line.size());
  ::syscall(SYS_close, fd);
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t n) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (::isatty(fd) && ::memmem(buffer, n, "The draft is complete", 21) != nullptr) Note("shown");
  else if (IsDraftFile(fd)) Note("written");
  return next(fd, buffer, n);
}

extern "C" int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  const int result = next(fd);
  if (IsDraftFile(fd)) Note("synced");
  return result;
}

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  const int result = next(fd);
  if (IsDraftFile(fd)) Note("synced");
  return result;
}
