// grx simulate's mock drafts of 16 owners x 21 rounds on the bench league
// (640 players), on 1, 2, 4, ... jobs up to every core: drafts per second,
// beside the goal of 10,000 on one job and 0.8 x J times the one-job figure
// measured in the same run on J jobs.  The same drafts by ADP on one job,
// beside the goal of 10,000 and the tier rules' figure of the same run.  And the peak memory of whole runs of
// 2,000 and 20,000 drafts, each in a process of its own, which must not
// grow with the number of drafts.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/bench_league.h"
#include "datafiles/master_file.h"
#include "grx/simulate.h"

namespace grx::testing {
namespace {

LeagueOptions SixteenByTwentyOne() {
  LeagueOptions options;
  options.owners = 16;
  options.order = 'S';
  options.requirement = {0, 2, 5, 6, 2, 2, 2, 2};
  return options;
}

double DraftsPerSecond(const SimulationLeague& league, int jobs, std::uint64_t drafts) {
  SimulationRequest request;
  request.drafts = drafts;
  request.jobs = jobs;
  const auto begun = std::chrono::steady_clock::now();
  const SimulationResult result = Simulate(league, request);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  if (result.stopped) return 0;
  return static_cast<double>(drafts) / seconds;
}

int Cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Best of three runs, each of 3,000 drafts per job.
double BestRate(const SimulationLeague& league, int jobs) {
  double best = 0;
  for (int run = 0; run < 3; ++run)
    best = std::max(best, DraftsPerSecond(league, jobs, 3000 * static_cast<std::uint64_t>(jobs)));
  return best;
}

void BM_Simulate16x21(benchmark::State& state) {
  League benchLeague;
  const SimulationLeague league = LoadSimulationLeague(SixteenByTwentyOne());
  const int jobs = static_cast<int>(state.range(0));
  double single = 0, rate = 0;
  for (auto _ : state) {
    single = BestRate(league, 1);
    rate = jobs == 1 ? single : BestRate(league, jobs);
  }
  state.counters["jobs"] = jobs;
  state.counters["drafts_per_s"] = rate;
  state.counters["one_job_per_s"] = single;
  state.counters["goal_per_s"] = jobs == 1 ? 10000 : 0.8 * jobs * single;
  state.counters["ratio"] = rate / (jobs == 1 ? 10000 : 0.8 * jobs * single);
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

// Drafting by ADP on one job beside the tier rules' figure of the same run
// and the goal of 10,000 drafts a second.
void BM_AdpSimulate16x21(benchmark::State& state) {
  League benchLeague;
  WriteAdp();
  LeagueOptions tiers = SixteenByTwentyOne();
  tiers.byAdp = false;
  LeagueOptions adp = SixteenByTwentyOne();
  adp.byAdp = true;
  const SimulationLeague byTiers = LoadSimulationLeague(tiers);
  const SimulationLeague byAdp = LoadSimulationLeague(adp);
  double tierRate = 0, adpRate = 0;
  for (auto _ : state) {
    tierRate = BestRate(byTiers, 1);
    adpRate = BestRate(byAdp, 1);
  }
  state.counters["drafts_per_s"] = adpRate;
  state.counters["tiers_per_s"] = tierRate;
  state.counters["goal_per_s"] = 10000;
  state.counters["ratio"] = adpRate / 10000;
}
BENCHMARK(BM_AdpSimulate16x21)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory of a child process that runs `drafts` drafts.
long PeakKiB(std::uint64_t drafts) {
  const pid_t child = ::fork();
  if (child == 0) {
    const SimulationLeague league = LoadSimulationLeague(SixteenByTwentyOne());
    SimulationRequest request;
    request.drafts = drafts;
    request.jobs = 1;
    ::_exit(Simulate(league, request).stopped ? 1 : 0);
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
    large = PeakKiB(20000);
  }
  state.counters["peak_KiB_2000"] = static_cast<double>(small);
  state.counters["peak_KiB_20000"] = static_cast<double>(large);
}
BENCHMARK(BM_SimulateMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grx::testing

BENCHMARK_MAIN();
