// The screen reaches the terminal before work that can block: the printer
// opened, written to and closed, a file synced; and while drawing goes on
// for long, at least every 100 ms.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/tests/temp_dir.h"

namespace grx {
namespace {

using grx::testing::TempDirTest;

class RecordingPlatform : public HeadlessPlatform {
 public:
  void present() override { presented.push_back(row(1)); }
  std::vector<std::string> presented;  // row 1 of each screen presented
};

class PresentingTest : public TempDirTest {
 protected:
  void Say(const std::string& text) {
    platform.screen().locate(1, 1);
    platform.screen().write(text);
  }
  std::string LastShown() const {
    return platform.presented.empty() ? std::string() : platform.presented.back().substr(0, 7);
  }
  RecordingPlatform platform;
};

TEST_F(PresentingTest, ThePrinterIsShownTheScreenBeforeEachThingItDoes) {
  platform.setSetting("GRX_PRINTER", "printer.out");
  Say("opening");
  auto printer = platform.openPrinter();
  EXPECT_EQ(LastShown(), "opening");
  Say("writing");
  printer->write("text\r\n");
  EXPECT_EQ(LastShown(), "writing");
  Say("closing");
  printer->close();
  EXPECT_EQ(LastShown(), "closing");
  EXPECT_EQ(ReadFile("printer.out"), "text\r\n");
}

TEST_F(PresentingTest, BlockingWorkIsDoneAfterTheScreenIsShown) {
  Say("syncing");
  std::string shownDuringWork;
  EXPECT_EQ(platform.blockingWork([&] {
    shownDuringWork = LastShown();
    return 7;
  }),
            7);
  EXPECT_EQ(shownDuringWork, "syncing");
}

TEST_F(PresentingTest, LongDrawingIsShownAsItGoes) {
  Say("drawing");
  std::this_thread::sleep_for(std::chrono::milliseconds{150});
  Say("more...");  // the drawing so far is shown before this
  EXPECT_EQ(LastShown(), "drawing");
}

}  // namespace
}  // namespace grx
