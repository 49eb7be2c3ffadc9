#include "datafiles/master_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "vocabulary/decimal.h"
#include "platform/error.h"

namespace grx {

namespace {

// A numeric field read in place, by the rule of ReadDecimal (leading
// blanks skipped, an optional minus, the digits up to the first other
// character); a field of at most four columns cannot overflow, which lets
// this run without a call per field.  A short line simply ends the field
// early, which reads the same as the blanks it lacks.
inline int Value(std::string_view line, int first, int last) {
  auto at = static_cast<std::size_t>(first - 1);
  const std::size_t end = std::min(line.size(), static_cast<std::size_t>(last));
  while (at < end && line[at] == ' ') ++at;
  const bool negative = at < end && line[at] == '-';
  if (negative) ++at;
  int value = 0;
  for (; at < end && line[at] >= '0' && line[at] <= '9'; ++at) value = value * 10 + (line[at] - '0');
  return negative ? -value : value;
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

// Fills `r` in place from `line`, so a whole file is read without a copy of
// each record.
void ParseInto(PlayerRecord& r, std::string_view line) {
  r.line = FixedText<kMasterLineLength>(line);
  // A short line gets blanks past its end, so that every field is read
  // from fixed places.
  std::array<char, kMasterLineLength> columns;
  std::string_view all = line;
  if (line.size() < columns.size()) {
    columns.fill(' ');
    std::copy_n(line.begin(), line.size(), columns.begin());
    all = std::string_view(columns.data(), columns.size());
  }
  r.leadingNumber = Value(all, 1, 4);
  r.currentPosition = Value(all, 5, 5);
  r.inactive = Value(all, 10, 10);
  r.playerName = FixedText<20>(all.substr(10, 20));
  r.originalPosition = Value(all, 31, 31);
  r.realTeamNumber = Value(all, 32, 33);
  r.tier = Value(all, 36, 36);
  r.lastYearTotalText = FixedText<3>(all.substr(36, 3));
  r.lastYearTotal = Value(all, 37, 39);
  for (int f = 1; f <= 4; ++f) r.lastYearFigures[static_cast<std::size_t>(f)] = Value(all, 37 + 4 * f, 40 + 4 * f);
  // A control character in a name would act on the screen or the printer
  // instead of showing; it stands as a blank.
  for (std::size_t i = 0; i < r.playerName.size(); ++i)
    if (static_cast<unsigned char>(r.playerName[i]) < 32) r.playerName[i] = ' ';
}

}  // namespace

PlayerRecord ParsePlayerRecord(std::string_view line) {
  PlayerRecord r;
  ParseInto(r, line);
  return r;
}

std::optional<std::string> PlayerRecordProblem(const PlayerRecord& record) {
  if (record.currentPosition > 7)
    return "position code " + std::to_string(record.currentPosition) + " in column 5 (codes are 1-7)";
  if (record.originalPosition > 7)
    return "position code " + std::to_string(record.originalPosition) + " in column 31 (codes are 1-7)";
  return std::nullopt;
}

std::vector<PlayerRecord> ReadMasterFile(const std::string& name, int capacity,
                                         const std::function<void(int)>& progress) {
  const std::string bytes = files::ReadBytes(name);
  return ParseMasterFile(bytes, files::Resolve(name), capacity, progress);
}

std::vector<PlayerRecord> ParseMasterFile(std::string_view bytes, const std::string& name, int capacity,
                                          const std::function<void(int)>& progress) {
  std::vector<PlayerRecord> players;
  const auto records = bytes.size() / kMasterRecordLength + 1;
  players.reserve(std::min(static_cast<std::size_t>(std::max(capacity, 0)), records));
  while (!bytes.empty()) {
    const auto [length, end] = NextLine(bytes);
    const int k = static_cast<int>(players.size()) + 1;
    if (k > capacity)
      throw GrxError(err::kSubscript, 0, name + " holds more than " + std::to_string(capacity) + " players");
    PlayerRecord& record = players.emplace_back();
    ParseInto(record, bytes.substr(0, length));
    bytes.remove_prefix(length + end);
    if (const auto problem = PlayerRecordProblem(record))
      throw GrxError(err::kTypeMismatch, 0, RecordName(name, k) + " has " + *problem);
    if (progress) progress(k);
  }
  return players;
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
