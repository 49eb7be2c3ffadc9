// The printer-error prompt and a report's printer job through its faults:
// Esc abandons, another key tries again, a print command gets its job again
// whole, a device goes on with the next line.
#include <chrono>
#include <filesystem>

#include "console_fixture.h"

namespace grx::testing {
namespace {

class PrinterErrorTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    platform.setPrinterTimeout(std::chrono::milliseconds{200});
    platform.setOnRead([this](const HeadlessPlatform& p) { screens.push_back({p.row(21), p.row(22), p.row(23), p.row(24)}); });
  }
  // Rows 21-24 at the first key wait.
  std::vector<std::vector<std::string>> screens;
};

constexpr std::string_view kPrompt = "Hardware error detected! Press any key when ready, or Esc to give up the job";

TEST_F(PrinterErrorTest, TheReasonStandsAboveThePromptAndTheRowComesBackAfterIt) {
  HideCursorAt(cs, 21, 1);
  Write(cs, "Press space bar to pause printing.");
  for (const auto& [key, answer] : {std::pair<std::string, PrinterErrorAnswer>{keys::Esc, PrinterErrorAnswer::Abandon},
                                    {"x", PrinterErrorAnswer::Retry},
                                    {keys::F(1), PrinterErrorAnswer::Retry}}) {
    screens.clear();
    platform.pushKey(key);
    EXPECT_EQ(AskAfterPrinterError(cs, GrxError(err::kPrinterFault, 0, "lp: Error - No default destination."),
                                   PrinterErrorPrompt{22}),
              answer);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][0].substr(0, 35), "lp: Error - No default destination.");
    EXPECT_EQ(screens[0][1].substr(0, kPrompt.size()), kPrompt);
    EXPECT_EQ(Text(21, 1, 34), "Press space bar to pause printing.");
    EXPECT_EQ(Text(22, 1, 78), std::string(78, ' '));
  }
  EXPECT_EQ(platform.beeps(), 6);
}

TEST_F(PrinterErrorTest, WithoutAReasonTheRowAboveIsLeftAlone) {
  ShowMessage(cs, 23, "output being directed to LPT1:");
  platform.pushKey(keys::Esc);
  EXPECT_EQ(AskAfterPrinterError(cs, GrxError(err::kPrinterFault), PrinterErrorPrompt{24}), PrinterErrorAnswer::Abandon);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0][2].find("output being directed to LPT1:"), std::string::npos);
  EXPECT_EQ(screens[0][3].substr(0, kPrompt.size()), kPrompt);
}

// A print command keeps nothing of a failed job: after the key the whole
// job goes out again, once.
TEST_F(PrinterErrorTest, AReportToAFailedCommandGoesOutAgainWhole) {
  platform.setSetting("GRX_PRINTER",
                      "|if [ -e tried ]; then cat >> printer.out; else touch tried; cat > /dev/null; exit 1; fi");
  platform.pushKey("x");
  ReportOutput out(cs, "LPT1:");
  out.writeLine("one");
  out.writeLine("two");
  out.close();
  EXPECT_EQ(ReadFile("printer.out"), "one\r\ntwo\r\n");
  EXPECT_FALSE(out.lostText());
  EXPECT_EQ(platform.keysLeft(), 0u);
}

// A device that fails goes on with the next line; the failed one is lost.
TEST_F(PrinterErrorTest, AReportToAFailedDeviceGoesOnWithTheNextLine) {
  platform.setSetting("GRX_PRINTER", "nodir/printer.out");
  platform.pushKey("x");
  ReportOutput out(cs, "LPT1:");
  out.writeLine("one");
  std::filesystem::create_directory("nodir");
  out.writeLine("two");
  out.close();
  EXPECT_EQ(ReadFile("nodir/printer.out"), "two\r\n");
  EXPECT_TRUE(out.lostText());
}

// Esc at the prompt abandons the job, whatever the printer did: one that
// fails at once, one that takes nothing, no command at all.
TEST_F(PrinterErrorTest, EscAbandonsTheReport) {
  for (const std::string setting : {"|false", "|sleep 100", "|", "nodir/printer.out"}) {
    SCOPED_TRACE(setting);
    screens.clear();
    platform.setSetting("GRX_PRINTER", setting);
    platform.pushKey(keys::Esc);
    bool abandoned = false;
    try {
      ReportOutput out(cs, "LPT1:");
      out.writeLine("one");
      out.writeLine("two");
      out.close();
    } catch (const ReportAbandoned&) {
      abandoned = true;
    }
    EXPECT_TRUE(abandoned);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0][3].substr(0, kPrompt.size()), kPrompt);
  }
}

}  // namespace
}  // namespace grx::testing
