#include "platform/files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/tests/temp_dir.h"

// Every fsync of this test program is seen here: what was synced, and
// whether the file the writer replaced held its new text by then.
namespace {
struct SyncSeen {
  bool folder = false;
  ino_t inode = 0;
  std::string target;  // the content of SYNCED.TXT at that moment
};
std::vector<SyncSeen>& SyncsSeen() {
  static std::vector<SyncSeen> seen;
  return seen;
}
}  // namespace

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    std::ifstream in("SYNCED.TXT", std::ios::binary);
    SyncsSeen().push_back({S_ISDIR(st.st_mode), st.st_ino,
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace grx::files {
namespace {

using grx::testing::TempDirTest;

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e.number();
  }
  return 0;
}

// ------------------------------------------------------------ names

class NamesTest : public TempDirTest {};

TEST_F(NamesTest, ResolveFindsAnEntryWhateverItsCase) {
  WriteFile("FOOTBALL.TEM", "x");
  EXPECT_EQ(Resolve("FOOTBALL.tem"), "FOOTBALL.TEM");
  EXPECT_EQ(Resolve("football.tem"), "FOOTBALL.TEM");
  EXPECT_TRUE(Exists("Football.Tem"));
  EXPECT_EQ(Resolve("MASTER.GRX"), "MASTER.GRX");  // none there: the name itself
}

// Two files that differ only in letter case are one name to the programs:
// reading one and writing the other would lose what was written, so every
// way to the name stops, naming both.
TEST_F(NamesTest, TwoFilesDifferingOnlyInCaseStopEveryAccessNamingBoth) {
  WriteFile("colors.ksv", "lower");
  WriteFile("COLORS.KSV", "upper");
  WriteFile("OTHER.TXT", "x");
  for (const char* name : {"COLORS.KSV", "colors.ksv", "Colors.Ksv"}) {
    try {
      Resolve(name);
      ADD_FAILURE() << name << " resolved to one of two files";
    } catch (const GrxError& e) {
      EXPECT_EQ(e.number(), err::kFileExists);
      EXPECT_EQ(e.detail(), "COLORS.KSV and colors.ksv differ only in letter case - keep one of them");
    }
  }
  const std::string name = "colors.KSV";
  EXPECT_EQ(ErrorOf([&] { TextReader r(name); }), err::kFileExists);
  EXPECT_EQ(ErrorOf([&] { TextWriter w(name, TextWriter::Mode::Replace); }), err::kFileExists);
  EXPECT_EQ(ErrorOf([&] { TextWriter w(name, TextWriter::Mode::Append); }), err::kFileExists);
  EXPECT_EQ(ErrorOf([&] { Exists(name); }), err::kFileExists);
  EXPECT_EQ(ErrorOf([&] { Delete(name); }), err::kFileExists);
  EXPECT_EQ(ReadFile("colors.ksv"), "lower");
  EXPECT_EQ(ReadFile("COLORS.KSV"), "upper");
  EXPECT_EQ(Resolve("other.txt"), "OTHER.TXT");  // the rest of the folder is unaffected
}

TEST_F(NamesTest, AFileWrittenAgainKeepsItsNameAndANewOneTakesTheNameGiven) {
  WriteFile("master.grx", "old\r\n");
  {
    TextWriter w("MASTER.GRX", TextWriter::Mode::Replace);
    w.writeLine("new");
    w.commit();
  }
  {
    TextWriter w("COLORS.KSV", TextWriter::Mode::Replace);
    w.writeLine("01");
    w.commit();
  }
  EXPECT_EQ(ReadFile("master.grx"), "new\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"COLORS.KSV", "master.grx"}));
}

TEST_F(NamesTest, ResolveLooksInTheNamedDirectory) {
  std::filesystem::create_directory("sub");
  WriteFile("sub/DATA.90F", "x");
  EXPECT_EQ(Resolve("sub/data.90f"), "sub/DATA.90F");
}

// The folder's names are read once and kept; whatever changes them, this
// program or another, is seen at the next look.
TEST_F(NamesTest, NamesAddedRemovedOrRenamedAfterALookAreSeen) {
  EXPECT_EQ(Resolve("team.tmn"), "team.tmn");
  WriteFile("TEAM.TMN", "a");  // made without the file services
  EXPECT_EQ(Resolve("team.tmn"), "TEAM.TMN");
  WriteFile("team.tmn", "b");
  EXPECT_THROW(Resolve("Team.Tmn"), GrxError);
  std::filesystem::remove("TEAM.TMN");
  EXPECT_EQ(Resolve("TEAM.tmn"), "team.tmn");
  std::filesystem::rename("team.tmn", "Team.TMN");
  EXPECT_EQ(Resolve("team.tmn"), "Team.TMN");
  // Another folder with the same names: each keeps its own.
  std::filesystem::create_directory("other");
  WriteFile("other/TEAM.tmn", "c");
  EXPECT_EQ(Resolve("other/team.tmn"), "other/TEAM.tmn");
  std::filesystem::current_path("other");
  EXPECT_EQ(Resolve("team.tmn"), "TEAM.tmn");
  std::filesystem::current_path("..");
  EXPECT_EQ(Resolve("team.tmn"), "Team.TMN");
}

TEST_F(NamesTest, LengthDeleteAndRenameOfMissingFilesGive53) {
  EXPECT_EQ(ErrorOf([] { Length("nothere.txt"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { Delete("nothere.txt"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { Rename("nothere.txt", "b.txt"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { TextReader r("nothere.txt"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { RecordFile r("nothere.txt", 82); }), err::kFileNotFound);
}

TEST_F(NamesTest, NamesTheDiskRejectsGive64) {
  EXPECT_EQ(ErrorOf([] { TextWriter w("", TextWriter::Mode::Replace); }), err::kBadFileName);
  EXPECT_EQ(ErrorOf([] { TextWriter w(std::string(300, 'x'), TextWriter::Mode::Append); }), err::kBadFileName);
  EXPECT_EQ(ErrorOf([] { Length(""); }), err::kBadFileName);
}

TEST_F(NamesTest, WritingIntoAMissingFolderGives53) {
  EXPECT_EQ(ErrorOf([] { TextWriter w("nofolder/x.txt", TextWriter::Mode::Replace); }), err::kFileNotFound);
}

TEST_F(NamesTest, LengthDeleteRename) {
  WriteFile("ONE.TXT", "12345");
  EXPECT_EQ(Length("one.txt"), 5);
  WriteFile("TWO.TXT", "old");
  Rename("one.txt", "two.txt");  // replaces TWO.TXT, keeps its spelling
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TWO.TXT"}));
  EXPECT_EQ(ReadFile("TWO.TXT"), "12345");
  Delete("Two.Txt");
  EXPECT_TRUE(Entries().empty());
}

// Only A-Z and a-z fold into each other; every other byte stands for itself.
TEST(SameNameIgnoringCase, FoldsOnlyTheAsciiLetters) {
  EXPECT_TRUE(SameNameIgnoringCase("COLORS.KSV", "colors.ksv"));
  EXPECT_TRUE(SameNameIgnoringCase("", ""));
  EXPECT_FALSE(SameNameIgnoringCase("COLORS.KSV", "COLORS.KS"));
  EXPECT_FALSE(SameNameIgnoringCase("A[", "a{"));          // [ and { are 32 apart as A and a are
  EXPECT_FALSE(SameNameIgnoringCase("\xC9T\xC9", "\xE9t\xE9"));  // accented letters of any code page
}

// ------------------------------------------------------------ wildcards

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchLikeDos) {
  const auto& c = GetParam();
  EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(WildcardCase{"*.*", "MASTER.GRX", true}, WildcardCase{"*.*", "README", true},
                      WildcardCase{"*.90F", "LEAGUE.90F", true}, WildcardCase{"*.90F", "league.90f", true},
                      WildcardCase{"*.90F", "LEAGUE.FZF", false}, WildcardCase{"*.90F", "LEAGUE.90FX", false},
                      WildcardCase{"*.90F", "LEAGUE", false}, WildcardCase{"q", "q", true},
                      WildcardCase{"q", "Q", true}, WildcardCase{"q", "q.txt", false},
                      WildcardCase{"q", "qq", false}, WildcardCase{"*", "NOEXT", true},
                      WildcardCase{"*", "HAS.EXT", false}, WildcardCase{"?.TXT", "A.TXT", true},
                      WildcardCase{"?.TXT", "AB.TXT", false}, WildcardCase{"A?C.*", "ABC.DOC", true},
                      WildcardCase{"A?C.*", "AC.DOC", false}, WildcardCase{"AB*.TXT", "ABCDEF.TXT", true},
                      WildcardCase{"AB*.TXT", "XBCDEF.TXT", false}, WildcardCase{"*.T*", "X.TMP", true},
                      WildcardCase{"*.?", "X.T", true}, WildcardCase{"*.?", "X.TM", false}));

// ------------------------------------------------------------ listing

class ListingTest : public TempDirTest {};

TEST_F(ListingTest, ListsMatchingFilesSortedWithoutCaseWithFreeSpace) {
  WriteFile("beta.90F", "x");
  WriteFile("ALPHA.90F", "x");
  WriteFile("Gamma.90f", "x");
  WriteFile("OTHER.FZF", "x");
  WriteFile(".hidden.90F", "x");
  std::filesystem::create_directory("DIR.90F");
  const Listing listing = List("A:*.90F");
  EXPECT_EQ(listing.names, (std::vector<std::string>{"ALPHA.90F", "beta.90F", "Gamma.90f"}));
  EXPECT_GT(listing.freeBytes, 0u);
}

TEST_F(ListingTest, NothingMatchingGives53) {
  WriteFile("MASTER.GRX", "x");
  EXPECT_EQ(ErrorOf([] { List("*.90F"); }), err::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { List("q"); }), err::kFileNotFound);
}

// ------------------------------------------------------------ reading

class ReaderTest : public TempDirTest {};

TEST_F(ReaderTest, ReadsCrLfAndBareLfLinesThen62) {
  WriteFile("T.TXT", "one\r\ntwo\nthree\r\n\r\nlast");
  TextReader r("t.txt");
  EXPECT_EQ(r.name(), "T.TXT");
  std::vector<std::string> lines;
  while (!r.atEnd()) lines.push_back(r.readLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  EXPECT_EQ(ErrorOf([&] { r.readLine(); }), err::kInputPastEnd);
}

// A file saved by a program that ends its lines with CR alone is still
// one line per record, not one long line.
TEST_F(ReaderTest, ABareCrEndsALineAsCrLfAndLfDo) {
  WriteFile("T.TXT", "one\rtwo\r\nthree\n\rfour\r\r\nlast\r");
  TextReader r("T.TXT");
  std::vector<std::string> lines;
  std::vector<int> numbers;
  while (!r.atEnd()) {
    lines.push_back(r.readLine());
    numbers.push_back(r.lastLine());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "four", "", "last"}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ReaderTest, ItemsTellTheLineTheyBeganOn) {
  WriteFile("T.TEM", "Rivertown,RVT\rHill City,\r\n\"Lake\",LAK\n");
  TextReader r("T.TEM");
  std::vector<std::pair<std::string, int>> items;
  while (!r.atEndOfItems()) {
    std::string item = r.readItem();
    items.emplace_back(item, r.lastLine());
  }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                       {"Rivertown", 1}, {"RVT", 1}, {"Hill City", 2}, {"", 2}, {"Lake", 3}, {"LAK", 3}}));
}

// A name typed at a prompt may name a folder, a device or a pipe; none of
// them is a file to read, and none may hang the reader.
TEST_F(ReaderTest, WhatIsNoRegularFileIsNotThere) {
  std::filesystem::create_directory("FOLDER");
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  for (const char* name : {".", "..", "folder", "/", "/dev/zero", "/dev/null", "pipe"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([name] { TextReader r(name); }), err::kFileNotFound);
  }
}

TEST_F(ReaderTest, EmptyFileIsAtItsEndAtOnce) {
  WriteFile("EMPTY", "");
  TextReader r("EMPTY");
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(r.atEndOfItems());
  EXPECT_EQ(ErrorOf([&] { r.readItem(); }), err::kInputPastEnd);
}

struct ItemCase {
  const char* text;
  std::vector<std::string> items;
};

class Items : public TempDirTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(Items, SplitAtCommasAndLineEnds) {
  WriteFile("ITEMS", GetParam().text);
  TextReader r("ITEMS");
  std::vector<std::string> items;
  while (!r.atEndOfItems()) items.push_back(r.readItem());
  EXPECT_EQ(items, GetParam().items) << GetParam().text;
  EXPECT_EQ(ErrorOf([&] { r.readItem(); }), err::kInputPastEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Items,
    ::testing::Values(ItemCase{"Rivertown,RVT\r\nHill City,HIL\r\n", {"Rivertown", "RVT", "Hill City", "HIL"}},
                      ItemCase{"a,b\nc,d", {"a", "b", "c", "d"}},
                      ItemCase{"   Leading,  RVT\r\n", {"Leading", "RVT"}},
                      ItemCase{"\"Smith, Jones & Co\",SJC\r\n", {"Smith, Jones & Co", "SJC"}},
                      ItemCase{"  \"Quoted\"  ,QQQ\r\n", {"Quoted", "QQQ"}},
                      ItemCase{"a,,b\r\n", {"a", "", "b"}},
                      ItemCase{"trail  ,x\r\n", {"trail  ", "x"}},
                      ItemCase{"\r\n\r\n  one,two\r\n\r\n   \r\n", {"one", "two"}},
                      ItemCase{"\"open quote,XYZ\r\nnext,NXT", {"open quote,XYZ", "next", "NXT"}},
                      ItemCase{"Rivertown,RVT\rHill City,HIL\r", {"Rivertown", "RVT", "Hill City", "HIL"}},
                      ItemCase{"\"Quoted\rname\",QQQ\r", {"Quoted", "name\"", "QQQ"}},
                      // A comma that ends its line leaves an empty item rather
                      // than taking the next line's first one.
                      ItemCase{"Rivertown,\r\nHill City,HIL\r\n", {"Rivertown", "", "Hill City", "HIL"}},
                      ItemCase{"Rivertown,  \rHill City,HIL", {"Rivertown", "", "Hill City", "HIL"}},
                      // ... but a comma at the very end is followed by nothing.
                      ItemCase{"Rivertown,RVT,\r\n  \r\n", {"Rivertown", "RVT"}}));

// ------------------------------------------------------------ streaming

class StreamTest : public TempDirTest {
 protected:
  static std::vector<std::string> StreamedLines(const std::string& name, std::size_t piece) {
    LineStream stream(name, piece);
    std::vector<std::string> lines;
    while (!stream.atEnd()) lines.push_back(stream.readLine());
    EXPECT_EQ(ErrorOf([&] { stream.readLine(); }), err::kInputPastEnd);
    return lines;
  }
};

// Read a piece at a time, of any size, the lines are those the whole-file
// reader gives, a CR LF split between two pieces included.
TEST_F(StreamTest, GivesTheLinesTheWholeFileReaderGivesWhateverThePieces) {
  const std::string texts[] = {
      "one\r\ntwo\r\n",   "a\nb\rc\r\nd",       "\r\n\r\n\n\r",       "last line without end",
      "\r",               "x\r\r\ny\n\nz\r",    std::string(1, '\0') + "\r\n\f\r\n", "",
  };
  for (const std::string& text : texts) {
    WriteFile("TEXT", text);
    std::vector<std::string> whole;
    for (TextReader reader("TEXT"); !reader.atEnd();) whole.push_back(reader.readLine());
    for (const std::size_t piece : {1, 2, 3, 5, 64 * 1024}) {
      EXPECT_EQ(StreamedLines("text", piece), whole) << "piece " << piece << ": " << ::testing::PrintToString(text);
    }
    LineStream counted("TEXT", 2);
    while (!counted.atEnd()) counted.readLine();
    EXPECT_EQ(counted.consumed(), text.size());
  }
}

TEST_F(StreamTest, ALongLineComesInPiecesOfOneScreen) {
  const std::size_t longest = LineStream::kLongestLine;
  const std::string line = std::string(longest, 'a') + std::string(longest, 'b') + "cc";
  WriteFile("LONG", line + "\r\nnext\r\n");
  for (const std::size_t piece : {7, 64 * 1024}) {
    EXPECT_EQ(StreamedLines("LONG", piece), (std::vector<std::string>{std::string(longest, 'a'),
                                                                      std::string(longest, 'b'), "cc", "next"}));
  }
  WriteFile("EXACT", std::string(longest, 'e') + "\r\n");
  EXPECT_EQ(StreamedLines("EXACT", 64 * 1024), (std::vector<std::string>{std::string(longest, 'e')}));
}

// A file of 3 GB is read a screen at a time, holding no more of it than a
// piece: the first lines come at once.
TEST_F(StreamTest, AHugeFileIsReadFromItsStartWithoutReadingItWhole) {
  WriteSparseFile("HUGE.TXT", std::int64_t{3} << 30);
  LineStream stream("huge.txt");
  for (int i = 0; i < 100; ++i) EXPECT_EQ(stream.readLine(), std::string(LineStream::kLongestLine, '\0'));
  EXPECT_FALSE(stream.atEnd());
  EXPECT_EQ(stream.consumed(), 100 * LineStream::kLongestLine);
  EXPECT_TRUE(HoldsItems("HUGE.TXT"));
}

TEST_F(StreamTest, WhatIsNoRegularFileIsNotThere) {
  std::filesystem::create_directory("FOLDER");
  for (const char* name : {"folder", "/dev/zero", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([name] { LineStream stream(name); }), err::kFileNotFound);
    EXPECT_EQ(ErrorOf([name] { HoldsItems(name); }), err::kFileNotFound);
  }
}

TEST_F(StreamTest, AFileHoldsItemsWhenItHoldsMoreThanBlanksAndLineEnds) {
  const struct {
    std::string text;
    bool items;
  } cases[] = {
      {"", false}, {" \t\r\n \r\n", false}, {std::string(200000, ' ') + "x", true}, {"a", true}, {"\f", true},
  };
  for (const auto& c : cases) {
    WriteFile("F", c.text);
    EXPECT_EQ(HoldsItems("f"), c.items) << ::testing::PrintToString(c.text.substr(0, 10));
  }
}

// The whole-file reads of the league files have a bound, said in words.
TEST_F(StreamTest, AWholeFileReadPastTheBoundIsRefusedInWords) {
  WriteSparseFile("MASTER.GRX", kLargestWholeRead + 1);
  try {
    ReadBytes("master.grx");
    ADD_FAILURE() << "a file past the bound was read";
  } catch (const GrxError& e) {
    EXPECT_EQ(e.number(), err::kSubscript);
    EXPECT_EQ(e.detail(), "MASTER.GRX is larger than the 256 MB a league file may hold");
  }
  EXPECT_EQ(ErrorOf([] { TextReader reader("MASTER.GRX"); }), err::kSubscript);
}

// ------------------------------------------------------------ writing

class WriterTest : public TempDirTest {};

TEST_F(WriterTest, LinesEndWithCrLf) {
  TextWriter w("OUT.TXT", TextWriter::Mode::Replace);
  w.writeLine("one");
  w.write("two");
  w.writeLine("");
  w.commit();
  EXPECT_EQ(ReadFile("OUT.TXT"), "one\r\ntwo\r\n");
}

TEST_F(WriterTest, ReplacingColorsKsvReplacesTheCapitalisedFileAndLeavesOneFile) {
  WriteFile("COLORS.KSV", "01020304\r\n");
  TextWriter w("colors.ksv", TextWriter::Mode::Replace);
  EXPECT_EQ(w.name(), "COLORS.KSV");
  w.writeLine("05060708");
  w.commit();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"COLORS.KSV"}));
  EXPECT_EQ(ReadFile("COLORS.KSV"), "05060708\r\n");
}

// The rename is only safe from a power cut once the folder is on the disk
// too: the folder is synced after the new file took the old one's name.
TEST_F(WriterTest, AReplaceSyncsTheFolderAfterTheRename) {
  WriteFile("SYNCED.TXT", "old\r\n");
  struct stat folder {};
  ASSERT_EQ(::stat(".", &folder), 0);
  SyncsSeen().clear();
  TextWriter w("SYNCED.TXT", TextWriter::Mode::Replace);
  w.writeLine("new");
  w.commit();
  ASSERT_FALSE(SyncsSeen().empty());
  const SyncSeen last = SyncsSeen().back();
  EXPECT_TRUE(last.folder);
  EXPECT_EQ(last.inode, folder.st_ino);
  EXPECT_EQ(last.target, "new\r\n");
}

TEST_F(WriterTest, ARenameSyncsTheFolder) {
  WriteFile("TEMP.TXT", "moved\r\n");
  struct stat folder {};
  ASSERT_EQ(::stat(".", &folder), 0);
  SyncsSeen().clear();
  Rename("TEMP.TXT", "SYNCED.TXT");
  ASSERT_FALSE(SyncsSeen().empty());
  EXPECT_TRUE(SyncsSeen().back().folder);
  EXPECT_EQ(SyncsSeen().back().inode, folder.st_ino);
  EXPECT_EQ(SyncsSeen().back().target, "moved\r\n");
}

TEST_F(WriterTest, AbandonedReplaceLeavesTheOldFileAndNoTemporary) {
  WriteFile("REPORT.TXT", "old text\r\n");
  {
    TextWriter w("REPORT.TXT", TextWriter::Mode::Replace);
    w.writeLine("new text that is never committed");
    w.flush();
    EXPECT_EQ(ReadFile("REPORT.TXT"), "old text\r\n");  // not even after a flush
  }
  EXPECT_EQ(ReadFile("REPORT.TXT"), "old text\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"REPORT.TXT"}));
}

// A program killed in the middle of a replacement leaves its temporary
// behind; the next replacement of that file takes it over instead of
// leaving one more.
TEST_F(WriterTest, ATemporaryLeftByAKilledReplacementIsTakenOver) {
  WriteFile("DRAFT.90F", "old\r\n");
  WriteFile(".DRAFT.90F.tmp", "half of a file written before the kill, longer than the new one");
  TextWriter w("DRAFT.90F", TextWriter::Mode::Replace);
  w.writeLine("new");
  w.close();
  EXPECT_EQ(ReadFile("DRAFT.90F"), "new\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DRAFT.90F"}));
}

TEST_F(WriterTest, ReplaceCreatesAMissingFile) {
  TextWriter w("NEW.TXT", TextWriter::Mode::Replace);
  w.writeLine("x");
  w.close();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.TXT"}));
}

TEST_F(WriterTest, LargeTextArrivesWhole) {
  std::string expected;
  {
    TextWriter w("BIG.TXT", TextWriter::Mode::Replace);
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "line " + std::to_string(i);
      w.writeLine(line);
      expected += line + "\r\n";
    }
    w.commit();
  }
  EXPECT_EQ(ReadFile("BIG.TXT"), expected);
}

TEST_F(WriterTest, AppendAddsToTheEndAndCreatesMissingFiles) {
  {
    TextWriter w("log.txt", TextWriter::Mode::Append);
    w.writeLine("first");
    w.commit();
  }
  {
    TextWriter w("LOG.TXT", TextWriter::Mode::Append);  // the same file
    w.writeLine("second");
    w.commit();
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"log.txt"}));
  EXPECT_EQ(ReadFile("log.txt"), "first\r\nsecond\r\n");
}

TEST_F(WriterTest, AppendWithoutCommitStillKeepsWhatWasWritten) {
  {
    TextWriter w("PICKS", TextWriter::Mode::Append);
    w.writeLine("kept");
  }
  EXPECT_EQ(ReadFile("PICKS"), "kept\r\n");
}

// The bare error number would name nothing: the words say which name is a
// folder.
TEST_F(WriterTest, AFolderWhereAFileBelongsIsSaidInWords) {
  std::filesystem::create_directory("T1.90F");
  for (const auto mode : {TextWriter::Mode::Replace, TextWriter::Mode::Append}) {
    try {
      TextWriter w("t1.90f", mode);
      ADD_FAILURE() << "a folder was opened for writing";
    } catch (const GrxError& e) {
      EXPECT_EQ(e.detail(), "T1.90F is a folder where a file belongs");
    }
  }
}

TEST_F(WriterTest, WritingAFolderIsRefused) {
  std::filesystem::create_directory("FOLDER");
  EXPECT_NE(ErrorOf([] { TextWriter w("folder", TextWriter::Mode::Replace); }), 0);
  EXPECT_TRUE(std::filesystem::is_directory("FOLDER"));
}

TEST(FullDevice, WritingToAFullDiskGives61) {
  TextWriter w("/dev/full", TextWriter::Mode::Append);
  w.writeLine("nowhere to go");
  EXPECT_EQ(ErrorOf([&] { w.flush(); }), err::kDiskFull);
}

// A file-size limit makes the kernel stop a write part-way, as a disk that
// fills up does; the append must then leave the file as it was.
class SizeLimitTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
    TempDirTest::TearDown();
  }
  void Limit(rlim_t bytes) {
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(SizeLimitTest, AnAppendCutShortLeavesTheFileAsItWas) {
  const std::string before(60, 'a');
  WriteFile("MASTER.GRX", before);
  Limit(100);
  TextWriter w("MASTER.GRX", TextWriter::Mode::Append);
  w.write(std::string(80, 'b') + "\r\n");
  EXPECT_NE(ErrorOf([&] { w.flush(); }), 0);
  EXPECT_EQ(ReadFile("MASTER.GRX"), before);
}

// The writer follows the end of the file through its own appends: a line
// cut short after others is taken back to the end of the last whole one,
// and a shorter line appended afterwards lands right behind it.
TEST_F(SizeLimitTest, AnAppendCutShortAfterOthersKeepsEveryWholeLine) {
  WriteFile("PICKS.90F", "header\r\n");
  Limit(100);
  TextWriter w("PICKS.90F", TextWriter::Mode::Append);
  for (int k = 0; k < 3; ++k) {
    w.writeLine(std::string(20, static_cast<char>('a' + k)));
    w.flush();
  }
  const std::string whole = "header\r\n" + std::string(20, 'a') + "\r\n" + std::string(20, 'b') + "\r\n" +
                            std::string(20, 'c') + "\r\n";
  EXPECT_EQ(ReadFile("PICKS.90F"), whole);
  w.writeLine(std::string(40, 'd'));
  EXPECT_NE(ErrorOf([&] { w.flush(); }), 0);
  EXPECT_EQ(ReadFile("PICKS.90F"), whole);
  w.writeLine("e");
  w.flush();
  EXPECT_EQ(ReadFile("PICKS.90F"), whole + "e\r\n");
}

TEST_F(SizeLimitTest, AReplaceCutShortLeavesTheOldFile) {
  WriteFile("REPORT.TXT", "old\r\n");
  Limit(1000);
  int number = 0;
  {
    TextWriter w("REPORT.TXT", TextWriter::Mode::Replace);
    number = ErrorOf([&] {
      w.write(std::string(5000, 'x'));
      w.commit();
    });
  }
  EXPECT_NE(number, 0);
  EXPECT_EQ(ReadFile("REPORT.TXT"), "old\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"REPORT.TXT"}));
}

// ------------------------------------------------------------ records

class RecordTest : public TempDirTest {
 protected:
  static std::string Record(char fill) { return std::string(80, fill) + "\r\n"; }
};

TEST_F(RecordTest, ReadsAndRewritesRecordsInPlace) {
  WriteFile("MASTER.GRX", Record('a') + Record('b') + Record('c'));
  RecordFile f("master.grx", 82);
  EXPECT_EQ(f.length(), 246);
  EXPECT_EQ(f.read(2), Record('b'));
  f.write(2, Record('x'));
  f.sync();
  EXPECT_EQ(ReadFile("MASTER.GRX"), Record('a') + Record('x') + Record('c'));
}

TEST_F(RecordTest, ARecordPastTheEndOrCutShortGives62) {
  WriteFile("MASTER.GRX", Record('a') + "stray");
  RecordFile f("MASTER.GRX", 82);
  EXPECT_EQ(ErrorOf([&] { f.read(2); }), err::kInputPastEnd);
  EXPECT_EQ(ErrorOf([&] { f.read(3); }), err::kInputPastEnd);
}

TEST_F(RecordTest, OnlyWholeRecordsAreWritten) {
  WriteFile("MASTER.GRX", Record('a'));
  RecordFile f("MASTER.GRX", 82);
  EXPECT_THROW(f.write(1, std::string(81, 'x')), std::invalid_argument);
  EXPECT_THROW(f.write(0, Record('x')), std::invalid_argument);
  EXPECT_EQ(ReadFile("MASTER.GRX"), Record('a'));
}

}  // namespace
}  // namespace grx::files
