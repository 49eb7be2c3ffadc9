// The floors the draft kit's figures are set beside, measured the same way:
// one open, read(2) and close of the 640-record master file, and the 336
// pick lines of a 16 x 21 draft written one write(2) each, then one
// fdatasync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "bench/bench_league.h"

namespace {

using grx::bench::League;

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

void BM_DraftWriteFloor336(benchmark::State& state) {
  League league;
  // A pick line as long as the draft file's.
  const std::string line = "  1  1 123 Player Name Here       QB BUF\r\n";
  for (auto _ : state) {
    const int fd = ::open("FLOOR.90F", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd < 0) throw std::runtime_error("cannot write FLOOR.90F");
    for (int pick = 0; pick < 336; ++pick) benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    ::fdatasync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_DraftWriteFloor336)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
