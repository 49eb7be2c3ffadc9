#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/tests/temp_dir.h"

namespace grx {
namespace {

using grx::testing::TempDirTest;

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e.number();
  }
  return 0;
}

// The reason a printer error carries, for the row above the prompt.
std::string ReasonOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e.detail();
  }
  return "no error";
}

// A short time-out, so that the tests of a printer that takes nothing wait
// a moment and not the half minute a user is given.
constexpr std::chrono::milliseconds kShortTimeout{200};

// Prints one job of `text` on the printer `setting`.
void PrintJob(const std::string& setting, const std::string& text = "text\r\n") {
  auto printer = OpenPrinter(setting, kShortTimeout);
  printer->write(text);
  printer->close();
}

class PrinterTest : public TempDirTest {};

TEST_F(PrinterTest, AFilePrinterTakesOneJobAfterAnother) {
  for (const char* job : {"first job\r\n", "second job\r\n"}) {
    auto printer = OpenPrinter("lpt1.out");
    printer->write(job);
    printer->close();
  }
  EXPECT_EQ(ReadFile("lpt1.out"), "first job\r\nsecond job\r\n");
}

TEST_F(PrinterTest, ACommandGetsTheTextOnItsInput) {
  auto printer = OpenPrinter("|cat > printed.txt");
  printer->write("line one\r\n");
  printer->write("\x0c\r\n");
  printer->close();
  EXPECT_EQ(ReadFile("printed.txt"), "line one\r\n\x0c\r\n");
}

TEST_F(PrinterTest, ACommandThatFailsIsAPrinterFault) {
  EXPECT_EQ(ErrorOf([] {
              auto printer = OpenPrinter("|cat > /dev/null; exit 3");
              printer->write("text\r\n");
              printer->close();
            }),
            err::kPrinterFault);
  EXPECT_EQ(ErrorOf([] {
              auto printer = OpenPrinter("|false");
              printer->write("text\r\n");
              printer->close();
            }),
            err::kPrinterFault);
}

TEST_F(PrinterTest, AMissingCommandCannotBeReached) {
  EXPECT_EQ(ErrorOf([] {
              auto printer = OpenPrinter("|grx-no-such-printer-command");
              printer->write("text\r\n");
              printer->close();
            }),
            err::kPrinterTimeout);
}

// A command that stops reading makes the writes fail with a broken pipe;
// that must be error 25, never the end of the program by SIGPIPE.
TEST_F(PrinterTest, ACommandThatStopsReadingIsAFaultNotACrash) {
  const std::string block(64 * 1024, 'x');
  EXPECT_EQ(ErrorOf([&] {
              auto printer = OpenPrinter("|head -c 10 > /dev/null");
              for (int i = 0; i < 64; ++i) printer->write(block);
              printer->close();
            }),
            err::kPrinterFault);
  sigset_t current;
  sigprocmask(SIG_BLOCK, nullptr, &current);
  EXPECT_EQ(sigismember(&current, SIGPIPE), 0) << "SIGPIPE left blocked";
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "SIGPIPE left pending";
}

