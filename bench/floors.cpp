// The floor the master file's reads are set beside, measured the same way:
// one open, read(2) and close of the 640-record file.  The draft's floor
// runs beside each draft in grx_bench_draft.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "bench/bench_league.h"

namespace {

using grx::testing::League;

void BM_ReadFloor640(benchmark::State& state) {
  League league;
  std::string buffer(1 << 16, '\0');
  for (auto _ : state) {
    const int fd = ::open("MASTER.GRX", O_RDONLY);
    if (fd < 0) throw std::runtime_error("no MASTER.GRX");
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadFloor640)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
