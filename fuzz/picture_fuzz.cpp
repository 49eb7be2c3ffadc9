// FormatPicture over any picture and values.  The input is a picture, a 0
// byte, then the values: each a kind byte (even: a number of the 8 bytes
// that follow; odd: a text of the length in the next byte).
#include <cstring>
#include <stdexcept>

#include "vocabulary/decimal.h"
#include "datafiles/picture.h"
#include "fuzz_support.h"

namespace {

std::vector<grx::PictureValue> Values(std::string_view in) {
  std::vector<grx::PictureValue> values;
  while (!in.empty()) {
    const auto kind = static_cast<unsigned char>(in[0]);
    in.remove_prefix(1);
    if (kind % 2 == 0) {
      long n = 0;
      std::memcpy(&n, in.data(), std::min(sizeof n, in.size()));
      in.remove_prefix(std::min(sizeof n, in.size()));
      values.emplace_back(n);
    } else {
      const std::size_t length = in.empty() ? 0 : std::min<std::size_t>(static_cast<unsigned char>(in[0]), in.size() - 1);
      if (!in.empty()) in.remove_prefix(1);
      values.emplace_back(std::string(in.substr(0, length)));
      in.remove_prefix(length);
    }
  }
  return values;
}

// Where the first field of the picture starts (its size when it has none).
std::size_t FirstField(std::string_view picture) {
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '#') return i;
    if (picture[i] == '\\') {
      std::size_t end = i + 1;
      while (end < picture.size() && picture[end] == ' ') ++end;
      if (end < picture.size() && picture[end] == '\\') return i;
    }
  }
  return picture.size();
}

std::string WithoutCommas(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ',') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = grx::testing::AsText(data, size);
  const auto zero = input.find('\0');
  const std::string_view picture = input.substr(0, zero);
  const std::vector<grx::PictureValue> values =
      zero == std::string_view::npos ? std::vector<grx::PictureValue>{} : Values(input.substr(zero + 1));

  FUZZ_CHECK(grx::FormatPicture(picture, {}) == picture.substr(0, FirstField(picture)),
             "without values the line ends before the first field");
  try {
    const std::string line = grx::FormatPicture(picture, values);
    if (!values.empty()) FUZZ_CHECK(line.size() >= FirstField(picture), "the text before the first field is kept");
  } catch (const std::invalid_argument&) {
    // A text for a number field, or values to spare: the caller's fault, and said so.
  }

  // One number in a field of 1-40 places, with or without commas: written
  // in full, right-aligned, and reading back as itself.
  if (size >= sizeof(long) + 1) {
    long n = 0;
    std::memcpy(&n, data + 1, sizeof n);
    const std::size_t places = data[0] % 40 + 1;
    const bool commas = (data[0] / 40) % 2 == 1;
    const std::string field = std::string(places, '#') + (commas ? "," : "");
    const std::string line = grx::FormatPicture(field, {n});
    const std::string digits = std::to_string(n);
    FUZZ_CHECK(line.size() >= field.size(), "a number field is never narrower than its places");
    FUZZ_CHECK(grx::ReadDecimal(WithoutCommas(line)) == n, "a number is never cut");
    FUZZ_CHECK(line.back() == digits.back(), "a number is right-aligned");
    if (!commas) FUZZ_CHECK(line.find(',') == std::string::npos, "commas only where the picture asks");
  }
  return 0;
}
