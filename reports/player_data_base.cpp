#include "console/frame.h"
#include "vocabulary/decimal.h"
#include "reports/report_players.h"

namespace grx {

ReportPlayers ReadPlayerDataBase(ConsoleState& cs, const std::string& fileName, int recordCount,
                                 const DraftedMarks& marks) {
  const std::string intro = "Reading the" + FormatNumber(recordCount) + " player data base: ";
  HideCursorAt(cs, 15, 1);
  Write(cs, intro);
  // The count stands in one place after the words and is overwritten, so a
  // file of any length keeps to its line.
  const int countColumn = static_cast<int>(intro.size()) + 1;
  auto progress = [&cs, countColumn](int n) {
    if (n % 10 != 0) return;
    HideCursorAt(cs, 15, countColumn);
    Write(cs, FormatNumber(n) + " ");
  };
  return BuildReportPlayers(ReadMasterFile(fileName, kPlayerCapacity, progress), marks);
}

}  // namespace grx
