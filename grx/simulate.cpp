/*
 * Runs many drafts with computer owners from one starting league and gathers at which picks each
 * player went. LoadSimulationLeague settles the start they share; Simulate hands chunks of draft
 * numbers to threads, each with its own Draft and sums, and adds the sums up at the end. The
 * random stream hangs on the seed and the draft's number, not on the thread, so a run without an
 * early stop gives the same tally for any number of jobs. A shard's tally can leave through
 * SumsText, return through ParseSums and be joined by MergeTallies before StatisticsCsv or
 * StatisticsTable shows it.
 */
#include "grx/simulate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "vocabulary/decimal.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "engine/draft.h"
#include "engine/player_table.h"
#include "datafiles/csv.h"
#include "datafiles/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "plan/plan_file.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }
std::size_t At(std::uint64_t i) { return static_cast<std::size_t>(i); }

constexpr char kSumsMagic[] = "grx-simulate-sums";
// Drafts a job takes at a time: large enough that the shared counter is
// rarely touched, small enough that the jobs end together.
constexpr std::uint64_t kChunk = 64;
// More threads than this only cost their start.
constexpr std::uint64_t kMostJobs = 256;

// FNV-1a, going on from `h`: the league files' fingerprint and the
// checksum of a file of partial sums.
constexpr std::uint64_t kFnvStart = 14695981039346656037ull;
// Passing the result for one piece as `h` for the next gives the hash of the two pieces joined,
// which is what AddToChecksum builds on. The product wraps modulo 2^64 by the rules of unsigned
// arithmetic.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = kFnvStart) {
  for (const char c : bytes) {
    // Without the cast a byte above 127 would, where char is signed, spread its sign over the
    // upper bits, and the hash would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t Fingerprint(const std::string& file) {
  try {
    return Fnv1a(files::ReadBytes(file));
  } catch (const GrxError& e) {
    RefuseDataFile(file, 0, e);
  }
}

// The checksum of a sums file's lines before its end line, each with a line
// end of its own: a file whose line ends were changed still checks.
std::uint64_t AddToChecksum(std::uint64_t h, std::string_view line) { return Fnv1a("\n", Fnv1a(line, h)); }

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing null. The leading zeros matter: ParseSums compares the checksum
  // as text, not as a number.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// SplitMix64: each call a well-mixed 64-bit number from a counter.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Fills a generator's whole state from (seed, index), so that no two
// drafts of a run share a stream as 32-bit seeds would.
class DraftSeedSequence {
 public:
  using result_type = std::uint32_t;
  DraftSeedSequence(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t s = seed;
    // The seed is mixed before the index is added. Added unmixed, seed 5 with draft 1 and seed 6
    // with draft 0 would both start from 6 and run the same draft.
    state_ = SplitMix(s) + index;
  }
  template <typename It>
  void generate(It begin, It end) {
    for (; begin != end; ++begin) *begin = static_cast<result_type>(SplitMix(state_) >> 32);
  }

 private:
  std::uint64_t state_;
};

const char* OrderWord(char order) { return order == 'F' ? "forward" : "switchback"; }

void CheckRequirements(const PlayerTable& pt, const DraftSettings& d, const std::string& file, int line,
                       const std::string& asked) {
  for (int p = 1; p <= kPositionCount; ++p) {
    const int most = PositionMaximum(pt, p, d.ownerCount);
    const int wanted = d.requirement[At(p)];
    if (wanted <= most) continue;
    throw DataError(file, line,
                    asked + " " + std::to_string(wanted) + " " + kPositionAbbrev[At(p)] + " per roster, but " +
                        kMasterFileName + "'s " + std::to_string(pt.positionCount[At(p)]) + " players at " +
                        kDraftPositionName[At(p)] + " give " + std::to_string(d.ownerCount) +
                        " owners at most " + std::to_string(most) + " each");
  }
}

// The sink of one job: every pick into the job's sums.
class SumsSink : public PickSink {
 public:
  // Keeps a reference, not a copy: the vector must outlive the sink and have a slot for each
  // player number beforehand, because Append indexes it unchecked. DraftRunner::Work sizes it
  // first.
  explicit SumsSink(std::vector<PlayerSums>& sums) : sums_(sums) {}
  // A kept player is off the board: where he goes is no mock draft's.
  void Append(const PlayerTable&, const RecordedPick& pick) override {
    if (!pick.kept) sums_[At(pick.player)].Add(pick.pickNumber);
  }

 private:
  std::vector<PlayerSums>& sums_;
};

// A line without a tab gives one field, and an empty line one empty field. The result therefore
// always has a first field, which ParseSums reads without asking.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A tab inside a title or a name would shift the fields after it when SplitTabs takes the line
// apart again.
std::string NoTabs(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

// Shard 2 of 8 reads "2/8"; a tally holding shards 0 and 1 of 2 reads "0,1/2".
std::string ShardText(const Tally& t) {
  std::string text;
  for (const std::uint64_t k : t.shardsIn) text += (text.empty() ? "" : ",") + std::to_string(k);
  return text + "/" + std::to_string(t.shards);
}

// `sums` points into the tally given to RowsOf, so a row must not outlive that tally.
struct Row {
  int player = 0;
  const PlayerSums* sums = nullptr;
  long double mean = 0;
};

std::vector<Row> RowsOf(const Tally& t) {
  std::vector<Row> rows;
  for (std::size_t p = 1; p < t.sums.size(); ++p) {
    const PlayerSums& s = t.sums[p];
    // Skips the players no draft took; the mean below would otherwise divide by zero.
    if (s.count == 0) continue;
    rows.push_back({static_cast<int>(p), &s, static_cast<long double>(s.sum) / static_cast<long double>(s.count)});
  }
  // Equal means fall back to the player number. Without that, std::sort could leave ties in any
  // order and the same tally might print differently.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.mean != b.mean ? a.mean < b.mean : a.player < b.player;
  });
  return rows;
}

