// GRXDRAFT's costs: loading a full master file, one computer pick, whole
// all-computer drafts run through the program entry on the headless
// platform (draft-file writes and the sync included), and whole drafts
// through the draft engine alone, in memory.
//
//   build/bin/grx_bench_draft
//
// "per_pick" is the whole draft's CPU time divided by its picks; "peak_rss"
// the process's peak resident memory in KiB when the benchmark ends.  The
// 16 x 21 draft also prints the median of its runs beside its floor, which
// is measured in the same run: 336 write(2) calls of a pick line to a new
// file in the same folder and one fdatasync.  The engine's draft prints
// its median beside the goal of 100 us.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_league.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"
#include "draft/draft_program.h"
#include "draft/start_up.h"
#include "datafiles/real_teams.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace grx {
namespace {

using testing::League;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The least a draft of `picks` picks must do: each pick line written to the
// file at once, one write(2) each, and one fdatasync at the end.  Seconds.
double WriteFloor(int picks) {
  const std::string line = " 123 Player 123, Bench  QB T01  16\r\n";
  std::filesystem::remove("FLOOR.90F");
  const auto start = Clock::now();
  const int fd = ::open("FLOOR.90F", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) std::abort();
  for (int k = 0; k < picks; ++k)
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
  if (::fdatasync(fd) != 0) std::abort();
  ::close(fd);
  return Seconds(start);
}

void BM_PickWriteFloor336(benchmark::State& state) {
  League league;
  for (auto _ : state) benchmark::DoNotOptimize(WriteFloor(336));
}
BENCHMARK(BM_PickWriteFloor336)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPlayers640(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  ConsoleState cs(platform);
  Draft draft;
  for (auto _ : state) {
    DraftContext dc(cs, draft);
    LoadPlayers(dc);
    benchmark::DoNotOptimize(draft.players().playerCount);
  }
  state.counters["records"] = draft.players().playerCount;
}
BENCHMARK(BM_LoadPlayers640)->Unit(benchmark::kMicrosecond);

// The keys of a new all-computer switchback league of `owners` owners with
// the requirements given as their typed two-character fields, the
// completion message's key and no printout.
void QueueDraft(HeadlessPlatform& p, int owners, const std::string& requirements) {
  p.pushKeys({"n"});
  p.type("BENCH");
  p.pushKeys({keys::Enter, "s"});
  p.type(std::to_string(owners));
  p.pushKeys({keys::Enter, "0", keys::Enter, "n", "y"});
  p.type(requirements);
  p.pushKeys({keys::Enter, "y", "x", keys::Esc});
}

// The draft's medians beside the floor's, each floor run right after a
// draft run so that both meet the same disk.
void ReportAgainstFloor(benchmark::State& state, const std::vector<double>& runs, const std::vector<double>& floors) {
  state.counters["median_ms"] = Median(runs) * 1e3;
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["ratio"] = Median(runs) / Median(floors);
}

void RunWholeDraft(benchmark::State& state, int owners, int rounds, const std::string& requirements) {
  League league;
  std::vector<double> runs, floors;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove("BENCH.90F");
    HeadlessPlatform p;
    p.addProgram("GRXMNU");
    p.setSetting("GRX_SEED", "4242");
    QueueDraft(p, owners, requirements);
    state.ResumeTiming();
    const auto begun = Clock::now();
    const auto start = RunDraftProgram(p);
    runs.push_back(Seconds(begun));
    state.PauseTiming();
    floors.push_back(WriteFloor(owners * rounds));
    state.ResumeTiming();
    if (!start || p.keysLeft() != 0) state.SkipWithError("the draft did not run to its end");
  }
  const double picks = owners * rounds;
  ReportAgainstFloor(state, runs, floors);
  state.counters["picks"] = picks;
  state.counters["per_pick"] = benchmark::Counter(picks * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  testing::RecordPeakMemory(state);
}

void BM_WholeDraft16x21(benchmark::State& state) { RunWholeDraft(state, 16, 21, "02050602020202"); }
void BM_WholeDraft5x60(benchmark::State& state) { RunWholeDraft(state, 5, 60, "10101505100505"); }
BENCHMARK(BM_WholeDraft16x21)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WholeDraft5x60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The rounds of a 16 x 21 all-computer draft through GRXDRAFT's round loop
// and screens, from the first round to the completion message answered and
// the file closed: the draft's 336 pick lines, each written at once, and its
// one sync.  The league is set up and the draft file created beforehand.
void BM_DraftRounds16x21(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  platform.addProgram("GRXMNU");
  ConsoleState cs(platform);
  Draft start;
  DraftContext loaded(cs, start);
  SetStartUpDefaults(loaded);
  LoadPlayers(loaded);
  start.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams));
  DraftSettings& d = loaded.settings;
  d.ownerCount = 16;
  d.humanCount = 0;
  d.draftOrder = "S";
  for (int o = 1; o <= kMaxOwners; ++o) d.ownerIsComputer[o] = 1;
  const int requirement[] = {0, 2, 5, 6, 2, 2, 2, 2};
  for (int p = 1; p <= kPositionCount; ++p) d.requirement[p] = requirement[p];
  d.roundCount = 21;
  d.draftName = "ROUNDS";
  start.Settle(d);
  std::vector<double> runs, floors;
  for (auto _ : state) {
    state.PauseTiming();
    Draft draft(start.players(), start.state(), RandomSource(4242));
    DraftContext dc(cs, draft);
    // The last run's file holds picks, which a new draft replaces only after
    // a question.
    std::filesystem::remove("ROUNDS.90F");
    PrepareDraftFile(dc, ChosenDraft{});
    platform.pushKeys({"x", keys::Esc});  // the completion message, no printout
    state.ResumeTiming();
    const auto begun = Clock::now();
    RunDraft(dc);
    runs.push_back(Seconds(begun));
    state.PauseTiming();
    floors.push_back(WriteFloor(336));
    state.ResumeTiming();
    if (draft.state().pickCount != 336 || platform.keysLeft() != 0)
      state.SkipWithError("the rounds did not run to their end");
  }
  state.counters["picks"] = 336;
  ReportAgainstFloor(state, runs, floors);
}
BENCHMARK(BM_DraftRounds16x21)->Unit(benchmark::kMillisecond)->UseRealTime();

