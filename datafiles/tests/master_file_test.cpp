/*
 * Pins down how lines of 80 fixed columns become player records, and how such records are written,
 * appended and changed in place on disk. Small builders make the input: Line and With place text
 * by column, Player gives one full record, and File joins records with CR LF, 82 bytes apiece.
 * Parsing and formatting are tested on strings alone. The disk cases write MASTER.GRX under a
 * fixture, act on it and read it back, so an edit that moves a column shows up in the bytes.
 */
#include "datafiles/master_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/tests/temp_dir.h"

namespace grx {
namespace {

using grx::testing::TempDirTest;

// An 80-character line with the given texts placed at their first columns.
std::string Line(const std::map<int, std::string>& at) {
  // Starts from blanks, so a column not named reads as blank. Columns count from 1: text at column
  // 5 begins at index 4. The copy does not grow the string, so a text must end by column 80. Where
  // two texts overlap, the one at the higher column wins, because the map is walked in ascending
  // order.
  std::string line(80, ' ');
  for (const auto& [column, text] : at) std::copy(text.begin(), text.end(), line.begin() + (column - 1));
  return line;
}

// `line` with `text` from column `column` on.
std::string With(std::string line, int column, const std::string& text) {
  // The length stays the same, so the text must fit between its column and the end of the line.
  // The line is taken by value, which lets calls be nested.
  std::copy(text.begin(), text.end(), line.begin() + (column - 1));
  return line;
}

// Only the name depends on k, which lets a test tell records apart and check their order.
// Neighbouring fields hold different values, so reading one column off gives a wrong number.
std::string Player(int k) {
  const std::string name = "PLAYER " + std::to_string(k);
  return Line({{1, "  12"}, {5, "2"}, {6, "wxyz"}, {10, "0"}, {11, name}, {31, "2"}, {32, " 7"}, {34, "23"},
               {36, "3"}, {37, "145"}, {40, "*"}, {41, " 512"}, {45, "  88"}, {49, "   0"}, {53, "   6"},
               {57, "carried along"}});
}

// Record n starts at byte (n - 1) * 82, and File(0) is empty.
std::string File(int records) {
  std::string bytes;
  for (int k = 1; k <= records; ++k) bytes += Player(k) + "\r\n";
  return bytes;
}

// A field's value by the reading rule, worked out for the table below.
int ValueOf(const std::string& text) {
  // For " -12" the blank is skipped, the minus noted and 1 and 2 gathered, giving -12. For " - 1"
  // the blank behind the minus stops the loop at once, giving 0. An all-blank text returns before
  // `at` is used as an index.
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  const bool negative = text[at] == '-';
  if (negative) ++at;
  int value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
  return negative ? -value : value;
}

// The name may have at most 20 characters: the size is unsigned, so a longer one would wrap the
// difference to a huge count.
std::string LeftName(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

// Turns a thrown GrxError into a value whose number and detail can both be checked. Number 0 means
// that the action returned normally. Exceptions of unrelated types pass through to the test
// runner.
GrxError ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e;
  }
  return GrxError(0);
}

TEST(ParsePlayerRecord, TakesEveryFieldByItsColumns) {
  const PlayerRecord r = ParsePlayerRecord(Player(1));
  EXPECT_EQ(r.leadingNumber, 12);
  EXPECT_EQ(r.currentPosition, 2);
  EXPECT_EQ(r.inactive, 0);
  EXPECT_EQ(r.playerName, "PLAYER 1            ");
  EXPECT_EQ(r.originalPosition, 2);
  EXPECT_EQ(r.realTeamNumber, 7);
  EXPECT_EQ(r.tier, 3);
  EXPECT_EQ(r.lastYearTotalText, "145");
  EXPECT_EQ(r.lastYearTotal, 145);
  // The figures at columns 41, 45, 49 and 53 land at indexes 1 to 4; index 0 has no columns in
  // this line and stays 0.
  EXPECT_EQ(r.lastYearFigures, (std::array<int, 5>{0, 512, 88, 0, 6}));
  EXPECT_EQ(r.line, Player(1));
}

TEST(ParsePlayerRecord, RealTeamColumns) {
  EXPECT_EQ(ParsePlayerRecord(Line({{32, " 7"}})).realTeamNumber, 7);
  EXPECT_EQ(ParsePlayerRecord(Line({{32, "12"}})).realTeamNumber, 12);
  EXPECT_EQ(ParsePlayerRecord(Line({})).realTeamNumber, 0);
}

TEST(ParsePlayerRecord, LettersInNumberFieldsReadAsZero) {
  // Reading stops at the first character that is no digit, so " 4a" gives 4, while its text is
  // kept with the blank and the letter.
  const PlayerRecord r = ParsePlayerRecord(Line({{1, "abcd"}, {5, "Q"}, {32, "xx"}, {36, "T"}, {37, " 4a"}, {41, "n/a"}}));
  EXPECT_EQ(r.leadingNumber, 0);
  EXPECT_EQ(r.currentPosition, 0);
  EXPECT_EQ(r.realTeamNumber, 0);
  EXPECT_EQ(r.tier, 0);
  EXPECT_EQ(r.lastYearTotal, 4);
  EXPECT_EQ(r.lastYearTotalText, " 4a");
  EXPECT_EQ(r.lastYearFigures[1], 0);
}

TEST(ParsePlayerRecord, AShortLineReadsItsMissingFieldsAsBlanks) {
  // The text ends at column 15: 12 in columns 1 to 4, 3 in column 5, 1 in column 10 and the name
  // from column 11. The later fields lie past its end.
  const PlayerRecord r = ParsePlayerRecord("  123    1SHORT");
  EXPECT_EQ(r.currentPosition, 3);
  EXPECT_EQ(r.inactive, 1);
  EXPECT_EQ(r.playerName, "SHORT               ");
  EXPECT_EQ(r.originalPosition, 0);
  EXPECT_EQ(r.lastYearTotalText, "   ");
  EXPECT_EQ(r.lastYearFigures, (std::array<int, 5>{}));
  EXPECT_EQ(ParsePlayerRecord("").playerName, std::string(20, ' '));
}

// Every number field by the one rule (leading blanks skipped, an optional
// minus, the digits up to the first other character), in each of its
// widths, whatever the other columns hold: digits behind blanks, and each
// form that is not.
TEST(ParsePlayerRecord, NumberFieldsFollowTheDecimalRuleInEveryWidth) {
  // Each text is exactly four characters, since the narrower fields get it with its front cut off.
  // Some literals are split in two because a hex escape would otherwise swallow the digits behind
  // it.
  const struct {
    const char* text;
    int value;
  } fourColumns[] = {
      {"1234", 1234}, {" 123", 123}, {"  12", 12}, {"   1", 1},   {"    ", 0},   {"0012", 12},  {"0000", 0},
      {"9999", 9999}, {" -12", -12}, {"-123", -123}, {"  -1", -1}, {" - 1", 0},  {"-   ", 0},   {"--12", 0},
      {"1 2 ", 1},    {"12  ", 12},  {" 1 2", 1},   {"12a4", 12},  {"a123", 0},  {"!123", 0},   {"( 12", 0},
      {" )12", 0},    {"\x80""123", 0}, {"1\xb9""23", 1}, {"+123", 0}, {"\t123", 0}, {"12.5", 12}, {" 9 9", 9},
  };
  for (const auto& c : fourColumns) {
    const std::string text = c.text;
    for (const int column : {1, 41, 45, 49, 53}) {
      const PlayerRecord r = ParsePlayerRecord(Line({{column, text}}));
      // Maps a column to its figure: (41 - 37) / 4 = 1 and (53 - 37) / 4 = 4.
      const long read = column == 1 ? r.leadingNumber : r.lastYearFigures[static_cast<std::size_t>((column - 37) / 4)];
      EXPECT_EQ(read, c.value) << "'" << text << "' at column " << column;
    }
    // The narrower fields see the field's last columns.
    const std::string three = text.substr(1), two = text.substr(2);
    // Cutting the front can change the value, so it is worked out anew: "-123" becomes "123" in
    // three columns and "23" in two.
    EXPECT_EQ(ParsePlayerRecord(Line({{37, three}})).lastYearTotal, ValueOf(three)) << "'" << three << "'";
    EXPECT_EQ(ParsePlayerRecord(Line({{32, two}})).realTeamNumber, ValueOf(two)) << "'" << two << "'";
  }
  // What stands beside a field never reaches it.
  const PlayerRecord packed = ParsePlayerRecord(Line({{1, "99995"}, {29, "9912349"}, {36, "812397777"}}));
  // The digits stand without gaps: 99995 splits into 9999 and position 5; 9912349 from column 29
  // puts 1 in column 31 and 23 in columns 32 and 33; 812397777 from column 36 gives tier 8, total
  // 123, a 9 in column 40 and the figure 7777.
  EXPECT_EQ(packed.leadingNumber, 9999);
  EXPECT_EQ(packed.currentPosition, 5);
  EXPECT_EQ(packed.originalPosition, 1);
  EXPECT_EQ(packed.realTeamNumber, 23);
  EXPECT_EQ(packed.tier, 8);
  EXPECT_EQ(packed.lastYearTotal, 123);
  EXPECT_EQ(packed.lastYearFigures[1], 7777);
  for (const char c : std::string("0123456789 -a\x01")) {
    // A lone minus has no digit behind it in a one-column field, so it reads as 0 like a blank or
    // a letter.
    const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    EXPECT_EQ(ParsePlayerRecord(Line({{5, std::string(1, c)}})).currentPosition, digit) << int(c);
    EXPECT_EQ(ParsePlayerRecord(Line({{10, std::string(1, c)}})).inactive, digit) << int(c);
  }
}

bool SameRecord(const PlayerRecord& a, const PlayerRecord& b) {
  return a.line.view() == b.line.view() && a.leadingNumber == b.leadingNumber &&
         a.currentPosition == b.currentPosition && a.inactive == b.inactive &&
         a.playerName.view() == b.playerName.view() && a.originalPosition == b.originalPosition &&
         a.realTeamNumber == b.realTeamNumber && a.tier == b.tier &&
         a.lastYearTotalText.view() == b.lastYearTotalText.view() && a.lastYearTotal == b.lastYearTotal &&
         a.lastYearFigures == b.lastYearFigures;
}

// Records of 80 characters and CR LF are known at one look; every other
// line is searched for its end.  Both ways give each line as it stands.
TEST(MasterRecordReader, GivesEachLineAsParsedAloneWhateverItHolds) {
  const std::string first = Player(1);
  const std::vector<std::string> lines = {
      first,
      With(first, 11, std::string("TAB\tNAME\x1b")),   // control characters in the name
      With(first, 11, std::string("DEL\x7f\xff")),      // DEL, beside a character of code page 437
      With(first, 60, std::string("\x01\x1f")),        // and in the columns carried along
      first.substr(0, 40),                             // a short line ended by LF, whose next
      first.substr(0, 39),                             //   line's CR LF falls in columns 81-82
      With(first, 57, "x"),
      "",
      first.substr(0, 79),
  };
  // One end for each line, in the same order. The bare CR is followed by the empty line's CR LF,
  // so the bytes run CR CR LF, and the first CR must end a line by itself. The last line has no
  // end at all.
  const std::string ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r\n", "\r", "\r\n", ""};
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + ends[i];
  // Guards the test data. Four records take 328 bytes, the 40 characters and their LF 41 more, and
  // 39 characters bring the next CR LF to 408, which is 328 + 80. A reader that looked at those
  // two bytes alone would take both short lines for one record.
  ASSERT_EQ(bytes.substr(4 * 82 + 80, 2), "\r\n");  // where the short lines' record would end

  const std::string name = "MASTER.GRX";
  MasterRecordReader reader(bytes, name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PlayerRecord* record = reader.next();
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(reader.number(), static_cast<int>(i) + 1);
    EXPECT_TRUE(SameRecord(*record, ParsePlayerRecord(lines[i]))) << i << ": " << lines[i];
  }
  EXPECT_EQ(reader.next(), nullptr);
  EXPECT_EQ(reader.number(), static_cast<int>(lines.size()));
  // Construction reads no record, so a limit of 8 against nine lines raises no error yet.
  EXPECT_EQ(MasterRecordReader(bytes, name, 8).number(), 0);
}

// After an error the reader tells how many records it read before it, so
// that a count of them stops where reading stopped.
TEST(MasterRecordReader, ErrorsLeaveTheCountOfTheRecordsReadBefore) {
  const std::string name = "MASTER.GRX";
  const std::string badCode = File(4) + With(Player(5), 5, "9") + "\r\n" + File(2);
  MasterRecordReader reader(badCode, name);
  int read = 0;
  const GrxError e = ErrorOf([&] {
    while (reader.next()) ++read;
  });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  // The message names the record that failed, 5, whereas number() counts those handed out, 4.
  EXPECT_NE(e.detail().find("MASTER.GRX record 5 has position code 9"), std::string::npos) << e.detail();
  EXPECT_EQ(read, 4);
  EXPECT_EQ(reader.number(), 4);

  // Seven records against a limit of 6: six are handed out, and the error comes from the call that
  // would give the seventh.
  const std::string full = File(7);
  MasterRecordReader small(full, name, 6);
  const GrxError tooMany = ErrorOf([&] {
    while (small.next()) {
    }
  });
  EXPECT_EQ(tooMany.number(), err::kSubscript);
  EXPECT_EQ(small.number(), 6);
}

class MasterFileTest : public TempDirTest {};

TEST_F(MasterFileTest, ReadsEveryLineAsOnePlayerAndReportsProgress) {
  std::string bytes = File(3);
  bytes += Player(4) + "\n";  // a bare line feed is a line end as well
  WriteFile("MASTER.GRX", bytes);
  std::vector<int> seen;
  // The lower-case name has to find the file written in capitals. The callback gets the running
  // count, so the list also shows that no record is skipped or reported twice.
  const auto players = ReadMasterFile("master.grx", 640, [&](int n) { seen.push_back(n); });
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[3].playerName, "PLAYER 4            ");
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

// Lines ended by CR alone read as one line each: every player keeps his
// position, instead of one long line that leaves every position empty.
TEST_F(MasterFileTest, LinesEndedByABareCrAreOnePlayerEach) {
  WriteFile("MASTER.GRX", Player(1) + "\r" + Player(2) + "\r" + Player(3) + "\r");
  const auto players = ReadMasterFile("MASTER.GRX");
  ASSERT_EQ(players.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(players[k].playerName, LeftName("PLAYER " + std::to_string(k + 1)));
    EXPECT_EQ(players[k].currentPosition, 2);
    EXPECT_EQ(players[k].realTeamNumber, 7);
  }
}

// NUL, ESC, a tab, a form feed or DEL in a name would reach draft files,
// reports and the printer as control bytes.
TEST(ParsePlayerRecord, EveryControlByteInTheNameIsABlank) {
  std::string name = "A";
  // CR and LF are left out because in a file they end the line. The cut leaves the A and 19
  // control characters, which fill columns 11 to 30 and do not run past them.
  for (int c = 0; c < 32; ++c)
    if (c != '\r' && c != '\n') name += static_cast<char>(c);
  name = name.substr(0, 20);
  const PlayerRecord r = ParsePlayerRecord(Line({{5, "1"}, {11, name}, {31, "1"}, {32, "17"}}));
  EXPECT_EQ(r.playerName, "A" + std::string(19, ' '));
  EXPECT_EQ(r.realTeamNumber, 17);  // the columns after the name are where they were
  // DEL becomes a blank while the byte 0x80 beside it is kept: bytes above the ASCII range are not
  // treated as control characters.
  const PlayerRecord kept = ParsePlayerRecord(Line({{11, "O'Neil-Smith, J.\x7f\x80"}}));
  EXPECT_EQ(kept.playerName, "O'Neil-Smith, J. \x80  ");
  const PlayerRecord raw = ParsePlayerRecord(Line({{11, "BAD\x07NAME"}}));
  EXPECT_EQ(raw.line.view().substr(10, 4), "BAD\x07");  // the line itself is kept as it stands
}

// Every kind of line end a file may carry: CR LF, LF and a bare CR each end
// one line, and a last line without an end is a player too.
TEST(ParseMasterFile, TakesEveryLineEnd) {
  const struct {
    std::string bytes;
    std::size_t players;
  } cases[] = {
      {Player(1) + "\r\n" + Player(2) + "\r\n", 2},
      {Player(1) + "\n" + Player(2) + "\n", 2},
      {Player(1) + "\r" + Player(2) + "\r", 2},
      {Player(1) + "\r" + Player(2) + "\n" + Player(3) + "\r\n" + Player(4), 4},
      {Player(1) + "\r\n\r\n", 2},  // the empty line is a blank player
      {"", 0},
  };
  for (const auto& c : cases) {
    const auto players = ParseMasterFile(c.bytes, "MASTER.GRX");
    ASSERT_EQ(players.size(), c.players) << c.bytes;
    for (std::size_t k = 0; k < players.size(); ++k) {
      // An empty line has no Player text to be compared with; the count above has already covered
      // it.
      if (players[k].line.size() == 0) continue;
      EXPECT_EQ(players[k].line, Player(static_cast<int>(k) + 1));
      EXPECT_EQ(players[k].playerName, LeftField("PLAYER " + std::to_string(k + 1), 20));
      EXPECT_EQ(players[k].lastYearFigures[1], 512);
    }
  }
}

TEST_F(MasterFileTest, AnUpdaterGivenTheBytesChecksAgainWhenTheFileHasChanged) {
  WriteFile("MASTER.GRX", File(2));
  const std::string bytes = files::ReadBytes("MASTER.GRX");
  EXPECT_EQ(MasterFileUpdater("MASTER.GRX", bytes).recordCount(), 2);
  WriteFile("MASTER.GRX", File(2) + "stray");
  // The bytes handed over still show two whole records, but the file now has 2 * 82 + 5 = 169
  // bytes. What stands on disk decides, not the caller's copy.
  EXPECT_EQ(ErrorOf([&] { MasterFileUpdater("MASTER.GRX", bytes); }).number(), err::kTypeMismatch);
}

TEST_F(MasterFileTest, SixHundredFortyPlayersFitOneMoreDoesNot) {
  WriteFile("MASTER.GRX", File(640));
  // Without arguments the call takes MASTER.GRX and a limit of 640. The limit is inclusive, and
  // the 641st record raises an error instead of giving a shortened list.
  EXPECT_EQ(ReadMasterFile().size(), 640u);
  WriteFile("MASTER.GRX", File(641));
  const GrxError e = ErrorOf([] { ReadMasterFile(); });
  EXPECT_EQ(e.number(), err::kSubscript);
  EXPECT_EQ(e.detail(), "MASTER.GRX holds more than 640 players");
}

TEST_F(MasterFileTest, PositionCodesEightAndNineAreRefusedZeroAndBlankAreNot) {
  WriteFile("MASTER.GRX", Player(1) + "\r\n" + Line({{5, "0"}, {31, " "}}) + "\r\n");
  EXPECT_EQ(ReadMasterFile().size(), 2u);

  // Codes are checked in column 5 and in column 31, and the message must name the right one. Each
  // bad line is therefore wrong in one of the two only.
  WriteFile("MASTER.GRX", Player(1) + "\r\n" + Line({{5, "8"}, {31, "2"}}) + "\r\n");
  GrxError e = ErrorOf([] { ReadMasterFile(); });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  EXPECT_NE(e.detail().find("record 2"), std::string::npos) << e.detail();
  EXPECT_NE(e.detail().find("column 5"), std::string::npos) << e.detail();

  WriteFile("MASTER.GRX", Line({{5, "2"}, {31, "9"}}) + "\r\n");
  e = ErrorOf([] { ReadMasterFile(); });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  EXPECT_NE(e.detail().find("column 31"), std::string::npos) << e.detail();
}

TEST_F(MasterFileTest, RecordCountDropsStrayBytes) {
  WriteFile("MASTER.GRX", File(10) + std::string(40, 'x'));
  // The 860 bytes hold ten whole records, and the other 40 are left out of the count. Counting
  // accepts such a file, whereas the updater refuses the same bytes.
  EXPECT_EQ(MasterRecordCount(), 10);
  EXPECT_EQ(ErrorOf([] { MasterRecordCount("NONE.GRX"); }).number(), err::kFileNotFound);
}

TEST_F(MasterFileTest, AFreeAgentBecomesRecord601AtByte49200) {
  WriteFile("MASTER.GRX", File(600));
  AppendFreeAgent("master.grx", "NEWMAN, ALFRED", 4, 7);
  const std::string bytes = ReadFile("MASTER.GRX");
  ASSERT_EQ(bytes.size(), 601u * 82);
  EXPECT_EQ(bytes.substr(0, 49200), File(600));
  const std::string record = bytes.substr(49200);
  // Turns inclusive columns counted from 1 into an index and a length: cols(32, 33) is substr(31,
  // 2).
  auto cols = [&](int first, int last) { return record.substr(first - 1, last - first + 1); };
  EXPECT_EQ(cols(1, 4), "    ");
  EXPECT_EQ(cols(5, 5), "4");
  EXPECT_EQ(cols(6, 10), "     ");
  EXPECT_EQ(cols(11, 30), "NEWMAN, ALFRED      ");
  EXPECT_EQ(cols(31, 31), "4");
  EXPECT_EQ(cols(32, 33), " 7");
  // Column 36 is the tier, so the last digit of 239 is read back as tier 9 below.
  EXPECT_EQ(cols(34, 36), "239");
  EXPECT_EQ(cols(37, 80), std::string(44, ' '));
  EXPECT_EQ(cols(81, 82), "\r\n");

  const auto players = ReadMasterFile();
  ASSERT_EQ(players.size(), 601u);
  EXPECT_EQ(players[600].tier, 9);
  EXPECT_EQ(players[600].currentPosition, 4);
}

TEST_F(MasterFileTest, FreeAgentNamesAndTeamsFillTheirColumns) {
  // Index 10 and 23 characters are columns 11 to 33: the name cut to 20, position 2 and team 12.
  // An uncut name would push both numbers to the right.
  EXPECT_EQ(FreeAgentLine("A NAME LONGER THAN TWENTY", 2, 12).substr(10, 23), "A NAME LONGER THAN T212");
  EXPECT_EQ(FreeAgentLine("", 1, 0).substr(29, 4), " 1 0");
  EXPECT_EQ(FreeAgentLine("X", 3, 5).size(), 80u);
}

TEST_F(MasterFileTest, AFreeAgentAfterALineWithoutItsEndStartsALineOfHisOwn) {
  // The third record lacks its CR LF, so the append has to supply one first; otherwise the new
  // text would run on from column 81 of that line.
  WriteFile("MASTER.GRX", File(2) + Player(3));
  AppendFreeAgent("MASTER.GRX", "NEWMAN", 1, 3);
  const auto players = ReadMasterFile();
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[2].line, Player(3));
  EXPECT_EQ(players[3].playerName, "NEWMAN              ");
}