// The standard deviation of a player's picks over the drafts that took him.
long double Deviation(const PlayerSums& s) {
  // Works from the three sums alone, as (n x squares - sum^2) / n^2. Picks 3 and 5 give count 2,
  // sum 8, squares 34: (68 - 64) / 4 = 1, so the deviation is 1. It divides by n, not n - 1, so a
  // single pick gives 0. The count must not be zero.
  const auto n = static_cast<long double>(s.count);
  const long double variance =
      (n * static_cast<long double>(s.squares) - static_cast<long double>(s.sum) * static_cast<long double>(s.sum)) /
      (n * n);
  // Rounding could leave a variance a hair below zero, and its square root would be NaN.
  return variance > 0 ? std::sqrt(variance) : 0;
}

std::string Fixed(long double value, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", places, value);
  return text;
}

std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Goes from the right, so an inserted comma does not move the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. Stopping at 0 keeps 123 from getting a comma in front.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(At(i), ",");
  return digits;
}

std::string Clock(double seconds) {
  // Rounded before it is split, so 59.6 seconds read 1:00 and not 0:60. 125 seconds give 2:05, and
  // 3725 give 1:02:05.
  const long long s = std::llround(seconds);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// Lines of at most 80 columns, broken after a comma (else at a blank): a
// table line fills a terminal's 80 columns exactly.
std::string Wrapped(const std::string& text) {
  constexpr std::size_t kColumns = 80;
  std::string lines;
  std::size_t start = 0;
  while (text.size() - start > kColumns) {
    // The comma may stand in the 80th column at the latest, hence the search from start + 79;
    // moving the cut past it then makes a line of exactly 80.
    std::size_t cut = text.rfind(", ", start + kColumns - 1);
    if (cut != std::string::npos && cut > start) {
      cut += 1;  // the comma stays on its line
    } else {
      // The blank is dropped at the break, so it may stand just after the 80th column. With no
      // blank beyond the start, the text is cut hard at 80, which also makes sure that `start`
      // moves on and the loop ends.
      cut = text.rfind(' ', start + kColumns);
      if (cut == std::string::npos || cut <= start) cut = start + kColumns;
    }
    lines += text.substr(start, cut - start) + "\n";
    start = cut < text.size() && text[cut] == ' ' ? cut + 1 : cut;
  }
  return lines + text.substr(start) + "\n";
}

// Why the figures of one player's picks cannot be those of any drafts, or
// nothing.  `count` picks between `earliest` and `latest` add up to between
// count x earliest and count x latest, and their squares to at least
// sum^2 / count (the squares are least when the picks are all alike) and
// at most count x latest^2.  Exact in long double: every figure fits its
// 64 bits of mantissa, and rounding the products keeps their order.
std::optional<std::string> ImpossibleSums(std::uint64_t count, std::uint64_t sum, std::uint64_t squares,
                                          std::uint64_t earliest, std::uint64_t latest) {
  const auto n = static_cast<long double>(count);
  const auto s = static_cast<long double>(sum);
  const auto q = static_cast<long double>(squares);
  const auto lo = static_cast<long double>(earliest);
  const auto hi = static_cast<long double>(latest);
  const std::string picks = std::to_string(count) + " picks from " + std::to_string(earliest) + " to " +
                            std::to_string(latest);
  if (s < n * lo || s > n * hi)
    return picks + " add up to " + Fixed(n * lo, 0) + " to " + Fixed(n * hi, 0) + ", not " +
           std::to_string(sum);
  // Multiplied out instead of divided. Two picks adding up to 8 need squares of at least 32: with
  // 30, 60 < 64 and the figures are refused; with 34, as picks 3 and 5 give, 68 passes.
  if (q * n < s * s)
    return "the squares of " + std::to_string(count) + " picks adding up to " + std::to_string(sum) +
           " are at least " + Fixed(s * s / n, 0) + ", not " + std::to_string(squares);
  if (q < n * lo * lo || q > n * hi * hi)
    return "the squares of " + picks + " are " + Fixed(n * lo * lo, 0) + " to " + Fixed(n * hi * hi, 0) +
           ", not " + std::to_string(squares);
  return std::nullopt;
}

}  // namespace

