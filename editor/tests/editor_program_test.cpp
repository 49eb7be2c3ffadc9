// Whole-program tests of GRXEDIT: scripted keys over fixture league files in
// a temporary folder, the screen looked at while the program waits, and the
// master file checked byte for byte afterwards.
#include "editor/editor_program.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/locks.h"
#include "platform/tests/temp_dir.h"
#include "platform/tests/unprivileged.h"

namespace grx::testing {
namespace {

using Screen = std::vector<std::string>;

// Keeps every screen the program presents, for texts that stand only while
// it works (the conversion's wait line).
class RecordingPlatform : public HeadlessPlatform {
 public:
  // Adds to the record without calling the base class. The screens pile up over the platform's
  // life, so a test that searches them after one run needs a platform of its own.
  void present() override { presented.push_back(dump()); }
  std::vector<Screen> presented;
};

// Columns 34-80 of every fixture record: the free-agent mark, tier, total,
// column 40, the four figures and the unused tail, all to stay as they are.
const std::string kTail = std::string("23") + "5" + "120" + "." + "  10  20  30  40" + "kept-as-it-stands-here..";

// One record of the master file, built from the columns the tests vary. The widths are 4 + 1 + 4 +
// 1 + 20 + 1 + 2 + 47 = 80: leading number, position, filler, activity, name (11-30), original
// position (31), team (32-33) and the fixed tail.
struct Rec {
  std::string name;
  char pos5 = '1';
  std::string team = " 1";
  char col10 = '0';
  std::string lead = "  11";
  char pos31 = 0;  // 0: the same as column 5

  std::string Line() const {
    std::string n = name;
    // Pads a short name and cuts a long one, so the columns after the name stay in place.
    n.resize(20, ' ');
    std::string line = lead + pos5 + "wxyz" + col10 + n + (pos31 ? pos31 : pos5) + team + kTail;
    // A lead or team of the wrong width would shift the later columns; this catches it in the
    // fixture, before it looks like a fault of the editor.
    EXPECT_EQ(line.size(), 80u) << name;
    return line;
  }
};

std::string Master(const std::vector<Rec>& records) {
  std::string bytes;
  // With CR LF a record takes 82 bytes, so record k starts at byte (k - 1) * 82; the tests that
  // cut or damage the file count on this.
  for (const Rec& r : records) bytes += r.Line() + "\r\n";
  return bytes;
}

// The standard fixture: every record already in the form the editor writes.
std::vector<Rec> League() {
  // Quarterbacks are records 1 and 3, running backs 2 and 5; team 2 has Baker, Cole and Ellis.
  // Because rewriting such a record gives the same bytes, a test that must notice a needless write
  // first puts one field in another form.
  return {
      {"Able, Adam", '1', " 1"},   {"Baker, Bob", '2', " 2"},  {"Cole, Carl", '1', " 2"},
      {"Dunn, Dave", '3', " 1"},   {"Ellis, Ed", '2', " 2"},   {"Frost Returners", '7', " 3"},
      {"Gray, Gus", '4', " 4"},
  };
}

// The order of the lines gives the team numbers: Rivertown is 1 and Dunmere is 4, matching columns
// 32-33 of the fixture records.
const char kTeams[] = "Rivertown Otters,RVT\r\nAshgrove Herons,ASH\r\nPort Kellan Gulls,PKG\r\nDunmere Foxes,DUN\r\n";

// A list line: the name, blanks, and the suffix at the end of 20 characters.
std::string Cell(std::string name, const std::string& suffix) {
  // The name gets what the suffix leaves: with "-RB" it is padded or cut to 17 characters, for 20
  // in all.
  name.resize(20 - suffix.size(), ' ');
  return name + suffix;
}

// Keys with named places: the screen at a mark is the one the program shows
// while it waits for the key after the mark.
struct Script {
  // The keys form one flat list, and a mark is a position in it. Run takes one screen and one file
  // copy before each key is read, so the same number indexes all three.
  std::vector<std::string> keys;
  std::map<std::string, std::size_t> marks;

  Script& operator()(std::initializer_list<std::string> ks) {
    keys.insert(keys.end(), ks);
    return *this;
  }
  // Takes the key lists held in test cases; the overload above takes keys written out in braces.
  Script& operator()(const std::vector<std::string>& ks) {
    keys.insert(keys.end(), ks.begin(), ks.end());
    return *this;
  }
  Script& mark(const std::string& name) {
    // After two keys the mark is 2, and screens_[2] is the screen shown before the third key is
    // read. A mark with no key after it therefore needs one more read by the program to have a
    // screen.
    marks[name] = keys.size();
    return *this;
  }
};

class EditorProgramTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // MASTER.GRX is left to the tests, since its contents, or its absence, is what they vary.
    WriteFile("FOOTBALL.TEM", kTeams);
  }

  std::optional<ProgramStart> Run(const Script& script, RecordingPlatform& p) {
    // The script is copied and the old screens dropped, so the look-up functions below always
    // speak of the latest run, even when the caller's script is gone.
    script_ = script;
    screens_.clear();
    files_.clear();
    p.addProgram("GRXMNU");
    for (const auto& k : script.keys) p.pushKey(k);
    // Called before a key is handed over. The hook runs first, so a change it makes to the file is
    // already in the copy taken for that key.
    p.setOnRead([this](const HeadlessPlatform& hp) {
      if (duringRun_) duringRun_(screens_.size());
      screens_.push_back(hp.dump());
      files_.push_back(ReadFile("MASTER.GRX"));
    });
    auto start = RunEditorProgram(p);
    // Leftover keys mean that the program took another path than the script assumed, and then the
    // marks may stand at the wrong screens.
    EXPECT_EQ(p.keysLeft(), 0u) << "the program ended before the script did";
    return start;
  }
  std::optional<ProgramStart> Run(const Script& script) { return Run(script, platform); }

