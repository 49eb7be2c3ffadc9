// GRXDRAFT's costs: loading a full master file, one computer pick, and whole
// all-computer drafts run through the program entry on the headless
// platform, draft-file writes and the final flush included.
//
//   build/bin/grx_bench_draft
//
// "per_pick" is the whole draft's CPU time divided by its picks; "peak_rss"
// the process's peak resident memory in KiB when the benchmark ends.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_league.h"
#include "datafiles/decimal.h"
#include "draft/draft_ops.h"
#include "draft/draft_program.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace grx {
namespace {

using bench::League;

void BM_LoadPlayers640(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  ConsoleState cs(platform, 200);
  auto players = std::make_unique<PlayerTable>();
  auto draft = std::make_unique<DraftState>();
  for (auto _ : state) {
    DraftContext dc(cs, *players, *draft);
    LoadPlayers(dc);
    benchmark::DoNotOptimize(players->playerCount);
  }
  state.counters["records"] = players->playerCount;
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

void RunWholeDraft(benchmark::State& state, int owners, int rounds, const std::string& requirements) {
  League league;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove("BENCH.90F");
    HeadlessPlatform p;
    p.addProgram("GRXMNU");
    p.setSetting("GRX_SEED", "4242");
    QueueDraft(p, owners, requirements);
    state.ResumeTiming();
    const auto start = RunDraftProgram(p);
    if (!start || p.keysLeft() != 0) state.SkipWithError("the draft did not run to its end");
  }
  const double picks = owners * rounds;
  state.counters["picks"] = picks;
  state.counters["per_pick"] = benchmark::Counter(picks * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench::RecordPeakMemory(state);
}

void BM_WholeDraft16x21(benchmark::State& state) { RunWholeDraft(state, 16, 21, "02050602020202"); }
void BM_WholeDraft5x60(benchmark::State& state) { RunWholeDraft(state, 5, 60, "10101505100505"); }
BENCHMARK(BM_WholeDraft16x21)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WholeDraft5x60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One computer pick in the middle of a 16-owner draft: the pick's rules and
// its line written to the draft file (not synced, as in a draft without
// humans).
void BM_ComputerPick(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  ConsoleState cs(platform, 200);
  auto players = std::make_unique<PlayerTable>();
  auto draft = std::make_unique<DraftState>();
  DraftContext dc(cs, *players, *draft, std::mt19937(4242));
  LoadPlayers(dc);
  DraftState& d = *draft;
  d.ownerCount = 16;
  d.draftOrder = "F";
  const int requirement[] = {0, 2, 5, 6, 2, 2, 2, 2};
  for (int p = 1; p <= kPositions; ++p) d.requirement[p] = requirement[p];
  d.roundCount = 21;
  for (int r = 1; r <= kMaxRounds; ++r) d.priorityOrder[r] = "123456";
  DraftHeader header;
  header.ownerCount = 16;
  header.order = 'F';
  header.roundCount = 21;
  dc.openDraftFile.emplace(DraftFile::Create("PICK", header));
  dc.draftFile = &*dc.openDraftFile;
  dc.syncEachPick = 0;
  const auto snapshotPlayers = *players;
  const auto snapshotDraft = *draft;
  int pick = 0;
  for (auto _ : state) {
    if (pick == 16 * 21) {
      state.PauseTiming();
      *players = snapshotPlayers;
      *draft = snapshotDraft;
      pick = 0;
      state.ResumeTiming();
    }
    d.currentRound = pick / 16 + 1;
    d.currentOwner = pick % 16 + 1;
    ChooseComputerPick(dc);
    ++pick;
  }
  dc.openDraftFile->Close();
}
BENCHMARK(BM_ComputerPick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grx

BENCHMARK_MAIN();
