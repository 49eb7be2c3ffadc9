#include "reports/method_menu.h"

#include <algorithm>

#include "console/frame.h"
#include "console/keyboard.h"
#include "console/menus.h"
#include "console/output.h"
#include "vocabulary/decimal.h"
#include "reports/ranking_report.h"

namespace grx {

namespace {

void LoadMethods(ConsoleState& cs) {
  for (int i = 1; i <= kMethodCount; ++i) {
    cs.items[static_cast<std::size_t>(i)] = std::string(kMethodTexts[static_cast<std::size_t>(i)]);
    cs.itemMarks[static_cast<std::size_t>(i)] = 0;
  }
  cs.itemCount = kMethodCount;
}

int LongestMethodText() {
  std::size_t longest = 0;
  for (int i = 1; i <= kMethodCount; ++i) longest = std::max(longest, kMethodTexts[static_cast<std::size_t>(i)].size());
  return static_cast<int>(longest);
}

void ShowMethods(ConsoleState& cs) {
  LoadMethods(cs);
  ShowMessageAt(cs, 7, "Methods available for player rankings");
  ShowMessageAt(cs, 24, "Select by using the arrow keys and pressing the space bar or ESC to exit");
  cs.topRow = 10;
  cs.areaWidth = LongestMethodText() + 1;
  cs.startColumn = static_cast<int>(IntPart((80.0 - cs.areaWidth) / 2.0));
  cs.areaRows = cs.itemCount = kMethodCount;
  cs.boxColor = cs.colors[2];
  DrawBox(cs);
  ShowList(cs);
}

// The marked method, if the menu ended with one.
std::optional<int> MarkedMethod(const ConsoleState& cs) {
  for (int i = 1; i <= kMethodCount; ++i)
    if (cs.itemMarks[static_cast<std::size_t>(i)]) return i;
  return std::nullopt;
}

}  // namespace

std::optional<int> ChooseMethod(ConsoleState& cs) {
  for (;;) {
    ShowMethods(cs);
    SelectFromList(cs);
    if (cs.escapePressed) return std::nullopt;
    const std::optional<int> method = MarkedMethod(cs);
    if (!method) continue;
    ChooseOutput(cs);
    if (cs.failed) continue;
    return method;
  }
}

void RunMethodMenu(ConsoleState& cs, const ReportPlayers& players, const std::vector<std::string>& teamNames) {
  for (;;) {
    ClearScreen(cs);
    const std::optional<int> method = ChooseMethod(cs);
    if (!method) return;
    try {
      ReportOutput out(cs, cs.fileName);
      if (WriteRankingReport(cs, out, players, teamNames, *method) == ReportEnd::Abandoned) continue;
      // Closed before the words of success, so that a report that could not
      // be written in full never shows them.
      out.close();
    } catch (const ReportAbandoned&) {
      continue;  // the printer job was abandoned at the printer-error prompt
    }
    ShowMessageAt(cs, 24, "REPORT COMPLETE - Hit any key to continue");
    WaitKey(cs);
  }
}

}  // namespace grx
