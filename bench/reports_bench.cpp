// GRXRPT's work for the largest league it takes, each beside its floor in
// the same run, the two taken in turns (in process): reading a master file
// of 640 records (floor: one read(2) of it), the five ranking reports of a
// draft that took every player laid out (floor: the same bytes appended to
// a buffer), and written to files (floor: the same bytes, each file
// written in one write(2) to a temporary file, synced, renamed into place
// and the folder synced).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_league.h"
#include "bench/floors.h"
#include "console/console_state.h"
#include "console/output.h"
#include "platform/headless.h"
#include "reports/ranking_report.h"
#include "ranking/report_players.h"

namespace {

using grx::bench::RunPaired;
using grx::bench::Timed;
using grx::testing::League;

constexpr int kRounds = 31;

grx::DraftedMarks EveryPlayer() {
  grx::DraftedMarks marks{};
  marks.fill(true);
  return marks;
}

std::string RankFile(int method) { return "RANK" + std::to_string(method) + ".TXT"; }

// The five reports as the program writes them, read back.
std::array<std::string, 5> WrittenReports(grx::ConsoleState& cs, const grx::ReportPlayers& players,
                                          const League& league) {
  std::array<std::string, 5> bytes;
  for (int method = 1; method <= 5; ++method) {
    grx::ReportOutput out(cs, RankFile(method));
    grx::WriteRankingReport(cs, out, players, league.teamNames(), method);
    out.close();
    std::ifstream in(RankFile(method), std::ios::binary);
    bytes[static_cast<std::size_t>(method - 1)].assign(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

void BM_ReadMasterFile640(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::DraftedMarks marks = EveryPlayer();
  RunPaired(
      state, 401,
      [&] {
        return Timed([&] {
          grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, marks);
          benchmark::DoNotOptimize(players);
        });
      },
      [] { return grx::bench::ReadFloor("MASTER.GRX"); });
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_ReadMasterFile640)->Iterations(1)->Unit(benchmark::kMicrosecond);

// All five reports, each to its own file, closed (and so synced to disk and
// renamed into place) as the program closes it.
void BM_FiveReportsToFile(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  const std::array<std::string, 5> bytes = WrittenReports(cs, players, league);
  RunPaired(
      state, kRounds,
      [&] {
        return Timed([&] {
          for (int method = 1; method <= 5; ++method) {
            grx::ReportOutput out(cs, RankFile(method));
            grx::WriteRankingReport(cs, out, players, league.teamNames(), method);
            out.close();
          }
        });
      },
      [&] {
        double took = 0;
        for (int method = 1; method <= 5; ++method)
          took += grx::bench::ReplaceFloor("FLOOR" + std::to_string(method) + ".TXT",
                                           bytes[static_cast<std::size_t>(method - 1)]);
        return took;
      });
  std::size_t total = 0;
  for (const std::string& b : bytes) total += b.size();
  state.counters["bytes_per_run"] = static_cast<double>(total);
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_FiveReportsToFile)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The same five reports laid out into the file's buffer but never closed,
// so nothing reaches the disk: the program's own share of the work above.
void BM_FiveReportsLaidOut(benchmark::State& state) {
  League league;
  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  const grx::ReportPlayers players = grx::ReadPlayerDataBase(cs, "master.grx", grx::kPlayerCapacity, EveryPlayer());
  const std::array<std::string, 5> bytes = WrittenReports(cs, players, league);
  RunPaired(
      state, 401,
      [&] {
        return Timed([&] {
          for (int method = 1; method <= 5; ++method) {
            grx::ReportOutput out(cs, "UNSAVED.TXT");
            benchmark::DoNotOptimize(grx::WriteRankingReport(cs, out, players, league.teamNames(), method));
          }
        });
      },
      [&] {
        return Timed([&] {
          for (const std::string& report : bytes) {
            std::string buffer;
            buffer.append(report);
            benchmark::DoNotOptimize(buffer.data());
          }
        });
      });
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_FiveReportsLaidOut)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
