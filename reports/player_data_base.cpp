#include "console/frame.h"
#include "platform/files.h"
#include "vocabulary/decimal.h"
#include "ranking/report_players.h"

namespace grx {

ReportPlayers ReadPlayerDataBase(ConsoleState& cs, const std::string& fileName, int recordCount,
                                 const DraftedMarks& marks) {
  const std::string intro = "Reading the" + FormatNumber(recordCount) + " player data base: ";
  HideCursorAt(cs, 15, 1);
  Write(cs, intro);
  // The count stands in one place after the words and is overwritten, so a
  // file of any length keeps to its line.
  const int countColumn = static_cast<int>(intro.size()) + 1;
  const files::FileContent file = files::ReadFile(fileName);
  MasterRecordReader records(file.bytes, file.path, kPlayerCapacity);
  // Each count by 10s of the records read overwrites the last, which only
  // ever grows, so the screen shows the last one.  It is written once the
  // records are read, or one of them fails: reading them takes less than
  // the screen needs to show one number.
  const auto showCount = [&cs, &records, countColumn] {
    if (records.number() < 10) return;
    HideCursorAt(cs, 15, countColumn);
    Write(cs, FormatNumber(records.number() / 10 * 10) + " ");
  };
  ReportPlayers players;
  try {
    players = BuildReportPlayers(records, marks);
  } catch (...) {
    showCount();
    throw;
  }
  showCount();
  return players;
}

}  // namespace grx
