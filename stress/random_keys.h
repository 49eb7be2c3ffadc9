// Random-key runs: the four programs driven headless by long streams of
// random keys over a copy of the sample league, with the league's files
// checked after every session.
//
// A session is one start of a program with a script of random keys; when
// the program starts another one, the session goes on in that program with
// the keys that are left, as the user's own road would (menu, draft, menu,
// ...).  A run is a row of sessions over one fresh copy of the league, so
// drafts, colours and reports made in one session meet the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace grx::testing {

enum class Program { Menu, Draft, Editor, Reports };

// The program's name as the programs start it (GRXMNU, ...).
const char* ProgramName(Program program);
// The program named `name` (any letter case), if this build holds it.
std::optional<Program> ProgramNamed(const std::string& name);
// The programs this build holds, menu first.
std::vector<Program> AvailablePrograms();

// The keys a random session is made of, weighted towards the keys the
// screens use.  Every key is one the keyboard can give.
class KeyAlphabet {
 public:
  KeyAlphabet();
  std::string Next(std::mt19937_64& rng) const;
  // A short readable name of a key, for printed scripts ("Enter", "F3", "y").
  static std::string KeyName(const std::string& key);

 private:
  struct Entry {
    std::vector<std::string> keys;  // one of them, chosen evenly
    int weight;
  };
  std::vector<Entry> entries_;
  std::discrete_distribution<std::size_t> pick_;
};

// The generator for session `session` of run `run` of `program`: the same
// numbers give the same keys, so one failing session can be run again.
std::mt19937_64 SessionGenerator(std::uint64_t seed, Program program, int run, int session);

// The positions each player of MASTER.GRX held whenever it was noted
// during a run (at every start of the draft program among them): a
// continued draft counts a player's earlier picks under the position he
// held when it started, which the editor may have changed since.
class PositionHistory {
 public:
  void Note(const std::string& master);
  // True when player k (from 1) was noted at a position other than `position`.
  bool HeldOtherThan(int k, int position) const;

 private:
  std::vector<std::set<int>> held_;  // player k at k - 1
};

// The league files that must not change behind the programs' backs.
struct LeagueSnapshot {
  std::string master;  // MASTER.GRX, byte for byte
  std::string teams;   // FOOTBALL.TEM
  static LeagueSnapshot Take();  // of the current directory
};

// What one session did.
struct SessionReport {
  std::set<Program> ran;
  std::size_t keysUsed = 0;
  std::vector<std::string> findings;
  std::vector<std::string> lastScreen;
  std::vector<std::string> findingScreen;  // the screen when a finding arose while keys were read
};

// The checks of the current directory after a session; each finding is one
// plain sentence.
std::vector<std::string> CheckMasterFile(const std::string& before, const std::string& after, bool draftRan,
                                         bool editorRan);
std::vector<std::string> CheckDraftFiles(const std::string& master, const PositionHistory* history = nullptr);
std::vector<std::string> CheckColorsFile();
std::vector<std::string> CheckLeague(const LeagueSnapshot& before, const std::set<Program>& ran,
                                     const PositionHistory* history = nullptr);

// Runs one session in the current directory: `program` with the keys
// queued on `platform`, then every program it hands over to.  `onKey` sees
// the screen before each key is read, `onStart` each program as it starts.
SessionReport RunSession(Program program, HeadlessPlatform& platform,
                         const std::function<void(const HeadlessPlatform&)>& onKey = {},
                         const std::function<void(Program)>& onStart = {});

// Continues every unfinished draft of the current directory (but those in
// designated order) in a scratch copy of the folder, its owners all made
// computers there, with the keys a user would give, and checks that the
// draft completes keeping every pick it held; `continued` counts them.
// Needs the draft program.
std::vector<std::string> CheckDraftsContinue(const std::string& grxSeed, int& continued,
                                             const PositionHistory* history = nullptr);

// A fresh folder holding a copy of the sample league from `dataDir`
// (FOOTBALL.TEM, MASTER.GRX, the help files); removed with the object
// unless kept.
class LeagueFolder {
 public:
  explicit LeagueFolder(const std::filesystem::path& dataDir);
  ~LeagueFolder();
  LeagueFolder(const LeagueFolder&) = delete;
  LeagueFolder& operator=(const LeagueFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

// Makes `dir` the current directory for the object's life.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace grx::testing
