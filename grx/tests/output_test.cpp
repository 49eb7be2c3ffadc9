// Where -o writes: never over a league file, whatever its letter case or
// --force; a FIFO or a device as it is, never replaced by a file; other
// links and special files refused.  And draft names that reach another
// folder are refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "datafiles/draft_file.h"
#include "grx/output.h"
#include "grx/tests/grx_fixture.h"

namespace grx::testing {
namespace {

namespace fs = std::filesystem;

class OutputTest : public GrxTest {
 protected:
  // The order matters: the import makes the league files that the later commands work on, and the
  // simulation reads FULL.90F for its owners and requirements. The draft is as small as it can be
  // useful, 2 owners with 1 quarterback each in 1 round, so the 3 imported quarterbacks are
  // enough. part.sums, the only shard of one, is there to give the merge in Writers its input.
  void SetUp() override {
    GrxTest::SetUp();
    WriteFile("players.csv", "Player,Pos,Team\nSam Archer,QB,RVT\nBo Baker,QB,ASH\nCy Cole,QB,RVT\n");
    ASSERT_EQ(Grx({"import", "players.csv"}).status, 0);
    DraftHeader h;
    h.ownerCount = 2;
    h.order = 'S';
    h.requirement = {0, 1, 0, 0, 0, 0, 0, 0};
    h.roundCount = 1;
    WriteFile("FULL.90F", FormatHeader(h) + "\r\n");
    ASSERT_EQ(Grx({"simulate", "--league", "FULL", "--drafts", "4", "--shard", "0/1", "-o", "part.sums"}).status, 0);
  }

  // Each command that writes -o, writing to `target`.
  static std::vector<std::vector<std::string>> Writers(const std::string& target) {
    return {
        {"export", "FULL", "-o", target},
        {"simulate", "--league", "FULL", "--drafts", "4", "-o", target},
        {"simulate", "merge", "part.sums", "-o", target},
    };
  }

  static std::string Shown(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    return line;
  }
};

TEST_F(OutputTest, LeagueFilesAreNeverAnOutputInAnyCaseWithOrWithoutForce) {
  fs::create_directory("other");
  WriteFile("other/MASTER.GRX", "another league\r\n");
  struct Case {
    std::string target;  // as typed
    std::string file;    // as it is on the disk
    const char* role;
  };
  const std::vector<Case> cases{
      {"MASTER.GRX", "MASTER.GRX", "the league's player master file"},
      {"master.grx", "MASTER.GRX", "the league's player master file"},
      {"Football.Tem", "FOOTBALL.TEM", "the league's real team file"},
      {"full.90f", "FULL.90F", "a draft file"},
      {"NEW.90F", "", "a draft file"},
      {"full.fzf", "", "a draft's team-name file"},
      {"kvt.hlp", "", "a help file of the programs"},
      {"KVTDRAFT.HLP", "", "a help file of the programs"},
      {"colors.ksv", "", "the programs' box colours"},
      {"full.Pln", "", "a draft's plan"},
      {"other/master.GRX", "other/MASTER.GRX", "the league's player master file"},
  };
  for (const Case& c : cases) {
    // Taken before the commands run, so that the file can be compared byte for byte after each of
    // them. An empty `file` stands for a target that is not on the disk, which must still be
    // absent afterwards.
    const std::string before = c.file.empty() ? "" : ReadFile(c.file);
    for (const auto& writer : Writers(c.target)) {
      // Each target meets 3 writers with and without --force, 6 runs, and the refusal must read
      // the same in all of them.
      for (const bool force : {false, true}) {
        std::vector<std::string> args = writer;
        if (force) args.push_back("--force");
        SCOPED_TRACE(Shown(args));
        const GrxRun run = Grx(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(": is " + std::string(c.role) +
                               "; -o never writes over a league file, --force or not: give another name"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        if (c.file.empty())
          EXPECT_FALSE(fs::exists(c.target));
        else
          EXPECT_EQ(ReadFile(c.file), before);
      }
    }
  }
  // The listing of the whole folder catches what the checks by name cannot: a temporary left
  // behind, or a second file such as master.grx made beside MASTER.GRX where letter case tells
  // names apart.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FOOTBALL.TEM", "FULL.90F", "MASTER.GRX", "other", "part.sums",
                                                 "players.csv"}));
}

TEST_F(OutputTest, OtherNamesAreStillWrittenAndReplacedWithForce) {
  for (const auto& writer : Writers("mock.csv")) {
    SCOPED_TRACE(Shown(writer));
    // Each writer starts without the file, so that its first run must succeed, its second be
    // refused because the file is there, and its third replace it by --force. Without the removal
    // the second writer's first run would meet the file of the one before.
    fs::remove("mock.csv");
    ASSERT_EQ(Grx(writer).status, 0);
    const std::string written = ReadFile("mock.csv");
    EXPECT_TRUE(written.rfind("Player,", 0) == 0 || written.rfind("Round,", 0) == 0) << written;
    EXPECT_EQ(Grx(writer).status, 1);
    std::vector<std::string> forced = writer;
    forced.push_back("--force");
    EXPECT_EQ(Grx(forced).status, 0);
  }
  // A name that only ends like a league file's extension is an ordinary file.
  EXPECT_EQ(Grx({"export", "FULL", "-o", "picks.90f.csv"}).status, 0);
  // The last extension decides, so picks.90f.csv counts as a csv file; .90F has no name before its
  // extension and is no league file either.
  EXPECT_FALSE(LeagueFileRole("picks.90f.csv").has_value());
  EXPECT_FALSE(LeagueFileRole(".90F").has_value());
}

// Reads what a FIFO was given: opened without waiting before the writer, so
// a writer that replaced the FIFO by a file leaves it empty rather than
// hanging the test.
class FifoReader {
 public:
  // O_NONBLOCK lets the reading end open at once with no writer there. With a reader present, a
  // writer's own open of the FIFO does not wait either.
  explicit FifoReader(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_NONBLOCK)) {}
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Call it after the command has ended. The loop stops at 0, when the writers have closed, and at
  // -1, when a writer still holds the FIFO but it has no bytes. Reading starts only then, so the
  // whole output must fit in the pipe's buffer.
  std::string text() const {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
    return all;
  }
  bool open() const { return fd_ >= 0; }

