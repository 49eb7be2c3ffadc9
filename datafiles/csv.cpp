#include "datafiles/csv.h"

#include <csv.h>

#include <new>
#include <optional>

#include "platform/error.h"
#include "platform/files.h"
#include "vocabulary/message_text.h"

namespace grx {

void RefuseDataFile(const std::string& file, int line, const GrxError& e) {
  if (e.number() == err::kFileNotFound) throw DataError(files::Resolve(file), 0, "is not here");
  throw DataError(files::Resolve(file), line, e.detail().empty() ? e.what() : e.detail());
}

namespace {

// libcsv's parser with its buffer freed on every way out.
class Parser {
 public:
  Parser() {
    if (csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  }
  ~Parser() { csv_free(&p_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &p_; }

 private:
  csv_parser p_{};
};

// What the callbacks build while the parser runs.
struct Collector {
  std::vector<CsvRecord> records;
  CsvRecord current;
  bool inRecord = false;
  int line = 0;
};

void EndField(void* data, std::size_t size, void* collector) {
  auto& c = *static_cast<Collector*>(collector);
  if (!c.inRecord) {
    c.inRecord = true;
    c.current.line = c.line;
  }
  c.current.fields.emplace_back(data == nullptr ? "" : std::string(static_cast<const char*>(data), size));
}

void EndRecord(int, void* collector) {
  auto& c = *static_cast<Collector*>(collector);
  bool blank = true;
  for (const auto& f : c.current.fields) blank = blank && f.empty();
  if (!blank) c.records.push_back(std::move(c.current));
  c.current = CsvRecord{};
  c.inRecord = false;
}

// A file a spreadsheet saved in its own form, or in another character set,
// is refused as such at its first line that shows it, before any of it is
// read as cells.
void RefuseNonText(std::string_view text, const std::string& fileName) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\0')
      throw DataError(fileName, line, "holds NUL bytes: a binary file, not CSV text (save it as CSV)");
    const std::optional<Utf8Char> c = Utf8CharAt(text, at);
    if (!c) {
      std::string_view bad = text.substr(lineStart);
      bad = bad.substr(0, bad.find_first_of("\r\n"));
      throw DataError(fileName, line, "not UTF-8 text (save it as CSV in UTF-8): " + Quoted(bad));
    }
    if (text[at] == '\n') {
      ++line;
      lineStart = at + 1;
    }
    at += c->length;
  }
}

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName) {
  RefuseNonText(text, fileName);
  Parser parser;
  Collector c;
  // Fed a line at a time so that every record knows the line it starts on.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    ++c.line;
    if (!c.inRecord && text.substr(pos, end - pos).find_first_not_of(" \t\r\n") != std::string_view::npos) {
      c.inRecord = true;
      c.current.line = c.line;
    }
    const std::size_t chunk = end - pos;
    if (csv_parse(parser.get(), text.data() + pos, chunk, EndField, EndRecord, &c) != chunk)
      throw DataError(fileName, c.line, std::string("not CSV: ") + csv_strerror(csv_error(parser.get())) +
                                             " (a double quote out of place?)");
    pos = end;
  }
  // A record begun after a lone CR starts on the line that CR ended.
  const int startLine = c.current.line > 0 ? c.current.line : c.line;
  if (csv_fini(parser.get(), EndField, EndRecord, &c) != 0)
    throw DataError(fileName, startLine, "not CSV: a quoted field is never closed");
  return std::move(c.records);
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    const bool quote = f.find_first_of(",\"\r\n") != std::string::npos ||
                       (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t' || f.back() == '\t'));
    if (!quote) {
      line += f;
      continue;
    }
    std::string quoted(2 * f.size() + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), f.data(), f.size()));
    line += quoted;
  }
  return line + "\r\n";
}

}  // namespace grx
