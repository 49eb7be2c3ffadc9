#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/error.h"

namespace grx::files {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessNoCase(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names differing only in case keep a fixed order
}

// Splits "dir/name" into the directory to search ("." when none) and the
// prefix to put back in front of a found entry ("" when none).
struct PathParts {
  std::string dir;
  std::string prefix;
  std::string leaf;
};

PathParts Split(const std::string& name) {
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return {".", "", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(0, slash + 1), name.substr(slash + 1)};
}

// A name no file can have: the disk system would reject it.
void CheckName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos)
    throw GrxError(err::kBadFileName, 0, "\"" + name + "\" is not a file name");
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Hands the descriptor over to a caller that closes it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Writes all of `bytes`, going on after short writes and interruptions.
// Returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The file name of DOS wildcard matching: name part and extension.
std::pair<std::string_view, std::string_view> NameAndExtension(std::string_view s) {
  const auto dot = s.rfind('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

bool MatchesPart(std::string_view pattern, std::string_view part) {
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;  // the rest of the part, whatever it is
    if (i >= part.size()) return false;
    if (pattern[i] != '?' && Lower(pattern[i]) != Lower(part[i])) return false;
  }
  return i == part.size();
}

constexpr std::size_t kWriteBuffer = 64 * 1024;

// A rename is only on the disk once the folder that holds the names is:
// until then a power cut can bring the old file back.
void SyncFolderOf(const std::string& path) {
  const std::string folder = Split(path).dir;
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) ThrowSystemError(errno, folder);
  if (::fsync(fd.get()) != 0 && errno != EINVAL) ThrowSystemError(errno, path);
}

// The names of the folders looked in, each read once and kept until the
// folder's names change: an inotify watch on each says when a name is
// added, removed or renamed, by this program or any other, and the next
// look reads the folder again.  Where inotify cannot be had, every look
// reads the folder.
class FolderNames {
 public:
  FolderNames() : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FolderNames() {
    if (inotify_ >= 0) ::close(inotify_);
  }
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;

  // The names of folder `dir`; false when it cannot be read.
  bool names(const std::string& dir, std::vector<std::string>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    struct stat st {};
    if (inotify_ < 0 || ::stat(dir.c_str(), &st) != 0) return Read(dir, out);
    takeEvents();
    const Key key{st.st_dev, st.st_ino};
    auto it = folders_.find(key);
    if (it == folders_.end()) {
      if (folders_.size() >= kMaxFolders) forgetAll();
      const int wd = ::inotify_add_watch(inotify_, dir.c_str(),
                                         IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                             IN_MOVE_SELF | IN_ONLYDIR);
      if (wd < 0) return Read(dir, out);
      it = folders_.emplace(key, Folder{wd, false, {}}).first;
    }
    Folder& folder = it->second;
    if (!folder.current) {
      if (!Read(dir, folder.names)) return false;
      folder.current = true;
    }
    out = folder.names;
    return true;
  }

 private:
  using Key = std::pair<dev_t, ino_t>;
  struct Folder {
    int wd;
    bool current;  // the names read are still the folder's
    std::vector<std::string> names;
  };
  static constexpr std::size_t kMaxFolders = 32;

  static bool Read(const std::string& dir, std::vector<std::string>& out) {
    DirHandle handle(::opendir(dir.c_str()));
    if (!handle) return false;
    out.clear();
    while (const dirent* entry = ::readdir(handle.get())) out.emplace_back(entry->d_name);
    return true;
  }

  // Every change waiting marks its folder to be read again.
  void takeEvents() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_Q_OVERFLOW) {
          for (auto& [key, folder] : folders_) folder.current = false;
        }
        for (auto it = folders_.begin(); it != folders_.end(); ++it) {
          if (it->second.wd != event->wd) continue;
          if (event->mask & IN_IGNORED) {
            folders_.erase(it);
          } else {
            it->second.current = false;
          }
          break;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  void forgetAll() {
    for (const auto& [key, folder] : folders_) ::inotify_rm_watch(inotify_, folder.wd);
    folders_.clear();
  }

  std::mutex mutex_;
  int inotify_;
  std::map<Key, Folder> folders_;
};