  // Both look-ups throw on failure: a misspelt mark, or a program that ended before reaching it,
  // stops the test instead of comparing some other screen.
  const Screen& At(const std::string& mark) const { return screens_.at(script_.marks.at(mark)); }
  std::string Row(const std::string& mark, int row) const { return At(mark).at(static_cast<std::size_t>(row - 1)); }
  // Rows and columns count from 1 as on the screen, so column 14 is character 13 of the string.
  std::string Text(const std::string& mark, int row, int col, int width) const {
    return Row(mark, row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width));
  }
  bool RowHas(const std::string& mark, int row, const std::string& text) const {
    return Row(mark, row).find(text) != std::string::npos;
  }
  // MASTER.GRX as it stood while the program waited at the mark.
  const std::string& FileAt(const std::string& mark) const { return files_.at(script_.marks.at(mark)); }

  static void ExpectLeftForMenu(const std::optional<ProgramStart>& start) {
    // Guards the access to the name below. A failed ASSERT returns from this helper only; the test
    // that called it goes on.
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->name, "GRXMNU");
  }

  RecordingPlatform platform;
  // Called before each key is read, with the number of keys read so far.
  std::function<void(std::size_t)> duringRun_;
  Script script_;
  std::vector<Screen> screens_;
  std::vector<std::string> files_;
};

using namespace grx::keys;

// ---------------------------------------------------------------- changes

TEST_F(EditorProgramTest, EscAtOnceRewritesOnlyTheNormalisedColumns) {
  std::vector<Rec> league = League();
  // Three fields in forms the editor reads but does not write: the number and the team stand at
  // the left, and the activity column is blank. Rewriting gives "  12", "0" and " 1", which makes
  // the single write visible.
  league[0].lead = "12  ";
  league[0].col10 = ' ';
  league[0].team = "1 ";
  WriteFile("MASTER.GRX", Master(league));
  const std::string before = ReadFile("MASTER.GRX");

  // Space opens the quarterbacks and Space chooses Able. The first Esc ends his visit and writes
  // the record; the next two leave the list and the grid, and "y" confirms the end.
  auto start = Run(Script{}({Space, Space}).mark("asked")({Esc}).mark("again")({Esc, Esc, "y"}));
  ExpectLeftForMenu(start);

  EXPECT_TRUE(RowHas("asked", 24, "Edit (R)eal Team, Make (I)nactive, or ESCape"));
  EXPECT_TRUE(RowHas("asked", 25, "Enter the letter corresponding to your choice or Escape when you are done."));
  league[0].lead = "  12";
  league[0].col10 = '0';
  league[0].team = " 1";
  const std::string expected = Master(league);
  EXPECT_EQ(FileAt("asked"), before) << "nothing is written while the question waits";
  EXPECT_EQ(FileAt("again"), expected) << "the record is on disk before the next key";
  EXPECT_EQ(ReadFile("MASTER.GRX"), expected);
}

// A visit may change the activity several times, but one record is written at its end. The "-OK"
// mark lives in memory alone, so after the next start an active player has no mark, while "-NA" is
// made again from column 10.
TEST_F(EditorProgramTest, ActivityChangesAreWrittenAndMarkedUntilTheNextStart) {
  struct Case {
    std::vector<std::string> letters;
    char column10;
    const char* markDuringRun;  // characters 14-16 of Baker's list line
    const char* markNextStart;
  };
  // The third case asks to activate a player who is active already, so the letter does nothing. In
  // the fourth the second "i" and the unknown "x" are ignored, and the player stays inactive.
  for (const Case& c : {Case{{"i"}, '1', "-NA", "-NA"}, Case{{"I", "a"}, '0', "-OK", "   "},
                        Case{{"a"}, '0', "   ", "   "}, Case{{"i", "i", "x"}, '1', "-NA", "-NA"}}) {
    std::vector<Rec> league = League();
    // A blank counts as active and is written back as 0, so even the case where no letter takes
    // effect changes this byte.
    league[1].col10 = ' ';
    WriteFile("MASTER.GRX", Master(league));

    RecordingPlatform first;
    Script script;
    // Down moves to Running Backs, Space opens the list, and the second Space takes its first
    // player, Baker, who is record 2.
    script({Down, Space, Space});
    for (const auto& l : c.letters) script({l});
    script.mark("answered")({Esc}).mark("list")({Esc, Esc, "y"});
    ExpectLeftForMenu(Run(script, first));

    EXPECT_EQ(FileAt("answered"), Master(league)) << "the record is written only when the visit ends";
    // The list line starts at screen column 14; offset 13 in it is character 14, where the
    // three-character status mark begins.
    EXPECT_EQ(Text("list", 3, 14, 20).substr(13, 3), c.markDuringRun) << c.letters.size() << " letters";
    EXPECT_EQ(Text("list", 3, 14, 20).substr(0, 10), "Baker, Bob");
    league[1].col10 = c.column10;
    EXPECT_EQ(ReadFile("MASTER.GRX"), Master(league));

    // A second run over the same file, on a fresh platform, shows what was kept on disk as against
    // in memory. It opens the list but visits no player, so nothing may be written.
    RecordingPlatform second;
    ExpectLeftForMenu(Run(Script{}({Down, Space}).mark("list")({Esc, Esc, "y"}), second));
    EXPECT_EQ(Text("list", 3, 14, 20).substr(13, 3), c.markNextStart);
    EXPECT_EQ(ReadFile("MASTER.GRX"), Master(league)) << "browsing writes nothing";
  }
}

TEST_F(EditorProgramTest, NewRealTeamIsWrittenAndTheFormerTeamListedWithoutHim) {
  WriteFile("MASTER.GRX", Master(League()));
  // Tab changes from positions to real teams. Down and Space open team 2, and Space and "r" ask
  // for Baker's new team. That grid starts at team 1, not at his present team, so two Downs reach
  // team 3.
  auto start = Run(Script{}({Tab})
                       .mark("teamGrid")({Down, Space})
                       .mark("teamList")({Space, "r"})
                       .mark("newTeam")({Down, Down, Space})
                       .mark("formerList")({Esc})
                       .mark("main")({Esc, "y"}));
  ExpectLeftForMenu(start);

  EXPECT_TRUE(RowHas("teamGrid", 24, "Select the real team to select from or Esc (back up)"));
  EXPECT_TRUE(RowHas("teamGrid", 25, "F1-Help  F2-Find Player by Position F4-Convert Positions"));
  EXPECT_EQ(Text("teamList", 1, 14, 24), "Ashgrove Herons         ");
  EXPECT_EQ(Text("teamList", 3, 14, 20), Cell("Baker, Bob", "-RB"));
  EXPECT_EQ(Text("teamList", 4, 14, 20), Cell("Cole, Carl", "-QB"));
  EXPECT_EQ(Text("teamList", 5, 14, 20), Cell("Ellis, Ed", "-RB"));
  // The name is cut or padded to 17 characters in the message; "Baker, Bob" has 10, so 7 blanks
  // and the one before "or" follow it.
  EXPECT_TRUE(RowHas("newTeam", 24, "Select the new real team of Baker, Bob        or Esc (back up)"));

  std::vector<Rec> league = League();
  league[1].team = " 3";
  EXPECT_EQ(FileAt("formerList"), Master(league));
  // The list shown again is that of team 2, which EditPlayer returned as the former team. Baker is
  // gone, the others move up a row, and the row of the third player is blanked.
  EXPECT_EQ(Text("formerList", 3, 14, 20), Cell("Cole, Carl", "-QB"));
  EXPECT_EQ(Text("formerList", 4, 14, 20), Cell("Ellis, Ed", "-RB"));
  EXPECT_EQ(Text("formerList", 5, 14, 20), std::string(20, ' '));
  EXPECT_TRUE(RowHas("main", 24, "Select the TEAM by moving the arrows and pressing the space bar"));
  EXPECT_EQ(ReadFile("MASTER.GRX"), Master(league));
}

