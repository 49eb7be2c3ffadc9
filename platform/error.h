// GrxError: the one way a failure of the disk, the printer or the screen
// travels from the platform to the program's error handler.
//
// The number is the error number the programs test (53 file not found,
// 61 disk full, 62 reading past the end, ...); the location is the number of
// the place in the program where it arose, 0 when there is none.  `detail`
// carries a plain-words explanation for failures that have no text of their
// own (a malformed data file, a full table), shown in place of the bare
// number.
#pragma once

#include <stdexcept>
#include <string>

#include "vocabulary/error_numbers.h"

namespace grx {

class GrxError : public std::runtime_error {
 public:
  GrxError(int number, int location = 0, std::string detail = {})
      : std::runtime_error(detail.empty() ? "error " + std::to_string(number) : detail),
        number_(number), location_(location), detail_(std::move(detail)) {}

  int number() const { return number_; }
  int location() const { return location_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  int location_;
  std::string detail_;
};

// Maps a system errno to the error number the programs know.
int ErrorNumberFromErrno(int e);

// Throws the GrxError for errno `e`, naming `what` in its detail.
[[noreturn]] void ThrowSystemError(int e, const std::string& what, int location = 0);

}  // namespace grx
