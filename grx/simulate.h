// grx simulate: mock drafts of a league by the computer's drafting rules of
// the draft program, and for each player the share of drafts that took
// him, his average pick, its standard deviation, the earliest and the
// latest pick.
//
// Draft i (from 0) draws from a generator seeded by the seed and i alone,
// so a run gives the same sums whatever the number of jobs, and shards run
// on other machines add up to exactly the sums of one run.  The sums are
// whole numbers for that reason: a count, a sum and a sum of squares of the
// picks, the earliest and the latest pick per player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/adp_drafting.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/draft_state.h"

namespace grx {

// The league as the options give it: a draft file's header, or the owners,
// order and requirements; in either case the positions of the master file's
// original column (contest mode) or its current one.
struct LeagueOptions {
  std::string draftName;  // --league; empty when the owners are given
  int owners = 0;
  char order = 'S';
  std::array<int, kPositionCount + 1> requirement{};  // 1-7
  bool contest = false;
  // --plan: the owners and the turns of the draft's plan NAME.PLN, its
  // keepers off the board; the requirements given, or else those of
  // NAME.90F's header.
  std::string planName;
  bool requirementsGiven = false;
  // The computer owners draft by ADP (true) or by the tier rules; when not
  // given, by ADP when the players carry it.
  std::optional<bool> byAdp;
};

// The players and the settings of a draft at its start, as the draft
// program would hold them, with every owner drafted by the computer.
struct SimulationLeague {
  Draft start;  // before its first pick
  // The league's ADP when its computer owners draft by it; none for the
  // tier rules.
  std::shared_ptr<const AdpLeague> adp;
  // The settings and the league files' fingerprints in one line: parts of
  // different leagues never add up.
  std::string description;
  // In words, for the table's title.
  std::string title;
};

// Reads FOOTBALL.TEM, MASTER.GRX and, with --league, the draft file's
// header; with --plan, the plan.  DataError naming the file (and line) for bad data, a designated
// order, or a requirement beyond the players the master file holds.
SimulationLeague LoadSimulationLeague(const LeagueOptions& options);

// The generator of draft `index` under `seed`.
RandomSource DraftRandom(std::uint64_t seed, std::uint64_t index);

struct PlayerSums {
  std::uint64_t count = 0;    // drafts that took him
  std::uint64_t sum = 0;      // of his picks (1 for the draft's first)
  std::uint64_t squares = 0;  // of the squares of his picks
  int earliest = 0;
  int latest = 0;

  void Add(int pick);
  void Add(const PlayerSums& other);
  bool operator==(const PlayerSums&) const = default;
};

// How a player is shown: his name (code page 437, as in the master file),
// position and real team abbreviations.
struct PlayerLabel {
  std::string name;
  std::string position;
  std::string team;
  bool operator==(const PlayerLabel&) const = default;
};

// The sums of the drafts i < drafts whose index modulo `shards` is one of
// `shardsIn`.
struct Tally {
  std::string league;  // SimulationLeague::description
  std::string title;
  std::uint64_t seed = 0;
  std::uint64_t drafts = 0;
  std::uint64_t shards = 1;
  std::vector<std::uint64_t> shardsIn;  // ascending
  std::vector<PlayerSums> sums;         // by player number; entry 0 unused
  std::vector<PlayerLabel> labels;      // the same

  std::uint64_t draftsRun() const;
};

// The drafts of shard `shard` of `shards` (0 and 1 for all of them) on
// `jobs` threads.
struct SimulationRequest {
  std::uint64_t seed = 1;
  std::uint64_t drafts = 0;
  std::uint64_t shard = 0;
  std::uint64_t shards = 1;
  int jobs = 1;
  // Called now and then from the calling thread while the drafts run, with
  // the drafts done and the seconds gone; nothing when empty.
  std::function<void(std::uint64_t done, double seconds)> progress;
};

// A draft the computer's drafting ended before its last round: the first
// one by index, so the same whatever the number of jobs.
struct EarlyStop {
  std::uint64_t draft = 0;
  DraftStop stop = DraftStop::None;
  int position = 0;
};

struct SimulationResult {
  Tally tally;
  std::optional<EarlyStop> stopped;  // the tally is then not whole
};

SimulationResult Simulate(const SimulationLeague& league, const SimulationRequest& request);

// The drafts of shard `shard` of `shards` among `drafts`.
std::uint64_t ShardDrafts(std::uint64_t drafts, std::uint64_t shard, std::uint64_t shards);

// The partial sums as a text file: a header line naming the league, the
// seed and the drafts, one tab-separated line per player taken, and an end
// line with the number of player lines (a file cut short is seen).
std::string SumsText(const Tally& tally);
// DataError naming `fileName` and the line for anything else.
Tally ParseSums(const std::string& text, const std::string& fileName);

// Adds parts of one run: the same league, seed, drafts and shards, every
// shard once.  DataError naming the file at fault.
Tally MergeTallies(const std::vector<Tally>& parts, const std::vector<std::string>& fileNames);

// The players taken at least once, by average pick (then player number).
std::string StatisticsCsv(const Tally& tally);
std::string StatisticsTable(const Tally& tally);

// The progress line: a bar, the drafts done of all, the rate and the time
// left, in fewer than `columns` characters (the rate, then the time left,
// then the bar go when they do not fit).
std::string ProgressLine(std::uint64_t done, std::uint64_t total, double seconds, int columns = 80);

}  // namespace grx
