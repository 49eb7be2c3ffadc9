// grx import against its floor.  The floor is what no import can avoid:
// writing the two files it produces (FOOTBALL.TEM and MASTER.GRX, the same
// bytes) and syncing them to the disk.  An import also reads and checks the
// CSV, computes the tiers and renames the files into place.
//
// The largest league a CSV can give is 640 players; a 2,000-row file is
// refused at its 641st player, after the CSV reader has read all of it, so
// its run measures reading and checking the rows up to the refusal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>

#include "bench/bench_league.h"
#include "grx/cli.h"

namespace {

// A projection file of `rows` players over 32 real teams, no more than 200
// of a position while it can be helped.
std::string PlayersCsv(int rows) {
  constexpr std::array<const char*, 7> kPositions{"QB", "RB", "WR", "TE", "K", "DST", "ST"};
  constexpr std::array<int, 7> kShare{80, 120, 160, 80, 80, 60, 60};  // of each 640
  std::string csv = "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,XP,FG 0-29,FG 30-39,FG 40+,Def TD,Int,FR,Sacks,KR TD,PR TD,Blk TD\r\n";
  for (int i = 0; i < rows; ++i) {
    int slot = i % 640, p = 0;
    while (slot >= kShare[static_cast<std::size_t>(p)]) slot -= kShare[static_cast<std::size_t>(p++)];
    const std::string v = std::to_string(i % 97), w = std::to_string((i * 37) % 1500);
    csv += "Given" + std::to_string(i) + " Family" + std::to_string(i) + " Jr.," + kPositions[static_cast<std::size_t>(p)] +
           ",T" + std::to_string(i % 32) + "," + w + "," + v + ",\"1,0" + std::to_string(10 + i % 89) + "\"," +
           std::to_string(i % 9) + "," + std::to_string(i % 40) + ",3,4,2,1," + std::to_string(i % 17) + ",5," +
           std::to_string(i % 50) + ",1,0,1\r\n";
  }
  return csv;
}

void WriteText(const std::string& name, const std::string& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
}

int Import(const char* file) {
  std::ostringstream out, err;
  return grx::RunGrx({"import", file, "--force"}, out, err);
}

std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The floor: both files written in one write each and synced.
void WriteAndSync(const std::string& teams, const std::string& master) {
  for (const auto& [name, bytes] : {std::pair{"floor.tem", &teams}, std::pair{"floor.grx", &master}}) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes->data(), bytes->size()) != static_cast<ssize_t>(bytes->size())) std::abort();
    if (::fdatasync(fd) != 0) std::abort();
    ::close(fd);
  }
}

void BM_Import640Rows(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(640));
  for (auto _ : state) {
    if (Import("players.csv") != 0) state.SkipWithError("the import failed");
  }
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_Import640Rows)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FloorWriteAndSyncBothFiles(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(640));
  if (Import("players.csv") != 0) std::abort();
  const std::string teams = ReadText("FOOTBALL.TEM"), master = ReadText("MASTER.GRX");
  for (auto _ : state) WriteAndSync(teams, master);
}
BENCHMARK(BM_FloorWriteAndSyncBothFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Import and floor taken in turns, so that both see the same disk; the
// counter is the ratio of their total times.
void BM_ImportOverFloor(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(640));
  if (Import("players.csv") != 0) std::abort();
  const std::string teams = ReadText("FOOTBALL.TEM"), master = ReadText("MASTER.GRX");
  using Clock = std::chrono::steady_clock;
  Clock::duration importTime{}, floorTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Import("players.csv");
    const auto t1 = Clock::now();
    WriteAndSync(teams, master);
    importTime += t1 - t0;
    floorTime += Clock::now() - t1;
  }
  state.counters["ratio"] = std::chrono::duration<double>(importTime).count() / std::chrono::duration<double>(floorTime).count();
}
BENCHMARK(BM_ImportOverFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Refuse2000Rows(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(2000));
  for (auto _ : state) {
    if (Import("players.csv") != 1) state.SkipWithError("a 2,000-row file was not refused");
  }
}
BENCHMARK(BM_Refuse2000Rows)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
