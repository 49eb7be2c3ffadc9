// grx import against its floor, the two taken in turns (in process).  The
// floor is what no import can avoid: the two files it produces
// (FOOTBALL.TEM and MASTER.GRX, the same bytes) each written in one
// write(2) to a temporary file, synced, renamed into place and the folder
// synced.  An import also reads and checks the CSV and computes the tiers.
//
// The largest league a CSV can give is 640 players; a 2,000-row file is
// refused at its 641st player, after the CSV reader has read all of it, so
// its run measures reading and checking the rows up to the refusal, beside
// one read(2) of the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>

#include "bench/bench_league.h"
#include "bench/floors.h"
#include "grx/cli.h"

namespace {

// A projection file of `rows` players over 32 real teams, no more than 200
// of a position while it can be helped, every name within the master
// file's 20 characters.
std::string PlayersCsv(int rows) {
  constexpr std::array<const char*, 7> kPositions{"QB", "RB", "WR", "TE", "K", "DST", "ST"};
  constexpr std::array<int, 7> kShare{80, 120, 160, 80, 80, 60, 60};  // of each 640
  std::string csv = "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,XP,FG 0-29,FG 30-39,FG 40+,Def TD,Int,FR,Sacks,KR TD,PR TD,Blk TD\r\n";
  for (int i = 0; i < rows; ++i) {
    int slot = i % 640, p = 0;
    while (slot >= kShare[static_cast<std::size_t>(p)]) slot -= kShare[static_cast<std::size_t>(p++)];
    const std::string v = std::to_string(i % 97), w = std::to_string((i * 37) % 1500);
    csv += "G" + std::to_string(i) + " Family" + std::to_string(i) + " Jr.," + kPositions[static_cast<std::size_t>(p)] +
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

void BM_Import640Rows(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(640));
  std::ostringstream out, err;
  if (grx::RunGrx({"import", "players.csv", "--force"}, out, err) != 0) std::abort();
  // Every row fits: nothing is said about any.
  if (!err.str().empty()) state.SkipWithError(("the import warned: " + err.str()).c_str());
  const std::string teams = ReadText("FOOTBALL.TEM"), master = ReadText("MASTER.GRX");
  bool imported = true;
  grx::bench::RunPaired(
      state, 41, [&] { return grx::bench::Timed([&] { imported = Import("players.csv") == 0 && imported; }); },
      [&] { return grx::bench::ReplaceFloor("floor.tem", teams) + grx::bench::ReplaceFloor("floor.grx", master); });
  if (!imported) state.SkipWithError("the import failed");
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_Import640Rows)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_Refuse2000Rows(benchmark::State& state) {
  grx::testing::League league;
  WriteText("players.csv", PlayersCsv(2000));
  bool refused = true;
  grx::bench::RunPaired(
      state, 41, [&] { return grx::bench::Timed([&] { refused = Import("players.csv") == 1 && refused; }); },
      [] { return grx::bench::ReadFloor("players.csv"); });
  if (!refused) state.SkipWithError("a 2,000-row file was not refused");
}
BENCHMARK(BM_Refuse2000Rows)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
