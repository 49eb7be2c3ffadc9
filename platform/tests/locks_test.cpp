/*
 * Tests the two locks that keep programs sharing a folder out of each other's way: NameLock for
 * one file name, and FolderUse for the whole folder. Both are taken by a Try call that gives an
 * empty optional when somebody else holds the lock, and both are let go when the holding object is
 * destroyed. The state under test is therefore on disk and in object lifetimes, so scopes, reset()
 * and temporaries decide the outcome. Entries() shows what is really in the folder, List() what
 * the program's listings show.
 */
#include "platform/locks.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/tests/temp_dir.h"
#include "platform/tests/unprivileged.h"

namespace grx::files {
namespace {

using grx::testing::TempDirTest;

// Zero stands for "no GrxError"; an exception of another type passes through to the test
// framework.
int ErrorOrZero(const std::function<void()>& action) {
  try {
    action();
  } catch (const GrxError& e) {
    return e.number();
  }
  return 0;
}

class NameLockTest : public TempDirTest {};

TEST_F(NameLockTest, OneHolderAtATimeWhateverTheSpellingOfTheName) {
  std::optional<NameLock> first = NameLock::TryHold("TWO.90F");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->path(), ".TWO.90F.lock");
  // The refusal holds within one process too, not just between programs.
  EXPECT_FALSE(NameLock::TryHold("TWO.90F").has_value());
  EXPECT_FALSE(NameLock::TryHold("two.90f").has_value());
  // The temporary lock ends with this statement, so its lock file is gone before the folder is
  // checked below.
  EXPECT_TRUE(NameLock::TryHold("ONE.90F").has_value()) << "another name is another lock";
  first.reset();
  EXPECT_EQ(Entries(), std::vector<std::string>{}) << "the lock file goes with the lock";
  EXPECT_TRUE(NameLock::TryHold("Two.90F").has_value());
}

TEST_F(NameLockTest, AMovedLockStaysHeldUntilItsLastOwnerLetsGo) {
  std::optional<NameLock> moved;
  {
    NameLock lock = *NameLock::TryHold("MASTER.GRX");
    // The emptied source is destroyed at the closing brace, and that must not release the lock now
    // owned by `moved`.
    moved.emplace(std::move(lock));
  }
  EXPECT_FALSE(NameLock::TryHold("MASTER.GRX").has_value());
  moved.reset();
  EXPECT_TRUE(NameLock::TryHold("MASTER.GRX").has_value());
}

// A program killed while it holds a lock lets go of it; the lock file it
// leaves is hidden from the listings, and the next holder takes it over and
// takes it away.
TEST_F(NameLockTest, AKilledHolderLetsGoAndItsLockFileIsHiddenAndTakenOver) {
  WriteFile("TWO.90F", "header\r\n");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child takes the lock itself after the fork, so that it belongs to that process alone and
    // dies with it.
    const auto lock = NameLock::TryHold("TWO.90F");
    const char said = lock ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char said = 0;
  // Blocks until the child has reported, so the parent does not try the name before the child has
  // it.
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ASSERT_EQ(said, 'y');
  EXPECT_FALSE(NameLock::TryHold("TWO.90F").has_value()) << "held by the other program";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // SIGKILL runs no destructors, so the lock file stays; the child has been waited for, so its
  // hold is gone.
  EXPECT_EQ(Entries(), (std::vector<std::string>{".TWO.90F.lock", "TWO.90F"})) << "left by the kill";
  EXPECT_EQ(List("*.*").names, std::vector<std::string>{"TWO.90F"});
  EXPECT_EQ(List("*.90F").names, std::vector<std::string>{"TWO.90F"});
  // Even a pattern that fits the lock file's name finds nothing, which List reports as an error.
  EXPECT_EQ(ErrorOrZero([] { List("*.lock"); }), err::kFileNotFound);
  {
    // A leftover file does not count as a held lock; letting go of this one removes it.
    const auto taken = NameLock::TryHold("TWO.90F");
    EXPECT_TRUE(taken.has_value());
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"TWO.90F"});
}

// In a read-only folder the lock is held on the file itself, which nothing
// can replace there; a file that is not there cannot be locked, nor made.
TEST_F(NameLockTest, InAReadOnlyFolderTheFileItselfIsLocked) {
  ::chmod(dir_.c_str(), 0755);
  for (const char* folder : {"RO", "RW"}) {
    std::filesystem::create_directory(folder);
    WriteFile(std::string(folder) + "/TWO.90F", "header\r\n");
  }
  ::chmod("RO", 0555);
  ::chmod("RW", 0777);
  // Root is not bound by the folder's mode bits, hence the unprivileged run. The lambda answers
  // with the first failure in words, or an empty string when all went well.
  const std::string failed = grx::testing::RunUnprivileged([]() -> std::string {
    const auto open = NameLock::TryHold("RW/TWO.90F");
    if (!open || open->path() != "RW/.TWO.90F.lock") return "no lock file in a folder open to all";
    // The other spelling must still find TWO.90F, since here the existing file is what gets
    // locked.
    const auto held = NameLock::TryHold("RO/two.90f");
    if (!held) return "no lock in a read-only folder";
    // An empty path means that no lock file was made.
    if (!held->path().empty()) return "a lock file in a read-only folder: " + held->path();
    if (NameLock::TryHold("RO/TWO.90F")) return "the file itself was locked twice";
    try {
      // This has to throw: an empty optional would say that somebody else holds the name.
      NameLock::TryHold("RO/NEW.90F");
      return "a file not there was locked in a read-only folder";
    } catch (const GrxError& e) {
      if (e.number() != err::kPermissionDenied) return "error " + std::to_string(e.number()) + ": " + e.detail();
    }
    return {};
  });
  ::chmod("RO", 0755);
  EXPECT_EQ(failed, "");
  EXPECT_EQ(std::filesystem::directory_iterator("RO")->path().filename(), "TWO.90F");
}

class FolderUseTest : public TempDirTest {};

TEST_F(FolderUseTest, ProgramsShareTheFolderAndImportTakesItAlone) {
  using Kind = FolderUse::Kind;
  {
    auto draft = FolderUse::TryTake(Kind::Shared);
    auto editor = FolderUse::TryTake(Kind::Shared);
    ASSERT_TRUE(draft && editor);
    EXPECT_FALSE(FolderUse::TryTake(Kind::Alone).has_value()) << "import while two programs run";
    // One shared holder is left, which is still enough to keep import out.
    draft.reset();
    EXPECT_FALSE(FolderUse::TryTake(Kind::Alone).has_value()) << "import while one program runs";
  }
  // Both shared holds ended with the scope above.
  auto import = FolderUse::TryTake(Kind::Alone);
  ASSERT_TRUE(import.has_value()) << "nothing runs";
  EXPECT_FALSE(FolderUse::TryTake(Kind::Shared).has_value()) << "a program while import replaces the league";
  // Alone shuts out a second Alone as well as Shared.
  EXPECT_FALSE(FolderUse::TryTake(Kind::Alone).has_value());
  import.reset();
  EXPECT_TRUE(FolderUse::TryTake(Kind::Shared).has_value());
  EXPECT_EQ(Entries(), std::vector<std::string>{}) << "the folder's lock leaves no file";
}

}  // namespace
}  // namespace grx::files
