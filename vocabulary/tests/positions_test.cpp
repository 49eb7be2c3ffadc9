/*
 * Checks the position names, the lookup from abbreviation to code, the range of valid codes and
 * the program start texts. The two name tables must differ only at code 7, and each start text
 * must equal an installed name once letter case is removed.
 */
#include "vocabulary/positions.h"

#include <string>

#include <gtest/gtest.h>

#include "vocabulary/programs.h"

namespace grx {
namespace {

TEST(PositionNames, PositionSevenAsTheProgramCallsIt) {
  const PositionTable draft = PositionNames(SpecialTeamsName::Singular);
  const PositionTable others = PositionNames(SpecialTeamsName::Plural);
  EXPECT_EQ(std::string(draft[7]), "Special Team");
  EXPECT_EQ(std::string(others[7]), "Special Teams");
  EXPECT_EQ(std::string(kPositionName[7]), "Special Teams");
  // Stops at code 6, since 7 is the one entry where the tables differ; index 0 is compared too.
  for (int p = 0; p < kPositionCount; ++p)
    EXPECT_EQ(std::string(draft[static_cast<std::size_t>(p)]), others[static_cast<std::size_t>(p)]) << p;
  EXPECT_EQ(std::string(draft[1]), "Quarterback");
  EXPECT_EQ(std::string(draft[6]), "Defensive Team");
  EXPECT_EQ(std::string(draft[0]), "");
}

TEST(PositionOfAbbrev, EveryAbbreviationFindsItsCodeAndNothingElseDoes) {
  for (int p = 1; p <= kPositionCount; ++p)
    EXPECT_EQ(PositionOfAbbrev(kPositionAbbrev[static_cast<std::size_t>(p)]), p);
  struct Case {
    const char* text;
    int position;
  };
  // The match is exact in case and length, and 0 means no position, for blank as for unknown text.
  for (const Case c : {Case{"QB", 1}, Case{"ST", 7}, Case{"  ", 0}, Case{"", 0}, Case{"qb", 0}, Case{"Q", 0},
                       Case{"QBX", 0}, Case{"XX", 0}})
    EXPECT_EQ(PositionOfAbbrev(c.text), c.position) << '"' << c.text << '"';
}

TEST(IsPosition, OnlyTheSevenCodes) {
  for (const int code : {-1, 0, 8, 10, 99}) EXPECT_FALSE(IsPosition(code)) << code;
  for (int code = 1; code <= 7; ++code) EXPECT_TRUE(IsPosition(code)) << code;
}

TEST(ProgramNames, TheStartTextsNameTheInstalledProgramsInAnyCase) {
  const auto upper = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return s;
  };
  // upper returns a std::string, so the comparisons are of characters, not of array addresses.
  EXPECT_EQ(upper(kMenuAfterError), kMenuProgram);
  EXPECT_EQ(upper(kMenuFromReports), kMenuProgram);
  EXPECT_EQ(upper(kEditorFromMenu), kEditorProgram);
  EXPECT_EQ(upper(kDraftFromMenu), kDraftProgram);
  EXPECT_EQ(upper(kReportsFromMenu), kReportProgram);
}

}  // namespace
}  // namespace grx