FolderNames& Folders() {
  static FolderNames folders;
  return folders;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string Resolve(const std::string& name) {
  if (name.empty()) return name;
  const PathParts parts = Split(name);
  std::vector<std::string> entries;
  if (!Folders().names(parts.dir, entries)) return name;
  std::vector<std::string> matches;
  for (const std::string& entry : entries)
    if (SameNameIgnoringCase(entry, parts.leaf)) matches.push_back(entry);
  if (matches.empty()) return name;
  if (matches.size() > 1) {
    // Which of them the user means cannot be known; taking either would
    // read one file and write the other.
    std::sort(matches.begin(), matches.end());
    std::string all;
    for (std::size_t i = 0; i < matches.size(); ++i)
      all += (i == 0 ? "" : i + 1 == matches.size() ? " and " : ", ") + parts.prefix + matches[i];
    throw GrxError(err::kFileExists, 0, all + " differ only in letter case - keep one of them");
  }
  return parts.prefix + matches.front();
}

bool Exists(const std::string& name) {
  struct stat st {};
  return !name.empty() && ::stat(Resolve(name).c_str(), &st) == 0;
}

std::optional<std::string> NotAFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::string path = Resolve(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return path + (S_ISDIR(st.st_mode) ? " is a folder where a file belongs" : " is not a file");
}

std::int64_t Length(const std::string& name) {
  CheckName(name);
  const std::string path = Resolve(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) ThrowSystemError(errno, path);
  return static_cast<std::int64_t>(st.st_size);
}

void Delete(const std::string& name) {
  CheckName(name);
  const std::string path = Resolve(name);
  if (::unlink(path.c_str()) != 0) ThrowSystemError(errno, path);
}

void Rename(const std::string& from, const std::string& to) {
  CheckName(from);
  CheckName(to);
  const std::string source = Resolve(from);
  const std::string target = Resolve(to);
  if (::rename(source.c_str(), target.c_str()) != 0) ThrowSystemError(errno, source + " -> " + target);
  SyncFolderOf(target);
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  const auto [patternName, patternExt] = NameAndExtension(pattern);
  const auto [fileName, fileExt] = NameAndExtension(name);
  return MatchesPart(patternName, fileName) && MatchesPart(patternExt, fileExt);
}

Listing List(const std::string& pattern) {
  std::string rest = pattern;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) rest.erase(0, 2);
  const PathParts parts = Split(rest);
  DirHandle dir(::opendir(parts.dir.c_str()));
  if (!dir) ThrowSystemError(errno, parts.dir);

  Listing listing;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string entryName = entry->d_name;
    // Hidden entries (and a writer's temporary files) are not the user's files.
    if (entryName.empty() || entryName[0] == '.') continue;
    if (!MatchesWildcard(parts.leaf, entryName)) continue;
    struct stat st {};
    const std::string path = parts.prefix + entryName;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    listing.names.push_back(entryName);
  }
  if (listing.names.empty()) throw GrxError(err::kFileNotFound, 0, "no file matches " + pattern);
  std::sort(listing.names.begin(), listing.names.end(), LessNoCase);

  struct statvfs fs {};
  if (::statvfs(parts.dir.c_str(), &fs) == 0)
    listing.freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
  return listing;
}

