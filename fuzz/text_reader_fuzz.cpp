// files::TextReader over any file: the first byte chooses, bit by bit, a
// readLine (0) or a readItem (1) for each step; the rest is the file.
#include <vector>

#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr char kFile[] = "ITEMS.TXT";

void ReadMixed(std::uint8_t pattern, std::string_view content) {
  grx::files::TextReader reader("items.txt");  // found whatever the case of its name
  std::size_t steps = 0;
  for (int bit = 0; !reader.atEnd(); bit = (bit + 1) % 8) {
    FUZZ_CHECK(++steps <= content.size(), "every read moves on");
    if ((pattern >> bit) & 1) {
      const bool itemsLeft = !reader.atEndOfItems();
      try {
        const std::string item = reader.readItem();
        FUZZ_CHECK(itemsLeft, "an item is found only where atEndOfItems says one is");
        FUZZ_CHECK(item.find_first_of("\r\n") == std::string::npos, "an item stays within its line");
      } catch (const grx::GrxError& e) {
        FUZZ_CHECK(!itemsLeft, "readItem fails only past the last item");
        FUZZ_CHECK(e.number() == grx::err::kInputPastEnd, "reading past the last item is error 62");
        return;
      }
    } else {
      const std::string line = reader.readLine();  // atEnd() is false: never 62 here
      FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
    }
  }
  try {
    reader.readLine();
    FUZZ_CHECK(false, "readLine at the end is error 62");
  } catch (const grx::GrxError& e) {
    FUZZ_CHECK(e.number() == grx::err::kInputPastEnd, "readLine at the end is error 62");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  if (size == 0) return 0;
  const std::string_view content = grx::testing::AsText(data + 1, size - 1);
  grx::testing::PutFile(kFile, content);

  ReadMixed(data[0], content);

  grx::files::TextReader lines(kFile);
  for (const std::string& expected : grx::testing::ReferenceLines(content))
    FUZZ_CHECK(lines.readLine() == expected, "lines split at CR LF, LF or a bare CR");
  FUZZ_CHECK(lines.atEnd(), "nothing is left after the last line");

  // Unquoted items of one line are the text between its commas, blanks in
  // front dropped.
  grx::files::TextReader items(kFile);
  if (content.find_first_of("\"\r\n\t") == std::string_view::npos) {
    std::string_view rest = content;
    while (!items.atEndOfItems()) {
      const auto comma = rest.find(',');
      std::string_view expected = rest.substr(0, comma);
      while (!expected.empty() && expected.front() == ' ') expected.remove_prefix(1);
      const std::string item = items.readItem();
      FUZZ_CHECK(item == expected, "items are the texts between commas");
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
  }
  return 0;
}
