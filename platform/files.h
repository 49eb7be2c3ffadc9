// Files in the current directory, as the programs use them.
//
// Names are compared without regard to letter case: opening "FOOTBALL.tem"
// finds FOOTBALL.TEM, and writing "colors.ksv" replaces an existing
// COLORS.KSV rather than creating a second file.  Every line written ends
// with CR LF; readers take CR LF, a bare LF and a bare CR alike as the
// end of a line.  Failures arrive as GrxError with
// the programs' error numbers (53 not found, 61 disk full, 62 reading past
// the end, 64 bad name, 70 write-protected, ...).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grx::files {

// The name of the existing entry of the current directory that matches
// `name` without regard to case (an exact match first); `name` itself when
// none does.  Names with a directory part are resolved in that directory.
std::string Resolve(const std::string& name);
// True when two names differ at most in the letter case of A-Z, the rule
// Resolve finds names by.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

bool Exists(const std::string& name);
// Words for a name that is there but is no file to read or write (a
// folder, a device, a named pipe), naming it as found; nothing for a file
// or a name that is not there.
std::optional<std::string> NotAFile(const std::string& name);
std::int64_t Length(const std::string& name);           // 53 when missing
void Delete(const std::string& name);                   // 53 when missing
void Rename(const std::string& from, const std::string& to);  // replaces `to`

// DOS wildcard matching of one name against a pattern such as *.*,
// *.90F or Q: "*" matches the rest of the name or extension, "?" one
// character; letter case does not matter; a name without "." has an empty
// extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The whole content of a file, byte for byte (53 when missing).  A file
// longer than kLargestWholeRead is refused with 9 and words that say so:
// no league file comes near it, and a file the user names may be of any
// size (LineStream reads those).
inline constexpr std::int64_t kLargestWholeRead = std::int64_t{256} << 20;
std::string ReadBytes(const std::string& name);

// The same with the name the file was found under (Resolve), for a reader
// that names the file in its errors.
struct FileContent {
  std::string path;
  std::string bytes;
};
FileContent ReadFile(const std::string& name);

struct Listing {
  std::vector<std::string> names;  // sorted without regard to case
  std::uint64_t freeBytes = 0;
};
// Lists the regular files matching `pattern` (an optional drive letter and colon
// is ignored); throws 53 when nothing matches.
Listing List(const std::string& pattern);

// Reads a whole text file, then hands it out line by line or item by item.
class TextReader {
 public:
  explicit TextReader(const std::string& name);  // 53 when missing
  // The same over the bytes of a file already read (ReadFile), for a
  // reader that must judge the very bytes it reads.
  explicit TextReader(FileContent file);

  bool atEnd() const { return pos_ >= data_.size(); }
  // True when only blanks and line ends are left (the end of an item file).
  bool atEndOfItems() const;
  // The next line without its line end; 62 at the end of the file.
  std::string readLine();
  // The next comma-separated item: leading blanks skipped, an item may be
  // enclosed in double quotes (and then hold commas); 62 at the end.  A
  // comma that ends its line is followed by an empty item.
  std::string readItem();
  // The line (from 1) on which the last line or item read began.
  int lastLine() const;

  const std::string& name() const { return name_; }

 private:
  // Where the text goes on after the line end at `at` (CR LF counts once).
  std::size_t skipLineEnd(std::size_t at) const;

  std::string name_;
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t lastStart_ = 0;
  bool afterComma_ = false;  // the last item ended at a comma
};

// Reads a file of any length line by line, a piece at a time, holding no
// more than a piece and one line of it: for files the user names to be
// shown or printed.  Line ends as TextReader takes them; a line longer than
// kLongestLine comes in pieces of that length, one screen each.
class LineStream {
 public:
  static constexpr std::size_t kLongestLine = 2000;
  // 53 when missing or not a file.  `pieceBytes`: how much one read takes.
  explicit LineStream(const std::string& name, std::size_t pieceBytes = 64 * 1024);
  ~LineStream();
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;

  bool atEnd();
  // The next line without its line end; 62 at the end of the file.
  std::string readLine();
  // The bytes read so far, line ends included.
  std::uint64_t consumed() const { return consumed_; }
  const std::string& name() const { return name_; }

 private:
  // Reads the next piece onto what is left; false at the end of the file.
  bool fill();

  std::string name_;
  int fd_ = -1;
  std::size_t pieceBytes_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  std::uint64_t consumed_ = 0;
};

// True when the file holds something other than blanks and line ends (an
// item to read), found without reading more of it than it takes; 53 when
// missing or not a file.
bool HoldsItems(const std::string& name);

// Writes a text file.  Replace writes into a temporary file beside the
// target and renames it over the target on commit(), so a crash leaves the
// old file or the new one; a writer destroyed without commit() leaves the
// old file.  Append adds to the end of the file (creating it when missing).
class TextWriter {
 public:
  enum class Mode { Replace, Append };
  TextWriter(const std::string& name, Mode mode);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void write(std::string_view bytes);     // buffered
  void writeLine(std::string_view line);  // the line and CR LF
  void flush();                           // what is buffered goes to the file
  void sync();                            // flush, then onto the disk
  void commit();                          // sync; Replace: rename into place
  void close() { commit(); }

  const std::string& name() const { return name_; }

 private:
  std::string name_;     // the target as resolved
  std::string tmpName_;  // Replace only
  Mode mode_;
  int fd_ = -1;
  bool done_ = false;
  bool unsynced_ = false;  // bytes written since the last sync
  off_t end_ = -1;         // Append: the file's end after this writer's last write; -1 until known
  std::string buffer_;
};

// Fixed-length record access: record k (from 1) starts at byte
// (k - 1) x length.  Each write goes straight to the file.
class RecordFile {
 public:
  RecordFile(const std::string& name, int recordLength);  // read and write
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::string read(int record) const;  // 62 past the end
  void write(int record, std::string_view bytes);  // exactly one record length
  void sync();
  std::int64_t length() const;
  int recordLength() const { return length_; }

 private:
  std::string name_;
  int length_;
  int fd_ = -1;
};

}  // namespace grx::files