TEST_F(MasterFileTest, AFreeAgentAfterALineCutAfterItsCrCompletesThatLineEnd) {
  // Only the LF is missing. A full CR LF here would make CR CR LF, which reads as an extra empty
  // line and moves the new record off its 82-byte step.
  WriteFile("MASTER.GRX", File(2) + Player(3) + "\r");
  AppendFreeAgent("MASTER.GRX", "NEWMAN", 1, 3);
  EXPECT_EQ(ReadFile("MASTER.GRX"), File(3) + FreeAgentLine("NEWMAN", 1, 3) + "\r\n");
  const auto players = ReadMasterFile();
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[2].line, Player(3));
  EXPECT_EQ(FixedRecordProblem(), std::nullopt);
}

// A file-size limit makes the write stop part-way, as a full disk does.
TEST_F(MasterFileTest, AFreeAgentThatDoesNotFitLeavesTheFileAsItWas) {
  WriteFile("MASTER.GRX", File(600));
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that can be handled, so this comes before the limit is lowered.
  const auto handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Leaves room for 40 of the 82 new bytes. Only the soft limit is lowered, so the saved value can
  // be put back without special rights.
  limit.rlim_cur = 600 * 82 + 40;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Limit and signal handler hold for the whole process, so both are restored before the checks
  // and cannot reach later tests.
  const GrxError e = ErrorOf([] { AppendFreeAgent("MASTER.GRX", "NEWMAN", 1, 3); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, handler);
  EXPECT_NE(e.number(), 0);
  EXPECT_EQ(ReadFile("MASTER.GRX"), File(600));
}

// ------------------------------------------------------------ rewriting

class UpdaterTest : public TempDirTest {};

TEST_F(UpdaterTest, RewritesOnlyItsColumnsInNormalisedForms) {
  const std::string one = Player(1);
  const std::string two = Line({{5, "3"}, {6, "keep"}, {11, "BLANK NUMBER"}, {31, "3"}, {36, "1"}, {57, "tail"}});
  const std::string three = Player(3);
  WriteFile("MASTER.GRX", one + "\r\n" + two + "\r\n" + three + "\r\n");

  MasterFileUpdater updater("master.grx");
  EXPECT_EQ(updater.recordCount(), 3);
  const PlayerRecord before = updater.ReadRecord(2);
  EXPECT_EQ(before.line, two);
  // Written back unchanged: blank columns take their normalised forms.
  updater.RewriteRecord(2, before.leadingNumber, before.currentPosition, before.inactive, before.realTeamNumber);
  // The blanks were read as 0 and come back as right-aligned zeros. The columns in between, such
  // as "keep" and "tail", stay as they were.
  const std::string expected = With(With(With(two, 1, "   0"), 10, "0"), 32, " 0");
  EXPECT_EQ(ReadFile("MASTER.GRX"), one + "\r\n" + expected + "\r\n" + three + "\r\n");

  // 12345 is too wide for four columns, and the rewrite keeps its last four digits, 2345.
  // FormatPlayerRecord throws for a number that is too wide.
  updater.RewriteRecord(3, 12345, 5, 1, 12);
  const std::string changed = With(With(With(With(three, 1, "2345"), 5, "5"), 10, "1"), 32, "12");
  EXPECT_EQ(ReadFile("MASTER.GRX"), one + "\r\n" + expected + "\r\n" + changed + "\r\n");
  EXPECT_EQ(updater.ReadRecord(3).realTeamNumber, 12);
}

TEST_F(UpdaterTest, AnotherInactiveValueIsWrittenBackAsItWas) {
  // A value other than 0 and 1 would be lost if the rewrite treated the column as a yes or no.
  WriteFile("MASTER.GRX", Line({{10, "7"}}) + "\r\n");
  MasterFileUpdater updater;
  const PlayerRecord r = updater.ReadRecord(1);
  updater.RewriteRecord(1, r.leadingNumber, r.currentPosition, r.inactive, r.realTeamNumber);
  EXPECT_EQ(ReadFile("MASTER.GRX").substr(9, 1), "7");
}

TEST_F(UpdaterTest, RecordsBeyondTheFileGive62) {
  WriteFile("MASTER.GRX", File(2));
  MasterFileUpdater updater;
  // Records count from 1, so with two of them both 3 and 0 are out of range, and the refused
  // rewrite must change no byte.
  EXPECT_EQ(ErrorOf([&] { updater.ReadRecord(3); }).number(), err::kInputPastEnd);
  EXPECT_EQ(ErrorOf([&] { updater.RewriteRecord(0, 1, 1, 0, 1); }).number(), err::kInputPastEnd);
  EXPECT_EQ(ReadFile("MASTER.GRX"), File(2));
}

struct NotFixed {
  const char* why;
  std::string bytes;
};

// TempDirTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class UpdaterRefusal : public TempDirTest, public ::testing::WithParamInterface<NotFixed> {};

TEST_P(UpdaterRefusal, LeavesTheFileByteForByte) {
  WriteFile("MASTER.GRX", GetParam().bytes);
  EXPECT_TRUE(FixedRecordProblem().has_value());
  const GrxError e = ErrorOf([] { MasterFileUpdater updater; });
  EXPECT_EQ(e.number(), err::kTypeMismatch);
  EXPECT_NE(e.detail().find("cannot be changed"), std::string::npos) << e.detail();
  EXPECT_EQ(ReadFile("MASTER.GRX"), GetParam().bytes);
}

// The long line is made up for by a shorter one after it: 82 + 83 + 81 = 246 = 3 * 82. A check of
// the file size alone would accept that file, so the line ends must be looked at too.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdaterRefusal,
    ::testing::Values(NotFixed{"line feeds only", Player(1) + "\n" + Player(2) + "\n" + Player(3) + "\n"},
                      NotFixed{"a short line", Player(1) + "\r\n" + Player(2).substr(0, 79) + "\r\n" + Player(3) + "\r\n"},
                      NotFixed{"a long line", Player(1) + "\r\n" + Player(2) + "x\r\n" + Player(3).substr(1) + "\r\n"},
                      NotFixed{"stray bytes", File(10) + std::string(40, 'x')},
                      NotFixed{"no last line end", File(1) + Player(2)}));

