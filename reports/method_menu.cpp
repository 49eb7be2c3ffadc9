/*
 * Runs the ranking menu until the user leaves it with Esc. ChooseMethod gets a method and an
 * output, RunMethodMenu writes that report, and the loop then offers the menu again. The players
 * and team names are only read, so one run can print many reports.
 */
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

MenuList Methods() {
  std::vector<std::string> texts;
  for (int i = 1; i <= kMethodCount; ++i) texts.emplace_back(kMethodTexts[static_cast<std::size_t>(i)]);
  return MenuList(std::move(texts));
}

int LongestMethodText() {
  std::size_t longest = 0;
  for (int i = 1; i <= kMethodCount; ++i) longest = std::max(longest, kMethodTexts[static_cast<std::size_t>(i)].size());
  return static_cast<int>(longest);
}

// Centres the list on 80 columns: the longest text has 56 characters, so the width is 57 and (80 -
// 57) / 2 = 11.5 gives column 11.
Area MethodArea(const ConsoleState& cs) {
  const int width = LongestMethodText() + 1;
  return Area{.topRow = 10,
              .startColumn = static_cast<int>(IntPart((80.0 - width) / 2.0)),
              .width = width,
              .rows = kMethodCount,
              .color = cs.colors[2]};
}

// The marked method, if the menu ended with one.
std::optional<int> MarkedMethod(const MenuList& methods) {
  for (int i = 1; i <= methods.count(); ++i)
    if (methods.mark(i)) return i;
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, OutputChoice>> ChooseMethod(ConsoleState& cs) {
  for (;;) {
    // Built afresh on each pass, so a mark from an earlier choice does not carry over.
    MenuList methods = Methods();
    const Area area = MethodArea(cs);
    ShowMessage(cs, 7, "Methods available for player rankings");
    ShowMessage(cs, 24, "Select by using the arrow keys and pressing the space bar or ESC to exit");
    DrawBox(cs, area);
    ShowList(cs, area, methods, true);
    if (SelectFromList(cs, area, methods).escape) return std::nullopt;
    const std::optional<int> method = MarkedMethod(methods);
    // Leaving the list without a mark, or the output choice without an answer, asks for the method
    // again; only Esc in the list ends the menu.
    if (!method) continue;
    const std::optional<OutputChoice> output = ChooseOutput(cs);
    if (!output) continue;
    return std::pair{*method, *output};
  }
}

void RunMethodMenu(ConsoleState& cs, const ReportPlayers& players, const std::vector<std::string>& teamNames) {
  for (;;) {
    ClearScreen(cs);
    const auto chosen = ChooseMethod(cs);
    if (!chosen) return;
    // The output is opened inside the try, so a job abandoned while opening, writing or closing
    // returns to the menu without the completion message.
    try {
      ReportOutput out(cs, chosen->second.fileName);
      if (WriteRankingReport(cs, out, players, teamNames, chosen->first) == ReportEnd::Abandoned) continue;
      // Closed before the words of success, so that a report that could not
      // be written in full never shows them.
      out.close();
    } catch (const ReportAbandoned&) {
      continue;  // the printer job was abandoned at the printer-error prompt
    }
    ShowMessage(cs, 24, "REPORT COMPLETE - Hit any key to continue");
    WaitKey(cs);
  }
}

}  // namespace grx