// The settings come from a plan, from a draft file or from the options alone. The order of the
// steps counts: the requirements must be set before the rounds are added up, and the plan check
// and the ADP league both take the settings as they stand by then. Settle comes last and puts the
// finished settings into the start state that the jobs copy from.
SimulationLeague LoadSimulationLeague(const LeagueOptions& o) {
  SimulationLeague league;
  Draft& start = league.start;
  try {
    start.SetRealTeams(LoadRealTeams(kRealTeamFileName, kMaxRealTeams));
  } catch (const GrxError& e) {
    RefuseDataFile(kRealTeamFileName, 0, e);
  }
  std::vector<PlayerRecord> records;
  try {
    records = ReadMasterFile(kMasterFileName, kMaxPlayers);
    start.LoadPlayers(records, o.contest);
  } catch (const GrxError& e) {
    RefuseDataFile(kMasterFileName, 0, e);
  }
  const PlayerTable& pt = start.players();

  DraftSettings d;
  int humans = 0;
  std::string planFile;
  if (!o.planName.empty()) {
    planFile = PlanFileName(o.planName);
    d.plan = ReadPlanFile(planFile, records);
    planFile = files::Resolve(planFile);
    d.ownerCount = d.plan.ownerCount;
    d.draftOrder = "D";
  }
  if (!o.planName.empty() && o.requirementsGiven) {
    for (int p = 1; p <= kPositionCount; ++p) d.requirement[At(p)] = o.requirement[At(p)];
    CheckRequirements(pt, d, files::Resolve(kMasterFileName), 0, "--requirements asks for");
  } else if (!o.planName.empty() || !o.draftName.empty()) {
    // With a plan, the draft file of the same name lends nothing but its requirements; owners and
    // order stay the plan's. Without a plan it gives those too, and a draft in order 'D' is
    // refused because its header alone does not tell who picks.
    const std::string file = DraftFileName(o.planName.empty() ? o.draftName : o.planName);
    if (!o.planName.empty() && !files::Exists(file))
      throw DataError(files::Resolve(file), 0, "is not here to give the requirements: give --requirements LIST");
    DraftHeader header;
    try {
      header = ReadDraft(file).header;
    } catch (const GrxError& e) {
      RefuseDataFile(file, 1, e);
    }
    if (o.planName.empty() && header.order == 'D')
      throw DataError(files::Resolve(file), 1,
                      header.planned ? "is a planned draft: grx simulate --plan " + o.draftName + " simulates it"
                                     : "is a draft in designated order, whose owner is named at every pick: it "
                                       "cannot be simulated");
    if (o.planName.empty()) {
      d.ownerCount = header.ownerCount;
      d.draftOrder = std::string(1, header.order);
      for (int owner = 1; owner <= header.ownerCount; ++owner) humans += header.ownerIsComputer[At(owner)] ? 0 : 1;
    }
    for (int p = 1; p <= kPositionCount; ++p) d.requirement[At(p)] = header.requirement[At(p)];
    CheckRequirements(pt, d, files::Resolve(file), 1, "requires");
  } else {
    d.ownerCount = o.owners;
    d.draftOrder = std::string(1, o.order);
    for (int p = 1; p <= kPositionCount; ++p) d.requirement[At(p)] = o.requirement[At(p)];
    CheckRequirements(pt, d, files::Resolve(kMasterFileName), 0, "--requirements asks for");
  }
  // The rounds are the sum of the requirements, whatever the draft file may say: requirements of
  // 2, 4 and 3 with none elsewhere make 9 rounds.
  d.roundCount = 0;
  for (int p = 1; p <= kPositionCount; ++p) d.roundCount += d.requirement[At(p)];
  // The people of the league are drafted by the computer too; a league of
  // two owners with one person keeps the computer's competition with him.
  d.humanCount = humans;
  d.oneOnOne = d.ownerCount == 2 && humans == 1 ? 1 : 0;
  for (int owner = 1; owner <= kMaxOwners; ++owner) d.ownerIsComputer[At(owner)] = 1;
  d.aidOn = 0;
  d.contestMode = o.contest ? 1 : 0;
  if (const auto problem = IsPlanned(d) ? PlanRequirementProblem(pt, d) : std::nullopt)
    throw DataError(planFile, 0, *problem);
  const AdpSource source = AdpSourceOf(pt);
  // When byAdp is empty, drafting by ADP is chosen if the master file has figures for it. An
  // explicit false keeps the tier rules even then, so the refusal below is reached just by an
  // explicit true with no figures to go by.
  if (o.byAdp.value_or(source != AdpSource::None)) {
    if (source == AdpSource::None)
      throw DataError(files::Resolve(kMasterFileName), 0,
                      "carries no ADP, rank or projected points (columns 57-77), which drafting by ADP needs; "
                      "--strategy tiers drafts by the tier rules");
    d.draftByAdp = 1;
    // One read-only league for the whole run: each job's AdpStrategy is given this same pointer,
    // and the const keeps the threads from changing what they share.
    league.adp = std::make_shared<const AdpLeague>(MakeAdpLeague(pt, d));
  }
  start.Settle(d);

  std::string requirements;
  std::string words;
  for (int p = 1; p <= kPositionCount; ++p) {
    requirements += (p > 1 ? "," : "") + std::to_string(d.requirement[At(p)]);
    words += std::string(p > 1 ? ", " : "") + kPositionAbbrev[At(p)] + " " + std::to_string(d.requirement[At(p)]);
  }
  // MergeTallies compares this text as a whole, so a change of its wording or order would keep new
  // sums files from merging with those already written. The fingerprints set runs apart whose
  // settings agree but whose league files differ. The seed is not in it; it is compared on its
  // own.
  league.description = "owners=" + std::to_string(d.ownerCount) + " order=" + d.draftOrder +
                       " requirements=" + requirements + " one-on-one=" + std::to_string(d.oneOnOne) +
                       " contest=" + std::to_string(d.contestMode) + " master=" + Hex(Fingerprint(kMasterFileName)) +
                       " teams=" + Hex(Fingerprint(kRealTeamFileName)) +
                       (IsPlanned(d) ? " plan=" + Hex(Fingerprint(planFile)) : "") + (league.adp ? " strategy=adp" : "");
  // The title is for people: it goes into the sums file and the table but takes no part in the
  // comparison of a merge.
  const std::string kind = IsPlanned(d) ? PlanSummary(d.plan) + ", "
                                        : std::to_string(d.ownerCount) + " owners, " + OrderWord(d.draftOrder[0]) +
                                              " order, ";
  league.title = kind + std::to_string(d.roundCount) + " rounds (" + words + ")" +
                 (d.oneOnOne ? ", one on one" : "") + (d.contestMode ? ", original positions" : "") +
                 (league.adp ? ", by ADP" : "");
  return league;
}

