#include "datafiles/master_file.h"

#include <algorithm>
#include <stdexcept>

#include "vocabulary/decimal.h"
#include "platform/error.h"

namespace grx {

namespace {

// A numeric field read in place: a short line simply ends the field early,
// which reads the same as the blanks it lacks.
int Value(std::string_view line, int first, int last) {
  const auto start = static_cast<std::size_t>(first - 1);
  if (start >= line.size()) return 0;
  return static_cast<int>(ReadDecimal(line.substr(start, static_cast<std::size_t>(last - first + 1))));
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

}  // namespace

PlayerRecord ParsePlayerRecord(std::string_view line) {
  PlayerRecord r;
  r.line = std::string(line);
  r.leadingNumber = Value(line, 1, 4);
  r.currentPosition = Value(line, 5, 5);
  r.inactive = Value(line, 10, 10);
  r.playerName = Columns(line, 11, 30);
  // A control byte (NUL, ESC, ...) would reach draft files, reports and the
  // printer as a command rather than a letter.
  for (char& c : r.playerName)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  r.originalPosition = Value(line, 31, 31);
  r.realTeamNumber = Value(line, 32, 33);
  r.tier = Value(line, 36, 36);
  r.lastYearTotalText = Columns(line, 37, 39);
  r.lastYearTotal = Value(line, 37, 39);
  for (int f = 1; f <= 4; ++f) r.lastYearFigures[static_cast<std::size_t>(f)] = Value(line, 37 + 4 * f, 40 + 4 * f);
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
  files::TextReader reader(name);
  std::vector<PlayerRecord> players;
  players.reserve(static_cast<std::size_t>(std::min(capacity, MasterRecordCount(name) + 1)));
  while (!reader.atEnd()) {
    PlayerRecord record = ParsePlayerRecord(reader.readLine());
    const int k = static_cast<int>(players.size()) + 1;
    if (k > capacity)
      throw GrxError(err::kSubscript, 0,
                     reader.name() + " holds more than " + std::to_string(capacity) + " players");
    if (const auto problem = PlayerRecordProblem(record))
      throw GrxError(err::kTypeMismatch, 0, RecordName(reader.name(), k) + " has " + *problem);
    players.push_back(std::move(record));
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
  const std::string bytes = files::ReadBytes(name);
  const auto whole = bytes.size() / kMasterRecordLength;
  for (std::size_t k = 0; k < whole; ++k) {
    const std::string_view record = std::string_view(bytes).substr(k * kMasterRecordLength, kMasterRecordLength);
    const auto lineEnd = record.find_first_of("\r\n");
    if (lineEnd != kMasterLineLength || record.substr(kMasterLineLength) != "\r\n")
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

PlayerRecord MasterFileUpdater::ReadRecord(int k) const {
  if (k < 1 || k > recordCount_)
    throw GrxError(err::kInputPastEnd, 0, name_ + " has no record " + std::to_string(k));
  const std::string bytes = file_.read(k);
  if (bytes.compare(kMasterLineLength, 2, "\r\n") != 0)
    throw GrxError(err::kTypeMismatch, 0, RecordName(name_, k) + " no longer ends with CR LF");
  return ParsePlayerRecord(std::string_view(bytes).substr(0, kMasterLineLength));
}

void MasterFileUpdater::RewriteRecord(int k, long leadingNumber, int currentPosition, int inactive, int realTeam) {
  std::string line = ReadRecord(k).line;
  Put(line, 1, RightField(FormatNumber(leadingNumber), 4));
  Put(line, 5, std::string(1, Digit(currentPosition, "a position code")));
  Put(line, 10, std::string(1, Digit(inactive, "the inactive mark")));
  Put(line, 32, RightField(FormatNumber(realTeam), 2));
  file_.write(k, line + "\r\n");
  file_.sync();
}

}  // namespace grx
