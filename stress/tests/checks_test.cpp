// The checks of the random-key runs must see the faults they exist for: a
// check that passes whatever the files hold would prove nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "platform/tests/temp_dir.h"
#include "stress/random_keys.h"

namespace grx::testing {
namespace {

using grx::testing::TempDirTest;

// Three players: QB, QB, RB.
std::string Record(const std::string& name, int position, const std::string& tail = "1 4  1") {
  // Counted from 1, column 5 holds the position, 10 the inactive mark, 11-30 the name, 31 the
  // position again, and the tail starts at 32. The two resizes hold these places whatever the
  // name's length, and the column numbers given to WithByte rest on them.
  std::string line = "   1" + std::to_string(position) + "    0";
  std::string field = name;
  field.resize(20, ' ');
  line += field + std::to_string(position) + tail;
  line.resize(80, ' ');
  return line + "\r\n";
}

// A player's number is his place in this text, from 1: Able 1, Baker 2, Cole 3. The picks in the
// draft tests refer to these numbers, so new players belong at the end.
const std::string kMaster = Record("Able, Ann", 1) + Record("Baker, Bob", 1) + Record("Cole, Cy", 2);

// Records count from 0 but columns from 1: WithByte(kMaster, 1, 5, '2') changes column 5 of Baker,
// who is player 2. The index is not checked, so the place must lie within `bytes`.
std::string WithByte(std::string bytes, std::size_t record, int column, char c) {
  bytes[record * kMasterRecordLength + static_cast<std::size_t>(column - 1)] = c;
  return bytes;
}

// `after` is compared with kMaster as the file before the session. The flags say which programs
// ran, and `fault` whether a finding is expected.
struct MasterCase {
  const char* what;
  std::string after;
  bool draftRan;
  bool editorRan;
  bool fault;
};

class MasterCheckTest : public ::testing::TestWithParam<MasterCase> {};

TEST_P(MasterCheckTest, SeesWhatChangedAndWho) {
  const MasterCase& c = GetParam();
  const auto findings = CheckMasterFile(kMaster, c.after, c.draftRan, c.editorRan);
  // Only the presence of a finding is compared, not its wording; the first finding is printed when
  // a case turns out otherwise.
  EXPECT_EQ(!findings.empty(), c.fault) << c.what << (findings.empty() ? "" : ": " + findings.front());
}

// Some cases share the same bytes and differ only in the flags, so that who may make a change is
// tested along with the change. FreeAgentLine is given its CR LF here, and the added player is
// record 3, after records 0-2 of kMaster.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterCheckTest,
    ::testing::Values(
        MasterCase{"unchanged", kMaster, false, false, false},
        MasterCase{"a free agent by the draft", kMaster + FreeAgentLine("Dunn, Dee", 3, 7) + "\r\n", true, false, false},
        MasterCase{"a free agent without the draft", kMaster + FreeAgentLine("Dunn, Dee", 3, 7) + "\r\n", false, false,
                   true},
        MasterCase{"part of a record", kMaster + "    3", true, false, true},
        MasterCase{"a record without 239", kMaster + Record("Dunn, Dee", 3), true, false, true},
        MasterCase{"a record without its line end", kMaster + FreeAgentLine("Dunn, Dee", 3, 7) + "\n\n", true, false,
                   true},
        MasterCase{"shrunk", kMaster.substr(0, 2 * kMasterRecordLength), true, true, true},
        MasterCase{"the editor's team columns", WithByte(kMaster, 1, 33, '9'), false, true, false},
        MasterCase{"the editor's inactive mark", WithByte(kMaster, 2, 10, '1'), false, true, false},
        MasterCase{"the team columns without the editor", WithByte(kMaster, 1, 33, '9'), true, false, true},
        MasterCase{"a name by the editor", WithByte(kMaster, 0, 12, 'X'), false, true, true},
        MasterCase{"a line end by the editor", WithByte(kMaster, 0, 81, 'X'), false, true, true},
        MasterCase{"a position the editor cannot write", WithByte(kMaster, 0, 5, '8'), false, true, true},
        MasterCase{"a free agent the editor converted",
                   WithByte(kMaster + FreeAgentLine("Dunn, Dee", 3, 7) + "\r\n", 3, 5, '7'), true, true, false},
        MasterCase{"a free agent's position changed without the editor",
                   WithByte(kMaster + FreeAgentLine("Dunn, Dee", 3, 7) + "\r\n", 3, 5, '7'), true, false, true}));

// CheckDraftFiles is given no file name but goes over the drafts in the current directory, so a
// file left from one step would count in the next check.
class DraftCheckTest : public TempDirTest {
 protected:
  static std::string Pick(int player, const char* name, const char* abbrev, int owner) {
    return FormatPickLine({player, name, abbrev, "RVT", owner}) + "\r\n";
  }
  // Two owners in forward order, one QB and one RB each.
  static std::string Header() {
    // `requirement` is indexed by position code, with entry 0 unused. One quarterback and one
    // running back fill the 2 rounds, so a full draft for 2 owners has 4 picks.
    DraftHeader h;
    h.ownerCount = 2;
    h.order = 'F';
    h.roundCount = 2;
    h.requirement = {0, 1, 1, 0, 0, 0, 0, 0};
    return FormatHeader(h) + "\r\n";
  }
};

TEST_F(DraftCheckTest, ASoundDraftPasses) {
  // Three of the four picks are made, in the turns 1, 2, 1: a draft still under way must pass too.
  WriteFile("GOOD.90F", Header() + Pick(1, "Able, Ann", "QB", 1) + Pick(2, "Baker, Bob", "QB", 2) +
                            Pick(3, "Cole, Cy", "RB", 1));
  EXPECT_TRUE(CheckDraftFiles(kMaster).empty());
}

TEST_F(DraftCheckTest, EachFaultOfAPickLineIsSeen) {
  // Each line stands as the first pick, where the turn is owner 1's. Owner 2 is therefore out of
  // turn, while owner 3 is beyond the header's ownerCount of 2.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"an unknown player", Pick(9, "Nobody", "QB", 1)},
      {"another player's name", Pick(1, "Baker, Bob", "QB", 1)},
      {"the wrong owner's turn", Pick(1, "Able, Ann", "QB", 2)},
      {"an owner the league lacks", Pick(1, "Able, Ann", "QB", 3)},
      {"a line cut short", std::string(" 1   Able") + "\r\n"},
  };
  for (const auto& [what, line] : bad) {
    // The same name is used each time, so the folder holds one bad line at a time.
    WriteFile("BAD.90F", Header() + line);
    EXPECT_FALSE(CheckDraftFiles(kMaster).empty()) << what;
  }
}