// One computer pick in the middle of a 16-owner draft: the pick's rules and
// its line written to the draft file (not synced, as in a draft without
// humans).
void BM_ComputerPick(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  ConsoleState cs(platform);
  Draft draft(RandomSource(4242));
  DraftContext dc(cs, draft);
  LoadPlayers(dc);
  DraftSettings& d = dc.settings;
  d.ownerCount = 16;
  d.draftOrder = "F";
  const int requirement[] = {0, 2, 5, 6, 2, 2, 2, 2};
  for (int p = 1; p <= kPositionCount; ++p) d.requirement[p] = requirement[p];
  d.roundCount = 21;
  for (int o = 1; o <= kMaxOwners; ++o) d.ownerIsComputer[o] = 1;
  draft.Settle(d);
  DraftHeader header;
  header.ownerCount = 16;
  header.order = 'F';
  header.roundCount = 21;
  dc.file.Open(DraftFile::Create("PICK", header));
  dc.file.SetSyncEachPick(false);
  int pick = 0;
  for (auto _ : state) {
    if (pick == 16 * 21) {
      state.PauseTiming();
      draft.Restart(RandomSource(4242));
      pick = 0;
      state.ResumeTiming();
    }
    draft.NextTurn();
    PlayComputerTurn(dc);
    ++pick;
  }
  dc.file.Close();
}
BENCHMARK(BM_ComputerPick)->Unit(benchmark::kMicrosecond);

// The tables of a 16-owner switchback league of 21 rounds drafted through
// the engine alone, from the benchmark league's files.
void SetUpEngineLeague(Draft& draft) {
  draft.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams));
  draft.LoadPlayers(ReadMasterFile(kMasterFileName, kMaxPlayers), false);
  DraftSettings settings;
  settings.ownerCount = 16;
  settings.draftOrder = "S";
  const int requirement[] = {0, 2, 5, 6, 2, 2, 2, 2};
  for (int p = 1; p <= kPositionCount; ++p) settings.requirement[p] = requirement[p];
  settings.roundCount = 21;
  for (int o = 1; o <= kMaxOwners; ++o) settings.ownerIsComputer[o] = 1;
  draft.Settle(settings);
}

// A whole 16 x 21 all-computer draft through the draft engine alone: no
// file, no screen.  The table is built once from the league's master file;
// each draft begins with the rewind of the last one to its first pick, and
// draws from its own seed.
void BM_EngineDraft16x21(benchmark::State& state) {
  League league;
  Draft draft;
  SetUpEngineLeague(draft);
  std::vector<double> runs;
  unsigned seed = 1;
  for (auto _ : state) {
    const auto begun = Clock::now();
    draft.Restart(RandomSource(seed++));
    const DraftRun run = RunComputerDraft(draft);
    runs.push_back(Seconds(begun));
    if (run.picks != 336) state.SkipWithError("the engine's draft did not run to its end");
  }
  state.counters["picks"] = 336;
  state.counters["median_us"] = Median(runs) * 1e6;
  state.counters["goal_us"] = 100;
  state.counters["ratio"] = Median(runs) * 1e6 / 100;
}
BENCHMARK(BM_EngineDraft16x21)->Unit(benchmark::kMicrosecond);

// The same draft through the engine with its pick lines going to a draft
// file as GRXDRAFT writes them (each at once, one sync at the end), but no
// screen: the rules and the file against the write floor.
void BM_EngineDraftToFile16x21(benchmark::State& state) {
  League league;
  Draft draft;
  SetUpEngineLeague(draft);
  DraftHeader header;
  header.ownerCount = 16;
  header.order = 'S';
  header.roundCount = 21;
  struct FileSink : PickSink {
    explicit FileSink(DraftFile& f) : file(f) {}
    void Append(const PlayerTable& pt, const RecordedPick& pick) override { file.Append(PickLineOf(pt, pick)); }
    DraftFile& file;
  };
  std::vector<double> runs, floors;
  for (auto _ : state) {
    state.PauseTiming();
    draft.Restart(RandomSource(4242));
    DraftFile file = DraftFile::Create("ENGINE", header);
    FileSink sink(file);
    draft.SetSink(&sink);
    state.ResumeTiming();
    const auto begun = Clock::now();
    const DraftRun run = RunComputerDraft(draft);
    file.Sync();
    file.Close();
    runs.push_back(Seconds(begun));
    state.PauseTiming();
    floors.push_back(WriteFloor(336));
    state.ResumeTiming();
    if (run.picks != 336) state.SkipWithError("the engine's draft did not run to its end");
  }
  state.counters["picks"] = 336;
  ReportAgainstFloor(state, runs, floors);
}
BENCHMARK(BM_EngineDraftToFile16x21)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grx

BENCHMARK_MAIN();
