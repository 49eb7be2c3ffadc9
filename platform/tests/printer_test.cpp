#include "platform/printer.h"

#include <signal.h>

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

}  // namespace
}  // namespace grx
