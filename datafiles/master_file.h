// MASTER.GRX, the player master file: one line of 80 characters and CR LF
// (82 bytes) per player; the line number is the player number everywhere.
//
// Columns: 1-4 leading number, 5 current position, 10 inactive mark,
// 11-30 name, 31 original position, 32-33 real team, 34-35 "23" in free
// agents, 36 tier, 37-39 last season's total, 41-56 the four season figures
// of four columns each.  Columns 57-80 hold what a projections export
// carries, each blank when the file lacks it: 57-62 average draft position
// (ADP) and 63-67 its standard deviation, both with one decimal place,
// 68-71 overall rank, 72-77 projected points with one decimal place; 78-80
// are unused.  Other columns are carried along unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace grx {

inline constexpr int kMasterRecordLength = 82;  // 80 characters, CR, LF
inline constexpr int kMasterLineLength = 80;
inline constexpr int kPlayerCapacity = 640;
// The draft program takes at most this many players of one position.
inline constexpr int kPlayersPerPositionCapacity = 200;
inline constexpr char kMasterFileName[] = "MASTER.GRX";

// Text of at most N characters held in place, so that reading a record
// takes no allocation.  Reads as a std::string_view.
template <std::size_t N>
class FixedText {
 public:
  FixedText() = default;
  // The first N characters of `text`.
  explicit FixedText(std::string_view text) { assign(text); }

  // Replaces the text in place with the first N characters of `text`.
  void assign(std::string_view text) {
    size_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    // A whole field is copied in one piece of known size, which compiles to
    // a few moves.
    if (size_ == N) std::memcpy(chars_.data(), text.data(), N);
    else std::copy_n(text.begin(), size_, chars_.begin());
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return chars_[i]; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) { return out << text.view(); }

 private:
  static_assert(N < 256);
  std::array<char, N> chars_{};
  std::uint8_t size_ = 0;
};

struct PlayerRecord {
  FixedText<kMasterLineLength> line;  // the line as read (its first 80 characters), without its line end
  long leadingNumber = 0;
  int currentPosition = 0;  // 0 when blank: no position the user can choose
  int inactive = 0;         // the value of column 10; 1 means inactive
  FixedText<20> playerName;  // 20 characters; control characters read as blanks
  int originalPosition = 0;
  int realTeamNumber = 0;
  int tier = 0;
  FixedText<3> lastYearTotalText;  // the three characters as they stand
  int lastYearTotal = 0;
  std::array<int, 5> lastYearFigures{};  // 1-4; 0 unused
  // Columns 57-77 in tenths (the rank whole); none for a blank field, or
  // one that is not a number, so a file without them reads as before.
  std::optional<int> adpTenths;
  std::optional<int> adpDeviationTenths;
  std::optional<int> overallRank;
  std::optional<int> projectedTenths;
};

// The columns of the projection fields.
struct ProjectionColumns {
  int first;
  int width;
  bool tenths;  // written with one decimal place
};
inline constexpr ProjectionColumns kAdpColumns{57, 6, true};
inline constexpr ProjectionColumns kAdpDeviationColumns{63, 5, true};
inline constexpr ProjectionColumns kOverallRankColumns{68, 4, false};
inline constexpr ProjectionColumns kProjectedColumns{72, 6, true};

// A field of these columns: blank, or a number (a minus sign, digits and,
// for a field in tenths, a decimal point and one digit more) right-aligned
// behind blanks.  None for a blank field or any other text.
std::optional<int> ReadProjectionField(std::string_view line, ProjectionColumns columns);
// The field's text, `columns.width` characters; std::invalid_argument for a
// value too wide for them.
std::string ProjectionFieldText(int value, ProjectionColumns columns);

// The fields of one line.  Columns beyond a short line read as blanks
// (numbers 0, text blank-filled); letters in a number field read as 0; a
// byte below 32 in the name reads as a blank.
PlayerRecord ParsePlayerRecord(std::string_view line);

// What makes a record unusable (a position code of 8 or 9), or nothing.
std::optional<std::string> PlayerRecordProblem(const PlayerRecord& record);