TEST_F(EditorProgramTest, EscInTheNewTeamGridChangesNothing) {
  WriteFile("MASTER.GRX", Master(League()));
  const std::string before = ReadFile("MASTER.GRX");
  // Esc in the team grid leads back to the change question, not out of the visit. The following
  // Esc ends the visit and still writes the record, but with the fixture's normal form the bytes
  // come out equal.
  auto start = Run(Script{}({Space, Space, "r", Down, Esc}).mark("again")({Esc, Esc, Esc, "y"}));
  ExpectLeftForMenu(start);
  EXPECT_TRUE(RowHas("again", 24, "Edit (R)eal Team, Make (I)nactive, or ESCape"));
  EXPECT_EQ(ReadFile("MASTER.GRX"), before);
}

// ---------------------------------------------------------------- conversion

TEST_F(EditorProgramTest, ConversionMovesEveryPlayerOfThePosition) {
  // `from` and `to` hold just the moves within the grid. Both grids start with the pointer on
  // Quarterbacks, so the moves for `to` do not depend on those for `from`.
  struct Case {
    std::vector<std::string> from, to;  // keys in the position grid before Space
    char fromCode, toCode;
    const char* wait;
  };
  // The grid has positions 1-4 in the left column and 5-7 in the right, above an empty cell.
  // Right, Down, Down reaches 7; Up from 1 wraps to 4; Right, Down reaches 6.
  for (const Case& c : {Case{{}, {Down}, '1', '2', "Please wait - transferring Quarterbacks to Running Backs"},
                        Case{{Right, Down, Down}, {}, '7', '1', "Please wait - transferring Special Teams to Quarterbacks"},
                        Case{{Up}, {Right, Down}, '4', '6', "Please wait - transferring Tight Ends to Defensive Teams"}}) {
    WriteFile("MASTER.GRX", Master(League()));
    RecordingPlatform p;
    Script s;
    s({F(4)}).mark("from")(c.from)({Space}).mark("to")(c.to)({Space}).mark("done")({"x", Esc, "y"});
    ExpectLeftForMenu(Run(s, p));

    EXPECT_TRUE(RowHas("from", 24, "Select Position to be eliminated or ESCape"));
    EXPECT_TRUE(RowHas("to", 24, "Select Position to convert these players to (or ESCape)"));
    EXPECT_TRUE(RowHas("done", 24, "Transfer Successful - Hit any key to continue"));
    bool waited = false;
    // The wait line is replaced before the next key is read, so no mark can show it; it is looked
    // for among the presented screens. Index 23 is row 24.
    for (const Screen& screen : p.presented) waited = waited || screen[23].find(c.wait) != std::string::npos;
    EXPECT_TRUE(waited) << c.wait;

    std::string expected;
    for (const Rec& r : League()) {
      Rec moved = r;
      // Column 31 is fixed at the old position first. Left at 0 it would follow column 5, and the
      // expected record would show a changed original position.
      moved.pos31 = r.pos5;
      if (r.pos5 == c.fromCode) moved.pos5 = c.toCode;
      expected += moved.Line() + "\r\n";
    }
    EXPECT_EQ(ReadFile("MASTER.GRX"), expected) << "column 5 changes, column 31 and every other byte stay";
    EXPECT_EQ(p.beeps(), 0);
  }
}

TEST_F(EditorProgramTest, AfterConversionTheListHoldsBothGroupsInFileOrder) {
  WriteFile("MASTER.GRX", Master(League()));
  // The "x" answers the success message. After that Down, Space opens Running Backs; after Esc the
  // pointer starts at the first position again, so a single Space opens Quarterbacks.
  auto start = Run(Script{}({F(4), Space, Down, Space, "x", Down, Space})
                       .mark("rb")({Esc, Space})
                       .mark("qb")({Esc, Esc, "y"}));
  ExpectLeftForMenu(start);
  EXPECT_EQ(Text("rb", 1, 14, 13), "Running Backs");
  // Records 1, 2, 3 and 5. Converted players are not added at the end: the lists are cleared and
  // filled again while going through the records in order.
  const std::vector<std::string> order = {"Able, Adam", "Baker, Bob", "Cole, Carl", "Ellis, Ed"};
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(Text("rb", 3 + static_cast<int>(i), 14, static_cast<int>(order[i].size())), order[i]);
  EXPECT_EQ(Text("rb", 7, 14, 20), std::string(20, ' '));
  EXPECT_EQ(Text("qb", 1, 14, 12), "Quarterbacks");
  EXPECT_EQ(Text("qb", 3, 14, 20), std::string(20, ' ')) << "no quarterbacks are left";
}

