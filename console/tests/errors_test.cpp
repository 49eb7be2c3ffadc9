/*
 * Tests how an error becomes words, rows on the screen and the next program. The first test checks
 * the text alone; the handler tests script a key before the call, since the handler waits for one,
 * and then read the rows it left. The last ones check where control goes afterwards: to the menu
 * program, back into the menu's own loop, or to a started program.
 */
#include <cstring>

#include "console_fixture.h"
#include "vocabulary/decimal.h"

namespace grx::testing {
namespace {

struct TextCase {
  int number;
  // The general text for a number without words quotes this, as in 57 at 120; the cases with words
  // of their own show no trace of it.
  int location;
  const char* text;
};

TEST(ErrorText, EveryNumberInWords) {
  for (const TextCase c : {
           TextCase{53, 0, "The function you requested is not on this disk - check your installation"},
           TextCase{61, 0, "Your disk is full, put in a different disk or erase some files"},
           TextCase{64, 0, "The drive may be empty or the name is illegal"},
           TextCase{70, 0, "The disk is write-protected, you cannot put anything on it"},
           TextCase{71, 0, "Disk drive door is open (disk drive may also be empty)"},
           TextCase{72, 0, "Diskette media error.  There is a physical problem with the floppy disk"},
           TextCase{62, 0, "Error  62 at line  0 Please note!"},
           TextCase{57, 120, "Error  57 at line  120 Please note!"},
       }) {
    EXPECT_EQ(ErrorText(GrxError(c.number, c.location)), c.text);
  }
  EXPECT_EQ(ErrorText(GrxError(err::kSubscript, 0, "MASTER.GRX holds more than 640 players")),
            "MASTER.GRX holds more than 640 players");
}

using HandlerTest = ConsoleTest;

TEST_F(HandlerTest, ErrorsAreShownOnRows20And21) {
  platform.pushKeys({"x"});
  HandleError(cs, GrxError(61));
  EXPECT_NE(platform.row(20).find("Your disk is full"), std::string::npos);
  // Columns count from 1 and string positions from 0: 40 characters start at column 20, position
  // 19.
  EXPECT_EQ(platform.row(21).substr(CentreColumn(40) - 1, 40), "Press any key to return to the main menu");
}

// An error without words of its own names the file on the row below, and
// the key line moves down one row.
TEST_F(HandlerTest, AFileErrorWithoutWordsNamesTheFileOnTheRowBelow) {
  struct DetailCase {
    GrxError error;
    const char* row21;
  };
  for (const DetailCase& c : {
           DetailCase{GrxError(62, 0, "The file FOOTBALL.TEM is empty: it holds none of the data the programs need"),
                      "The file FOOTBALL.TEM is empty: it holds none of the data the programs need"},
           DetailCase{GrxError(75, 0, "T1.90F is a folder where a file belongs"), "T1.90F is a folder where a file belongs"},
       }) {
    // A blank screen for each case keeps the last case's rows from satisfying the checks.
    ClearScreen(cs);
    platform.pushKeys({"x"});
    HandleError(cs, c.error);
    EXPECT_NE(platform.row(20).find("Error " + FormatNumber(c.error.number()) + " at line  0 Please note!"),
              std::string::npos);
    EXPECT_EQ(platform.row(21).substr(static_cast<std::size_t>(CentreColumn(static_cast<int>(std::strlen(c.row21))) - 1),
                                      std::strlen(c.row21)),
              c.row21);
    EXPECT_NE(platform.row(22).find("Press any key to return to the main menu"), std::string::npos);
  }
}

TEST_F(HandlerTest, ErrorsWithWordsOfTheirOwnKeepTheKeyLineOnRow21) {
  // 61 has fixed words, so its detail gets no row; 62 comes without a detail; the type mismatch
  // has a detail yet still adds no row.
  for (const GrxError& error : {GrxError(61, 0, "MASTER.GRX: File too large"), GrxError(62),
                                GrxError(err::kTypeMismatch, 0, "FOOTBALL.TEM line 2: team 2 has no abbreviation")}) {
    ClearScreen(cs);
    platform.pushKeys({"x"});
    HandleError(cs, error);
    EXPECT_NE(platform.row(21).find("Press any key to return to the main menu"), std::string::npos);
    EXPECT_EQ(platform.row(22), std::string(80, ' '));
  }
}

TEST_F(HandlerTest, OtherProgramsGoBackToTheMenuProgram) {
  platform.addProgram("grxmnu");
  platform.pushKeys({"x"});
  // The return type is spelled out because a lambda that only throws would be deduced as void.
  const auto start = RunUnderErrorHandler(cs, false, []() -> ProgramEnd { throw GrxError(53); });
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
}

TEST_F(HandlerTest, TheMenuProgramRunsItsLoopAgain) {
  int runs = 0;
  platform.pushKeys({"x"});
  const auto start = RunUnderErrorHandler(cs, true, [&] {
    // The first run fails and the second ends normally with an empty ProgramEnd, so there is no
    // program to start.
    if (++runs == 1) throw GrxError(62);
    return ProgramEnd{};
  });
  EXPECT_FALSE(start.has_value());
  EXPECT_EQ(runs, 2);
}

TEST_F(HandlerTest, StartingAProgramThatIsNotThereIsError53) {
  // The try block lets the error's number be checked, which EXPECT_THROW would not.
  try {
    ProgramToStart(cs, "grxEDIT");
    FAIL() << "no program should have started";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  // The lookup ignores letter case, while the result keeps the spelling asked for.
  platform.addProgram("GRXEDIT");
  EXPECT_EQ(ProgramToStart(cs, "grxEDIT").name, "grxEDIT");
}

}  // namespace
}  // namespace grx::testing