TEST_F(DraftCheckTest, APlayerDraftedTwiceOrAPositionOverfilledIsSeen) {
  // The turns are right and each owner has a single quarterback, so the repeated player is the
  // only fault.
  WriteFile("TWICE.90F", Header() + Pick(1, "Able, Ann", "QB", 1) + Pick(1, "Able, Ann", "QB", 2));
  EXPECT_FALSE(CheckDraftFiles(kMaster).empty());
  // Without this the repeated player would still give a finding, and the next expectation would
  // hold even if overfilling went unseen.
  std::filesystem::remove("TWICE.90F");
  // Owner 1 takes quarterbacks in rounds 1 and 2, where the header asks for one.
  WriteFile("OVER.90F", Header() + Pick(1, "Able, Ann", "QB", 1) + Pick(3, "Cole, Cy", "RB", 2) +
                            Pick(2, "Baker, Bob", "QB", 1));
  EXPECT_FALSE(CheckDraftFiles(kMaster).empty());
}

TEST_F(DraftCheckTest, APlayerCountedElsewhereLetsHisOwnerHoldOneMore) {
  // QB, RB and TE one each in three rounds.  Owner 1 counted Baker, a
  // quarterback, as a running back; continued after round 2, the draft
  // counts him as a quarterback again, and owner 1's last pick is a second
  // running back.
  const std::string master = kMaster + Record("Dunn, Dee", 4) + Record("Eames, Ed", 2) + Record("Ford, Flo", 1);
  DraftHeader h;
  h.ownerCount = 2;
  h.order = 'F';
  h.roundCount = 3;
  h.requirement = {0, 1, 1, 0, 1, 0, 0, 0};
  // Baker's line says RB while the master has him at position 1; this difference marks him as
  // counted elsewhere. By the lines owner 1 has one QB and two RB, one RB more than required, and
  // that one is allowed for.
  const std::string picks = Pick(1, "Able, Ann", "QB", 1) + Pick(4, "Dunn, Dee", "TE", 2) +
                            Pick(2, "Baker, Bob", "RB", 1) + Pick(6, "Ford, Flo", "QB", 2) +
                            Pick(3, "Cole, Cy", "RB", 1);
  WriteFile("MOVED.90F", FormatHeader(h) + "\r\n" + picks);
  EXPECT_TRUE(CheckDraftFiles(master).empty());
  // Without the player counted elsewhere the second running back is a fault.
  WriteFile("MOVED.90F", FormatHeader(h) + "\r\n" + Pick(1, "Able, Ann", "QB", 1) + Pick(4, "Dunn, Dee", "TE", 2) +
                             Pick(5, "Eames, Ed", "RB", 1) + Pick(6, "Ford, Flo", "QB", 2) +
                             Pick(3, "Cole, Cy", "RB", 1));
  EXPECT_FALSE(CheckDraftFiles(master).empty());
}