TEST_F(EditorProgramTest, ConversionRefusesTheSamePositionAndTheEmptyCell) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  };
  // Right, Up goes to position 5 and wraps to the empty cell below 7. A refused first choice ends
  // the conversion at once, which is why the second case has no keys for another grid.
  for (const Case& c : {Case{"to itself", {F(4), Space, Space}},
                        Case{"from the empty cell", {F(4), Right, Up, Space}},
                        Case{"to the empty cell", {F(4), Down, Space, Right, Up, Space}}}) {
    std::vector<Rec> league = League();
    league[0].lead = "12  ";  // a record a write would change
    league[2].col10 = ' ';
    WriteFile("MASTER.GRX", Master(league));
    const std::string before = ReadFile("MASTER.GRX");
    RecordingPlatform p;
    Script s;
    s(c.keys).mark("back")({Esc, "y"});
    ExpectLeftForMenu(Run(s, p));
    // One beep, whichever check refused: the same position is caught by ConvertPositions, the
    // empty cell by AskPosition.
    EXPECT_EQ(p.beeps(), 1) << c.what;
    EXPECT_TRUE(RowHas("back", 24, "Select POSITION by moving the arrow and pressing the space bar")) << c.what;
    EXPECT_EQ(ReadFile("MASTER.GRX"), before) << c.what;
  }
}

TEST_F(EditorProgramTest, EscInTheConversionGridsWritesNothing) {
  std::vector<Rec> league = League();
  league[0].lead = "12  ";
  WriteFile("MASTER.GRX", Master(league));
  const std::string before = ReadFile("MASTER.GRX");
  // The first F4 is given up at the first question, the second at the second one. Esc is a way out
  // and not a wrong choice, so neither may beep.
  ExpectLeftForMenu(Run(Script{}({F(4), Esc, F(4), Space, Esc, Esc, "y"})));
  EXPECT_EQ(platform.beeps(), 0);
  EXPECT_EQ(ReadFile("MASTER.GRX"), before);
}

TEST_F(EditorProgramTest, ARecordThatCannotBeReadBackEndsTheEditorAndKeepsWhatWasWritten) {
  WriteFile("MASTER.GRX", Master(League()));
  const std::vector<Rec> league = League();
  // Before the key that starts the conversion the file loses all but its
  // first two records: record 1 is converted, record 3 can no longer be read.
  Script s;
  // The keys before "cut" open the conversion, choose Quarterbacks and move to Running Backs. The
  // Space after it starts the transfer, so the file is cut after the start-up checks have passed.
  s({F(4), Space, Down}).mark("cut")({Space}).mark("error")({"x"});
  duringRun_ = [&](std::size_t readSoFar) {
    // The size of 164 bytes keeps Able and Baker whole. `readSoFar` counts the keys already read,
    // so it equals the mark exactly once, before the key that follows it.
    if (readSoFar == s.marks.at("cut")) std::filesystem::resize_file("MASTER.GRX", 2 * 82);
  };
  auto start = Run(s);
  ASSERT_TRUE(start.has_value());
  // The two ways out spell the name differently: LeaveEditor names GRXMNU, the error handler
  // GRXmnu. The spelling thus tells which way the program took.
  EXPECT_EQ(start->name, "GRXmnu") << "the error handler started the menu";
  EXPECT_TRUE(RowHas("error", 21, "MASTER.GRX has no"));
  EXPECT_TRUE(RowHas("error", 22, "Press any key to return to the main menu"));
  // Able was written before the failure at Cole, and that write is not taken back. Baker is no
  // quarterback, so his record was never rewritten.
  Rec moved = league[0];
  moved.pos5 = '2';
  moved.pos31 = '1';
  EXPECT_EQ(ReadFile("MASTER.GRX"), moved.Line() + "\r\n" + league[1].Line() + "\r\n");
}

// The draft program refuses a master file with more than 200 players of one
// position, so no conversion may make one.
TEST_F(EditorProgramTest, AConversionBeyondWhatADraftTakesIsRefusedBeforeAnythingIsWritten) {
  // The sample files replace the small fixture; SetUp has already written a team file, hence the
  // overwriting copy.
  for (const char* name : {"FOOTBALL.TEM", "MASTER.GRX"})
    std::filesystem::copy_file(std::filesystem::path(GRX_SAMPLE_DATA_DIR) / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  const std::string before = ReadFile("MASTER.GRX");
  RecordingPlatform p;
  Script s;
  // Up wraps to Tight Ends, the position to be given up. In the second grid Down, Down reaches
  // Wide Receivers, which would then hold 215 players.
  s({F(4), Up, Space, Down, Down, Space}).mark("refused")({"x"}).mark("back")({Esc, "y"});
  ExpectLeftForMenu(Run(s, p));

  EXPECT_TRUE(RowHas("refused", 24, "No transfer: 215 Wide Receivers, more than the 200 a draft takes - hit a key"))
      << Row("refused", 24);
  EXPECT_EQ(FileAt("refused"), before);
  EXPECT_TRUE(RowHas("back", 24, "Select POSITION by moving the arrow and pressing the space bar"));
  EXPECT_EQ(p.beeps(), 1);
  // ConversionProblem is asked before the lists are cleared and the wait line is drawn, so a
  // refusal leaves no trace of a transfer on any screen.
  for (const Screen& screen : p.presented)
    EXPECT_EQ(screen[23].find("Please wait"), std::string::npos) << "no transfer was begun";
  EXPECT_EQ(ReadFile("MASTER.GRX"), before);
}

TEST_F(EditorProgramTest, AConversionMayFillAPositionToExactlyTwoHundred) {
  struct Case {
    int runningBacks;  // beside 199 quarterbacks; all move to quarterback
    bool converted;
  };
  // Both sides of the limit: 199 + 1 = 200 is still taken, 199 + 2 = 201 is refused.
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    std::vector<Rec> league;
    for (int k = 1; k <= 199 + c.runningBacks; ++k)
      league.push_back({"Player " + std::to_string(k), k <= 199 ? '1' : '2', " 1"});
    WriteFile("MASTER.GRX", Master(league));
    RecordingPlatform p;
    Script s;
    // Down, Space gives up Running Backs and Space converts them to Quarterbacks. The "x" answers
    // the message in both cases, so one script serves success and refusal.
    s({F(4), Down, Space, Space}).mark("after")({"x", Esc, "y"});
    ExpectLeftForMenu(Run(s, p));

    std::string expected;
    for (Rec r : league) {
      r.pos31 = r.pos5;
      if (c.converted) r.pos5 = '1';
      expected += r.Line() + "\r\n";
    }
    EXPECT_EQ(ReadFile("MASTER.GRX"), expected) << c.runningBacks << " running backs";
    if (c.converted) {
      EXPECT_TRUE(RowHas("after", 24, "Transfer Successful - Hit any key to continue"));
    } else {
      EXPECT_TRUE(RowHas("after", 24, "No transfer: 201 Quarterbacks, more than the 200 a draft takes - hit a key"));
    }
  }
}