// A command that ends before it has read its whole job has not printed it,
// even when the job fitted in the pipe and the command ended well; one that
// reads to the end of the job has printed it, whether or not it waits for
// the end of its input.
TEST_F(PrinterTest, ACommandThatEndsBeforeTheEndOfItsJobHasFailed) {
  std::string job;
  for (int line = 0; line < 8; ++line) job += std::string(312, 'r') + "\r\n";  // 2512 bytes
  struct Case {
    std::string command;
    bool printed;
  } cases[] = {
      {"head -c 100 > kept", false},
      {"head -c 2511 > kept", false},
      {"head -c 1 > kept; exit 0", false},
      {"read -r line; echo \"$line\" > kept", false},
      {"head -c 2512 > kept", true},
      {"cat > kept", true},
      {"sleep 0.3; cat > kept", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::filesystem::remove("kept");
    // The job as a report goes out: line by line, then the form feed alone.
    const std::string reason = ReasonOf([&] {
      auto printer = OpenPrinter("|" + c.command, std::chrono::milliseconds{5000});
      for (std::size_t at = 0; at < job.size(); at += 314) printer->write(std::string_view(job).substr(at, 314));
      printer->close();
    });
    if (c.printed) {
      EXPECT_EQ(reason, "no error");
      EXPECT_EQ(ReadFile("kept"), job);
    } else {
      EXPECT_EQ(reason, "The print command ended before it had read the whole job");
    }
  }
  EXPECT_EQ(ErrorOf([&] {
              auto printer = OpenPrinter("|head -c 100 > /dev/null");
              printer->write(job);
              printer->close();
            }),
            err::kPrinterFault);
}

TEST_F(PrinterTest, APrinterThatIsNotThereCannotBeReached) {
  EXPECT_EQ(ErrorOf([] { OpenPrinter("no-such-folder/lpt1"); }), err::kPrinterTimeout);
}

TEST_F(PrinterTest, APrinterThatFailsWhilePrintingIsAFault) {
  auto printer = OpenPrinter("/dev/full");
  EXPECT_EQ(ErrorOf([&] { printer->write("text\r\n"); }), err::kPrinterFault);
}

TEST_F(PrinterTest, AJobLeftUnclosedEndsQuietly) {
  {
    auto printer = OpenPrinter("|cat > unclosed.txt");
    printer->write("abandoned\r\n");
  }
  EXPECT_EQ(ReadFile("unclosed.txt"), "abandoned\r\n");
}

// A command that never reads, and one that reads but never ends, are both
// printers that take nothing: error 24 after the time-out, and the command
// is stopped together with what it started.
TEST_F(PrinterTest, ACommandThatTakesNothingTimesOutAndIsStopped) {
  for (const std::string command : {"|echo $$ > pid; sleep 100", "|echo $$ > pid; cat > /dev/null; sleep 100"}) {
    SCOPED_TRACE(command);
    std::filesystem::remove("pid");
    EXPECT_EQ(ErrorOf([&] { PrintJob(command); }), err::kPrinterTimeout);
    const pid_t shell = std::stoi(ReadFile("pid"));
    EXPECT_EQ(::kill(shell, 0), -1) << "the printer command is still running";
  }
  // More than a pipe holds, to a command that reads none of it.
  EXPECT_EQ(ErrorOf([] { PrintJob("|sleep 100", std::string(1 << 20, 'x')); }), err::kPrinterTimeout);
  EXPECT_EQ(ReasonOf([] { PrintJob("|sleep 100"); }), "The printer has taken nothing for 1 second");
}

// A key typed while the printer takes nothing ends the wait before the
// time-out, once the printer has had a quarter of it.
TEST_F(PrinterTest, AKeyEndsTheWaitForAPrinterThatTakesNothing) {
  int looks = 0;
  const auto keyTyped = [&] { return ++looks > 0; };
  auto printer = OpenPrinter("|sleep 100", std::chrono::milliseconds{4000}, keyTyped);
  printer->write("text\r\n");
  EXPECT_EQ(ReasonOf([&] { printer->close(); }), "The printer has taken nothing yet");
  EXPECT_GT(looks, 0);
  EXPECT_EQ(ErrorOf([] {
              PrintJob("|sleep 100", std::string(1 << 20, 'x'));
            }),
            err::kPrinterTimeout);
}

TEST_F(PrinterTest, AFifoThatNobodyReadsIsAPrinterNotThere) {
  ASSERT_EQ(::mkfifo("lpt1", 0600), 0);
  EXPECT_EQ(ErrorOf([] { PrintJob("lpt1"); }), err::kPrinterTimeout);
  // A reader that never reads: the writes stop, and time out.
  const int reader = ::open("lpt1", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(ErrorOf([] { PrintJob("lpt1", std::string(1 << 20, 'x')); }), err::kPrinterTimeout);
  ::close(reader);
}

TEST_F(PrinterTest, AnEmptyCommandIsNoPrinterAtAll) {
  for (const std::string setting : {"|", "|   "}) {
    SCOPED_TRACE(setting);
    EXPECT_EQ(ErrorOf([&] { OpenPrinter(setting, kShortTimeout); }), err::kPrinterFault);
  }
}

// The reason is the first line a command wrote to its error output, or the
// system's words for a device; nothing when the command said nothing.
TEST_F(PrinterTest, AFailureCarriesTheReasonThePrinterGave) {
  EXPECT_EQ(ReasonOf([] {
              PrintJob("|cat > /dev/null; printf 'lp: Error - No default destination.\\nsecond line\\n' >&2; exit 1");
            }),
            "lp: Error - No default destination.");
  EXPECT_EQ(ReasonOf([] { PrintJob("|false"); }), "");
  EXPECT_NE(ReasonOf([] { PrintJob("|grx-no-such-printer-command"); }).find("not found"), std::string::npos);
  EXPECT_EQ(ReasonOf([] { PrintJob("/dev/full"); }), std::strerror(ENOSPC));
  EXPECT_EQ(ReasonOf([] { PrintJob("no-such-folder/lpt1"); }), std::strerror(ENOENT));
}

}  // namespace
}  // namespace grx