RandomSource DraftRandom(std::uint64_t seed, std::uint64_t index) {
  DraftSeedSequence sequence(seed, index);
  return RandomSource(sequence);
}

void PlayerSums::Add(int pick) {
  const auto p = static_cast<std::uint64_t>(pick);
  // The first pick sets both bounds, because the starting values are not picks; that is why the
  // count goes up after these two lines and not before. Picks 3 and 5 leave count 2, sum 8,
  // squares 34, earliest 3 and latest 5.
  earliest = count == 0 ? pick : std::min(earliest, pick);
  latest = count == 0 ? pick : std::max(latest, pick);
  count += 1;
  sum += p;
  squares += p * p;
}

void PlayerSums::Add(const PlayerSums& other) {
  // Empty sums have no real earliest or latest, and taking them into the minimum below would spoil
  // the bounds.
  if (other.count == 0) return;
  earliest = count == 0 ? other.earliest : std::min(earliest, other.earliest);
  latest = count == 0 ? other.latest : std::max(latest, other.latest);
  count += other.count;
  sum += other.sum;
  squares += other.squares;
}

std::uint64_t ShardDrafts(std::uint64_t drafts, std::uint64_t shard, std::uint64_t shards) {
  if (shards == 0 || shard >= shards) return 0;
  // The remainder goes one draft each to the lowest shards: 10 drafts in 4 shards make 3, 3, 2 and
  // 2. This fits the numbering in DraftRunner::Work, where shard 0 has drafts 0, 4 and 8 and shard
  // 3 has drafts 3 and 7.
  return drafts / shards + (shard < drafts % shards ? 1 : 0);
}

std::uint64_t Tally::draftsRun() const {
  std::uint64_t n = 0;
  // The drafts of the shards held, not of the whole run: this is what the shares in the statistics
  // are divided by and the most drafts a player of a sums file may have.
  for (const std::uint64_t k : shardsIn) n += ShardDrafts(drafts, k, shards);
  return n;
}

namespace {

// One job's share of a run: the sums of its drafts and the first of them
// that stopped early.
struct JobResult {
  std::vector<PlayerSums> sums;
  std::optional<std::uint64_t> stoppedAt;  // the draft's place in the shard
  DraftStop stop = DraftStop::None;
  int position = 0;
};

// The runner: the drafts of a shard shared out among the jobs in chunks of
// kChunk, each job drafting its chunks through one Draft of its own.
class DraftRunner {
 public:
  // Holds references to the league and the request, so both must outlive the runner. Work may be
  // called from several threads at once, since what they change in common is atomic.
  DraftRunner(const SimulationLeague& league, const SimulationRequest& request, std::uint64_t count)
      : league_(league), request_(request), count_(count) {}

  // One job's drafts, until the shard is done or a draft before its next
  // chunk has stopped.
  void Work(JobResult& job) {
    const PlayerTable& players = league_.start.players();
    // One slot more than there are players, so that a player number, which starts at 1, is the
    // index itself; slot 0 stays empty.
    job.sums.assign(At(players.playerCount) + 1, PlayerSums{});
    Draft draft(players, league_.start.state(), RandomSource{});
    // A strategy by ADP keeps one draft's order of players: one per job.
    if (league_.adp) draft.SetStrategy(std::make_shared<AdpStrategy>(league_.adp));
    SumsSink sink(job.sums);
    draft.SetSink(&sink);
    for (;;) {
      const std::uint64_t first = next_.fetch_add(kChunk);
      // Chunks are handed out in rising order, so once one begins after a known stop, the later
      // ones do too and the job can leave. A chunk that begins before the stop still has to run,
      // as it may hold an earlier one.
      if (first >= count_ || first > firstStop_.load()) break;
      const std::uint64_t last = std::min(count_, first + kChunk);
      for (std::uint64_t t = first; t < last && !job.stoppedAt; ++t) {
        // `t` counts within the shard; shard + t x shards is the draft's number in the whole run.
        // Shard 1 of 4 at t = 2 is draft 9, with the same random stream it would have in a run
        // without shards.
        draft.Restart(DraftRandom(request_.seed, request_.shard + t * request_.shards));
        const DraftRun run = RunComputerDraft(draft);
        if (run.stop == DraftStop::None) continue;
        job.stoppedAt = t;
        job.stop = run.stop;
        job.position = run.stopPosition;
        NoteStop(t);
      }
      // Relaxed order is enough because this counter feeds nothing but the progress report. It
      // rises by a chunk at a time and counts the whole chunk even when a stop cut it short.
      done_.fetch_add(last - first, std::memory_order_relaxed);
      if (job.stoppedAt) break;
    }
  }