// ---------------------------------------------------------------- start-up

TEST_F(EditorProgramTest, OriginalOrModifiedPositionsIsAskedOnceWhenTheyDiffer) {
  struct Case {
    std::string answer;
    std::vector<std::string> quarterbacks, runningBacks;
  };
  // Only M, in either case, chooses the modified positions. Enter and Esc act like O here, and Esc
  // does not leave the editor.
  for (const Case& c : {Case{"m", {}, {"Able", "Baker", "Cole", "Ellis"}},
                        Case{"M", {}, {"Able", "Baker", "Cole", "Ellis"}},
                        Case{"o", {"Able", "Cole"}, {"Baker", "Ellis"}},
                        Case{Enter, {"Able", "Cole"}, {"Baker", "Ellis"}},
                        Case{Esc, {"Able", "Cole"}, {"Baker", "Ellis"}}}) {
    std::vector<Rec> league = League();
    // Able and Cole differ between columns 5 and 31. Two such records are needed to show that the
    // question is not put again at the second one.
    league[0].pos5 = '2';  // moved to running back earlier; column 31 kept 1
    league[0].pos31 = '1';
    league[2].pos5 = '2';
    league[2].pos31 = '1';
    WriteFile("MASTER.GRX", Master(league));
    const std::string before = ReadFile("MASTER.GRX");
    RecordingPlatform p;
    Script s;
    // If the question came a second time, it would swallow the Space meant to open Quarterbacks
    // and the marks after it would stand at other screens.
    s.mark("question")({c.answer, Space}).mark("qb")({Esc, Down, Space}).mark("rb")({Esc, Esc, "y"});
    ExpectLeftForMenu(Run(s, p));

    EXPECT_TRUE(RowHas("question", 24, "Want to show (O)riginal or (M)odified positions (O/M) "));
    // The formatted number brings a blank in front of the 7, and the message adds its own blanks
    // around it, which gives two on either side.
    EXPECT_TRUE(RowHas("question", 1, "Reading the  7  player file "));
    EXPECT_EQ(Text("qb", 1, 14, 12), "Quarterbacks") << "asked once: the next key went to the grid";
    for (const auto& [mark, names] : {std::pair{"qb", c.quarterbacks}, std::pair{"rb", c.runningBacks}}) {
      // Goes one row past the last name, where the cell must be blank. With no names at all, row 3
      // itself is checked.
      for (std::size_t i = 0; i <= names.size(); ++i) {
        const std::string cell = Text(mark, 3 + static_cast<int>(i), 14, 20);
        if (i < names.size()) {
          EXPECT_EQ(cell.substr(0, names[i].size()), names[i]) << "answer " << c.answer << " " << mark;
        } else {
          EXPECT_EQ(cell, std::string(20, ' ')) << "answer " << c.answer << " " << mark;
        }
      }
    }
    EXPECT_EQ(ReadFile("MASTER.GRX"), before);
  }
}

TEST_F(EditorProgramTest, AgreeingPositionsAreNotAskedAbout) {
  WriteFile("MASTER.GRX", Master(League()));
  // Two keys are enough to leave: had the start-up asked its question, Esc would have answered
  // that instead of the grid.
  ExpectLeftForMenu(Run(Script{}.mark("first")({Esc, "y"})));
  EXPECT_FALSE(RowHas("first", 24, "(O)riginal")) << "the first key is the grid's";
  EXPECT_TRUE(RowHas("first", 24, "Select POSITION by moving the arrow and pressing the space bar"));
  EXPECT_TRUE(RowHas("first", 25, "F1-Help  F2-Find Player by Real Team F4-Convert Positions"));
  EXPECT_EQ(Text("first", 1, 2, 9), "Positions");
  EXPECT_EQ(Text("first", 3, 3, 2), "QB");
  EXPECT_EQ(Text("first", 5, 3, 2), "WR");
  EXPECT_EQ(Text("first", 5, 7, 2), "ST");
  // The team grid starts at row 9 with team 1, so the fourth and last team of the fixture stands
  // on row 12.
  EXPECT_EQ(Text("first", 9, 3, 3), "RVT") << "the real-team grid";
  EXPECT_EQ(Text("first", 12, 3, 3), "DUN");
}

TEST_F(EditorProgramTest, MissingFilesLeaveForTheMenu) {
  {
    WriteFile("MASTER.GRX", Master(League()));
    std::filesystem::remove("FOOTBALL.TEM");
    RecordingPlatform p;
    // The team file is looked for before the master file is read. Its message waits for a key,
    // which the "x" supplies.
    ExpectLeftForMenu(Run(Script{}.mark("message")({"x"}), p));
    EXPECT_TRUE(RowHas("message", 22, "*****FILE FOOTBALL.TEM IS NOT ON DISK"));
    EXPECT_TRUE(RowHas("message", 24, "FOOTBALL.TEM must be on the disk (in this directory) - hit a key to continue"));
  }
  {
    WriteFile("FOOTBALL.TEM", kTeams);
    std::filesystem::remove("MASTER.GRX");
    RecordingPlatform p;
    // No key is scripted here, in contrast to the missing team file above.
    ExpectLeftForMenu(Run(Script{}, p));
    EXPECT_FALSE(std::filesystem::exists("MASTER.GRX")) << "no master file is created";
  }
}

// A master file with nothing in it is not a league: the error handler says
// so (reading past the end) and the file stays as it was.
TEST_F(EditorProgramTest, AMasterFileWithoutDataGoesToTheErrorHandler) {
  // A file holding just blanks and line ends counts as having no data, and ReadMasterOnce sends it
  // to the usual check instead of the parser.
  for (const std::string content : {"", "  \r\n\r\n"}) {
    WriteFile("MASTER.GRX", content);
    RecordingPlatform p;
    auto start = Run(Script{}.mark("error")({"x"}), p);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->name, "GRXmnu");
    EXPECT_TRUE(RowHas("error", 20, "Error  62")) << content.size();  // input past the end
    EXPECT_EQ(ReadFile("MASTER.GRX"), content);
  }
}

