/*
 * Turns numbers into fixed-width text and back. FormatNumber makes the text that RightField can
 * fit to its columns; Columns cuts a field out of a line by way of LeftField, and ReadDecimal
 * gives such a field's value. Nothing here reports an error: bad widths give empty text and
 * numbers out of range are held at the ends.
 */
#include "vocabulary/decimal.h"

#include <cmath>
#include <limits>

namespace grx {

std::string FormatNumber(long n) {
  std::string text = std::to_string(n);
  if (n >= 0) text.insert(text.begin(), ' ');
  return text;
}

std::string RightField(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

bool FitsField(long n, int width) {
  const std::string text = FormatNumber(n);
  // The blank in place of a plus sign may be lost, a minus may not: 123 fits 3 columns, -123 needs
  // 4.
  return static_cast<int>(text.size()) - (n >= 0 ? 1 : 0) <= width;
}

std::string LeftField(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

std::string WithoutTrailingBlanks(std::string_view field) {
  const auto end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(field.substr(0, end + 1));
}

long ReadDecimal(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  // Gathered as a negative number, whose range reaches one further.
  constexpr long kMin = std::numeric_limits<long>::min();
  long value = 0;
  bool saturated = false;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    const int digit = field[i] - '0';
    if (saturated) continue;
    // Tests before multiplying, since overflow of a long is undefined. With a least value of -128,
    // value -12 and digit 8 give the limit -12 and pass to -128; digit 9 gives -11 and saturates.
    if (value < (kMin + digit) / 10) {
      saturated = true;
      value = kMin;
      continue;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The least long has no positive counterpart, so negating it would overflow.
  return value == kMin ? std::numeric_limits<long>::max() : -value;
}

long IntPart(double x) {
  // NaN fails both range comparisons below and would reach the conversion, which is undefined for
  // it.
  if (std::isnan(x)) return 0;
  const double f = std::floor(x);
  // Doubles at the ends of long's range are compared as doubles so that the
  // conversion below is always defined.
  if (f >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  if (f <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
  return static_cast<long>(f);
}

std::string CountOf(long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string Columns(std::string_view line, int first, int last) {
  if (first < 1 || last < first) return {};
  const auto start = static_cast<std::size_t>(first - 1);
  const int width = last - first + 1;
  // substr throws when its start lies beyond the end of the line.
  if (start >= line.size()) return std::string(static_cast<std::size_t>(width), ' ');
  return LeftField(line.substr(start), width);
}

}  // namespace grx