  std::uint64_t done() const { return std::min(done_.load(), count_); }

 private:
  // The first stopped draft known; drafts after it need not run, those
  // before it must, so that the first stop is found whatever the jobs.
  void NoteStop(std::uint64_t t) {
    std::uint64_t known = firstStop_.load();
    // A failed exchange loads the current value into `known`, so the loop either tries again or
    // ends because another job has noted an earlier stop. The value can therefore only go down.
    while (t < known && !firstStop_.compare_exchange_weak(known, t)) {
    }
  }

  const SimulationLeague& league_;
  const SimulationRequest& request_;
  const std::uint64_t count_;
  // Ends up beyond count_, as a job's last call still adds a chunk; a value counts as work just
  // when it is below count_.
  std::atomic<std::uint64_t> next_{0};
  std::atomic<std::uint64_t> done_{0};
  // The largest value stands for no stop, so that the comparison in Work holds no chunk back.
  std::atomic<std::uint64_t> firstStop_{std::numeric_limits<std::uint64_t>::max()};
};

// Runs `work` on a thread for each job; meanwhile, from the calling thread,
// the progress is told every 100 ms and once more when the jobs are over.
void RunJobs(std::vector<JobResult>& jobs, const std::function<void(JobResult&)>& work,
             const std::function<void(double seconds)>& progress) {
  std::mutex mutex;
  std::condition_variable finished;
  int running = static_cast<int>(jobs.size());
  std::vector<std::thread> threads;
  threads.reserve(jobs.size());
  // Each thread writes to its own element of `jobs`, and the vector is not resized while they run,
  // so the results need no lock. The mutex guards `running` alone.
  for (JobResult& job : jobs)
    threads.emplace_back([&, &job = job] {
      work(job);
      const std::lock_guard lock(mutex);
      running -= 1;
      finished.notify_all();
    });
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_lock lock(mutex);
    for (;;) {
      finished.wait_for(lock, std::chrono::milliseconds(100), [&running] { return running == 0; });
      // Noted before the progress call. If `running` were read again after it, jobs ending during
      // the call would end the loop without the last report at the full count.
      const bool over = running == 0;
      if (progress) {
        // Released while the caller's function runs, so that a slow terminal does not hold up the
        // jobs that want to report their end.
        lock.unlock();
        progress(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        lock.lock();
      }
      if (over) break;
    }
  }
  for (std::thread& t : threads) t.join();
}

// The sums: the jobs' sums added into the shard's tally, with the labels of
// its players and the first draft that stopped.
SimulationResult SumUp(const SimulationLeague& league, const SimulationRequest& r, const std::vector<JobResult>& jobs) {
  const PlayerTable& players = league.start.players();
  const std::size_t tableSize = At(players.playerCount) + 1;
  SimulationResult result;
  Tally& tally = result.tally;
  tally.league = league.description;
  tally.title = league.title;
  tally.seed = r.seed;
  tally.drafts = r.drafts;
  tally.shards = r.shards;
  tally.shardsIn = {r.shard};
  tally.sums.assign(tableSize, PlayerSums{});
  tally.labels.resize(tableSize);
  for (std::size_t p = 1; p < tableSize; ++p) {
    // Copied out of the player table, so a tally can be written, merged and shown without the
    // league, as one read by ParseSums must be.
    tally.labels[p] = {WithoutTrailingBlanks(players.playerName[p]),
                       WithoutTrailingBlanks(kPositionAbbrev[At(players.playerPosition[p])]),
                       WithoutTrailingBlanks(RealTeamAbbrev(players, players.playerTeam[p]))};
  }
  for (const JobResult& job : jobs) {
    // The sums are whole numbers, so the order of adding cannot change them, and it does not
    // matter which job drafted what.
    for (std::size_t p = 1; p < tableSize; ++p) tally.sums[p].Add(job.sums[p]);
    // Several jobs may have stopped, each at its own first draft. The place in the shard is turned
    // into the number in the run, and the lowest number wins.
    if (job.stoppedAt && (!result.stopped || r.shard + *job.stoppedAt * r.shards < result.stopped->draft))
      result.stopped = EarlyStop{r.shard + *job.stoppedAt * r.shards, job.stop, job.position};
  }
  return result;
}

}  // namespace