TEST_F(EditorProgramTest, AFaultyRecordGoesToTheErrorHandler) {
  std::vector<Rec> league = League();
  // Column 31 follows column 5 here, so both hold 8, a code outside 1-7. Index 3 is the fourth
  // record, the number the message gives.
  league[3].pos5 = '8';
  WriteFile("MASTER.GRX", Master(league));
  const std::string before = ReadFile("MASTER.GRX");
  RecordingPlatform p;
  auto start = Run(Script{}.mark("error")({"x"}), p);
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->name, "GRXmnu");
  EXPECT_TRUE(RowHas("error", 20, "record 4 has position code 8"));
  EXPECT_TRUE(RowHas("error", 21, "Press any key to return to the main menu"));
  EXPECT_EQ(ReadFile("MASTER.GRX"), before);
}

TEST_F(EditorProgramTest, TheClosingQuestionAnsweredNoGoesBack) {
  WriteFile("MASTER.GRX", Master(League()));
  // "n" returns to the grid. At the second question Enter ends the editor, so it counts as a yes.
  ExpectLeftForMenu(Run(Script{}({Esc}).mark("question")({"n"}).mark("back")({Esc, Enter})));
  EXPECT_TRUE(RowHas("question", 24, "You pressed the Escape key. Are you finished making changes? (Y/N) "));
  EXPECT_TRUE(RowHas("back", 24, "Select POSITION by moving the arrow"));
}

// ---------------------------------------------------------------- lists

// 45 wide receivers of team 1, 30 tight ends of team 2, one special team.
std::vector<Rec> BigLeague() {
  std::vector<Rec> league;
  // Adding 100 and dropping the first digit gives two digits: 1 becomes "01" and 45 stays "45".
  // Names of equal length keep the screen checks simple.
  for (int i = 1; i <= 45; ++i) league.push_back({"Wide " + std::to_string(100 + i).substr(1), '3', " 1"});
  for (int i = 1; i <= 30; ++i) league.push_back({"Tight " + std::to_string(100 + i).substr(1), '4', " 2"});
  league.push_back({"Kick Unit", '7', " 3"});
  return league;
}

TEST_F(EditorProgramTest, TitlesAndTwoOrThreeColumns) {
  WriteFile("MASTER.GRX", Master(BigLeague()));
  // The pointer starts at Quarterbacks whenever the grid comes back: Down, Down reaches Wide
  // Receivers, Up wraps to Tight Ends, and Right, Down, Down reaches Special Teams.
  auto start = Run(Script{}({Down, Down, Space})  // WR: column 1, third row
                       .mark("wr")({Esc, Up, Space})
                       .mark("te")({Esc, Right, Down, Down, Space})
                       .mark("st")({Esc, Esc, "y"}));
  ExpectLeftForMenu(start);

  // 45 lines: three columns and the title three times.
  EXPECT_EQ(Text("wr", 1, 14, 14), "Wide Receivers");
  EXPECT_EQ(Text("wr", 1, 37, 14), "Wide Receivers");
  EXPECT_EQ(Text("wr", 1, 60, 14), "Wide Receivers");
  EXPECT_EQ(Text("wr", 3, 14, 7), "Wide 01");
  // The columns start at 14, 37 and 60 and hold twenty lines on rows 3-22. Player 40 is thus the
  // last of the second column, and player 45 the fifth of the third, on row 7.
  EXPECT_EQ(Text("wr", 22, 37, 7), "Wide 40");
  EXPECT_EQ(Text("wr", 7, 60, 7), "Wide 45");
  EXPECT_EQ(Text("wr", 8, 60, 20), std::string(20, ' '));

  // 30 lines after a longer list: two columns, the third blanked.
  EXPECT_EQ(Text("te", 1, 14, 9), "Tight End");
  EXPECT_EQ(Text("te", 1, 37, 9), "Tight End");
  EXPECT_EQ(Text("te", 1, 60, 20), std::string(20, ' '));
  EXPECT_EQ(Text("te", 12, 37, 8), "Tight 30");
  EXPECT_EQ(Text("te", 13, 37, 20), std::string(20, ' '));
  // The longer list shown before had filled part of this column, so the whole height is checked
  // for remains.
  for (int row = 3; row <= 22; ++row) EXPECT_EQ(Text("te", row, 60, 20), std::string(20, ' ')) << row;

  // One line: the title once.
  EXPECT_EQ(Text("st", 1, 14, 14), "Special Teams ");
  EXPECT_EQ(Text("st", 1, 37, 13), std::string(13, ' '));
}

TEST_F(EditorProgramTest, F3ShowsTheLeadingNumbers) {
  std::vector<Rec> league = League();
  league[0].lead = " 417";
  WriteFile("MASTER.GRX", Master(league));
  // The first F3 shows the list again with numbers, the second without them. Esc, Tab, Space then
  // opens the list of real team 1, where the switch is still off.
  ExpectLeftForMenu(Run(Script{}({Space, F(3)}).mark("numbers")({F(3)}).mark("plain")({Esc, Tab, Space})
                            .mark("team")({Esc, Esc, "y"})));
  // The name takes characters 1-10 and a blank 11; "- 417" fills 12-16 and "-RVT" 17-20.
  EXPECT_EQ(Text("numbers", 3, 14, 20), "Able, Adam - 417-RVT");
  EXPECT_EQ(Text("plain", 3, 14, 20), "Able, Adam      -RVT");
  EXPECT_EQ(Text("team", 3, 14, 20), Cell("Able, Adam", "-QB"));
}