 private:
  int fd_;
};

TEST_F(OutputTest, AFifoOrADeviceIsWrittenAsItIsAndNeverReplaced) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_symlink("pipe", "to-pipe");
  for (const std::string target : {"pipe", "to-pipe"}) {
    for (const auto& writer : Writers(target)) {
      SCOPED_TRACE(Shown(writer));
      // Opened anew for each writer and before the command runs; with no reader, the command's
      // open of the FIFO for writing could wait for ever. It opens pipe itself in the to-pipe
      // round too, since the link must lead the output there.
      const FifoReader reader("pipe");
      ASSERT_TRUE(reader.open());
      const GrxRun run = Grx(writer);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "");
      const std::string got = reader.text();
      EXPECT_TRUE(got.rfind("Player,", 0) == 0 || got.rfind("Round,", 0) == 0) << got;
      // symlink_status does not follow links, so these two lines look at the names themselves: a
      // link replaced by a file would be seen.
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status("pipe")));
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status("to-pipe")));
    }
  }
  EXPECT_FALSE(fs::exists(".pipe.tmp"));
  // A character device, as /dev/null is; only root may make one.
  if (::geteuid() == 0 && ::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
    for (const auto& writer : Writers("null")) {
      SCOPED_TRACE(Shown(writer));
      EXPECT_EQ(Grx(writer).status, 0);
      EXPECT_TRUE(fs::is_character_file(fs::symlink_status("null")));
    }
  }
}

TEST_F(OutputTest, LinksAndFoldersAreRefusedAndLeftAsTheyAre) {
  WriteFile("real.csv", "kept\n");
  fs::create_symlink("real.csv", "link.csv");
  fs::create_symlink("nowhere.csv", "dangling.csv");
  fs::create_directory("folder");
  struct Case {
    const char* target;
    const char* message;
  };
  const std::vector<Case> cases{
      {"link.csv", "grx: link.csv: is a symbolic link; -o replaces only a file of its own: give the file it points to"},
      {"dangling.csv", "grx: dangling.csv: is a symbolic link"},
      {"folder", "grx: folder: is a folder; give a file name"},
  };
  for (const Case& c : cases) {
    for (const auto& writer : Writers(c.target)) {
      std::vector<std::string> args = writer;
      // With --force, since these refusals must hold even when replacing is allowed.
      args.push_back("--force");
      SCOPED_TRACE(Shown(args));
      const GrxRun run = Grx(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    }
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("link.csv")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("dangling.csv")));
  // Writing through the dangling link would have created the file it points to.
  EXPECT_FALSE(fs::exists("nowhere.csv"));
  EXPECT_EQ(ReadFile("real.csv"), "kept\n");
  EXPECT_TRUE(fs::is_empty("folder"));
}

TEST_F(OutputTest, ADraftNameWithAFolderIsRefused) {
  fs::create_directory("l1");
  // The draft does exist in l1, so the refusal must come from the form of the name and not from a
  // missing file.
  fs::copy_file("FULL.90F", "l1/FULL.90F");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"export", "../l1/FULL"}, "grx: ../l1/FULL: a draft's name is 1 to 8 letters"},
      {{"export", "l1/FULL.90F"}, "grx: l1/FULL.90F: a draft's name is 1 to 8 letters"},
      {{"export", "--ranking", "1", "/tmp/FULL"}, "grx: /tmp/FULL: a draft's name"},
      {{"simulate", "--league", "l1/FULL", "--drafts", "2"}, "grx: --league l1/FULL: a draft's name"},
      {{"export", "FULL\\X"}, "grx: FULL\\X: a draft's name"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(Shown(args));
    const GrxRun run = Grx(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("without a folder; run grx in the draft's folder"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The draft of this folder, by its name or its file's name.
  EXPECT_EQ(Grx({"export", "FULL"}).status, 0);
  EXPECT_EQ(Grx({"export", "full.90f"}).status, 0);
}

}  // namespace
}  // namespace grx::testing
