// The league every benchmark works on: a temporary folder, the current
// directory while it lives, with 28 real teams and a master file of 640
// players (QB 80, RB 120, WR 160, TE 80, PK 80, DT 60, ST 60) whose tiers
// spread 1-5 within each position and whose figures repeat, so rankings
// have ties.  Removed when the league goes.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vocabulary/decimal.h"
#include "vocabulary/positions.h"

namespace grx::testing {

inline std::string MasterFile() {
  constexpr std::array<int, 8> kCounts = {0, 80, 120, 160, 80, 80, 60, 60};
  std::string bytes;
  int k = 0;
  for (int pos = 1; pos <= kPositionCount; ++pos) {
    for (int i = 0; i < kCounts[static_cast<std::size_t>(pos)]; ++i, ++k) {
      std::string line(80, ' ');
      auto put = [&line](int column, const std::string& text) {
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
      };
      put(1, RightField(FormatNumber(k + 1), 4));
      put(5, std::to_string(pos));
      put(10, "0");
      put(11, LeftField("Player " + std::to_string(k + 1) + ", Bench", 20));
      put(31, std::to_string(pos));
      put(32, RightField(FormatNumber(k % 28 + 1), 2));
      put(36, std::to_string(1 + i * 5 / kCounts[static_cast<std::size_t>(pos)]));
      put(37, RightField(FormatNumber(300 - i), 3));
      for (int f = 1; f <= 4; ++f) put(37 + 4 * f, RightField(FormatNumber((i * 37 + f * 11) % 1500), 4));
      bytes += line + "\r\n";
    }
  }
  return bytes;
}

class League {
 public:
  League() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "grx-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    std::ofstream teams("FOOTBALL.TEM", std::ios::binary);
    for (int t = 1; t <= 28; ++t) {
      teamNames_.push_back("Team number " + std::to_string(t));
      teams << teamNames_.back() << ",T" << (t < 10 ? "0" : "") << t << "\r\n";
    }
    ResetMaster();
  }
  ~League() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  League(const League&) = delete;
  League& operator=(const League&) = delete;

  // MASTER.GRX as the league began.
  static void ResetMaster() { std::ofstream("MASTER.GRX", std::ios::binary | std::ios::trunc) << MasterFile(); }
  // The real teams' names from team 1, as the report program reads them.
  const std::vector<std::string>& teamNames() const { return teamNames_; }

 private:
  std::filesystem::path previous_, dir_;
  std::vector<std::string> teamNames_{""};
};

// The process's peak resident memory so far, as a counter in KiB.
inline void RecordPeakMemory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
}

}  // namespace grx::testing