TEST_F(EditorProgramTest, EndingsOfTheRealTeamSearch) {
  struct Case {
    std::string key;
    const char* next;  // row 24 afterwards
    bool numbersOn;
  };
  // Tab, PgDn and F2 change back to finding by position. F3 turns the numbers on and PgUp and F5
  // change nothing, all three staying with the real teams; Esc asks whether to finish.
  for (const Case& c : {Case{Tab, "Select POSITION", false}, Case{PgDn, "Select POSITION", false},
                        Case{F(2), "Select POSITION", false}, Case{F(3), "Select the TEAM", true},
                        Case{PgUp, "Select the TEAM", false}, Case{F(5), "Select the TEAM", false},
                        Case{Esc, "Are you finished making changes?", false}}) {
    WriteFile("MASTER.GRX", Master(League()));
    RecordingPlatform p;
    Script s;
    s({Tab, c.key}).mark("next");
    // The expected message also decides the rest of the script, since after the key a list is one
    // choice away by position but two choices away by real team.
    const bool byTeam = std::string(c.next) == "Select the TEAM";
    if (c.key == Esc) {
      s({"y"});
    } else if (byTeam) {
      // A position chosen while finding by real team leads to the team grid.
      s({Space, Space}).mark("list")({Esc, Esc, "y"});
    } else {
      s({Space}).mark("list")({Esc, Esc, "y"});
    }
    ExpectLeftForMenu(Run(s, p));
    EXPECT_TRUE(RowHas("next", 24, c.next)) << c.next;
    // After Esc the editor has ended, so this script has no "list" mark to look up.
    if (c.key == Esc) continue;
    EXPECT_EQ(Text("list", 1, 14, 12), byTeam ? "Rivertown Ot" : "Quarterbacks") << c.next;
    // "-  11" is the dash and the fixture's leading number in four characters; it tells whether F3
    // reached the list.
    EXPECT_EQ(Text("list", 3, 14, 20).find("-  11") != std::string::npos, c.numbersOn) << c.next;
  }
}

// 150 running backs: paging over pages of 60.
std::vector<Rec> ManyRunningBacks() {
  std::vector<Rec> league;
  // Adding 1000 and dropping the first digit gives three digits, "001" to "150", in the order of
  // the records.
  for (int i = 1; i <= 150; ++i) league.push_back({"Runner " + std::to_string(1000 + i).substr(1), '2', " 1"});
  return league;
}

TEST_F(EditorProgramTest, TabAndPgDnPageThroughLongLists) {
  std::vector<Rec> league = ManyRunningBacks();
  // The number standing at the left is put right when the record is written, so the file shows
  // which player the pointer had really chosen.
  league[31].lead = "12  ";  // player 32, the one chosen below
  WriteFile("MASTER.GRX", Master(league));
  auto start = Run(Script{}({Down, Space})
                       .mark("page1")({Tab})
                       .mark("page2")({PgDn})
                       .mark("page3")({PgUp})
                       .mark("page4")({Down, Space, Esc, Esc, Esc, "y"}));
  ExpectLeftForMenu(start);

  struct Page {
    const char* mark;
    const char* first;
    const char* hint;
  };
  // The pages are 1-60 and 61-120, then 91-150: the last page is moved back so that it stays full
  // (150 - 60 + 1 = 91). PgUp goes back sixty from there, to 31-90, not to the page seen before.
  for (const Page& page : {Page{"page1", "Runner 001", "More players available - press PgDn to see more...."},
                           Page{"page2", "Runner 061", "More players available - press PgUp/PgDn to see more...."},
                           Page{"page3", "Runner 091", "Press PgUp to see earlier (alphabetic) players ...."},
                           Page{"page4", "Runner 031", "More players available - press PgUp/PgDn to see more...."}}) {
    EXPECT_EQ(Text(page.mark, 3, 14, 10), page.first) << page.mark;
    EXPECT_TRUE(RowHas(page.mark, 25, page.hint)) << page.mark;
  }
  league[31].lead = "  12";
  EXPECT_EQ(ReadFile("MASTER.GRX"), Master(league)) << "the second entry of the page 31-90 is player 32";
}

TEST_F(EditorProgramTest, PageKeysOnAShortListBringThePointerBack) {
  std::vector<Rec> league = League();
  league[4].lead = "12  ";  // Ellis, the second running back
  WriteFile("MASTER.GRX", Master(league));
  // The pointer stands on the second player when Tab is pressed. Back on the first after both page
  // keys, Down reaches Ellis; had it stayed on the second, Baker would have been chosen and the
  // number of Ellis left as it was.
  auto start = Run(Script{}({Down, Space, Down, Tab})
                       .mark("back")({PgDn, Down, Space, Esc, Esc, Esc, "y"}));
  ExpectLeftForMenu(start);
  // Character 12 is screen column 13, just left of the list's first column; code 16 is the pointer
  // sign.
  EXPECT_EQ(static_cast<unsigned char>(Row("back", 3)[12]), 16) << "the pointer is on the first entry";
  EXPECT_EQ(Row("back", 4)[12], ' ') << "and nowhere else";
  EXPECT_FALSE(RowHas("back", 25, "More players"));
  league[4].lead = "  12";
  EXPECT_EQ(ReadFile("MASTER.GRX"), Master(league));
}

// ---------------------------------------------------------------- malformed

TEST_F(EditorProgramTest, AMalformedMasterFileIsBrowsedButNeverWritten) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string lfOnly;
  for (const Rec& r : League()) lfOnly += r.Line() + "\n";
  std::string shortLine = Master(League());
  // Byte 82 is the start of record 2, and 70 further lies in its tail. Taking one byte there
  // leaves the number, name, position and team columns as they were.
  shortLine.erase(82 + 70, 1);  // record 2 is 79 characters
  // The seven records are sound and 11 bytes follow: 585 bytes are 7 * 82 + 11, so the length
  // itself gives the file away.
  std::string stray = Master(League()) + "stray bytes";
  for (const Case& c : {Case{"LF line ends", lfOnly, "record 1 is not 80 characters"},
                        Case{"a 79-character line", shortLine, "record 2 is not 80 characters"},
                        Case{"stray bytes at the end", stray, "is not a whole number of 82-byte records"}}) {
    WriteFile("MASTER.GRX", c.bytes);
    RecordingPlatform p;
    Script s;
    // The first "x" answers the explanation. Space opens the quarterbacks, Space on Able is
    // refused, and after Esc the conversion key F4 is refused in the same way.
    s.mark("explain")({"x", Space})
        .mark("list")({Space})
        .mark("refused")({"x", Esc, F(4)})
        .mark("refusedF4")({"x", Esc, "y"});
    ExpectLeftForMenu(Run(s, p));
    EXPECT_TRUE(RowHas("explain", 18, "MASTER.GRX can be looked at but will not be changed:")) << c.what;
    bool reasonShown = false;
    // The reason is wrapped at 78 characters and may take up to four rows, so the test does not
    // fix the row it stands on.
    for (int row = 19; row <= 22; ++row) reasonShown = reasonShown || RowHas("explain", row, c.reason);
    EXPECT_TRUE(reasonShown) << c.what;
    EXPECT_EQ(Text("list", 3, 14, 10), "Able, Adam") << c.what;
    EXPECT_TRUE(RowHas("refused", 24, "MASTER.GRX is only shown")) << c.what;
    EXPECT_TRUE(RowHas("refusedF4", 24, "MASTER.GRX is only shown")) << c.what;
    // Compared with the damaged bytes themselves: the editor must not mend the file either.
    EXPECT_EQ(ReadFile("MASTER.GRX"), c.bytes) << c.what;
  }
}

