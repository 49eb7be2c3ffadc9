// The CSV reader and writer: RFC 4180 quoting both ways, the line each
// record starts on, and the faults it refuses.
#include <gtest/gtest.h>

#include "datafiles/csv.h"

namespace grx {
namespace {

TEST(ParseCsv, QuotedFieldsHoldCommasQuotesAndLineEnds) {
  const auto records = ParseCsv("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",x\r\n\r\n  \r\nlast, spaced \n", "t.csv");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ(records[0].line, 1);
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"two\r\nlines", "x"}));
  EXPECT_EQ(records[1].line, 2);
  // Blank lines hold no record; blanks around an unquoted field are dropped.
  EXPECT_EQ(records[2].fields, (std::vector<std::string>{"last", "spaced"}));
  EXPECT_EQ(records[2].line, 6);
}

TEST(ParseCsv, ALastLineWithoutItsLineEndIsARecord) {
  const auto records = ParseCsv("h\nv", "t.csv");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].fields, std::vector<std::string>{"v"});
  EXPECT_EQ(records[1].line, 2);
}

TEST(ParseCsv, FaultsNameTheirLine) {
  const std::vector<std::pair<std::string, int>> cases{
      {"a\nb\"c\",d\n", 2},
      {"a\n\"open\nstill open\n", 2},
      {"\"x\"y\n", 1},
      // A lone CR ends a record; one left open after it starts on that line.
      {"a,b\r\"open\n", 1},
  };
  for (const auto& [text, line] : cases) {
    try {
      ParseCsv(text, "t.csv");
      ADD_FAILURE() << "accepted " << text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "t.csv");
      EXPECT_EQ(e.line(), line) << text;
      EXPECT_NE(std::string(e.what()).find("not CSV"), std::string::npos);
    }
  }
}

TEST(CsvLine, QuotesOnlyWhatNeedsItAndReadsBackTheSame) {
  const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", "two\nlines", " lead", "", "trail "};
  const std::string line = CsvLine(fields);
  EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" lead\",,\"trail \"\r\n");
  const auto back = ParseCsv("x,x,x,x,x,x,x\r\n" + line, "t.csv");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].fields, fields);
}

}  // namespace
}  // namespace grx
