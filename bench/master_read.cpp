// Reading the 640-record master file of the benchmark league, each way
// beside its floor, one open, read(2) and close of the same file, the two
// taken in turns (in process): into a list of records, the bytes alone, the
// records parsed from bytes already read, and parsed one at a time as the
// programs' loads take them, with no list kept.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_league.h"
#include "bench/floors.h"
#include "datafiles/master_file.h"
#include "platform/files.h"

namespace {

using grx::bench::ReadFloor;
using grx::bench::RunPaired;
using grx::bench::Timed;
using grx::testing::League;

constexpr int kRounds = 401;

template <typename Work>
void AgainstRead(benchmark::State& state, Work work) {
  League league;
  RunPaired(state, kRounds, [&] { return Timed(work); }, [] { return ReadFloor("MASTER.GRX"); });
}

void BM_ReadMasterFile640(benchmark::State& state) {
  AgainstRead(state, [] {
    auto players = grx::ReadMasterFile();
    benchmark::DoNotOptimize(players.data());
  });
}
BENCHMARK(BM_ReadMasterFile640)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ReadBytes640(benchmark::State& state) {
  AgainstRead(state, [] {
    std::string bytes = grx::files::ReadBytes("MASTER.GRX");
    benchmark::DoNotOptimize(bytes.data());
  });
}
BENCHMARK(BM_ReadBytes640)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ParseMasterFile640(benchmark::State& state) {
  League league;
  const std::string bytes = grx::files::ReadBytes("MASTER.GRX");
  RunPaired(
      state, kRounds,
      [&] {
        return Timed([&] {
          auto players = grx::ParseMasterFile(bytes, "MASTER.GRX");
          benchmark::DoNotOptimize(players.data());
        });
      },
      [] { return ReadFloor("MASTER.GRX"); });
}
BENCHMARK(BM_ParseMasterFile640)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ReadRecords640(benchmark::State& state) {
  League league;
  const std::string bytes = grx::files::ReadBytes("MASTER.GRX");
  const std::string name = "MASTER.GRX";
  RunPaired(
      state, kRounds,
      [&] {
        return Timed([&] {
          grx::MasterRecordReader reader(bytes, name);
          long sum = 0;
          while (const grx::PlayerRecord* record = reader.next()) sum += record->lastYearTotal;
          benchmark::DoNotOptimize(sum);
        });
      },
      [] { return ReadFloor("MASTER.GRX"); });
}
BENCHMARK(BM_ReadRecords640)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
