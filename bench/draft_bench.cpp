// GRXDRAFT's costs, each beside its floor measured in the same run, the
// two taken in turns: loading a full master file (floor: one read(2) of
// it), computer picks and whole drafts through the draft engine in memory
// (floor: the simplest draft loop, bench/floor_draft.h), whole all-computer
// drafts through the program entry on the headless platform with their
// files (floor: what their durability needs, bench/floors.h), and the
// rounds alone through GRXDRAFT's round loop and screens.  All in process.
//
//   build/bin/grx_bench_draft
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
#include "bench/floor_draft.h"
#include "bench/floors.h"
#include "bench/paired.h"
#include "vocabulary/decimal.h"
#include "draft/setup.h"
#include "draft/naming.h"
#include "draft/round_loop.h"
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

using bench::AppendFloor;
using bench::DraftFloor;
using bench::ReadFloor;
using bench::RunPaired;
using bench::Timed;

constexpr int kRounds = 31;

void BM_LoadPlayers640(benchmark::State& state) {
  League league;
  HeadlessPlatform platform;
  ConsoleState cs(platform);
  Draft draft;
  RunPaired(
      state, 201,
      [&] {
        return Timed([&] {
          DraftContext dc(cs, draft);
          LoadPlayers(dc);
          benchmark::DoNotOptimize(draft.players().playerCount);
        });
      },
      [] { return ReadFloor("MASTER.GRX"); });
  state.counters["records"] = draft.players().playerCount;
}
BENCHMARK(BM_LoadPlayers640)->Iterations(1)->Unit(benchmark::kMicrosecond);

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

// A whole all-computer draft through the program, from its start to its
// end, its files made on the way, against the floor of its durability.
void RunWholeDraft(benchmark::State& state, int owners, int rounds, const std::string& requirements) {
  League league;
  bool ran = true;
  RunPaired(
      state, kRounds,
      [&] {
        std::filesystem::remove("BENCH.90F");
        HeadlessPlatform p;
        p.addProgram("GRXMNU");
        p.setSetting("GRX_SEED", "4242");
        QueueDraft(p, owners, requirements);
        std::optional<ProgramStart> start;
        const double took = Timed([&] { start = RunDraftProgram(p); });
        ran = ran && start && p.keysLeft() == 0;
        return took;
      },
      [&] { return DraftFloor(owners * rounds); });
  if (!ran) state.SkipWithError("the draft did not run to its end");
  state.counters["picks"] = owners * rounds;
  testing::RecordPeakMemory(state);
}

void BM_WholeDraft16x21(benchmark::State& state) { RunWholeDraft(state, 16, 21, "02050602020202"); }
void BM_WholeDraft5x60(benchmark::State& state) { RunWholeDraft(state, 5, 60, "10101505100505"); }
BENCHMARK(BM_WholeDraft16x21)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDraft5x60)->Iterations(1)->Unit(benchmark::kMillisecond);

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
  bool ran = true;
  RunPaired(
      state, kRounds,
      [&] {
        Draft draft(start.players(), start.state(), RandomSource(4242));
        DraftContext dc(cs, draft);
        // The last run's file holds picks, which a new draft replaces only
        // after a question.
        std::filesystem::remove("ROUNDS.90F");
        PrepareDraftFile(dc, ChosenDraft{});
        platform.pushKeys({"x", keys::Esc});  // the completion message, no printout
        const double took = Timed([&] { RunDraft(dc); });
        ran = ran && draft.state().pickCount == 336 && platform.keysLeft() == 0;
        return took;
      },
      [] { return AppendFloor("FLOOR.90F", " 123 Player 123, Bench  QB T01  16\r\n", 336); });
  if (!ran) state.SkipWithError("the rounds did not run to their end");
  state.counters["picks"] = 336;
}
BENCHMARK(BM_DraftRounds16x21)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor draft's league: the bench league's records, 16 owners, the
// requirements of the 16 x 21 draft.
bench::FloorDraft FloorLeague() {
  return bench::FloorDraft(ReadMasterFile(kMasterFileName, kMaxPlayers), 16, {0, 2, 5, 6, 2, 2, 2, 2});
}

// The 336 computer turns of a 16-owner forward draft through the draft
// program, each with its pick line written to the draft file (not synced,
// as in a draft without humans); beside the floor draft writing one line
// per pick the same way.
void BM_ComputerPicks(benchmark::State& state) {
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
  bench::FloorDraft floor = FloorLeague();
  std::vector<std::uint64_t> sums(kMaxPlayers + 1);
  const std::string line = " 123 Player 123, Bench  QB T01  16\r\n";
  const int fd = ::open("FLOOR.90F", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  std::uint64_t seed = 1;
  RunPaired(
      state, 201,
      [&] {
        draft.Restart(RandomSource(4242));
        return Timed([&] {
          for (int pick = 0; pick < 16 * 21; ++pick) {
            draft.NextTurn();
            PlayComputerTurn(dc);
          }
        });
      },
      [&] {
        return Timed([&] {
          floor.run(seed++, sums);
          for (int pick = 0; pick < 16 * 21; ++pick) bench::MustWrite(fd, line);
        });
      });
  ::close(fd);
  dc.file.Close();
  state.counters["picks"] = 336;
}
BENCHMARK(BM_ComputerPicks)->Iterations(1)->Unit(benchmark::kMicrosecond);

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
  bench::FloorDraft floor = FloorLeague();
  std::vector<std::uint64_t> sums(kMaxPlayers + 1);
  unsigned seed = 1;
  std::uint64_t floorSeed = 1;
  bool ran = true;
  RunPaired(
      state, 2001,
      [&] {
        return Timed([&] {
          draft.Restart(RandomSource(seed++));
          ran = RunComputerDraft(draft).picks == 336 && ran;
        });
      },
      [&] { return Timed([&] { floor.run(floorSeed++, sums); }); });
  if (!ran) state.SkipWithError("the engine's draft did not run to its end");
  benchmark::DoNotOptimize(sums.data());
  state.counters["picks"] = 336;
}
BENCHMARK(BM_EngineDraft16x21)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The same draft through the engine with its pick lines going to a new
// draft file as GRXDRAFT writes them (the header replaced into place, each
// line at once, one sync at the end), but no screen: the rules and the
// file against the floor of the same file work.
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
  bool ran = true;
  RunPaired(
      state, kRounds,
      [&] {
        draft.Restart(RandomSource(4242));
        return Timed([&] {
          DraftFile file = DraftFile::Create("ENGINE", header);
          FileSink sink(file);
          draft.SetSink(&sink);
          ran = RunComputerDraft(draft).picks == 336 && ran;
          file.Sync();
          file.Close();
          draft.SetSink(nullptr);
        });
      },
      [] {
        return bench::ReplaceFloor("FLOOR.90F", "10S160111011111111111 2 5 6 2 2 2 2\r\n") +
               AppendFloor("FLOOR.90F", " 123 Player 123, Bench  QB T01  16\r\n", 336, true);
      });
  if (!ran) state.SkipWithError("the engine's draft did not run to its end");
  state.counters["picks"] = 336;
}
BENCHMARK(BM_EngineDraftToFile16x21)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grx

BENCHMARK_MAIN();
