// CSV as RFC 4180 has it (libcsv underneath): records of fields separated by
// commas, a field in double quotes may hold commas, line ends and doubled
// quotes.  Blanks around an unquoted field are dropped; records whose fields
// are all empty (blank lines) are left out.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace grx {

// Bad data in a file the user gave: the file, the line (0 when the fault is
// not on one line) and what is wrong, in words.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, int line, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

class GrxError;  // platform/error.h

// A league file's read failure (a GrxError) as the user's bad data: the file
// as it is named on disk and, when the reader said, the reason.
[[noreturn]] void RefuseDataFile(const std::string& file, int line, const GrxError& e);

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// The records of `text`.  A NUL byte, bytes that are not UTF-8, a quote out
// of place or a quoted field left open throw DataError naming `fileName`
// and the line.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName);

// One record as a CSV line with CR LF: a field is quoted (its quotes
// doubled) only when it holds a comma, a quote, a line end or a blank at
// either end.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace grx
