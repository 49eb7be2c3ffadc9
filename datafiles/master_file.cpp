#include "datafiles/master_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "vocabulary/control_bytes.h"
#include "vocabulary/decimal.h"
#include "vocabulary/positions.h"
#include "platform/error.h"

namespace grx {

namespace {

// A numeric field read in place from `at` up to `end`, by the rule of
// ReadDecimal (leading blanks skipped, an optional minus, the digits up to
// the first other character); a field of at most four columns cannot
// overflow.
int ValueByColumns(const char* at, const char* const end) {
  while (at < end && *at == ' ') ++at;
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  int value = 0;
  for (; at < end && static_cast<unsigned char>(*at - '0') <= 9; ++at) value = value * 10 + (*at - '0');
  return negative ? -value : value;
}

// The same for columns `First`-`Last` (at most four) of a line of at least
// 80 columns.  Digits right-aligned behind blanks, the form of every number
// in a well-kept file, are read as one four-byte word with no branch per
// column: a loop over the columns would guess wrong at every change of a
// number's width.  Anything else is read column by column.
template <int First, int Last>
inline int Value(const char* columns) {
  constexpr int width = Last - First + 1;
  static_assert(width >= 1 && width <= 4 && Last >= 4);
  if constexpr (width == 1) {
    const unsigned digit = static_cast<unsigned char>(columns[First - 1]) - unsigned{'0'};
    return digit <= 9 ? static_cast<int>(digit) : 0;
  } else if constexpr (std::endian::native != std::endian::little) {
    return ValueByColumns(columns + (First - 1), columns + Last);
  } else {
    // The four columns ending at `Last`, the first in the lowest byte;
    // columns before `First` stand as blanks.
    std::uint32_t word;
    std::memcpy(&word, columns + (Last - 4), sizeof word);
    constexpr std::uint32_t kBefore = width == 4 ? 0u : 0xFFFFFFFFu >> (8 * width);
    word = (word & ~kBefore) | (0x20202020u & kBefore);
    // A blank is 0x20 and a digit 0x30-0x39: setting bit 4 turns blanks
    // into '0', and what is then not a digit was neither.
    const std::uint32_t zeros = word | 0x10101010u;
    const std::uint32_t blanks = (~word >> 4) & 0x01010101u;  // 1 in each byte that must be a blank
    const bool digitsOrBlanks = (zeros & 0xF0F0F0F0u) == 0x30303030u &&
                                (((zeros & 0x0F0F0F0Fu) + 0x06060606u) & 0x10101010u) == 0 &&
                                (word & 0x0F0F0F0Fu & (blanks * 0x0Fu)) == 0;
    const bool blanksFirst = (blanks & ~((blanks << 8) | 1u)) == 0;
    if (!digitsOrBlanks || !blanksFirst) [[unlikely]]
      return ValueByColumns(columns + (First - 1), columns + Last);
    std::uint32_t digits = zeros - 0x30303030u;
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;  // two two-digit numbers
    return static_cast<int>((digits * 100 + (digits >> 16)) & 0xFFFFu);
  }
}

char Digit(int value, const char* what) {
  if (value < 0 || value > 9) throw std::invalid_argument(std::string(what) + " must be one digit");
  return static_cast<char>('0' + value);
}

// Overwrites columns from `first` on; the line is always wide enough.
void Put(std::string& line, int first, std::string_view text) {
  std::copy(text.begin(), text.end(), line.begin() + (first - 1));
}

std::string RecordName(const std::string& file, int k) { return file + " record " + std::to_string(k); }

// The length of the line at the front of `bytes`, and of the line end
// after it (CR LF, LF, a bare CR, or none at the end of the file).
std::pair<std::size_t, std::size_t> NextLine(std::string_view bytes) {
  const char* begin = bytes.data();
  const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', bytes.size()));
  const std::size_t upTo = cr ? static_cast<std::size_t>(cr - begin) : bytes.size();
  const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', upTo));
  if (lf) return {static_cast<std::size_t>(lf - begin), 1};
  if (!cr) return {bytes.size(), 0};
  const bool crlf = upTo + 1 < bytes.size() && bytes[upTo + 1] == '\n';
  return {upTo, crlf ? 2 : 1};
}

}  // namespace

namespace {

// True when one of the 80 bytes at `at` is a control byte (IsControlByte):
// a line end, DEL or another control character.  Eight bytes at a time: a
// byte below 32 is the only one whose high bit subtracting 32 sets while
// the byte's own is clear, and DEL the only one that is zero once every
// byte is XORed with 127; a borrow runs on only from a byte so found.
bool HoldsControl(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  std::uint64_t found = 0;
  for (int i = 0; i < kMasterLineLength; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, at + i, sizeof word);
    found |= (word - 32 * kOnes) & ~word;
    const std::uint64_t del = word ^ (127 * kOnes);
    found |= (del - kOnes) & ~del;
  }
  return (found & (128 * kOnes)) != 0;
}

// The length of the line at the front of `bytes` and of its line end, as
// NextLine gives them, and whether the line may hold a control character.
// A record of 80 characters without one and CR LF, as in a well-kept file,
// is known by one look at its bytes.
struct LineAtFront {
  std::size_t length;
  std::size_t end;
  bool mayHoldControls;
};
LineAtFront FindLine(std::string_view bytes) {
  if (bytes.size() >= static_cast<std::size_t>(kMasterRecordLength) && bytes[kMasterLineLength] == '\r' &&
      bytes[kMasterLineLength + 1] == '\n' && !HoldsControl(bytes.data()))
    return {static_cast<std::size_t>(kMasterLineLength), 2, false};
  const auto [length, end] = NextLine(bytes);
  return {length, end, true};
}

// Columns 57-77.  Most files leave them blank, and a line that stops
// before them is read at no cost.
void ReadProjectionFields(PlayerRecord& r, std::string_view line) {
  r.adpTenths.reset();
  r.adpDeviationTenths.reset();
  r.overallRank.reset();
  r.projectedTenths.reset();
  if (line.size() < static_cast<std::size_t>(kAdpColumns.first)) return;
  const std::string_view rest = line.substr(kAdpColumns.first - 1);
  if (rest.find_first_not_of(' ') == std::string_view::npos) return;
  r.adpTenths = ReadProjectionField(line, kAdpColumns);
  r.adpDeviationTenths = ReadProjectionField(line, kAdpDeviationColumns);
  r.overallRank = ReadProjectionField(line, kOverallRankColumns);
  r.projectedTenths = ReadProjectionField(line, kProjectedColumns);
}

// Fills `r` in place from `line`, so a whole file is read without a copy of
// each record.  `mayHoldControls` false: the caller has found no control
// character in the line.
void ParseInto(PlayerRecord& r, std::string_view line, bool mayHoldControls = true) {
  r.line.assign(line);
  // A short line gets blanks past its end, so that every field is read
  // from fixed places.
  std::array<char, kMasterLineLength> blankFilled;
  const char* columns = line.data();
  if (line.size() < blankFilled.size()) {
    blankFilled.fill(' ');
    std::copy_n(line.begin(), line.size(), blankFilled.begin());
    columns = blankFilled.data();
  }
  r.leadingNumber = Value<1, 4>(columns);
  r.currentPosition = Value<5, 5>(columns);
  r.inactive = Value<10, 10>(columns);
  r.originalPosition = Value<31, 31>(columns);
  r.realTeamNumber = Value<32, 33>(columns);
  r.tier = Value<36, 36>(columns);
  r.lastYearTotalText.assign(std::string_view(columns + 36, 3));
  r.lastYearTotal = Value<37, 39>(columns);
  r.lastYearFigures[1] = Value<41, 44>(columns);
  r.lastYearFigures[2] = Value<45, 48>(columns);
  r.lastYearFigures[3] = Value<49, 52>(columns);
  r.lastYearFigures[4] = Value<53, 56>(columns);
  ReadProjectionFields(r, line);
  // A control byte in a name would act on the screen or the printer
  // instead of showing; it stands as a blank.
  r.playerName.assign(std::string_view(columns + 10, 20));
  if (mayHoldControls)
    for (std::size_t i = 0; i < r.playerName.size(); ++i)
      if (IsControlByte(static_cast<unsigned char>(r.playerName[i]))) r.playerName[i] = ' ';
}

}  // namespace

