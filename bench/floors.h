// The floors the figures are set beside: the least system work their files
// need, each timed by itself, in seconds.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/paired.h"

namespace grx::bench {

inline void MustWrite(int fd, const std::string& bytes) {
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
}

// One open, read(2) and close of the whole file, into a buffer of its
// length and a byte more, kept from one read to the next.
inline double ReadFloor(const char* name) {
  static std::string buffer;
  struct stat st {};
  if (::stat(name, &st) != 0) std::abort();
  buffer.resize(static_cast<std::size_t>(st.st_size) + 1);
  return Timed([name] {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
  });
}

// A file replaced so that a crash leaves the old one or the new one: its
// bytes written in one write(2) to a temporary file, synced, renamed into
// place and the folder synced.
inline double ReplaceFloor(const std::string& name, const std::string& bytes) {
  return Timed([&] {
    const std::string temporary = name + ".floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    MustWrite(fd, bytes);
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), name.c_str()) != 0) std::abort();
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) std::abort();
    ::close(folder);
  });
}

// `lines` lines appended one write(2) each, and one fdatasync; to a new
// file unless `existing`.
inline double AppendFloor(const std::string& name, const std::string& line, int lines, bool existing = false) {
  if (!existing) ::unlink(name.c_str());
  return Timed([&] {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    for (int k = 0; k < lines; ++k) MustWrite(fd, line);
    if (::fdatasync(fd) != 0) std::abort();
    ::close(fd);
  });
}

// `records` records of the file rewritten in place, each pwrite(2) of 82
// bytes followed by its fdatasync.
inline double RewriteFloor(const char* name, int records) {
  const std::string record(82, ' ');
  return Timed([&] {
    const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    for (int k = 0; k < records; ++k) {
      if (::pwrite(fd, record.data(), record.size(), static_cast<off_t>(k) * 82) != 82) std::abort();
      if (::fdatasync(fd) != 0) std::abort();
    }
    ::close(fd);
  });
}

// What a draft's durability needs: its file's header and the team-name
// file each replaced as above, then one write(2) per pick and one sync.
inline double DraftFloor(int picks) {
  return ReplaceFloor("FLOOR.90F", "10S160111011111111111 2 5 6 2 2 2 2\r\n") +
         ReplaceFloor("FLOOR.TMN", std::string(16 * 16, 'T')) +
         AppendFloor("FLOOR.90F", " 123 Player 123, Bench  QB T01  16\r\n", picks, true);
}

}  // namespace grx::bench
