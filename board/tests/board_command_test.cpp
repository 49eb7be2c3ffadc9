/*
 * Tests RunBoard in-process on a fresh league folder, along with the QR code and address helpers.
 * The command tests set up BoardOptions, let Board capture the exit status and both output
 * streams, and then look at the messages and at the files left in the folder. The statuses they
 * expect are 0 for a page written, 1 for a run that failed and 2 for a bad draft name.
 */
#include "board/board_command.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "board/server.h"
#include "board/snapshot.h"
#include "board/tests/board_fixture.h"

namespace grx::board {
namespace {

using testing::BoardFolderTest;

// The status starts at -1, which no test expects, so an unset one cannot pass for a result.
struct BoardRun {
  int status = -1;
  std::string out;
  std::string err;
};

class BoardCommandTest : public BoardFolderTest {
 protected:
  static BoardRun Board(const BoardOptions& o) {
    std::ostringstream out, err;
    BoardRun run;
    run.status = RunBoard(o, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  static BoardOptions Options(const std::string& draft) {
    BoardOptions o;
    o.draft = draft;
    return o;
  }
};

// Gives BoardServer the Site it needs; the test only listens and never calls Run, so Serve is not
// reached.
class NothingSite : public Site {
 public:
  Response Serve(const Request&) override { return TextResponse(200, "x"); }
};

// Port 0 lets the system choose a free port, which avoids clashes between test runs. `other` must
// outlive the call to Board, since it is what holds the port.
TEST_F(BoardCommandTest, APortInUseIsToldAndEndsWithStatusOne) {
  NothingSite site;
  BoardServer other(site);
  other.Listen("127.0.0.1", 0);
  BoardOptions o = Options("L1");
  o.port = other.port();
  const BoardRun run = Board(o);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("port " + std::to_string(o.port) + " of 127.0.0.1 is in use"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--port"), std::string::npos);
}

TEST_F(BoardCommandTest, AnAddressThatIsNoneIsRefused) {
  BoardOptions o = Options("L1");
  o.listen = "every-where";
  const BoardRun run = Board(o);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("every-where is not an IPv4 address"), std::string::npos) << run.err;
}

// A bad name is a usage error, status 2, unlike the failures with status 1. The cases include ways
// out of the folder, a name of nine characters and one that begins with a terminal escape; the
// last must not reach the terminal raw through the error message.
TEST_F(BoardCommandTest, ANameThatIsNoDraftsIsBadUsage) {
  for (const char* name : {"../L1", "/etc/x", "", "NINECHARS", "a b", "\x1b[2J"}) {
    SCOPED_TRACE(name);
    const BoardRun run = Board(Options(name));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is not a draft name"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "the name is shown escaped";
  }
}

// Five picks by four owners leave pick 6 next, the second of round 2; the nine rounds of the
// default header make 4 * 9 = 36 picks.
TEST_F(BoardCommandTest, TheSnapshotIsOneFileOfTheBoardWithEveryTextEscaped) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(5)));
  WriteTeamNames("L1", {"Otters", "<i>x</i>&\"'", "Gulls", "Herons"});
  // Listed after the inputs are written, so that board.html is the one entry that may be new.
  const auto before = Entries();
  BoardOptions o = Options("L1");
  o.html = "board.html";
  const BoardRun run = Board(o);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Wrote board.html (Round 2, pick 2 (6 of 36))"), std::string::npos) << run.out;
  auto after = Entries();
  after.erase(std::find(after.begin(), after.end(), "board.html"));
  EXPECT_EQ(after, before) << "only the snapshot is written";
  const std::string html = ReadFile("board.html");
  EXPECT_NE(html.find("<th>&lt;i&gt;x&lt;/i&gt;&amp;&quot;&#39;</th>"), std::string::npos);
  EXPECT_EQ(html.find("<i>x"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos) << "nothing runs";
  EXPECT_EQ(html.find("src="), std::string::npos) << "nothing is fetched";
  EXPECT_EQ(html.find("href="), std::string::npos);
  EXPECT_NE(html.find("Morobury, Wade"), std::string::npos);
  EXPECT_NE(html.find("On the clock"), std::string::npos);
  EXPECT_NE(html.find("size: landscape"), std::string::npos);
}

// A league file name is refused even with --force, in either letter case and also when it belongs
// to another draft or is not in the folder. Any other existing file needs --force to be replaced.
TEST_F(BoardCommandTest, TheSnapshotGoesOverNoLeagueFileAndNoOtherFileUnasked) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(2)));
  const std::string draft = ReadFile("L1.90F");
  for (const char* name : {"L1.90F", "l1.fzf", "MASTER.GRX", "football.tem", "COLORS.KSV", "KVT.HLP", "other.90f"}) {
    SCOPED_TRACE(name);
    BoardOptions o = Options("L1");
    o.html = name;
    o.force = true;
    const BoardRun run = Board(o);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is named as a league file"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadFile("L1.90F"), draft);
  WriteFile("mine.html", "mine");
  BoardOptions o = Options("L1");
  o.html = "mine.html";
  BoardRun run = Board(o);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is already here; --force replaces it"), std::string::npos);
  EXPECT_EQ(ReadFile("mine.html"), "mine");
  o.force = true;
  run = Board(o);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadFile("mine.html"), "mine");
}

