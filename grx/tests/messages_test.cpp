// What grx says on standard error: whatever a file or an argument holds,
// nothing in a message acts on the terminal, and a long cell is quoted only
// in part.
#include "grx/tests/grx_fixture.h"
#include "vocabulary/message_text.h"

namespace grx::testing {
namespace {

// No byte of `text` but its line ends acts on a terminal.
::testing::AssertionResult Harmless(const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // A tab or a carriage return fails here as an escape does; of the bytes below 0x20 only the
    // line end passes. The range 0x80 to 0xC1 takes in the C1 controls, such as 0x9B, which some
    // terminals read as ESC [. Without the cast, where char is signed, each byte from 0x80 up
    // would be negative and fall below 0x20.
    if ((u < 0x20 && c != '\n') || u == 0x7F || (u >= 0x80 && u < 0xC2))
      return ::testing::AssertionFailure() << "byte " << static_cast<int>(u) << " in " << Escaped(text);
  }
  return ::testing::AssertionSuccess();
}

class MessagesTest : public GrxTest {};

TEST_F(MessagesTest, ArgumentsAreEscapedInEveryRefusal) {
  WriteFile("FULL.90F", " 2S 11111111111111111 0 0 0 0 0 0 0\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* shown;
  };
  // A hex escape takes every hex digit after it, so "\x9b" and "31m.sums" stand as two literals;
  // joined, they would make one number too large for a char. Status 2 goes with a refused
  // argument, 1 with a refused or unreadable file.
  const std::vector<Case> cases{
      {{"\x1b]2;owned\x07"}, 2, "grx: \"\\x1b]2;owned\\x07\" is not a grx command"},
      {{"export", "FULL", "--bogus\x1b[2J"}, 2, "The following argument was not expected: --bogus\\x1b[2J"},
      {{"export", "--ranking", "\x1b[2J", "FULL"}, 2, "--ranking: Value \\x1b[2J not in range"},
      {{"export", "FULL", "-o", "\x1b[2J.90f"}, 1, "grx: \\x1b[2J.90f: is a draft file"},
      {{"export", "\x1b[2J"}, 2, "grx: \\x1b[2J: a draft's name"},
      {{"simulate", "merge", "\x9b" "31m.sums"}, 1, "grx: \\x9b31m.sums: cannot be read"},
      {{"help", "\x1b[2J"}, 2, "grx: help: no command named \"\\x1b[2J\""},
      {{"import", "players.csv", "--column", "name=\x1b[2J", "--column", "team=\x1b[2J"}, 2,
       "the column is given to another field too (--column name=\\x1b[2J)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Escaped(c.args.back()));
    const GrxRun run = Grx(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << Escaped(run.err);
    EXPECT_TRUE(Harmless(run.err));
  }
}

TEST_F(MessagesTest, CellsOfTheImportAreEscapedAndCut) {
  const std::string megabyteName(1 << 20, 'W');
  WriteFile("players.csv", "Player,Pos,Team\n"
                           "Sam \x1b]2;owned\x07" "Archer,QB,RVT\n" +
                               megabyteName + ",WR,RVT\n");
  const GrxRun run = Grx({"import", "players.csv"});
  ASSERT_EQ(run.status, 0) << Escaped(run.err);
  EXPECT_TRUE(Harmless(run.err));
  // The name is reported last name first, so the escape that began its second word comes to the
  // front of the quotation.
  EXPECT_NE(run.err.find("players.csv:2: warning: characters the league's code page lacks are written as ?: "
                         "\"\\x1b]2;owned\\x07Archer, Sam\""),
            std::string::npos)
      << Escaped(run.err);
  EXPECT_NE(run.err.find("players.csv:3: warning: name cut to 20 characters: \"" + std::string(60, 'W') +
                         "\"... (1048576 characters) -> \"" + std::string(20, 'W') + "\""),
            std::string::npos)
      << run.err.substr(0, 500);
  // Both warnings together stay under 400 bytes, so the megabyte name cannot have been echoed
  // whole, here or in another message.
  EXPECT_LT(run.err.size(), 400u);
}

}  // namespace
}  // namespace grx::testing