TEST_F(DraftCheckTest, APlayerTheEditorMovedAndMovedBackCountsAsCountedElsewhere) {
  // Baker was a running back when the draft was continued, a quarterback
  // before and after: owner 1's two quarterbacks are no fault then.
  DraftHeader h;
  h.ownerCount = 2;
  h.order = 'F';
  h.roundCount = 2;
  h.requirement = {0, 1, 1, 0, 0, 0, 0, 0};
  WriteFile("MOVED.90F", FormatHeader(h) + "\r\n" + Pick(1, "Able, Ann", "QB", 1) + Pick(3, "Cole, Cy", "RB", 2) +
                             Pick(2, "Baker, Bob", "QB", 1));
  // The pick line and the master both call Baker a quarterback, so the files alone show two
  // quarterbacks for owner 1 and no reason for it.
  EXPECT_FALSE(CheckDraftFiles(kMaster).empty());
  PositionHistory history;
  // This notes Baker at position 1 only, the one he has now, so HeldOtherThan(2, 1) is still
  // false.
  history.Note(kMaster);
  EXPECT_FALSE(CheckDraftFiles(kMaster, &history).empty()) << "no move noted yet";
  // Record 1 is player 2. The history now holds positions 1 and 2 for him, which excuses the extra
  // quarterback although the master passed to the check is unchanged.
  history.Note(WithByte(kMaster, 1, 5, '2'));
  EXPECT_TRUE(CheckDraftFiles(kMaster, &history).empty());
}

TEST_F(DraftCheckTest, AnUnreadableHeaderOrALeftoverCutBackFileIsSeen) {
  WriteFile("HEAD.90F", "garbage\r\n");
  EXPECT_FALSE(CheckDraftFiles(kMaster).empty());
  // The bad header must be gone before the next check, or it would supply the finding expected of
  // the other file.
  std::filesystem::remove("HEAD.90F");
  // The header is a sound one here; the file's name is what must be noticed.
  WriteFile("temprary.90F", Header());
  EXPECT_FALSE(CheckDraftFiles(kMaster).empty());
}

class ColorsCheckTest : public TempDirTest {};

TEST_F(ColorsCheckTest, ColoursOutside0To15AreSeen) {
  EXPECT_TRUE(CheckColorsFile().empty()) << "no file is no fault";
  WriteFile("COLORS.KSV", "09101214070707Y\r\n");
  EXPECT_TRUE(CheckColorsFile().empty());
  // The second pair of digits goes from 10 to 99 and the rest stays, so the finding can come only
  // from that colour.
  WriteFile("COLORS.KSV", "09991214070707Y\r\n");
  EXPECT_FALSE(CheckColorsFile().empty());
}

TEST(KeyAlphabetTest, GivesEveryKindOfKeyTheScreensUse) {
  const KeyAlphabet alphabet;
  std::mt19937_64 rng(1);
  std::set<std::string> names;
  // The fixed seed makes the stream repeatable, and the many draws give keys of low weight their
  // chance to appear. A key missing from the set is reported by name.
  for (int i = 0; i < 20000; ++i) names.insert(KeyAlphabet::KeyName(alphabet.Next(rng)));
  for (const char* name : {"Up", "Down", "Left", "Right", "Space", "Enter", "Esc", "Tab", "0", "9", "a", "Z", "y",
                           "N", "F1", "F10", "PgUp", "PgDn", "Backspace", "Ins", "Del", "Home", "End"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST(KeyAlphabetTest, TheSameSessionGetsTheSameKeys) {
  const KeyAlphabet alphabet;
  // Each stream needs a generator of its own, because Next advances the one it is given. `c`
  // differs from the others in the session number alone.
  auto a = SessionGenerator(42, Program::Draft, 3, 7);
  auto b = SessionGenerator(42, Program::Draft, 3, 7);
  auto c = SessionGenerator(42, Program::Draft, 3, 8);
  std::string ka, kb, kc;
  for (int i = 0; i < 50; ++i) {
    ka += alphabet.Next(a);
    kb += alphabet.Next(b);
    kc += alphabet.Next(c);
  }
  EXPECT_EQ(ka, kb);
  EXPECT_NE(ka, kc);
}

}  // namespace
}  // namespace grx::testing