SimulationResult Simulate(const SimulationLeague& league, const SimulationRequest& r) {
  const std::uint64_t count = ShardDrafts(r.drafts, r.shard, r.shards);
  const std::uint64_t wanted = std::min(kMostJobs, static_cast<std::uint64_t>(std::max(r.jobs, 1)));
  // No more threads than chunks: 200 drafts make (200 + 63) / 64 = 4 chunks, so 4 threads even
  // when 16 are asked for. An empty shard still gets one, which finds nothing to do and leaves
  // sums of zero. `wanted` is at least 1, as std::clamp needs its upper bound not below its lower.
  const std::uint64_t jobCount = std::clamp<std::uint64_t>((count + kChunk - 1) / kChunk, 1, wanted);
  DraftRunner runner(league, r, count);
  std::vector<JobResult> jobs(jobCount);
  std::function<void(double)> progress;
  // Left empty when the caller gave no function, because RunJobs tests for that; a lambda set
  // regardless would look like a real one.
  if (r.progress) progress = [&](double seconds) { r.progress(runner.done(), seconds); };
  RunJobs(jobs, [&runner](JobResult& job) { runner.Work(job); }, progress);
  return SumUp(league, r, jobs);
}

// Writes a header, a line for each player some draft took, and an end line with the number of
// player lines and the checksum. The order of the fields is fixed by ParseSums, which reads them
// by place. The checksum runs over the header and player lines without their line ends.
std::string SumsText(const Tally& t) {
  const std::string header = std::string(kSumsMagic) + "\tseed=" + std::to_string(t.seed) +
                             "\tdrafts=" + std::to_string(t.drafts) + "\tshard=" + ShardText(t) +
                             "\tplayers=" + std::to_string(t.sums.empty() ? 0 : t.sums.size() - 1) +
                             "\tleague=" + t.league + "\ttitle=" + NoTabs(t.title);
  std::string text = header + "\r\n";
  std::uint64_t checksum = AddToChecksum(kFnvStart, header);
  int lines = 0;
  for (std::size_t p = 1; p < t.sums.size(); ++p) {
    const PlayerSums& s = t.sums[p];
    // Players no draft took are left out, labels and all; the count in the header lets ParseSums
    // rebuild the full table with empty slots for them.
    if (s.count == 0) continue;
    const PlayerLabel& label = t.labels[p];
    const std::string line = std::to_string(p) + "\t" + std::to_string(s.count) + "\t" + std::to_string(s.sum) +
                             "\t" + std::to_string(s.squares) + "\t" + std::to_string(s.earliest) + "\t" +
                             std::to_string(s.latest) + "\t" + NoTabs(label.position) + "\t" + NoTabs(label.team) +
                             "\t" + NoTabs(label.name);
    text += line + "\r\n";
    checksum = AddToChecksum(checksum, line);
    lines += 1;
  }
  return text + "end\t" + std::to_string(lines) + "\t" + Hex(checksum) + "\r\n";
}

Tally ParseSums(const std::string& text, const std::string& fileName) {
  const std::vector<std::string> lines = Lines(text);
  const std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : SplitTabs(lines[0]);
  if (header.empty() || header[0] != kSumsMagic)
    throw DataError(fileName, 1, "is not a file of partial sums (grx simulate --shard writes them)");
  Tally t;
  bool seed = false, drafts = false, shard = false, league = false, title = false, players = false;
  std::uint64_t playerCount = 0;
  // The header's fields are found by key, in any order. An unknown key is passed over as long as
  // it has a '='; the flags tell afterwards whether one that is needed was absent.
  for (std::size_t i = 1; i < header.size(); ++i) {
    const std::string& field = header[i];
    const auto eq = field.find('=');
    const std::string key = field.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : field.substr(eq + 1);
    bool good = eq != std::string::npos;
    if (key == "seed") {
      good = good && ParseNumber(value, t.seed);
      seed = true;
    } else if (key == "drafts") {
      good = good && ParseNumber(value, t.drafts);
      drafts = true;
    } else if (key == "shard") {
      const auto slash = value.find('/');
      std::uint64_t k = 0;
      // k < shards also rules out a count of 0 shards.
      good = good && slash != std::string::npos && ParseNumber(value.substr(0, slash), k) &&
             ParseNumber(value.substr(slash + 1), t.shards) && k < t.shards;
      t.shardsIn = {k};
      shard = true;
    } else if (key == "players") {
      // The limit is checked before the tables are sized from this number, so a damaged header
      // cannot ask for a huge allocation.
      good = good && ParseNumber(value, playerCount) && playerCount <= static_cast<std::uint64_t>(kMaxPlayers);
      players = true;
    } else if (key == "league") {
      t.league = value;
      league = true;
    } else if (key == "title") {
      t.title = value;
      title = true;
    }
    if (!good) throw DataError(fileName, 1, "has a header field that cannot be read: " + field);
  }
  if (!seed || !drafts || !shard || !players || !league || !title)
    throw DataError(fileName, 1, "has a header without its seed, drafts, shard, players, league or title");

  // Needs the checked header. A player goes at most once in a draft, so no line may count more
  // drafts than this.
  const std::uint64_t run = t.draftsRun();
  t.sums.assign(At(playerCount) + 1, PlayerSums{});
  t.labels.resize(At(playerCount) + 1);
  std::size_t highest = 0;
  std::uint64_t playerLines = 0;
  std::uint64_t checksum = AddToChecksum(kFnvStart, lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    const std::vector<std::string> f = SplitTabs(lines[i]);
    // This is the one way to a returned tally: a file whose lines run out without an end line
    // falls through to the refusal at the bottom. Empty lines after the end line are let pass.
    if (f[0] == "end") {
      std::uint64_t said = 0;
      if (f.size() < 2 || !ParseNumber(f[1], said) || said != playerLines)
        throw DataError(fileName, lineNumber, "has an end line that does not count the player lines before it");
      if (f.size() != 3)
        throw DataError(fileName, lineNumber,
                        "has no checksum of its lines on its end line (written by an older grx?): run the shard again");
      if (f[2] != Hex(checksum))
        throw DataError(fileName, lineNumber,
                        "fails the checksum of its lines: it was changed after grx wrote it; run the shard again");
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        if (!lines[j].empty()) throw DataError(fileName, static_cast<int>(j) + 1, "goes on after its end line");
      return t;
    }
    std::array<std::uint64_t, 6> n{};
    bool good = f.size() == 9;
    // Stops at the first bad number, and reads none at all when the line has not nine fields, so
    // f[k] exists whenever it is read. The last three fields are text: position, team and name.
    for (std::size_t k = 0; good && k < n.size(); ++k) good = ParseNumber(f[k], n[k]);
    const std::uint64_t player = n[0], count = n[1], sum = n[2], squares = n[3], earliest = n[4], latest = n[5];
    // Rising numbers rule out a player given twice, and `highest` starts at 0. These range checks
    // must come before ImpossibleSums, which divides by the count and takes earliest to be no
    // later than latest.
    good = good && player >= 1 && player <= playerCount && player > highest;
    good = good && count >= 1 && count <= run && earliest >= 1 && earliest <= latest &&
           latest <= static_cast<std::uint64_t>(kMaxOwners * kMaxRounds);
    if (!good)
      throw DataError(fileName, lineNumber,
                      "is not a player's sums (player, drafts, sum, squares, earliest, latest, position, team, name "
                      "in ascending player order)");
    if (const auto why = ImpossibleSums(count, sum, squares, earliest, latest))
      throw DataError(fileName, lineNumber, "holds figures of player " + std::to_string(player) +
                                                " that cannot hold together: " + *why);
    // Taken over the line as it was read, not over its parsed numbers, so a changed name or an
    // added zero shows as well.
    checksum = AddToChecksum(checksum, lines[i]);
    highest = At(player);
    t.sums[highest] = {count, sum, squares, static_cast<int>(earliest), static_cast<int>(latest)};
    t.labels[highest] = {f[8], f[6], f[7]};
    playerLines += 1;
  }
  throw DataError(fileName, static_cast<int>(lines.size()), "ends before its end line: the file is cut short");
}

