// ReadDecimal over any field, against a plain reference reading; and
// FormatNumber's text reading back as the number it was made from.
#include <climits>
#include <cstring>

#include "vocabulary/decimal.h"
#include "fuzz_support.h"

namespace {

// Leading blanks, an optional minus, the digits up to the first other
// character; held at the ends of long's range.
long ReferenceDecimal(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  constexpr __int128 kCeiling = static_cast<__int128>(LONG_MAX) + 1;
  __int128 magnitude = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (field[i] - '0');
    if (magnitude > kCeiling) magnitude = kCeiling;
  }
  if (negative) return static_cast<long>(-magnitude);
  return magnitude >= kCeiling ? LONG_MAX : static_cast<long>(magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view field = grx::testing::AsText(data, size);
  FUZZ_CHECK(grx::ReadDecimal(field) == ReferenceDecimal(field), "ReadDecimal reads the field's decimal value");

  if (size >= sizeof(long)) {
    long n = 0;
    std::memcpy(&n, data, sizeof n);
    const std::string text = grx::FormatNumber(n);
    FUZZ_CHECK(grx::ReadDecimal(text) == n, "a written number reads back as itself");
    FUZZ_CHECK((n < 0) == (text[0] == '-') && (n >= 0) == (text[0] == ' '), "the sign place holds a blank or a minus");
    // A field cut from a written number reads as the digits left in it.
    const int width = data[sizeof(long) % size] % 24;
    const std::string right = grx::RightField(text, width);
    FUZZ_CHECK(right.size() == static_cast<std::size_t>(width), "RightField is as wide as asked");
    FUZZ_CHECK(grx::ReadDecimal(right) == ReferenceDecimal(right), "a cut field reads by its digits");
  }
  return 0;
}
