// What every fuzz target shares: a private working folder and a check that
// stops the run with a plain account of the broken rule.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A broken invariant is a finding: libFuzzer saves the input on abort().
#define FUZZ_CHECK(condition, what)                                                                  \
  do {                                                                                               \
    if (!(condition)) {                                                                              \
      std::fprintf(stderr, "invariant broken at %s:%d: %s\n  (%s)\n", __FILE__, __LINE__, what, #condition); \
      std::abort();                                                                                  \
    }                                                                                                \
  } while (false)

namespace grx::testing {

// The readers work in the current folder.  Each fuzzing process gets a
// folder of its own and stays in it: creating a folder per input would cost
// more than the reader itself.  It lies in GRX_FUZZ_TMP when that is set
// (run.sh sets it, and removes it even after a crash), else in memory where
// the machine offers that.
class WorkFolder {
 public:
  WorkFolder() {
    const char* given = std::getenv("GRX_FUZZ_TMP");
    const std::filesystem::path base = given != nullptr && *given != '\0'       ? std::filesystem::path(given)
                                       : std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
    std::string pattern = (base / "grx-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("grx fuzz: no temporary folder");
      std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

 private:
  std::filesystem::path path_;
};

inline void EnterWorkFolder() { static const WorkFolder folder; }

// Replaces `name` in the work folder with `bytes`.
inline void PutFile(const char* name, std::string_view bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0, "the work folder takes a file");
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    FUZZ_CHECK(n > 0, "the work folder takes the bytes");
    put += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The lines of `text` as the text reader hands them out: split at each
// CR LF, LF or bare CR (CR LF counting once), nothing after a final one.
inline std::vector<std::string> ReferenceLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

}  // namespace grx::testing
