// MASTER.GRX as any bytes: read whole (ReadMasterFile), record by record as
// the editor changes it (MasterFileUpdater), and grown by a free agent as
// the draft adds one (AppendFreeAgent).
#include <algorithm>
#include <vector>

#include "vocabulary/control_bytes.h"
#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr char kFile[] = "MASTER.GRX";

// Every number field of `p` as ReadDecimal reads its columns of `line`,
// blank-filled past a short line's end.
void CheckFields(const grx::PlayerRecord& p, std::string line) {
  // A line already longer than kMasterLineLength keeps its length, and a shorter one grows.
  // Without the blanks, the `substr` in `field` would throw std::out_of_range for a column that
  // starts past the line's end, as column 10 does on a 6-character line.
  line.resize(std::max<std::size_t>(line.size(), grx::kMasterLineLength), ' ');
  const auto field = [&line](int first, int last) {
    // Columns count from 1 and both ends are included: field(32, 33) is substr(31, 2).
    return grx::ReadDecimal(std::string_view(line).substr(static_cast<std::size_t>(first - 1),
                                                          static_cast<std::size_t>(last - first + 1)));
  };
  bool same = p.leadingNumber == field(1, 4) && p.currentPosition == field(5, 5) && p.inactive == field(10, 10) &&
              p.originalPosition == field(31, 31) && p.realTeamNumber == field(32, 33) && p.tier == field(36, 36) &&
              p.lastYearTotal == field(37, 39) && p.lastYearTotalText == std::string_view(line).substr(36, 3);
  // Figure f takes four columns: 41-44 for f = 1, up to 53-56 for f = 4. Index 0 of
  // lastYearFigures is not looked at.
  for (int f = 1; f <= 4; ++f)
    same = same && p.lastYearFigures[static_cast<std::size_t>(f)] == field(37 + 4 * f, 40 + 4 * f);
  FUZZ_CHECK(same, "every number field reads as ReadDecimal reads its columns");
}

// Holds ReadMasterFile to the reference split of the same bytes: it either returns one player per
// line or throws a GrxError with one of two numbers. An exception of another type is not caught
// here and ends the run.
void ReadWhole(const std::vector<std::string>& lines) {
  int told = 0;
  try {
    auto players = grx::ReadMasterFile(kFile, grx::kPlayerCapacity, [&](int k) {
      FUZZ_CHECK(k == ++told, "progress is told each player number in turn");
    });
    FUZZ_CHECK(players.size() == lines.size(), "every line is a player");
    FUZZ_CHECK(players.size() <= static_cast<std::size_t>(grx::kPlayerCapacity), "never more players than room");
    for (std::size_t k = 0; k < players.size(); ++k) {
      const grx::PlayerRecord& p = players[k];
      // The reference line is cut, not padded: an over-long line loses its tail, while a short one
      // must come back just as short.
      FUZZ_CHECK(p.line == std::string_view(lines[k]).substr(0, grx::kMasterLineLength), "line k is player k");
      FUZZ_CHECK(p.playerName.size() == 20 && p.lastYearTotalText.size() == 3, "text fields keep their widths");
      const std::string_view name = p.playerName.view();
      // The cast matters where char is signed: a byte from 128 up would be negative there and pass
      // for a control byte.
      FUZZ_CHECK(std::none_of(name.begin(), name.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 32; }),
                 "no control byte in a name");
      CheckFields(p, lines[k]);
      FUZZ_CHECK(p.currentPosition <= 7 && p.originalPosition <= 7, "no player with a position code of 8 or 9");
    }
    // The same file is read again with room for two players, which reaches the overflow without
    // needing kPlayerCapacity lines of input. The failing check after the call runs only if
    // nothing was thrown.
    if (players.size() > 2) {
      try {
        grx::ReadMasterFile(kFile, 2);
        FUZZ_CHECK(false, "a file of more players than room is refused");
      } catch (const grx::GrxError& e) {
        FUZZ_CHECK(e.number() == grx::err::kSubscript, "too many players is error 9");
      }
    }
  } catch (const grx::GrxError& e) {
    FUZZ_CHECK(e.number() == grx::err::kSubscript || e.number() == grx::err::kTypeMismatch,
               "a master file is refused only for its size or a position code");
    FUZZ_CHECK(!e.detail().empty(), "a refused master file says why");
  }
}