// ---------------------------------------------------------------- one window

// Another window holds MASTER.GRX: this one says so and goes back to the
// menu program, the file untouched.
TEST_F(EditorProgramTest, AMasterFileChangedInAnotherWindowIsRefused) {
  WriteFile("MASTER.GRX", Master(League()));
  // The name is held in small letters on purpose: the editor asks for MASTER.GRX and must still
  // meet the same lock.
  std::optional<files::NameLock> other = files::NameLock::TryHold("master.grx");
  ASSERT_TRUE(other.has_value());
  Script s;
  s.mark("refused")({"x"});
  ExpectLeftForMenu(Run(s));
  EXPECT_TRUE(RowHas("refused", 24, "MASTER.GRX is being changed in another window - Hit any key to continue"));
  EXPECT_EQ(ReadFile("MASTER.GRX"), Master(League()));
  // Once the other holder lets go, the same file opens normally, which shows that the refusal came
  // from the lock alone.
  other.reset();
  Script again;
  again.mark("main")({Esc, "y"});
  ExpectLeftForMenu(Run(again));
  EXPECT_FALSE(RowHas("main", 24, "in another window"));
}

// ---------------------------------------------------------------- read-only

// Runs the editor as a user the permissions hold back (see unprivileged.h)
// in a folder that user may enter; the screens come back for a look.
class ReadOnlyEditorTest : public EditorProgramTest {
 protected:
  void SetUp() override {
    EditorProgramTest::SetUp();
    ::chmod(dir_.c_str(), 0755);
    WriteFile("MASTER.GRX", Master(League()));
    WriteFile("KVT.HLP", "Help for the editor\r\n");
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0755);
    // The folder's rights are given back first, because one of the tests leaves it without write
    // permission.
    EditorProgramTest::TearDown();
  }
  // The script run unprivileged; what the screens at its marks showed on the
  // rows asked for, or why it could not be seen.
  std::string RunHeldBack(const Script& script, const std::map<std::string, std::vector<int>>& rows) {
    // The run hands back a string and no screens, so the rows wanted at the marks are gathered as
    // text inside it.
    return RunUnprivileged([&]() -> std::string {
      RecordingPlatform p;
      const auto start = Run(script, p);
      // A sentence without the "SHOWN" line is returned here, so the caller's check of the first
      // line fails and prints the reason.
      if (!start || start->name != "GRXMNU") return "the editor did not go back to the menu program";
      std::string shown;
      for (const auto& [mark, wanted] : rows)
        for (int row : wanted) shown += mark + ":" + std::to_string(row) + ":" + Row(mark, row) + "\n";
      return "SHOWN\n" + shown;
    });
  }
  static bool Has(const std::string& shown, const std::string& where, const std::string& text) {
    // `where` may be a mark with its row, as in "list:3", or a mark alone, which takes in all its
    // gathered rows. The text must stand within one row, as the search stops at the line end.
    for (std::size_t at = shown.find(where + ":"); at != std::string::npos; at = shown.find(where + ":", at + 1)) {
      const std::size_t end = shown.find('\n', at);
      if (shown.substr(at, end - at).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ReadOnlyEditorTest, AReadOnlyMasterFileIsBrowsedWithTheReason) {
  ::chmod("MASTER.GRX", 0444);
  // The records are well formed, so the missing write permission is all that keeps the file from
  // being opened for changes. Choosing Able then brings the same refusal as for a malformed file.
  Script s;
  s.mark("explain")({"x", Space}).mark("list")({Space}).mark("refused")({"x", Esc, Esc, "y"});
  const std::string shown = RunHeldBack(s, {{"explain", {18, 19, 20}}, {"list", {3}}, {"refused", {24}}});
  ASSERT_EQ(shown.rfind("SHOWN\n", 0), 0u) << shown;
  EXPECT_TRUE(Has(shown, "explain:18", "MASTER.GRX can be looked at but will not be changed:")) << shown;
  // Asked of the mark as a whole: the message begins with the file's path, whose length decides
  // how the words are wrapped.
  EXPECT_TRUE(Has(shown, "explain", "MASTER.GRX is read-only: this user may not write it")) << shown;
  EXPECT_TRUE(Has(shown, "list:3", "Able, Adam")) << shown;
  EXPECT_TRUE(Has(shown, "refused:24", "MASTER.GRX is only shown")) << shown;
  EXPECT_EQ(ReadFile("MASTER.GRX"), Master(League()));
}

// A read-only folder holding a master file that may be written: the file
// is open to changes as anywhere, and help says why it cannot be shown.
TEST_F(ReadOnlyEditorTest, InAReadOnlyFolderAWritableMasterFileIsOpenToChangesAndHelpSaysWhyItIsNotShown) {
  ::chmod("MASTER.GRX", 0666);
  ::chmod(dir_.c_str(), 0555);
  // F1 at the grid asks for help, and the "x" answers the message that it cannot be shown. The
  // editor goes on afterwards, and Esc and "y" end it as usual.
  Script s;
  s.mark("main")({F(1)}).mark("help")({"x"}).mark("back")({Esc, "y"});
  const std::string shown = RunHeldBack(s, {{"main", {18, 24}}, {"help", {24}}, {"back", {24}}});
  ASSERT_EQ(shown.rfind("SHOWN\n", 0), 0u) << shown;
  // Row 18 is where the browse-only explanation would stand; rewriting records needs the right to
  // the file, not to the folder.
  EXPECT_FALSE(Has(shown, "main:18", "can be looked at but will not be changed")) << shown;
  EXPECT_TRUE(Has(shown, "help:24", "Help cannot save the screen: the folder is read-only - Hit any key to continue"))
      << shown;
  EXPECT_FALSE(Has(shown, "help:24", "Not enough disk space")) << shown;
}

}  // namespace
}  // namespace grx::testing