// Reads every line of the master file, line k as player k; CR LF, LF and a
// bare CR each end a line.  `progress`, when given, is told each player
// number as it is read.  More than `capacity` players, or a record with an
// invalid position code, throws GrxError with the reason in its detail.
std::vector<PlayerRecord> ReadMasterFile(const std::string& name = kMasterFileName, int capacity = kPlayerCapacity,
                                         const std::function<void(int)>& progress = {});

// The same from the bytes of the file named `name` (named in the errors),
// for a program that needs the bytes for more than the players.
std::vector<PlayerRecord> ParseMasterFile(std::string_view bytes, const std::string& name,
                                          int capacity = kPlayerCapacity,
                                          const std::function<void(int)>& progress = {});

// The records of the master file's bytes one at a time, by the rules of
// ReadMasterFile, each parsed into the same place: a program that fills
// tables of its own from them needs no list of every record first.
class MasterRecordReader {
 public:
  // `bytes` must outlive the reader; `name` is the file's name in the errors.
  MasterRecordReader(std::string_view bytes, std::string name, int capacity = kPlayerCapacity)
      : rest_(bytes), name_(std::move(name)), capacity_(capacity) {}

  // The next record, or null after the last one; it stays valid until the
  // next call.  Record `capacity` + 1, or one with an invalid position code,
  // throws GrxError as ReadMasterFile does.
  const PlayerRecord* next();
  // The number of the record next() gave last (0 before the first): after
  // an error, the count of the records read before it.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  std::string name_;
  int capacity_;
  int number_ = 0;
  PlayerRecord record_;
};

// The number of whole 82-byte records: the length divided by 82.
int MasterRecordCount(const std::string& name = kMasterFileName);

// The 80 characters of a free agent's record: the name in 11-30, the
// position digit in 5 and 31, the real team in 32-33, "239" in 34-36
// (tier 9), blanks elsewhere.
std::string FreeAgentLine(std::string_view playerName, int position, int realTeam);

// The 80 characters of `record`'s fields in their columns (leading number,
// positions, inactive mark, name, real team, tier, total, figures, and the
// projection fields it holds), blanks elsewhere.  A number too wide for its columns throws
// std::invalid_argument: a cut number would be another number.
std::string FormatPlayerRecord(const PlayerRecord& record);

// Appends a free agent's record in one write: the whole record lands or
// nothing does.  A file whose last line lacks its line end (or the LF of
// it) gets it first, so the new player is a line of his own.
void AppendFreeAgent(const std::string& name, std::string_view playerName, int position, int realTeam);

// Why `name` cannot be changed record by record (a length that is not a
// multiple of 82, a record that is not 80 characters and CR LF), or nothing
// when it can.
std::optional<std::string> FixedRecordProblem(const std::string& name = kMasterFileName);
// The same for the bytes of the file.
std::optional<std::string> FixedRecordProblemIn(std::string_view bytes);

// The master file open for changing single records in place.  Only a file
// of whole 82-byte records is opened: anything else would let a rewrite land
// across two players, so it is refused (GrxError 13 with the reason) before
// a byte is written.
class MasterFileUpdater {
 public:
  explicit MasterFileUpdater(const std::string& name = kMasterFileName);
  // `bytes`: the file as the caller has just read it and found without a
  // FixedRecordProblemIn; it is not read again, only its length compared.
  MasterFileUpdater(const std::string& name, std::string_view bytes);

  int recordCount() const { return recordCount_; }
  PlayerRecord ReadRecord(int k) const;
  // Writes columns 1-4, 5, 10 and 32-33 of record k in their normalised
  // forms (leading number right-aligned in 4, the last 4 characters of a
  // longer one; one digit each for the position and the inactive mark; the
  // real team right-aligned in 2), keeps every other byte, and syncs.
  void RewriteRecord(int k, long leadingNumber, int currentPosition, int inactive, int realTeam);

 private:
  std::string name_;
  files::RecordFile file_;
  int recordCount_ = 0;
};

}  // namespace grx