// The editor's rewrite of record 1 changes columns 1-5, 10 and 32-33 and
// not a byte more.
void RewriteFirst(std::string_view content, const std::vector<std::string>& lines) {
  // The checks below need record k and line k to be the same bytes, so a file that
  // FixedRecordProblem reports on is passed over.
  if (grx::FixedRecordProblem(kFile)) return;
  grx::MasterFileUpdater updater(kFile);
  FUZZ_CHECK(updater.recordCount() == static_cast<int>(content.size() / grx::kMasterRecordLength),
             "records are 82 bytes each");
  for (int k = 1; k <= updater.recordCount(); ++k)
    FUZZ_CHECK(updater.ReadRecord(k).line == lines[static_cast<std::size_t>(k - 1)], "record k is line k");
  // With no record there may be no byte at all, and content[0] below needs one.
  if (updater.recordCount() == 0) return;

  // One byte decides all four values, each kept to the width of its columns: four for the leading
  // number, two for the team, one for the others. Byte 255 gives leading 9456, position 5,
  // inactive 5 and team 28; byte 0 gives -999, 0, 0 and -9.
  const auto seed = static_cast<unsigned char>(content[0]);
  const long leading = static_cast<long>(seed) * 41 - 999;  // -999 to 9456
  const int position = seed % 10, inactive = seed / 10 % 10, team = seed % 109 - 9;  // team -9 to 99
  updater.RewriteRecord(1, leading, position, inactive, team);

  const grx::PlayerRecord after = updater.ReadRecord(1);
  FUZZ_CHECK(after.leadingNumber == leading && after.currentPosition == position && after.inactive == inactive &&
                 after.realTeamNumber == team,
             "a rewritten record reads back as written");
  // Read from the disk while the updater is still open, so the rewrite must already be visible to
  // another reader.
  const std::string bytes = grx::files::ReadBytes(kFile);
  FUZZ_CHECK(bytes.size() == content.size(), "a rewrite never changes the length");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Offsets count from 0: 0-4 are columns 1-5, 9 is column 10, and 31 and 32 are columns 32-33.
    const bool mayChange = i < 5 || i == 9 || i == 31 || i == 32;
    if (!mayChange) FUZZ_CHECK(bytes[i] == content[i], "a rewrite keeps every byte outside its columns");
  }
  // AddFreeAgent runs next and compares against the lines of the original content, so the
  // rewritten record is undone.
  grx::testing::PutFile(kFile, content);
}

// A free agent added to the file is one more line, the others unchanged.
void AddFreeAgent(std::string_view content, const std::vector<std::string>& lines) {
  // Names come from the keyboard, which has no way to type a control byte.
  const std::string name = grx::WithControlBytesBlanked(content.substr(0, 24));
  // The input's length picks a position of 0-7 and a team of 0-48: 100 bytes give position 4 and
  // team 2.
  const int position = static_cast<int>(content.size() % 8);
  const int team = static_cast<int>(content.size() % 49);
  grx::AppendFreeAgent(kFile, name, position, team);

  const std::vector<std::string> grown = grx::testing::ReferenceLines(grx::files::ReadBytes(kFile));
  FUZZ_CHECK(grown.size() == lines.size() + 1, "a free agent is one more line");
  for (std::size_t k = 0; k < lines.size(); ++k) FUZZ_CHECK(grown[k] == lines[k], "the players before him are unchanged");
  const grx::PlayerRecord added = grx::ParsePlayerRecord(grown.back());
  FUZZ_CHECK(grown.back().size() == grx::kMasterLineLength, "a free agent's line is 80 characters");
  // The name may be 24 characters long but its field holds 20, so the expected text is the name as
  // LeftField fits it to 20.
  const std::string shown = grx::LeftField(name, 20);
  FUZZ_CHECK(added.playerName == shown && added.currentPosition == position &&
                 added.originalPosition == position && added.realTeamNumber == team && added.tier == 9,
             "a free agent reads back as added");
}

}  // namespace

// The order of the steps matters: the whole read and the record count need the file as it was put,
// RewriteFirst puts it back after its change, and AddFreeAgent comes last because it leaves the
// file one line longer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  const std::string_view content = grx::testing::AsText(data, size);
  grx::testing::PutFile(kFile, content);
  const std::vector<std::string> lines = grx::testing::ReferenceLines(content);

  ReadWhole(grx::testing::ReferenceLines(content));  // the master file's line ends are the text reader's
  // The division drops a partial record at the end: 100 bytes count as one record.
  FUZZ_CHECK(grx::MasterRecordCount(kFile) == static_cast<int>(size / grx::kMasterRecordLength),
             "the record count is the length over 82");
  RewriteFirst(content, lines);
  AddFreeAgent(content, lines);
  return 0;
}
