// files::MatchesWildcard over any pattern and name: the input is the
// pattern, a 0 byte, and the name (a name alone when there is no 0).
#include <algorithm>

#include "fuzz_support.h"
#include "platform/files.h"

namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  std::transform(u.begin(), u.end(), u.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return u;
}

// Every character of the name and extension replaced by "?", the last "."
// kept: a pattern that must match the name it was made from.
std::string QuestionMarks(std::string_view name) {
  const auto dot = name.rfind('.');
  std::string pattern(name.size(), '?');
  if (dot != std::string_view::npos) pattern[dot] = '.';
  return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using grx::files::MatchesWildcard;
  const std::string_view input = grx::testing::AsText(data, size);
  const auto zero = input.find('\0');
  const std::string_view pattern = zero == std::string_view::npos ? std::string_view("*.*") : input.substr(0, zero);
  const std::string_view name = zero == std::string_view::npos ? input : input.substr(zero + 1);

  const bool matches = MatchesWildcard(pattern, name);
  FUZZ_CHECK(MatchesWildcard(Upper(pattern), Upper(name)) == matches, "letter case does not matter");
  FUZZ_CHECK(MatchesWildcard("*.*", name), "*.* matches every name");
  FUZZ_CHECK(MatchesWildcard(name, name), "a name matches itself");
  FUZZ_CHECK(MatchesWildcard(QuestionMarks(name), name), "one ? per character matches the name");
  if (name.find('.') == std::string_view::npos) FUZZ_CHECK(MatchesWildcard("*", name), "* matches a name without extension");
  // A "*" at the end of the name part or the extension only widens a match.
  if (matches && pattern.find('.') == std::string_view::npos)
    FUZZ_CHECK(MatchesWildcard(std::string(pattern) + "*", name), "a trailing * keeps every match");
  return 0;
}