TEST_F(UpdaterTest, AFileOfWholeRecordsIsAccepted) {
  WriteFile("MASTER.GRX", File(5));
  EXPECT_FALSE(FixedRecordProblem().has_value());
  WriteFile("MASTER.GRX", "");
  EXPECT_FALSE(FixedRecordProblem().has_value());
  EXPECT_EQ(MasterFileUpdater().recordCount(), 0);
}

TEST(FormatPlayerRecord, PutsEveryFieldInItsColumnsAndReadsBackTheSame) {
  PlayerRecord r;
  r.leadingNumber = 640;
  r.currentPosition = 3;
  r.originalPosition = 2;
  r.playerName = FixedText<20>("Archer, Sam");
  r.realTeamNumber = 12;
  r.tier = 9;
  r.lastYearTotal = -12;
  r.lastYearFigures = {0, 9999, -999, 0, 45};
  const std::string line = FormatPlayerRecord(r);
  // The minus takes one of a field's places: -12 fills columns 37 to 39 and -999 fills 45 to 48.
  // Projection fields that are not set leave the last 24 columns blank.
  EXPECT_EQ(line, " 6403    0Archer, Sam         212  9-12 9999-999   0  45" + std::string(24, ' '));
  const PlayerRecord back = ParsePlayerRecord(line);
  EXPECT_EQ(back.leadingNumber, 640);
  EXPECT_EQ(back.currentPosition, 3);
  EXPECT_EQ(back.originalPosition, 2);
  EXPECT_EQ(back.realTeamNumber, 12);
  EXPECT_EQ(back.tier, 9);
  EXPECT_EQ(back.lastYearTotal, -12);
  EXPECT_EQ(back.lastYearFigures, r.lastYearFigures);
}