// A page is written with status 0 in both cases: one that waits, and one that gives the reason for
// the refusal, with a warning on the error stream. The refused draft's own bytes must not turn up
// as markup.
TEST_F(BoardCommandTest, ASnapshotOfADraftNotThereOrRefusedSaysSo) {
  BoardOptions o = Options("L1");
  o.html = "wait.html";
  BoardRun run = Board(o);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(ReadFile("wait.html").find("Waiting for the draft L1 to start"), std::string::npos);
  WriteFile("L1.90F", "<script>alert(1)</script>\r\n");
  o.html = "refused.html";
  run = Board(o);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: "), std::string::npos);
  const std::string html = ReadFile("refused.html");
  EXPECT_NE(html.find("L1.90F: "), std::string::npos) << html;
  EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// Characters of UTF-8 text.
std::size_t Glyphs(const std::string& text) {
  // Counts the bytes that do not continue a character (those not of the form 10xxxxxx), so the
  // three bytes of U+2588 count as one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A line of text carries two rows of modules, so an odd height rounds up: a width of 29 gives (29
// + 1) / 2 = 15 lines.
TEST(QrLines, ASquareOfHalfBlocksWithItsQuietBorder) {
  const std::vector<std::string> lines = QrLines("http://192.168.1.20:8090/");
  // Stops the test before front() and lines[2] are read from a list too short for them.
  ASSERT_GE(lines.size(), 12u);
  // Version 2 at the least for this length: 25 modules and 2 of border a side.
  const std::size_t width = Glyphs(lines.front());
  EXPECT_GE(width, 29u);
  EXPECT_EQ(lines.size(), (width + 1) / 2) << "two rows of modules to a line";
  for (const std::string& line : lines) EXPECT_EQ(Glyphs(line), width);
  EXPECT_EQ(lines.front(), [&] {
    std::string light;
    for (std::size_t i = 0; i < width; ++i) light += "\u2588";
    return light;
  }()) << "the border is light";
  EXPECT_NE(lines[2].find(' '), std::string::npos) << "the finder patterns are dark";
}

TEST(BoardAddresses, EveryInterfaceForTheRoomOneAddressOtherwise) {
  EXPECT_EQ(BoardAddresses("127.0.0.1", 8090), (std::vector<std::string>{"http://127.0.0.1:8090/"}));
  const std::vector<std::string> all = BoardAddresses("0.0.0.0", 8100);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "http://127.0.0.1:8100/") << "loopback last";
  for (const std::string& a : all) EXPECT_EQ(a.substr(a.size() - 6), ":8100/");
}

}  // namespace
}  // namespace grx::board