std::optional<int> ReadProjectionField(std::string_view line, ProjectionColumns c) {
  const auto first = static_cast<std::size_t>(c.first - 1);
  if (line.size() <= first) return std::nullopt;
  std::string_view field = line.substr(first, static_cast<std::size_t>(c.width));
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  const bool negative = field.front() == '-';
  if (negative) field.remove_prefix(1);
  auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
  int value = 0;
  std::size_t i = 0;
  for (; i < field.size() && isDigit(field[i]); ++i) value = value * 10 + (field[i] - '0');
  if (i == 0) return std::nullopt;
  if (c.tenths) {
    // One decimal place; a whole number is read as so many units.
    if (i == field.size()) {
      value *= 10;
    } else if (i + 2 == field.size() && field[i] == '.' && isDigit(field[i + 1])) {
      value = value * 10 + (field[i + 1] - '0');
      i += 2;
    }
  }
  if (i != field.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string ProjectionFieldText(int value, ProjectionColumns c) {
  std::string text;
  if (c.tenths) {
    const int magnitude = value < 0 ? -value : value;
    text = (value < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
  } else {
    text = std::to_string(value);
  }
  if (text.size() >= static_cast<std::size_t>(c.width))
    throw std::invalid_argument("the value " + text + " does not fit the " + std::to_string(c.width) +
                                " columns from column " + std::to_string(c.first) + " behind a blank");
  return std::string(static_cast<std::size_t>(c.width) - text.size(), ' ') + text;
}

PlayerRecord ParsePlayerRecord(std::string_view line) {
  PlayerRecord r;
  ParseInto(r, line);
  return r;
}

namespace {

// Position codes 0-7: a blank and the seven positions.
bool KnownPositions(const PlayerRecord& record) {
  return record.currentPosition <= kPositionCount && record.originalPosition <= kPositionCount;
}

}  // namespace

std::optional<std::string> PlayerRecordProblem(const PlayerRecord& record) {
  if (KnownPositions(record)) return std::nullopt;
  if (record.currentPosition > kPositionCount)
    return "position code " + std::to_string(record.currentPosition) + " in column 5 (codes are 1-7)";
  if (record.originalPosition > 7)
    return "position code " + std::to_string(record.originalPosition) + " in column 31 (codes are 1-7)";
  return std::nullopt;
}

std::vector<PlayerRecord> ReadMasterFile(const std::string& name, int capacity,
                                         const std::function<void(int)>& progress) {
  const files::FileContent file = files::ReadFile(name);
  return ParseMasterFile(file.bytes, file.path, capacity, progress);
}

std::vector<PlayerRecord> ParseMasterFile(std::string_view bytes, const std::string& name, int capacity,
                                          const std::function<void(int)>& progress) {
  std::vector<PlayerRecord> players;
  const auto records = bytes.size() / kMasterRecordLength + 1;
  players.reserve(std::min(static_cast<std::size_t>(std::max(capacity, 0)), records));
  MasterRecordReader reader(bytes, name, capacity);
  while (const PlayerRecord* record = reader.next()) {
    players.push_back(*record);
    if (progress) progress(reader.number());
  }
  return players;
}

const PlayerRecord* MasterRecordReader::next() {
  if (rest_.empty()) return nullptr;
  const LineAtFront line = FindLine(rest_);
  const int k = number_ + 1;
  if (k > capacity_)
    throw GrxError(err::kSubscript, 0, name_ + " holds more than " + std::to_string(capacity_) + " players");
  ParseInto(record_, rest_.substr(0, line.length), line.mayHoldControls);
  rest_.remove_prefix(line.length + line.end);
  if (!KnownPositions(record_)) [[unlikely]]
    throw GrxError(err::kTypeMismatch, 0, RecordName(name_, k) + " has " + *PlayerRecordProblem(record_));
  number_ = k;
  return &record_;
}

int MasterRecordCount(const std::string& name) {
  return static_cast<int>(files::Length(name) / kMasterRecordLength);
}

std::string FreeAgentLine(std::string_view playerName, int position, int realTeam) {
  std::string line(kMasterLineLength, ' ');
  const std::string code(1, Digit(position % 10, "a position code"));
  Put(line, 5, code);
  Put(line, 11, LeftField(playerName, 20));
  Put(line, 31, code);
  Put(line, 32, RightField(FormatNumber(realTeam), 2));
  Put(line, 34, "239");
  return line;
}

std::string FormatPlayerRecord(const PlayerRecord& r) {
  std::string line(kMasterLineLength, ' ');
  auto number = [&line](int first, int width, long value, const char* what) {
    if (!FitsField(value, width))
      throw std::invalid_argument(std::string(what) + " " + std::to_string(value) + " does not fit " +
                                  std::to_string(width) + " columns");
    Put(line, first, RightField(FormatNumber(value), width));
  };
  number(1, 4, r.leadingNumber, "leading number");
  Put(line, 5, std::string(1, Digit(r.currentPosition, "a position code")));
  Put(line, 10, std::string(1, Digit(r.inactive, "the inactive mark")));
  Put(line, 11, LeftField(r.playerName, 20));
  Put(line, 31, std::string(1, Digit(r.originalPosition, "a position code")));
  number(32, 2, r.realTeamNumber, "real team");
  Put(line, 36, std::string(1, Digit(r.tier, "a tier")));
  number(37, 3, r.lastYearTotal, "total");
  for (int f = 1; f <= 4; ++f) number(37 + 4 * f, 4, r.lastYearFigures[static_cast<std::size_t>(f)], "figure");
  auto projection = [&line](const std::optional<int>& value, ProjectionColumns c) {
    if (value) Put(line, c.first, ProjectionFieldText(*value, c));
  };
  projection(r.adpTenths, kAdpColumns);
  projection(r.adpDeviationTenths, kAdpDeviationColumns);
  projection(r.overallRank, kOverallRankColumns);
  projection(r.projectedTenths, kProjectedColumns);
  return line;
}

void AppendFreeAgent(const std::string& name, std::string_view playerName, int position, int realTeam) {
  std::string bytes = FreeAgentLine(playerName, position, realTeam) + "\r\n";
  if (files::Exists(name)) {
    const std::string before = files::ReadBytes(name);
    // A last line cut off after its CR needs only the LF: another CR would
    // stay in that player's line and break the file's 82-byte records.
    if (!before.empty() && before.back() != '\n') bytes.insert(0, before.back() == '\r' ? "\n" : "\r\n");
  }
  files::TextWriter writer(name, files::TextWriter::Mode::Append);
  writer.write(bytes);
  writer.commit();
}

std::optional<std::string> FixedRecordProblem(const std::string& name) {
  return FixedRecordProblemIn(files::ReadBytes(name));
}

std::optional<std::string> FixedRecordProblemIn(std::string_view bytes) {
  const auto whole = bytes.size() / kMasterRecordLength;
  for (std::size_t k = 0; k < whole; ++k) {
    const std::string_view record = bytes.substr(k * kMasterRecordLength, kMasterRecordLength);
    const std::string_view text = record.substr(0, kMasterLineLength);
    const bool endsInText = std::memchr(text.data(), '\r', text.size()) || std::memchr(text.data(), '\n', text.size());
    if (endsInText || record.substr(kMasterLineLength) != "\r\n")
      return "record " + std::to_string(k + 1) +
             " is not 80 characters followed by CR LF (every record must be, so that record k starts at byte 82 x (k - 1))";
  }
  if (bytes.size() % kMasterRecordLength != 0)
    return "its length of " + std::to_string(bytes.size()) + " bytes is not a whole number of 82-byte records";
  return std::nullopt;
}

MasterFileUpdater::MasterFileUpdater(const std::string& name)
    : name_(files::Resolve(name)), file_(name_, kMasterRecordLength) {
  if (const auto problem = FixedRecordProblem(name_))
    throw GrxError(err::kTypeMismatch, 0, name_ + " cannot be changed: " + *problem);
  recordCount_ = static_cast<int>(file_.length() / kMasterRecordLength);
}

MasterFileUpdater::MasterFileUpdater(const std::string& name, std::string_view bytes)
    : name_(files::Resolve(name)), file_(name_, kMasterRecordLength) {
  // The file changed since the caller read it: its records are checked again.
  if (file_.length() != static_cast<std::int64_t>(bytes.size())) {
    if (const auto problem = FixedRecordProblem(name_))
      throw GrxError(err::kTypeMismatch, 0, name_ + " cannot be changed: " + *problem);
  }
  recordCount_ = static_cast<int>(file_.length() / kMasterRecordLength);
}

PlayerRecord MasterFileUpdater::ReadRecord(int k) const {
  if (k < 1 || k > recordCount_)
    throw GrxError(err::kInputPastEnd, 0, name_ + " has no record " + std::to_string(k));
  const std::string bytes = file_.read(k);
  if (bytes.compare(kMasterLineLength, 2, "\r\n") != 0)
    throw GrxError(err::kTypeMismatch, 0, RecordName(name_, k) + " no longer ends with CR LF");
  return ParsePlayerRecord(std::string_view(bytes).substr(0, kMasterLineLength));
}

void MasterFileUpdater::RewriteRecord(int k, long leadingNumber, int currentPosition, int inactive, int realTeam) {
  std::string line = ReadRecord(k).line.str();
  Put(line, 1, RightField(FormatNumber(leadingNumber), 4));
  Put(line, 5, std::string(1, Digit(currentPosition, "a position code")));
  Put(line, 10, std::string(1, Digit(inactive, "the inactive mark")));
  Put(line, 32, RightField(FormatNumber(realTeam), 2));
  file_.write(k, line + "\r\n");
  file_.sync();
}

}  // namespace grx
