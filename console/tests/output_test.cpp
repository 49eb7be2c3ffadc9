/*
 * Checks the question that asks where a report goes, and the output that then writes it there.
 * ChooseOutput reads queued keys and returns a choice, or nothing on Esc; the file names it gives,
 * such as "SCRN:" and "LPT1:", are the kind ReportOutput is opened with. A report file takes its
 * place only through close(), so the tests compare what is on disk with and without that call.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace grx::testing {
namespace {

using OutputTest = ConsoleTest;

TEST_F(OutputTest, EnterSpaceDigitsAndArrowsChooseTheScreen) {
  for (const std::string& key : {keys::Enter, keys::Space, std::string("7"), keys::Down, std::string("s")}) {
    platform.pushKey(key);
    const auto choice = ChooseOutput(cs);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->fileName, "SCRN:");
    EXPECT_TRUE(choice->toScreen);
  }
  EXPECT_EQ(platform.row(24), std::string(80, ' ')) << "the question row is cleared";
}

TEST_F(OutputTest, PrinterAndEsc) {
  platform.pushKeys({"p"});
  const auto printer = ChooseOutput(cs);
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->fileName, "LPT1:");
  EXPECT_TRUE(printer->toPrinter);
  platform.pushKeys({keys::Esc});
  EXPECT_FALSE(ChooseOutput(cs));
  // Esc leaves the question standing on row 24, while an answer for the screen clears it.
  EXPECT_NE(platform.row(24).find("Direct output to Screen, Printer, or File (S/P/F)"), std::string::npos);
}

TEST_F(OutputTest, FileNameIsTrimmedAndEscInTheFieldAsksAgain) {
  // The first f opens the name field, Esc there goes back to the question, and the capital F opens
  // the field again.
  platform.pushKeys({"f", keys::Esc, "F"});
  platform.type("report.txt   ");
  platform.pushKeys({keys::Enter});
  const auto choice = ChooseOutput(cs);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->fileName, "report.txt");
  EXPECT_TRUE(choice->toFile);
}

// A name that cannot be a report file here is said on the question's row
// and asked for again; nothing is written for it.
TEST_F(OutputTest, AFileNameThatCannotBeWrittenHereIsSaidAndAskedAgain) {
  // Serves two cases: the first names a file inside the folder, the last types the folder's own
  // name in small letters and is told of REPORTS.
  std::filesystem::create_directory("REPORTS");
  const struct {
    std::string typed;
    std::string said;
  } cases[] = {
      {"REPORTS/RANKS.TXT", "A report file name cannot hold / or \\ - hit a key"},
      {"..\\RANKS.TXT", "A report file name cannot hold / or \\ - hit a key"},
      {"/tmp/RANKS.TXT", "A report file name cannot hold / or \\ - hit a key"},
      {"reports", "REPORTS is a folder where a file belongs - hit a key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> rows;
    // Row 24 is copied at each key read, because the message is only there while it waits for its
    // key. The lambda refers to this round's own rows, so every round sets it anew before its keys
    // are read.
    platform.setOnRead([&rows](const HeadlessPlatform& p) { rows.push_back(p.row(24)); });
    platform.pushKeys({"f"});
    platform.type(c.typed);
    platform.pushKeys({keys::Enter, "x"});  // the name, then the message's key
    // No second f is queued: after the message the name field itself comes back, not the question
    // about the screen, printer or file.
    platform.type("RANKS.TXT");
    platform.pushKeys({keys::Enter});
    const auto choice = ChooseOutput(cs);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->fileName, "RANKS.TXT");
    EXPECT_TRUE(choice->toFile);
    // An empty queue shows that the message took one key, the x, and none of the new name.
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&c](const std::string& row) { return row.find(c.said) != std::string::npos; }));
  }
  EXPECT_TRUE(std::filesystem::is_empty("REPORTS"));
}

TEST_F(OutputTest, RefusedOverwriteWithoutANewNameAsksAgain) {
  WriteFile("OLD.TXT", "keep\r\n");
  platform.pushKeys({"f"});
  platform.type("OLD.TXT");
  // n refuses the overwrite, Esc gives no other name, and s answers the question when it is asked
  // again.
  platform.pushKeys({keys::Enter, "n", keys::Esc, "s"});
  const auto choice = ChooseOutput(cs);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->toScreen);
  EXPECT_EQ(ReadFile("OLD.TXT"), "keep\r\n");
}

TEST_F(OutputTest, FunctionKeysRecordedAtTheQuestionAreHandedBackAndATypedNameStartsThemAfresh) {
  FunctionKeys recorded;
  platform.pushKeys({keys::F(7), "p"});
  ChooseOutput(cs, &recorded);
  EXPECT_TRUE(recorded[7]);
  // The same record is passed in again, so F8 must be added to the F7 of the first call rather
  // than replace it.
  platform.pushKeys({keys::F(8), keys::Esc});
  EXPECT_FALSE(ChooseOutput(cs, &recorded));
  EXPECT_TRUE(recorded[7] && recorded[8]) << "an Esc answer keeps them too";
  platform.pushKeys({keys::F(9), "f"});
  platform.type("a.txt");
  platform.pushKeys({keys::Enter});
  ChooseOutput(cs, &recorded);
  EXPECT_FALSE(recorded.any()) << "the name field started them afresh";
}

TEST_F(OutputTest, F1AndF4LeaveTheQuestionWaiting) {
  // Only p gives the answer; the empty queue below shows that the three keys before it were read
  // and that none ended the question.
  platform.pushKeys({keys::F(4), keys::F(1), "x", "p"});
  const auto choice = ChooseOutput(cs);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->toPrinter);
  EXPECT_TRUE(platform.keysLeft() == 0);
}

TEST_F(OutputTest, AReportFileOnlyReplacesTheOldOneWhenComplete) {
  WriteFile("RANK.TXT", "old report\r\n");
  {
    // The scope ends without close(), so the text written so far must not reach the old file.
    ReportOutput out(cs, "rank.txt");
    out.writeLine("half a report");
  }  // cut short
  EXPECT_EQ(ReadFile("RANK.TXT"), "old report\r\n");
  {
    ReportOutput out(cs, "rank.txt");
    out.writeLine("line 1");
    // write() adds no line end, so the form feed and the empty line after it come out as \f\r\n.
    out.write("\f");
    out.writeLine("");
    out.close();
  }
  EXPECT_EQ(ReadFile("RANK.TXT"), "line 1\r\n\f\r\n");
  // One entry means that the name typed in small letters went to RANK.TXT itself and that neither
  // run left a working file behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"RANK.TXT"});
}

TEST_F(OutputTest, ThePrinterReceivesWhatGrxPrinterNames) {
  // The setting is a plain path here, so the printer job lands in a file that can be read back.
  platform.setSetting("GRX_PRINTER", (dir_ / "printer.out").string());
  {
    ReportOutput out(cs, "LPT1:");
    EXPECT_TRUE(out.toPrinter());
    out.writeLine("to paper");
    out.close();
  }
  EXPECT_EQ(ReadFile("printer.out"), "to paper\r\n");
}

TEST_F(OutputTest, TheScreenOutputWritesAtTheCursor) {
  platform.screen().locate(3, 1);
  ReportOutput out(cs, "SCRN:");
  out.writeLine("on screen");
  out.close();
  EXPECT_EQ(Text(3, 1, 9), "on screen");
  // writeLine ends the line on the screen too: from row 3 the cursor goes to row 4.
  EXPECT_EQ(platform.screen().cursorRow(), 4);
}

}  // namespace
}  // namespace grx::testing