Tally MergeTallies(const std::vector<Tally>& parts, const std::vector<std::string>& names) {
  // `parts` must not be empty, and `names` must run parallel to it. The first part is the measure
  // for the others.
  const Tally& first = parts.front();
  Tally whole = first;
  // The copy brings the first part's sums along, which is why the loop below skips adding part 0.
  // Its shards are cleared and entered again in the loop, so that they pass the same check for
  // duplicates.
  whole.shardsIn.clear();
  std::map<std::uint64_t, std::string> holder;  // the file of each shard given
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Tally& part = parts[i];
    if (part.league != first.league)
      throw DataError(names[i], 1, "is of another league than " + names[0] + " (" + part.league + ")");
    if (part.seed != first.seed)
      throw DataError(names[i], 1,
                      "is of seed " + std::to_string(part.seed) + ", " + names[0] + " of seed " +
                          std::to_string(first.seed));
    if (part.drafts != first.drafts || part.shards != first.shards)
      throw DataError(names[i], 1,
                      "is a shard of " + std::to_string(part.drafts) + " drafts in " + std::to_string(part.shards) +
                          " shards, " + names[0] + " of " + std::to_string(first.drafts) + " in " +
                          std::to_string(first.shards));
    for (const std::uint64_t k : part.shardsIn) {
      if (holder.count(k) != 0)
        throw DataError(names[i], 1,
                        "holds shard " + std::to_string(k) + "/" + std::to_string(part.shards) + ", which " +
                            holder[k] + " holds too");
      holder[k] = names[i];
      whole.shardsIn.push_back(k);
    }
    if (part.sums.size() != first.sums.size())
      throw DataError(names[i], 1, "counts another number of players than " + names[0]);
    if (i == 0) continue;
    for (std::size_t p = 1; p < part.sums.size(); ++p) {
      if (part.sums[p].count == 0) continue;
      // Labels are compared just when both sides have picks of the player: a part read from a file
      // has empty labels for those it did not draft, and that is no contradiction.
      if (whole.sums[p].count != 0 && whole.labels[p] != part.labels[p])
        throw DataError(names[i], 0, "names player " + std::to_string(p) + " otherwise than the parts before it");
      whole.sums[p].Add(part.sums[p]);
      whole.labels[p] = part.labels[p];
    }
  }
  // The first few shards missing name the fault; a count of shards can be
  // far larger than the parts.
  std::string missing;
  int named = 0;
  // When the number of shards held equals the number wanted, none is missing and the walk is
  // skipped. Otherwise it ends after the sixth gap at the latest. Shards 0 and 2 of 4 give "1/4,
  // 3/4".
  for (std::uint64_t k = 0; holder.size() < first.shards && k < first.shards; ++k) {
    if (holder.count(k) != 0) continue;
    if (++named > 5) {
      missing += ", ...";
      break;
    }
    missing += (missing.empty() ? "" : ", ") + std::to_string(k) + "/" + std::to_string(first.shards);
  }
  if (!missing.empty())
    throw DataError(names[0], 0,
                    "is one shard of a run whose shards " + missing + " are not among the parts given: the merge "
                    "needs every shard once");
  // The parts come in the order they were given; sorting makes the merged tally list its shards
  // alike for any order.
  std::sort(whole.shardsIn.begin(), whole.shardsIn.end());
  return whole;
}

