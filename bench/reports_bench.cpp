// GRXRPT's work for the largest league it takes: reading a master file of
// 640 records once, and writing all five ranking reports of a draft that
// took every player to a file.  Peak memory is the process's maximum
// resident set (getrusage) after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "console/console_state.h"
#include "console/output.h"
#include "platform/headless.h"
#include "reports/ranking_report.h"
#include "reports/report_players.h"

namespace {

namespace rp = grx::reports;

std::string Right(long n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// 640 records spread over the seven positions (at most 92 each), with
// figures that make many ties.
std::string MasterFile() {
  std::string bytes;
  for (int n = 1; n <= grx::kPlayerCapacity; ++n) {
    const int position = 1 + n % 7;
    std::string name = "Player " + std::to_string(n);
    name.resize(20, ' ');
    std::string line = "    " + std::to_string(position) + "    0" + name + std::to_string(position) +
                       Right(1 + n % 28, 2) + "  1" + Right(n % 300, 3) + " " + Right(n * 7 % 1500, 4) +
                       Right(n * 3 % 900, 4) + Right(n * 11 % 4000, 4) + Right(n % 15, 4);
    line.resize(80, ' ');
    bytes += line + "\r\n";
  }
  return bytes;
}

// The benchmark works in a folder of its own, removed at the end.
class League {
 public:
  League() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grx-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::ofstream("MASTER.GRX", std::ios::binary) << MasterFile();
    for (int t = 1; t <= 28; ++t) teams_.push_back("Team " + std::to_string(t));
  }
  ~League() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  League(const League&) = delete;
  League& operator=(const League&) = delete;

  const std::vector<std::string>& teamNames() const { return teams_; }

 private:
  std::filesystem::path dir_, previous_;
  std::vector<std::string> teams_{""};
};

rp::DraftedMarks EveryPlayer() {
  rp::DraftedMarks marks{};
  marks.fill(true);
  return marks;
}

void SetPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
}

void BM_ReadMasterFile640(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform, 40);
  const rp::DraftedMarks marks = EveryPlayer();
  for (auto _ : state) {
    rp::ReportPlayers players = rp::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, marks);
    benchmark::DoNotOptimize(players);
  }
  SetPeakMemory(state);
}
BENCHMARK(BM_ReadMasterFile640)->Unit(benchmark::kMicrosecond);

// All five reports, each to its own file, closed (and so synced to disk and
// renamed into place) as the program closes it.
void BM_FiveReportsToFile(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform, 40);
  const rp::ReportPlayers players = rp::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int method = 1; method <= 5; ++method) {
      const std::string name = "RANK" + std::to_string(method) + ".TXT";
      grx::ReportOutput out(cs, name);
      rp::WriteRankingReport(cs, out, players, league.teamNames(), method);
      out.close();
    }
  }
  for (int method = 1; method <= 5; ++method)
    bytes += std::filesystem::file_size("RANK" + std::to_string(method) + ".TXT");
  state.counters["bytes_per_run"] = static_cast<double>(bytes);
  SetPeakMemory(state);
}
BENCHMARK(BM_FiveReportsToFile)->Unit(benchmark::kMicrosecond);

// The same five reports laid out into the file's buffer but never closed,
// so nothing reaches the disk: the program's own share of the work above.
void BM_FiveReportsLaidOut(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform, 40);
  const rp::ReportPlayers players = rp::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  for (auto _ : state) {
    for (int method = 1; method <= 5; ++method) {
      grx::ReportOutput out(cs, "UNSAVED.TXT");
      benchmark::DoNotOptimize(rp::WriteRankingReport(cs, out, players, league.teamNames(), method));
    }
  }
  SetPeakMemory(state);
}
BENCHMARK(BM_FiveReportsLaidOut)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