TEST(FormatPlayerRecord, ANumberTooWideForItsColumnsIsRefusedNotCut) {
  PlayerRecord r;
  r.currentPosition = 1;
  r.originalPosition = 1;
  // 1000 needs four places where columns 37 to 39 give three. Each value is put back in range
  // before the next is tried, so that one field alone can cause the throw.
  r.lastYearTotal = 1000;
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
  r.lastYearTotal = 0;
  r.lastYearFigures[2] = 10000;
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
  r.lastYearFigures[2] = 0;
  r.realTeamNumber = 100;
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
  r.realTeamNumber = 1;
  r.tier = 10;
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
}

// ------------------------------------------------------------ projection columns

struct ProjectionCase {
  const char* columns57to80;
  // All but the rank are in tenths, so 12.3 is held as 123. An empty optional means that there is
  // no figure, which is kept apart from 0.
  std::optional<int> adp, deviation, rank, projected;
};

TEST(ParsePlayerRecord, ProjectionFieldsAreReadByTheirColumns) {
  // The fields are 6, 5, 4 and 6 columns wide. A whole number is scaled too, 7 giving 70. The
  // plain number fields read 12.5 as 12, but here a text that is not wholly a number gives
  // nothing: 12.34 has one decimal too many, "12.5." one point too many. The rank 4 between them
  // is still read.
  const std::vector<ProjectionCase> cases{
      //                57    63   68  72
      {"  12.3  4.5  12 251.7", 123, 45, 12, 2517},
      {"     7        3    -2", 70, std::nullopt, 3, -20},
      {"                      ", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      // Text that is no number in these columns (a file that used them for
      // something else) reads as no figure at all.
      {"carried along", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {" 12.34  1.x   4 12.5.", std::nullopt, std::nullopt, 4, std::nullopt},
      {"   0.0  0.0   1   0.0", 0, 0, 1, 0},
  };
  for (const ProjectionCase& c : cases) {
    // Blanks up to column 80 keep the text that Player(1) has from column 57 from showing through
    // behind a shorter case.
    const PlayerRecord r = ParsePlayerRecord(With(Player(1), 57, (std::string(c.columns57to80) + std::string(24, ' ')).substr(0, 24)));
    EXPECT_EQ(r.adpTenths, c.adp) << c.columns57to80;
    EXPECT_EQ(r.adpDeviationTenths, c.deviation) << c.columns57to80;
    EXPECT_EQ(r.overallRank, c.rank) << c.columns57to80;
    EXPECT_EQ(r.projectedTenths, c.projected) << c.columns57to80;
    EXPECT_EQ(r.lastYearTotal, 145);
  }
}

TEST(ParsePlayerRecord, ALineEndingBeforeColumn57HasNoProjectionFields) {
  const PlayerRecord r = ParsePlayerRecord(Player(1).substr(0, 56));
  EXPECT_FALSE(r.adpTenths || r.adpDeviationTenths || r.overallRank || r.projectedTenths);
  // A line cut inside the ADP field reads what stands there.
  EXPECT_EQ(ParsePlayerRecord(With(Player(1), 57, "  12.3").substr(0, 62)).adpTenths, 123);
}

TEST(FormatPlayerRecord, WritesTheProjectionFieldsItHoldsAndReadsThemBack) {
  PlayerRecord r;
  r.currentPosition = 2;
  r.originalPosition = 2;
  r.adpTenths = 1234;
  r.adpDeviationTenths = 56;
  r.overallRank = 101;
  r.projectedTenths = -35;
  const std::string line = FormatPlayerRecord(r);
  // From column 57 on: 1234 tenths become 123.4 in six columns, 56 become 5.6 in five, the rank
  // takes four and -3.5 six; columns 78 to 80 stay blank.
  EXPECT_EQ(line.substr(56), " 123.4  5.6 101  -3.5   ");
  const PlayerRecord back = ParsePlayerRecord(line);
  EXPECT_EQ(back.adpTenths, 1234);
  EXPECT_EQ(back.adpDeviationTenths, 56);
  EXPECT_EQ(back.overallRank, 101);
  EXPECT_EQ(back.projectedTenths, -35);
  // Only the fields held are written.
  r.adpDeviationTenths.reset();
  r.projectedTenths.reset();
  EXPECT_EQ(FormatPlayerRecord(r).substr(56), " 123.4      101         ");
  // Each field keeps a blank before it, so no two fields run together.
  r.adpTenths = 10000;
  // 1000.0 would fill all six columns, while 999.9 leaves one blank. In the same way a rank of
  // 1000 would fill its four.
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
  r.adpTenths = 9999;
  r.overallRank = 1000;
  EXPECT_THROW(FormatPlayerRecord(r), std::invalid_argument);
}

TEST_F(UpdaterTest, TheEditorsRewriteKeepsTheProjectionColumns) {
  const std::string one = With(Player(1), 57, "  12.3  4.5  12 251.7 ab");
  WriteFile("MASTER.GRX", one + "\r\n" + Player(2) + "\r\n");
  MasterFileUpdater updater;
  // The rewrite touches columns 1 to 5, 10, 32 and 33, so "ab" in columns 79 and 80, behind the
  // last projection field, has to survive as well.
  updater.RewriteRecord(1, 7, 3, 1, 9);
  const std::string bytes = ReadFile("MASTER.GRX");
  EXPECT_EQ(bytes.substr(56, 24), "  12.3  4.5  12 251.7 ab");
  const PlayerRecord back = updater.ReadRecord(1);
  EXPECT_EQ(back.adpTenths, 123);
  EXPECT_EQ(back.currentPosition, 3);
}

}  // namespace
}  // namespace grx