std::string StatisticsCsv(const Tally& t) {
  std::string csv = CsvLine({"Player", "Name", "Position", "Real Team", "Drafts", "Share", "Average Pick",
                             "Std Dev", "Earliest", "Latest"});
  // The share is of all drafts run, while the average and the deviation cover just those that took
  // the player: 30 of 40 drafts give 0.7500.
  const auto run = static_cast<long double>(t.draftsRun());
  for (const Row& row : RowsOf(t)) {
    const PlayerSums& s = *row.sums;
    const PlayerLabel& label = t.labels[At(row.player)];
    csv += CsvLine({std::to_string(row.player), Cp437ToUtf8(label.name), label.position, Cp437ToUtf8(label.team),
                    std::to_string(s.count), Fixed(static_cast<long double>(s.count) / run, 4), Fixed(row.mean, 2),
                    Fixed(Deviation(s), 2), std::to_string(s.earliest), std::to_string(s.latest)});
  }
  return csv;
}

std::string StatisticsTable(const Tally& t) {
  const std::uint64_t run = t.draftsRun();
  std::string text = Wrapped(Grouped(run) + (run == 1 ? " draft" : " drafts") + ", seed " + std::to_string(t.seed) +
                              ": " + t.title) +
                      "\n";
  text += "  #  Player Name                 Pos Team  Taken  Average    SD  Earliest Latest\n";
  int rank = 0;
  char line[160];
  for (const Row& row : RowsOf(t)) {
    const PlayerSums& s = *row.sums;
    const PlayerLabel& label = t.labels[At(row.player)];
    // Fitted to its width while still in code page 437, where a character is one byte. In UTF-8 it
    // can be several, and printf's widths count bytes, so the columns would slip; the format
    // therefore takes name and team as plain %s.
    const std::string name = Cp437ToUtf8(LeftField(label.name, 20));
    const std::string team = Cp437ToUtf8(LeftField(label.team, 4));
    std::snprintf(line, sizeof line, "%3d  %6d %s %-3s %s %5.1Lf%%  %7.2Lf %5.2Lf  %8d %6d\n", ++rank, row.player,
                  name.c_str(), label.position.c_str(), team.c_str(),
                  100.0L * static_cast<long double>(s.count) / static_cast<long double>(run), row.mean, Deviation(s),
                  s.earliest, s.latest);
    text += line;
  }
  // The table has an unused slot 0, hence the 1 taken off: with 500 players and 180 rows, 320 went
  // in no draft.
  const std::size_t left = t.sums.empty() ? 0 : t.sums.size() - 1 - static_cast<std::size_t>(rank);
  if (left > 0) text += "\n" + std::to_string(left) + " players of the master file went in no draft.\n";
  return text;
}

std::string ProgressLine(std::uint64_t done, std::uint64_t total, double seconds, int columns) {
  constexpr int kWidest = 24;
  constexpr int kNarrowest = 8;
  // The last column stays free: a line that filled it would wrap on some
  // terminals, and every later line would scroll.
  const auto room = static_cast<std::size_t>(std::max(columns - 1, 1));
  const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const std::string counts = Grouped(done) + "/" + Grouped(total) + " drafts";
  std::string rate, left;
  // Without a draft done the rate would be 0 and the time left a division by it, so both texts
  // stay empty until there is something to measure. 2,000 of 10,000 drafts in 4 seconds give 500/s
  // and 0:16 left.
  if (seconds > 0 && done > 0) {
    const double perSecond = static_cast<double>(done) / seconds;
    rate = "  " + Grouped(static_cast<std::uint64_t>(perSecond)) + "/s";
    left = "  " + Clock(static_cast<double>(total - std::min(done, total)) / perSecond) + " left";
  }
  // What does not fit with a bar of at least 8 goes: the rate first, then
  // the time left, then the bar; the counts stay, cut only on a terminal
  // too narrow for them.
  for (const std::string& rest : {counts + rate + left, counts + left, counts}) {
    // The 3 are the two brackets and the blank after them. In that example the full text has 37
    // characters, and at 48 columns 37 + 3 + 8 is over the 47 there are; without the rate it has
    // 30, which leaves a bar of 14 with 2 filled.
    if (rest.size() + 3 + kNarrowest > room) continue;
    const int width = static_cast<int>(std::min<std::size_t>(kWidest, room - rest.size() - 3));
    const int filled = std::clamp(static_cast<int>(share * width), 0, width);
    return "[" + std::string(At(filled), '#') + std::string(At(width - filled), '.') + "] " + rest;
  }
  return counts.substr(0, room);
}

}  // namespace grx