namespace {

// Opens the regular file at `path` for reading; its length in `length`.
int OpenToRead(const std::string& path, std::int64_t& length) {
  // Without O_NONBLOCK a named pipe would hold the open until someone wrote
  // to it; a regular file reads the same either way.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) ThrowSystemError(errno, path);
  // A folder or a device typed where a file is asked for is no file there:
  // reading one would fail without words, or never end (/dev/zero).
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowSystemError(errno, path);
  if (!S_ISREG(st.st_mode)) throw GrxError(err::kFileNotFound, 0, path + " is not a file");
  length = st.st_size;
  return fd.release();
}

// Reads what one read gives at the end of `into`; 0 at the end of the file.
std::size_t ReadSome(int fd, std::string& into, std::size_t most, const std::string& path) {
  const std::size_t had = into.size();
  into.resize(had + most);
  for (;;) {
    const ssize_t n = ::read(fd, into.data() + had, most);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      into.resize(had);
      ThrowSystemError(errno, path);
    }
    into.resize(had + static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
  }
}

}  // namespace

FileContent ReadFile(const std::string& name) {
  CheckName(name);
  FileContent file{Resolve(name), {}};
  const std::string& path = file.path;
  std::int64_t length = 0;
  Fd fd(OpenToRead(path, length));
  const auto tooLong = [&path] {
    return GrxError(err::kSubscript, 0,
                    path + " is larger than the " + std::to_string(kLargestWholeRead >> 20) +
                        " MB a league file may hold");
  };
  if (length > kLargestWholeRead) throw tooLong();
  // Read straight into a buffer of the file's length and a byte more: a
  // regular file gives less than asked only at its end, so one call reads
  // it all; a file that has grown meanwhile fills the buffer and is read on
  // to its end, up to the bound.
  std::string& data = file.bytes;
  data.resize(static_cast<std::size_t>(length) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == data.size()) {
      if (static_cast<std::int64_t>(have) > kLargestWholeRead) throw tooLong();
      data.resize(data.size() * 2);
    }
    const std::size_t asked = data.size() - have;
    const ssize_t n = ::read(fd.get(), data.data() + have, asked);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, path);
    }
    have += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) < asked) break;
  }
  data.resize(have);
  return file;
}

std::string ReadBytes(const std::string& name) { return ReadFile(name).bytes; }

// ---------------------------------------------------------------- TextReader

TextReader::TextReader(const std::string& name) : name_(Resolve(name)), data_(ReadBytes(name)) {}

TextReader::TextReader(FileContent file) : name_(std::move(file.path)), data_(std::move(file.bytes)) {}

bool TextReader::atEndOfItems() const {
  for (std::size_t i = pos_; i < data_.size(); ++i) {
    const char c = data_[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::size_t TextReader::skipLineEnd(std::size_t at) const {
  if (at >= data_.size()) return data_.size();
  if (data_[at] == '\r' && at + 1 < data_.size() && data_[at + 1] == '\n') return at + 2;
  return at + 1;
}

std::string TextReader::readLine() {
  if (atEnd()) throw GrxError(err::kInputPastEnd, 0, name_ + " ends before the line the program needs");
  lastStart_ = pos_;
  afterComma_ = false;
  const auto end = std::min(data_.find_first_of("\r\n", pos_), data_.size());
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = skipLineEnd(end);
  return line;
}

std::string TextReader::readItem() {
  // Blanks before an item belong to no item, and so do line ends, except
  // the one right after a comma: that comma ends the line with an empty item.
  const auto skipped = [this](char c) {
    return c == ' ' || c == '\t' || (!afterComma_ && (c == '\r' || c == '\n'));
  };
  if (atEndOfItems()) throw GrxError(err::kInputPastEnd, 0, name_ + " ends before the item the program needs");
  while (pos_ < data_.size() && skipped(data_[pos_])) ++pos_;
  lastStart_ = pos_;

  std::string item;
  if (data_[pos_] == '"') {
    const auto close = std::min(data_.find_first_of("\"\r\n", pos_ + 1), data_.size());
    item = data_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close;
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    // Anything between the closing quote and the separator is not part of it.
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
  } else {
    const auto end = std::min(data_.find_first_of(",\r\n", pos_), data_.size());
    item = data_.substr(pos_, end - pos_);
    pos_ = end;
  }
  // The comma or the line end (CR LF is one).
  afterComma_ = pos_ < data_.size() && data_[pos_] == ',';
  if (pos_ < data_.size()) pos_ = afterComma_ ? pos_ + 1 : skipLineEnd(pos_);
  return item;
}

int TextReader::lastLine() const {
  int line = 1;
  for (std::size_t i = 0; i < lastStart_ && i < data_.size(); ++i) {
    if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 >= data_.size() || data_[i + 1] != '\n'))) ++line;
  }
  return line;
}

