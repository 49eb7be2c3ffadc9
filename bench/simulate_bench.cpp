// grx simulate's mock drafts of 16 owners x 21 rounds on the bench league
// (640 players), beside the floor draft loop (bench/floor_draft.h) in the
// same run, the two taken in turns (in process): on 1, 2, 4, ... jobs up to
// every core, 3,000 drafts per job, the floor loop on as many threads; and
// how the program's rate on J jobs stands to J times its one-job rate of
// the same run; the same drafts by ADP on one job beside the floor loop.
// Then the peak resident memory of the real `grx simulate`
// (whole process) at 200,000 drafts beside the same at 2,000: it must not
// grow with the number of drafts.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_league.h"
#include "bench/floor_draft.h"
#include "bench/paired.h"
#include "datafiles/master_file.h"
#include "grx/simulate.h"

namespace grx::testing {
namespace {

constexpr std::uint64_t kDraftsPerJob = 3000;

LeagueOptions SixteenByTwentyOne() {
  LeagueOptions options;
  options.owners = 16;
  options.order = 'S';
  options.requirement = {0, 2, 5, 6, 2, 2, 2, 2};
  return options;
}

int Cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

double SimulateSeconds(const SimulationLeague& league, int jobs, std::uint64_t drafts, bool& stopped) {
  SimulationRequest request;
  request.drafts = drafts;
  request.jobs = jobs;
  return bench::Timed([&] { stopped = Simulate(league, request).stopped || stopped; });
}

// The floor loop's drafts on `jobs` threads, each its own table and sums.
double FloorSeconds(const std::vector<PlayerRecord>& records, int jobs, std::uint64_t draftsPerJob) {
  return bench::Timed([&] {
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
      threads.emplace_back([&records, j, draftsPerJob] {
        bench::FloorDraft floor(records, 16, {0, 2, 5, 6, 2, 2, 2, 2});
        std::vector<std::uint64_t> sums(records.size() + 1);
        for (std::uint64_t d = 0; d < draftsPerJob; ++d) floor.run(d * 64 + static_cast<std::uint64_t>(j), sums);
        benchmark::DoNotOptimize(sums.data());
      });
    for (auto& thread : threads) thread.join();
  });
}

void BM_Simulate16x21(benchmark::State& state) {
  League benchLeague;
  const SimulationLeague league = LoadSimulationLeague(SixteenByTwentyOne());
  const std::vector<PlayerRecord> records = ReadMasterFile(kMasterFileName, kMaxPlayers);
  const int jobs = static_cast<int>(state.range(0));
  const std::uint64_t drafts = kDraftsPerJob * static_cast<std::uint64_t>(jobs);
  bool stopped = false;
  bench::Paired paired, single;
  for (auto _ : state) {
    paired = bench::Interleave(
        5, [&] { return SimulateSeconds(league, jobs, drafts, stopped); },
        [&] { return FloorSeconds(records, jobs, kDraftsPerJob); });
    single.program.clear();
    if (jobs > 1)
      for (int round = 0; round < 5; ++round)
        single.program.push_back(SimulateSeconds(league, 1, kDraftsPerJob, stopped));
  }
  if (stopped) state.SkipWithError("a draft stopped early");
  bench::Report(state, paired);
  state.counters["jobs"] = jobs;
  state.counters["drafts"] = static_cast<double>(drafts);
  // The rate on J jobs over J times the one-job rate: 1 is perfect scaling.
  if (jobs > 1)
    state.counters["scaling"] = bench::Median(single.program) / bench::Median(paired.program);
}

void JobCounts(benchmark::internal::Benchmark* b) {
  const int cores = Cores();
  for (int jobs = 1; jobs < cores; jobs *= 2) b->Arg(jobs);
  b->Arg(cores);
}
BENCHMARK(BM_Simulate16x21)->Apply(JobCounts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bench league's master file with an ADP for every player: each
// position spread evenly over the draft, best first.
void WriteAdp() {
  std::string bytes = MasterFile();
  constexpr std::array<int, 8> kCounts = {0, 80, 120, 160, 80, 80, 60, 60};
  std::size_t k = 0;
  for (int pos = 1; pos <= kPositionCount; ++pos) {
    const int n = kCounts[static_cast<std::size_t>(pos)];
    for (int i = 0; i < n; ++i, ++k) {
      const int tenths = 10 + 6400 * i / n + pos;
      const std::string field = ProjectionFieldText(tenths, kAdpColumns);
      bytes.replace(k * 82 + static_cast<std::size_t>(kAdpColumns.first - 1), field.size(), field);
    }
  }
  std::ofstream("MASTER.GRX", std::ios::binary | std::ios::trunc) << bytes;
}

// Drafting by ADP on one job beside the floor loop, the two in turns.
void BM_AdpSimulate16x21(benchmark::State& state) {
  League benchLeague;
  WriteAdp();
  LeagueOptions adp = SixteenByTwentyOne();
  adp.byAdp = true;
  const SimulationLeague byAdp = LoadSimulationLeague(adp);
  const std::vector<PlayerRecord> records = ReadMasterFile(kMasterFileName, kMaxPlayers);
  bool stopped = false;
  bench::Paired paired;
  for (auto _ : state)
    paired = bench::Interleave(
        5, [&] { return SimulateSeconds(byAdp, 1, kDraftsPerJob, stopped); },
        [&] { return FloorSeconds(records, 1, kDraftsPerJob); });
  if (stopped) state.SkipWithError("a draft stopped early");
  bench::Report(state, paired);
  state.counters["jobs"] = 1;
  state.counters["drafts"] = static_cast<double>(kDraftsPerJob);
}
BENCHMARK(BM_AdpSimulate16x21)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory of `grx simulate` run on the bench league for
// `drafts` drafts on one job.
long PeakKiB(std::uint64_t drafts) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    const std::string count = std::to_string(drafts);
    ::execl(GRX_PROGRAM, GRX_PROGRAM, "simulate", "--owners", "16", "--order", "S", "--requirements",
            "2,5,6,2,2,2,2", "--drafts", count.c_str(), "--jobs", "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void BM_SimulateMemory(benchmark::State& state) {
  League benchLeague;
  long small = 0, large = 0;
  for (auto _ : state) {
    small = PeakKiB(2000);
    large = PeakKiB(200000);
  }
  if (small < 0 || large < 0) state.SkipWithError("grx simulate failed");
  state.counters["peak_KiB_2000"] = static_cast<double>(small);
  state.counters["peak_KiB_200000"] = static_cast<double>(large);
  state.counters["ratio"] = static_cast<double>(large) / static_cast<double>(small);
}
BENCHMARK(BM_SimulateMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grx::testing

BENCHMARK_MAIN();
