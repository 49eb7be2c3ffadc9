// GRXEDIT's work for the largest league it takes (640 records): starting up
// to the main screen and leaving, one player's visit (one record rewritten
// and synced), and converting the 80 quarterbacks to running backs (80
// records rewritten, each synced before the next).  Peak memory is the process's
// maximum resident set (getrusage) after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "bench/bench_league.h"
#include "datafiles/master_file.h"
#include "editor/editor_program.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

using grx::testing::League;

void RunEditor(std::initializer_list<std::string> keys) {
  grx::HeadlessPlatform platform;
  platform.addProgram("GRXMNU");
  platform.pushKeys(keys);
  auto start = grx::RunEditorProgram(platform);
  if (!start || start->name != "GRXMNU" || platform.keysLeft() != 0) throw std::runtime_error("the run went astray");
}


using namespace grx::keys;

void BM_StartAndLeave(benchmark::State& state) {
  League league;
  for (auto _ : state) RunEditor({Esc, "y"});
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_StartAndLeave)->Unit(benchmark::kMillisecond);

void BM_OnePlayerVisit(benchmark::State& state) {
  League league;
  for (auto _ : state) RunEditor({Space, Space, "i", Esc, Esc, Esc, "y"});
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_OnePlayerVisit)->Unit(benchmark::kMillisecond);

void BM_ConvertEightyQuarterbacks(benchmark::State& state) {
  League league;
  for (auto _ : state) {
    state.PauseTiming();
    League::ResetMaster();
    state.ResumeTiming();
    RunEditor({F(4), Space, Down, Space, "x", Esc, "y"});
  }
  grx::testing::RecordPeakMemory(state);
}
BENCHMARK(BM_ConvertEightyQuarterbacks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
