/*
 * Lays out one report line by walking a picture from left to right and filling its fields from a
 * list of values. Each position is classified as a literal character, a text field or a number
 * field: a literal is copied, while a field takes the next value and is skipped over whole.
 * Position and value index advance separately, so either the picture or the values can run out
 * first.
 */
#include "datafiles/picture.h"

#include <stdexcept>

#include "vocabulary/decimal.h"

namespace grx {

namespace {

struct Field {
  enum class Kind { Literal, Text, Number } kind = Kind::Literal;
  std::size_t width = 0;   // Text and Number
  bool commas = false;     // Number
  std::size_t length = 1;  // picture characters taken
};

// The field that starts at `pos` of the picture.
Field FieldAt(std::string_view picture, std::size_t pos) {
  if (picture[pos] == '\\') {
    std::size_t end = pos + 1;
    while (end < picture.size() && picture[end] == ' ') ++end;
    if (end < picture.size() && picture[end] == '\\') {
      const std::size_t width = end - pos + 1;
      return {Field::Kind::Text, width, false, width};
    }
    // A backslash without a partner is a literal of length 1, so the blanks scanned above are
    // visited again and copied one by one.
    return {};
  }
  if (picture[pos] == '#') {
    std::size_t end = pos;
    while (end < picture.size() && picture[end] == '#') ++end;
    const bool commas = end < picture.size() && picture[end] == ',';
    // The comma counts as a place: "###," is 4 wide, so 999 gets one blank in front.
    const std::size_t length = end - pos + (commas ? 1 : 0);
    return {Field::Kind::Number, length, commas, length};
  }
  return {};
}

std::string GroupThousands(long n) {
  // Adding 1 before negating keeps the lowest long from overflowing: -5 becomes 4, then 5 as
  // unsigned.
  const std::string digits = std::to_string(n < 0 ? -(n + 1) + 1UL : static_cast<unsigned long>(n));
  std::string grouped;
  // For 1234567 the lead is 1, and commas go in before indexes 1 and 4: 1,234,567.
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i >= lead && (i - lead) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return n < 0 ? "-" + grouped : grouped;
}

// A number wider than its field is written in full, the line growing by the
// extra places: a cut number would show a wrong value, and a marked one
// would still need the places.
std::string NumberText(long n, const Field& field) {
  std::string text = field.commas ? GroupThousands(n) : std::to_string(n);
  if (text.size() >= field.width) return text;
  return std::string(field.width - text.size(), ' ') + text;
}

std::string TextOf(const PictureValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return FormatNumber(std::get<long>(value));
}

}  // namespace

std::string FormatPicture(std::string_view picture, const std::vector<PictureValue>& values) {
  std::string line;
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < picture.size();) {
    const Field field = FieldAt(picture, pos);
    if (field.kind == Field::Kind::Literal) {
      line += picture[pos];
      ++pos;
      continue;
    }
    if (next == values.size()) return line;
    const PictureValue& value = values[next++];
    if (field.kind == Field::Kind::Text) {
      line += LeftField(TextOf(value), static_cast<int>(field.width));
    } else {
      const auto* number = std::get_if<long>(&value);
      if (number == nullptr) throw std::invalid_argument("a text value for a number field of \"" + std::string(picture) + "\"");
      line += NumberText(*number, field);
    }
    pos += field.length;
  }
  if (next < values.size())
    throw std::invalid_argument("more values than fields for \"" + std::string(picture) + "\"");
  return line;
}

}  // namespace grx