// ---------------------------------------------------------------- LineStream

LineStream::LineStream(const std::string& name, std::size_t pieceBytes)
    : name_(Resolve(name)), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {
  CheckName(name);
  std::int64_t length = 0;
  fd_ = OpenToRead(name_, length);
}

LineStream::~LineStream() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineStream::fill() {
  if (eof_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  if (ReadSome(fd_, buffer_, pieceBytes_, name_) == 0) eof_ = true;
  return !eof_;
}

bool LineStream::atEnd() {
  while (pos_ >= buffer_.size()) {
    if (!fill()) return true;
  }
  return false;
}

std::string LineStream::readLine() {
  if (atEnd()) throw GrxError(err::kInputPastEnd, 0, name_ + " ends before the line the program needs");
  for (;;) {
    const std::string_view held = std::string_view(buffer_).substr(pos_);
    const std::size_t end = held.substr(0, kLongestLine + 1).find_first_of("\r\n");
    if (end != std::string_view::npos) {
      // A CR that ends what is read may be the first half of CR LF.
      if (held[end] == '\r' && end + 1 == held.size() && !eof_) {
        fill();  // the view is taken again from what the buffer holds now
        continue;
      }
      std::size_t next = end + 1;
      if (held[end] == '\r' && next < held.size() && held[next] == '\n') ++next;
      std::string line(held.substr(0, end));
      consumed_ += next;
      pos_ += next;
      return line;
    }
    if (held.size() >= kLongestLine || eof_) {
      std::string piece(held.substr(0, kLongestLine));
      consumed_ += piece.size();
      pos_ += piece.size();
      return piece;
    }
    fill();
  }
}

bool HoldsItems(const std::string& name) {
  CheckName(name);
  const std::string path = Resolve(name);
  std::int64_t length = 0;
  Fd fd(OpenToRead(path, length));
  std::string piece;
  constexpr std::size_t kPiece = 64 * 1024;
  for (;;) {
    piece.clear();
    if (ReadSome(fd.get(), piece, kPiece, path) == 0) return false;
    if (piece.find_first_not_of(" \t\r\n") != std::string::npos) return true;
  }
}

// ---------------------------------------------------------------- TextWriter

TextWriter::TextWriter(const std::string& name, Mode mode) : name_(Resolve(name)), mode_(mode) {
  CheckName(name);
  if (mode_ == Mode::Append) {
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowSystemError(errno, name_);
    return;
  }
  // A target that is a directory, or in a directory that is not there, is
  // reported under the target's name rather than the temporary one.
  struct stat st {};
  if (::stat(name_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) ThrowSystemError(EISDIR, name_);
    // The rename would replace even a write-protected file; it is refused
    // as opening it for writing would be.
    if (::access(name_.c_str(), W_OK) != 0) ThrowSystemError(errno, name_);
  }
  // One temporary name per target: a program killed while it replaces a
  // file leaves at most this one behind, and the next replacement reuses it.
  const PathParts parts = Split(name_);
  tmpName_ = parts.prefix + "." + parts.leaf + ".tmp";
  fd_ = ::open(tmpName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, NewFileMode());
  if (fd_ < 0) ThrowSystemError(errno, name_);
}

TextWriter::~TextWriter() {
  if (done_ || fd_ < 0) return;
  if (mode_ == Mode::Append) {
    // What was written before an error stays; a failure now has nowhere to go.
    try {
      flush();
    } catch (const GrxError&) {
    }
  }
  ::close(fd_);
  if (mode_ == Mode::Replace) ::unlink(tmpName_.c_str());
}

void TextWriter::write(std::string_view bytes) {
  if (done_) throw std::logic_error("write to " + name_ + " after it was closed");
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBuffer) flush();
}

