// Reading the 640-record master file of the benchmark league (its floor,
// one read(2) of the same file, is in floors.cpp).
#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_league.h"
#include "datafiles/master_file.h"
#include "platform/files.h"

namespace {

using grx::testing::League;

void BM_ReadMasterFile640(benchmark::State& state) {
  League league;
  for (auto _ : state) {
    auto players = grx::ReadMasterFile();
    benchmark::DoNotOptimize(players.data());
  }
}
BENCHMARK(BM_ReadMasterFile640)->Unit(benchmark::kMicrosecond);

// The two halves of the read: the bytes, and the records parsed from them.
void BM_ReadBytes640(benchmark::State& state) {
  League league;
  for (auto _ : state) {
    std::string bytes = grx::files::ReadBytes("MASTER.GRX");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadBytes640)->Unit(benchmark::kMicrosecond);

void BM_ParseMasterFile640(benchmark::State& state) {
  League league;
  const std::string bytes = grx::files::ReadBytes("MASTER.GRX");
  for (auto _ : state) {
    auto players = grx::ParseMasterFile(bytes, "MASTER.GRX");
    benchmark::DoNotOptimize(players.data());
  }
}
BENCHMARK(BM_ParseMasterFile640)->Unit(benchmark::kMicrosecond);

// The records parsed one at a time from the bytes, as the programs' loads
// take them, with no list of them kept.
void BM_ReadRecords640(benchmark::State& state) {
  League league;
  const std::string bytes = grx::files::ReadBytes("MASTER.GRX");
  const std::string name = "MASTER.GRX";
  for (auto _ : state) {
    grx::MasterRecordReader reader(bytes, name);
    long sum = 0;
    while (const grx::PlayerRecord* record = reader.next()) sum += record->lastYearTotal;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadRecords640)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
