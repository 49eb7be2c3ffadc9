// Fixtures for the draft program's tests: small leagues written into a
// fresh temporary folder, a draft context over the headless platform, and
// whole runs of the program with scripted keys.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vocabulary/decimal.h"
#include "draft/draft_context.h"
#include "draft/naming.h"
#include "draft/planned_draft.h"
#include "draft/reviews.h"
#include "draft/round_loop.h"
#include "draft/setup.h"
#include "draft/take_back.h"
#include "draft/turn.h"
#include "draft/turn_outcome.h"
#include "draft/waits.h"
#include "draft/draft_program.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/tests/temp_dir.h"

namespace grx::testing {

// One player of a fixture master file.
struct FixturePlayer {
  std::string name;
  int position = 1;          // column 5 (and column 31 unless `original` is set)
  int team = 1;
  int tier = 1;
  int inactive = 0;
  int original = 0;          // column 31 when not 0
  std::string total = "  0";
  std::array<int, 5> figures{};  // 1-4
};

// The 80 characters of a master record.
inline std::string MasterLine(const FixturePlayer& p) {
  std::string line(80, ' ');
  auto put = [&line](int column, const std::string& text) { line.replace(static_cast<std::size_t>(column - 1), text.size(), text); };
  put(5, std::to_string(p.position));
  put(10, std::to_string(p.inactive));
  put(11, LeftField(p.name, 20));
  put(31, std::to_string(p.original != 0 ? p.original : p.position));
  put(32, RightField(FormatNumber(p.team), 2));
  put(36, std::to_string(p.tier));
  put(37, RightField(p.total, 3));
  for (int f = 1; f <= 4; ++f) put(37 + 4 * f, RightField(FormatNumber(p.figures[static_cast<std::size_t>(f)]), 4));
  return line;
}

inline std::string MasterFile(const std::vector<FixturePlayer>& players) {
  std::string bytes;
  for (const auto& p : players) bytes += MasterLine(p) + "\r\n";
  return bytes;
}

// A league with `perPosition[p]` players of each position 1-7, spread over
// `teams` real teams, tiers 1 to `tiers` in file order.
inline std::vector<FixturePlayer> GeneratedPlayers(const std::array<int, 8>& perPosition, int teams = 6, int tiers = 3) {
  std::vector<FixturePlayer> players;
  for (int pos = 1; pos <= kPositionCount; ++pos) {
    const int n = perPosition[static_cast<std::size_t>(pos)];
    for (int i = 0; i < n; ++i) {
      FixturePlayer p;
      std::ostringstream name;
      name << "P" << pos << "-" << (i + 1) << ", Test";
      p.name = name.str();
      p.position = pos;
      p.team = static_cast<int>(players.size()) % teams + 1;
      p.tier = 1 + i * tiers / n;
      p.total = RightField(FormatNumber(100 - i), 3);
      p.figures = {0, 10 * i, 5 * i, 2 * i, i % 4};
      players.push_back(p);
    }
  }
  return players;
}

inline std::string TeamFile(int teams) {
  static const char* kNames[] = {"Rivertown Otters", "Ashgrove Herons", "Port Kellan Gulls", "Dunmere Foxes",
                                 "Halvard Pikes",   "Copperfield Badgers", "Stonebridge Moose", "Larkspur Wasps"};
  static const char* kAbbrevs[] = {"RVT", "ASH", "PKG", "DUN", "HAL", "COP", "STB", "LRK"};
  std::string bytes;
  for (int t = 0; t < teams; ++t) bytes += std::string(kNames[t % 8]) + "," + kAbbrevs[t % 8] + "\r\n";
  return bytes;
}

// The lines of a text file without their CR LF.
inline std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A draft context over the headless platform, its Draft empty.  The tests
// set a scene (a roster half drafted, a round under way) by writing the
// Draft's tables through `players` and `draft`, as a draft read back from
// a file would leave them; the program itself changes them only through the
// Draft's commands.
struct ContextHarness {
  explicit ContextHarness(unsigned seed = 1)
      : cs(platform), engine(RandomSource(seed)), dc{cs, engine},
        players(const_cast<PlayerTable*>(&engine.players())), draft(const_cast<DraftState*>(&engine.state())) {}
  HeadlessPlatform platform;
  ConsoleState cs;
  Draft engine;
  DraftContext dc;
  PlayerTable* players;
  DraftState* draft;
};

// A temporary folder holding a league, and whole runs of GRXDRAFT in it.
class DraftProgramTest : public TempDirTest {
 protected:
  void WriteLeague(const std::vector<FixturePlayer>& players, int teams = 6) {
    WriteFile("FOOTBALL.TEM", TeamFile(teams));
    WriteFile("MASTER.GRX", MasterFile(players));
  }

  // Runs the program to its end with the keys queued; the program must end
  // by starting GRXMNU or by one of its stops, never by running out of keys.
  std::optional<ProgramStart> Run(HeadlessPlatform& platform) {
    platform.addProgram("GRXMNU");
    if (platform.setting("GRX_SEED").empty()) platform.setSetting("GRX_SEED", "12345");
    return RunDraftProgram(platform);
  }

  std::vector<std::string> DraftLines(const std::string& name) { return FileLines(ReadFile(name + ".90F")); }
};

}  // namespace grx::testing