void TextWriter::writeLine(std::string_view line) {
  write(line);
  write("\r\n");
}

void TextWriter::flush() {
  if (buffer_.empty() || fd_ < 0) return;
  // An append either lands whole or not at all, so that a full disk never
  // leaves half a line (half a record) at the end of the file.  The end is
  // asked for once and then followed: the file has no other writer while
  // this one appends.
  off_t before = -1;
  if (mode_ == Mode::Append) {
    if (end_ < 0) end_ = ::lseek(fd_, 0, SEEK_END);
    before = end_;
  }
  const auto size = static_cast<off_t>(buffer_.size());
  const int e = WriteAll(fd_, buffer_);
  buffer_.clear();
  unsynced_ = true;
  if (e != 0) {
    end_ = -1;
    const bool cutBack = before < 0 || ::ftruncate(fd_, before) == 0;
    ThrowSystemError(e, cutBack ? name_ : name_ + " (the end of the file may hold part of the text)");
  }
  if (before >= 0) end_ = before + size;
}

void TextWriter::sync() {
  flush();
  if (fd_ >= 0 && unsynced_) {
    if (::fdatasync(fd_) != 0 && errno != EINVAL) ThrowSystemError(errno, name_);
    unsynced_ = false;
  }
}

void TextWriter::commit() {
  if (done_) return;
  flush();
  // An append file already synced since its last write is on the disk.
  if ((mode_ == Mode::Replace || unsynced_) && ::fsync(fd_) != 0 && errno != EINVAL) ThrowSystemError(errno, name_);
  unsynced_ = false;
  if (mode_ == Mode::Replace) {
    if (::rename(tmpName_.c_str(), name_.c_str()) != 0) ThrowSystemError(errno, name_);
    SyncFolderOf(name_);
  }
  const int fd = fd_;
  fd_ = -1;
  done_ = true;
  if (::close(fd) != 0 && errno != EINTR) ThrowSystemError(errno, name_);
}

// ---------------------------------------------------------------- RecordFile

RecordFile::RecordFile(const std::string& name, int recordLength) : name_(Resolve(name)), length_(recordLength) {
  CheckName(name);
  if (recordLength < 1) throw std::invalid_argument("record length must be at least 1");
  fd_ = ::open(name_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) ThrowSystemError(errno, name_);
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordFile::read(int record) const {
  if (record < 1) throw std::invalid_argument("records count from 1");
  const off_t offset = static_cast<off_t>(record - 1) * length_;
  std::string bytes(static_cast<std::size_t>(length_), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, name_);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < bytes.size())
    throw GrxError(err::kInputPastEnd, 0, name_ + " has no whole record " + std::to_string(record));
  return bytes;
}

void RecordFile::write(int record, std::string_view bytes) {
  if (record < 1) throw std::invalid_argument("records count from 1");
  if (bytes.size() != static_cast<std::size_t>(length_))
    throw std::invalid_argument("a record of " + name_ + " is " + std::to_string(length_) + " bytes");
  const off_t offset = static_cast<off_t>(record - 1) * length_;
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + put, bytes.size() - put, offset + static_cast<off_t>(put));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, name_);
    }
    put += static_cast<std::size_t>(n);
  }
}

void RecordFile::sync() {
  if (::fdatasync(fd_) != 0 && errno != EINVAL) ThrowSystemError(errno, name_);
}

std::int64_t RecordFile::length() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) ThrowSystemError(errno, name_);
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace grx::files
