#include <chrono>
#include <filesystem>

#include "menu_fixture.h"

namespace grx::testing {
namespace {

class PrintQueueTest : public MenuProgramTest {
 protected:
  // The print queue entry, then `name` typed into the file question.
  void Queue(const std::string& name, bool first = true) {
    if (first) Choose(4);
    platform.type(name);
    platform.pushKey(keys::Enter);
  }
  std::string Printed() const { return ReadFile("printer.out"); }
};

TEST_F(PrintQueueTest, FilesArePrintedInTurnWithAFormFeedEachAndThenDeleted) {
  WriteFile("ONE.RPT", std::string(80, 'a') + "\r\n" + std::string(79, 'b') + "\r\nlast\r\n");
  WriteFile("TWO.RPT", "second\n");
  Queue("ONE.RPT");
  platform.pushKey("y");  // add more
  Queue("TWO.RPT", false);
  platform.pushKeys({"n", "x", "y", keys::Esc});  // printer ready, delete, leave
  Run();
  EXPECT_EQ(Printed(), std::string(80, 'a') + std::string(79, 'b') + "\r\nlast\r\n\f" + "second\r\n\f");
  EXPECT_FALSE(std::filesystem::exists("ONE.RPT"));
  EXPECT_FALSE(std::filesystem::exists("TWO.RPT"));
}

TEST_F(PrintQueueTest, EnterAndYBothAskForAnotherFileAndEscAbandonsTheQueue) {
  WriteFile("ONE.RPT", "x\r\n");
  WatchKeys();
  Queue("ONE.RPT");
  platform.pushKey(keys::Enter);
  Queue("ONE.RPT", false);
  platform.pushKeys({keys::Esc, keys::Esc});
  Run();
  EXPECT_FALSE(std::filesystem::exists("printer.out")) << "nothing was printed";
  EXPECT_TRUE(Showed("Add more files to queue (Y/N)? "));
  EXPECT_TRUE(std::filesystem::exists("ONE.RPT"));
}

TEST_F(PrintQueueTest, AMissingFileIsSaidAndAskedAgain) {
  WatchKeys();
  Queue("GONE.RPT");
  platform.pushKeys({keys::Esc, keys::Esc});
  Run();
  EXPECT_TRUE(Showed("*****FILE GONE.RPT IS NOT ON DISK"));
  EXPECT_TRUE(Showed("What file do you want to print? "));
  EXPECT_EQ(platform.beeps(), 1);
}

// The current folder, its parent or the root typed as a file name is not
// a file to print: said like a missing file, and asked again.
TEST_F(PrintQueueTest, AFolderNamedAsTheFileIsSaidAndAskedAgain) {
  for (const std::string name : {".", "..", "/"}) {
    SCOPED_TRACE(name);
    screens.clear();
    HeadlessPlatform fresh;
    std::swap(platform, fresh);
    WatchKeys();
    Queue(name);
    platform.pushKeys({keys::Esc, keys::Esc});
    EXPECT_FALSE(Run().has_value());
    EXPECT_TRUE(Showed("*****FILE " + name + " IS NOT ON DISK"));
    EXPECT_FALSE(Showed("Press any key to return to the main menu")) << "the error handler was reached";
  }
}

TEST_F(PrintQueueTest, EnterAtTheFileQuestionListsTheDirectory) {
  WriteFile("ONE.RPT", "x\r\n");
  WatchKeys();
  Choose(4);
  platform.pushKeys({keys::Enter, "x", keys::Esc, keys::Esc});
  Run();
  EXPECT_TRUE(Showed("ONE.RPT"));
  EXPECT_TRUE(Showed("Press any key to continue ...."));
}

TEST_F(PrintQueueTest, EscWhilePrintingOneFileSendsTheHaltedLineWithoutTheAbortQuestion) {
  std::string many;
  for (int i = 0; i < 10; ++i) many += "line\r\n";
  WriteFile("ONE.RPT", many);
  Queue("ONE.RPT");
  platform.pushKeys({"n", "x"});
  platform.pushTypedAhead(keys::Esc, 2);
  platform.pushKeys({"n", keys::Esc});
  Run();
  EXPECT_EQ(Printed(), "line\r\nline\r\nline\r\n     Printing halted early by operator, 'ESC' key pressed\r\n\f");
}

TEST_F(PrintQueueTest, AbortAllTakesOnlyALoneN) {
  for (const char* name : {"A.RPT", "B.RPT"}) WriteFile(name, "a\r\nb\r\nc\r\n");
  for (const auto& [answer, second] : {std::pair<std::string, bool>{"N", true}, {"no", false}}) {
    std::filesystem::remove("printer.out");
    Queue("A.RPT");
    platform.pushKey("y");
    Queue("B.RPT", false);
    platform.pushKeys({"n", "x"});
    platform.pushTypedAhead(keys::Esc);
    platform.type(answer);
    platform.pushKeys({keys::Enter, "n", keys::Esc});
    Run();
    const std::string printed = Printed();
    EXPECT_EQ(printed.rfind("a\r\n     Printing halted early", 0), 0u) << answer;
    EXPECT_EQ(printed.find("a\r\nb\r\nc\r\n\f") != std::string::npos, second) << answer;
  }
}

TEST_F(PrintQueueTest, SpacePausesAndAnotherKeyEndsTheFileWithItsFormFeed) {
  WriteFile("A.RPT", "1\r\n2\r\n3\r\n");
  WriteFile("B.RPT", "b\r\n");
  WatchKeys();
  Queue("A.RPT");
  platform.pushKey("y");
  Queue("B.RPT", false);
  platform.pushKeys({"n", "x"});
  platform.pushTypedAhead(keys::Space);
  platform.pushKey("k");
  platform.pushTypedAhead("q");
  platform.pushKeys({"n", keys::Esc});
  Run();
  EXPECT_TRUE(Showed("Printing halted per operator request - press a key to continue"));
  EXPECT_EQ(Printed(), "1\r\n\fb\r\n\f") << "q ended the first file after the pause";
}

// A spooler that is down takes the text and then fails the job: nothing of
// it is printed, so after the key the whole file goes out again.
TEST_F(PrintQueueTest, ASpoolerJobThatFailsIsSentAgainWhole) {
  platform.setSetting("GRX_PRINTER",
                      "|if [ -e tried ]; then cat >> printer.out; else touch tried; cat > /dev/null; exit 1; fi");
  WriteFile("A.RPT", "1\r\n\f\r\n2\r\n");
  WatchKeys();
  Queue("A.RPT");
  platform.pushKeys({"n", "x", "k", "n", keys::Esc});  // printer ready, after the error, keep, leave
  EXPECT_FALSE(Run().has_value());
  EXPECT_TRUE(Showed("Hardware error detected! Press any key when ready, or Esc to give up the job"));
  EXPECT_EQ(Printed(), "1\r\n\f\r\n2\r\n\f");
}

// A device that fails loses the line it was sent and goes on with the
// next; a file that lost lines is not offered for deletion.
TEST_F(PrintQueueTest, APrinterThatFailsIsReportedAndPrintingGoesOn) {
  platform.setSetting("GRX_PRINTER", (dir_ / "no-such-folder" / "printer").string());
  WriteFile("A.RPT", "1\r\n2\r\n");
  WatchKeys();
  Queue("A.RPT");
  platform.pushKeys({"n", "x"});
  // Each line fails, and so does the form feed; every failure waits for a key.
  platform.pushKeys({"k", "k", "k", keys::Esc});
  EXPECT_FALSE(Run().has_value());
  EXPECT_TRUE(Showed("Hardware error detected! Press any key when ready, or Esc to give up the job"));
  EXPECT_TRUE(Showed("No such file or directory")) << "the reason";
  EXPECT_FALSE(Showed("Want to delete this(these) file(s) (N/Y) "));
  EXPECT_TRUE(std::filesystem::exists("A.RPT"));
}

// The spooler with no default destination, a command that fails without a
// word, one that takes nothing, and none at all: Esc at the printer-error
// prompt abandons the file, the queue goes on with the next one, and only
// the file printed whole is deleted.
TEST_F(PrintQueueTest, EscAtThePrinterErrorAbandonsTheFileAndTheQueueGoesOn) {
  platform.setPrinterTimeout(std::chrono::milliseconds{200});
  struct Case {
    std::string printer;
    std::string reason;
  };
  const Case cases[] = {
      {"|cat > /dev/null; echo 'lp: Error - No default destination.' >&2; exit 1", "lp: Error - No default destination."},
      {"|false", ""},
      {"|sleep 100", "The printer has taken nothing for 1 second"},
      {"|", "GRX_PRINTER names no printer command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    screens.clear();
    // A.RPT fails; B.RPT goes to a printer that works.
    platform.setSetting("GRX_PRINTER", "|if [ -e a-done ]; then cat >> printer.out; else " + c.printer.substr(1) + "; fi");
    if (c.printer == "|") platform.setSetting("GRX_PRINTER", "|");
    std::filesystem::remove("a-done");
    WriteFile("A.RPT", "a1\r\na2\r\n");
    WriteFile("B.RPT", "b1\r\n");
    WatchKeys();
    Queue("A.RPT");
    platform.pushKey("y");
    Queue("B.RPT", false);
    platform.pushKeys({"n", "x"});
    platform.setOnRead([this, &c](const HeadlessPlatform& p) {
      screens.push_back(p.dump());
      // Once the prompt stands, the next job finds a printer that works.
      if (p.row(22).find("Hardware error detected!") == 0) {
        WriteFile("a-done", "");
        if (c.printer == "|") platform.setSetting("GRX_PRINTER", "|cat >> printer.out");
      }
    });
    platform.pushKeys({keys::Esc, "y", keys::Esc});  // abandon A.RPT, delete, leave
    EXPECT_FALSE(Run().has_value());
    const auto& prompt = ScreenShowing("Hardware error detected! Press any key when ready, or Esc to give up the job");
    EXPECT_EQ(prompt[20].substr(0, c.reason.size()), c.reason);
    if (c.reason.empty()) {
      EXPECT_EQ(prompt[20].substr(0, 9), "    Press");
    }
    EXPECT_EQ(Printed(), "b1\r\n\f");
    EXPECT_TRUE(std::filesystem::exists("A.RPT")) << "A.RPT was not printed";
    EXPECT_FALSE(std::filesystem::exists("B.RPT"));
    std::filesystem::remove("printer.out");
  }
}

// A print command that takes the start of a report and ends well has not
// printed it: the printer-error prompt says so, and the report is not
// offered for deletion.
TEST_F(PrintQueueTest, ACommandThatEndsBeforeTheEndOfTheReportIsAFailedPrint) {
  platform.setSetting("GRX_PRINTER", "|head -c 100 > printer.out");
  std::string report;
  for (int line = 1; line <= 31; ++line) report += "Line " + std::to_string(line) + std::string(70, '.') + "\r\n";
  WriteFile("A.RPT", report);
  WatchKeys();
  Queue("A.RPT");
  platform.pushKeys({"n", "x"});
  platform.pushKeys({keys::Esc, keys::Esc});  // abandon the file at the prompt, leave
  EXPECT_FALSE(Run().has_value());
  const auto& prompt = ScreenShowing("Hardware error detected! Press any key when ready, or Esc to give up the job");
  EXPECT_EQ(prompt[20].substr(0, 56), "The print command ended before it had read the whole job");
  EXPECT_FALSE(Showed("Want to delete this(these) file(s) (N/Y) "));
  EXPECT_EQ(ReadFile("A.RPT"), report);
  EXPECT_EQ(Printed().size(), 100u);
}

// Esc typed while a printer takes nothing brings the printer-error prompt
// before the time-out, and answers it.
TEST_F(PrintQueueTest, EscWhileThePrinterTakesNothingAbandonsTheFile) {
  platform.setPrinterTimeout(std::chrono::milliseconds{4000});
  platform.setSetting("GRX_PRINTER", "|sleep 100");
  WriteFile("A.RPT", "a1\r\na2\r\n");
  WatchKeys();
  Queue("A.RPT");
  platform.pushKeys({"n", "x"});
  platform.pushTypedAhead(keys::Esc, 2);  // not seen by the two looks between the lines
  platform.pushKey(keys::Esc);            // the main menu: leave
  EXPECT_FALSE(Run().has_value());
  EXPECT_EQ(ScreenShowing("Hardware error detected!")[20].substr(0, 33), "The printer has taken nothing yet");
  EXPECT_FALSE(Showed("Want to delete this(these) file(s) (N/Y) "));
  EXPECT_FALSE(Showed("Printing halted per operator request"));
}

// Files ended early, by the operator or by "Abort all the rest", are kept.
TEST_F(PrintQueueTest, OnlyFilesPrintedWholeAreDeleted) {
  std::string many;
  for (int i = 0; i < 10; ++i) many += "line\r\n";
  WriteFile("A.RPT", "a\r\n");
  WriteFile("B.RPT", many);
  WriteFile("C.RPT", "c\r\n");
  Queue("A.RPT");
  platform.pushKey("y");
  Queue("B.RPT", false);
  platform.pushKey("y");
  Queue("C.RPT", false);
  platform.pushKeys({"n", "x"});
  platform.pushTypedAhead(keys::Esc, 3);  // during B.RPT
  platform.type("Y");
  platform.pushKeys({keys::Enter, "y", keys::Esc});  // abort all, delete, leave
  EXPECT_FALSE(Run().has_value());
  EXPECT_FALSE(std::filesystem::exists("A.RPT"));
  EXPECT_TRUE(std::filesystem::exists("B.RPT"));
  EXPECT_TRUE(std::filesystem::exists("C.RPT"));
}

}  // namespace
}  // namespace grx::testing
