// GRXEDIT's work for the largest league it takes (640 records), each beside
// its floor in the same run, the two taken in turns (in process, headless):
// starting up to the main screen and leaving (floor: one read(2) of the
// master file), one player's visit (one record rewritten and synced; floor:
// the read and one pwrite(2) and fdatasync), and converting the 80
// quarterbacks to running backs (80 records rewritten, each synced before
// the next; floor: the read and 80 of them).  Peak memory is the process's
// maximum resident set (getrusage) after the runs.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "bench/bench_league.h"
#include "bench/floors.h"
#include "editor/editor_program.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

using grx::bench::ReadFloor;
using grx::bench::RewriteFloor;
using grx::bench::Timed;
using grx::testing::League;

void RunEditor(std::initializer_list<std::string> keys) {
  grx::HeadlessPlatform platform;
  platform.addProgram("GRXMNU");
  platform.pushKeys(keys);
  auto start = grx::RunEditorProgram(platform);
  if (!start || start->name != "GRXMNU" || platform.keysLeft() != 0) throw std::runtime_error("the run went astray");
}

using namespace grx::keys;

// The editor run with `keys` against the read and `rewrites` synced
// record rewrites of the floor; the master file as it began before each.
void AgainstFloor(benchmark::State& state, int rounds, std::initializer_list<std::string> keys, int rewrites) {
  League league;
  grx::bench::RunPaired(
      state, rounds,
      [&] {
        League::ResetMaster();
        return Timed([&] { RunEditor(keys); });
      },
      [&] { return ReadFloor("MASTER.GRX") + (rewrites > 0 ? RewriteFloor("MASTER.GRX", rewrites) : 0); });
  grx::testing::RecordPeakMemory(state);
}

void BM_StartAndLeave(benchmark::State& state) { AgainstFloor(state, 201, {Esc, "y"}, 0); }
BENCHMARK(BM_StartAndLeave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OnePlayerVisit(benchmark::State& state) { AgainstFloor(state, 101, {Space, Space, "i", Esc, Esc, Esc, "y"}, 1); }
BENCHMARK(BM_OnePlayerVisit)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ConvertEightyQuarterbacks(benchmark::State& state) {
  AgainstFloor(state, 21, {F(4), Space, Down, Space, "x", Esc, "y"}, 80);
}
BENCHMARK(BM_ConvertEightyQuarterbacks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
