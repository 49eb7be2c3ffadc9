// GRXRPT's work for the largest league it takes: reading a master file of
// 640 records once, and writing all five ranking reports of a draft that
// took every player to a file.  Peak memory is the process's maximum
// resident set (getrusage) after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_league.h"
#include "console/console_state.h"
#include "console/output.h"
#include "platform/headless.h"
#include "reports/ranking_report.h"
#include "reports/report_players.h"

namespace {

using grx::testing::League;

grx::DraftedMarks EveryPlayer() {
  grx::DraftedMarks marks{};
  marks.fill(true);
  return marks;
}


void BM_ReadMasterFile640(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::DraftedMarks marks = EveryPlayer();
  for (auto _ : state) {
    grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, marks);
    benchmark::DoNotOptimize(players);
  }
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_ReadMasterFile640)->Unit(benchmark::kMicrosecond);

// All five reports, each to its own file, closed (and so synced to disk and
// renamed into place) as the program closes it.
void BM_FiveReportsToFile(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int method = 1; method <= 5; ++method) {
      const std::string name = "RANK" + std::to_string(method) + ".TXT";
      grx::ReportOutput out(cs, name);
      grx::WriteRankingReport(cs, out, players, league.teamNames(), method);
      out.close();
    }
  }
  for (int method = 1; method <= 5; ++method)
    bytes += std::filesystem::file_size("RANK" + std::to_string(method) + ".TXT");
  state.counters["bytes_per_run"] = static_cast<double>(bytes);
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_FiveReportsToFile)->Unit(benchmark::kMicrosecond);

// The same five reports laid out into the file's buffer but never closed,
// so nothing reaches the disk: the program's own share of the work above.
void BM_FiveReportsLaidOut(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  for (auto _ : state) {
    for (int method = 1; method <= 5; ++method) {
      grx::ReportOutput out(cs, "UNSAVED.TXT");
      benchmark::DoNotOptimize(grx::WriteRankingReport(cs, out, players, league.teamNames(), method));
    }
  }
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_FiveReportsLaidOut)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
