/*
 * Turns the arguments of the grx command into one call of the import, export, simulate, plan or
 * board code and its outcome into an exit status. MakeCommands ties the CLI11 options to one
 * Options object, Run parses into it and picks the command's function, and that function checks
 * what CLI11 could not before it loads or writes league data. Bad usage is reported where it is
 * found and returns status 2. Bad data travels as DataError or GrxError up to RunGrx, which prints
 * it and returns status 1. Results go to `out`, messages and progress to `err`.
 */
#include "grx/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "board/board_command.h"
#include "datafiles/draft_file.h"
#include "datafiles/league_files.h"
#include "datafiles/csv.h"
#include "grx/export.h"
#include "grx/import.h"
#include "grx/plan.h"
#include "grx/output.h"
#include "grx/simulate.h"
#include "datafiles/text.h"
#include "engine/player_table.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/locks.h"
#include "vocabulary/decimal.h"
#include "vocabulary/message_text.h"

namespace grx {

namespace {

constexpr char kProgram[] = "grx";

// What the options are parsed into.
struct Options {
  // Several commands write into the same fields: `draft` serves export, plan, plan check and plan
  // show, while `output` and `force` are shared as well. One run carries out one command, so they
  // do not collide.
  std::string players;
  std::string teams;
  std::vector<std::string> columns;
  bool force = false;
  std::string draft;
  std::string output;
  std::string ranking;
  std::string helpTopic;
  // simulate
  std::string league;
  // 0 means not given: the option's range check refuses a typed 0, and LeagueOf and Plan rely on
  // that.
  int owners = 0;
  std::string order;
  std::string requirements;
  bool contest = false;
  std::string strategy;
  std::uint64_t drafts = 10000;
  std::uint64_t seed = 1;
  // 0 means not given, and SimulateDrafts then takes the number of cores.
  int jobs = 0;
  std::string shard;
  std::vector<std::string> parts;
  std::string plan;
  // plan
  std::string keepers;
  std::string trades;
  // 0 means not given, and Plan then takes MaxRounds of the owners.
  int rounds = 0;
  board::BoardOptions board;
};

// The app owns its subcommands and the plain pointers only refer to them, so they are good as long
// as `app` lives. Moving a Commands keeps them valid, since the app itself stays where it is on
// the heap.
struct Commands {
  std::unique_ptr<CLI::App> app;
  CLI::App* import = nullptr;
  CLI::App* exportPicks = nullptr;
  CLI::App* simulate = nullptr;
  CLI::App* merge = nullptr;
  CLI::App* plan = nullptr;
  CLI::App* planCheck = nullptr;
  CLI::App* planShow = nullptr;
  CLI::App* board = nullptr;
  CLI::App* help = nullptr;
};

// A whole number written in digits alone from `least`, that fits 64 bits:
// CLI11's own reading would wrap -1 or 2^64 round to another number.
// `range` says what is asked for.
CLI::Validator WholeNumber(std::uint64_t least, const std::string& range) {
  // A CLI11 validator answers with an empty string to accept and with the refusal's text
  // otherwise. With `least` 1, "0" parses but is refused for its value, and "-1" is refused for
  // its sign.
  return CLI::Validator(
      [least, range](std::string& text) -> std::string {
        std::uint64_t value = 0;
        return ParseNumber(text, value) && value >= least ? "" : "give a whole number " + range + ", not " + text;
      },
      "N");
}

// A count of drafts or jobs: a whole number from 1.
CLI::Validator AtLeastOne() { return WholeNumber(1, "from 1"); }

// A ranking method of the report program, 1-5, or adp or value (any case).
CLI::Validator RankingMethod() {
  const CLI::Range methods(1, 5);
  return CLI::Validator(
      [methods](std::string& text) -> std::string {
        const std::string named = Folded(text);
        if (named == "adp" || named == "value") return "";
        std::string number = text;
        // Range judges a copy, since a validator may change the text it is given. "7" gets Range's
        // own refusal and "3" passes with an empty one. A text that Range accepts but that is not
        // digits alone gets the last message, so Export can hand what passed to std::stoi.
        const std::string refused = methods(number);
        const bool whole = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return !refused.empty() || whole ? refused : "Value " + text + " not in range 1 to 5, adp or value";
      },
      "1-5|adp|value");
}

// The options hold references into `o`, which CLI11 fills during parse. The caller must therefore
// keep `o` alive and in place for as long as the returned Commands is used.
Commands MakeCommands(Options& o) {
  Commands c;
  c.app = std::make_unique<CLI::App>(
      "grx: this season's players into the draft kit, drafts and rankings out, mock drafts.\n"
      "Works on the league files of the current folder.",
      kProgram);
  // Exactly one command must be given.
  c.app->require_subcommand(1);
  c.app->footer("Exit status: 0 success, 1 bad data, 2 bad usage.  grx help COMMAND shows a command's options.");

  c.import = c.app->add_subcommand("import", "Make FOOTBALL.TEM and MASTER.GRX from a CSV of players");
  c.import->add_option("players", o.players, "CSV of players with a header row")->required();
  c.import->add_option("teams", o.teams, "CSV of real teams: abbreviation, name");
  // One value for each --column, with repeats gathered: a vector option would otherwise go on
  // taking arguments, and the teams file after `--column A=B` would be read as another mapping.
  c.import->add_option("--column", o.columns, "Take FIELD from the column named HEADER (FIELD=HEADER; repeatable)")
      ->type_name("FIELD=HEADER")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  c.import->add_flag("--force", o.force, "Replace FOOTBALL.TEM and MASTER.GRX when they are here");
  c.import->footer("Fields and the headers they are found under (case does not matter):\n" + FieldTable() +
                   "\nExample:\n  grx import players.csv teams.csv --column \"rush-yds=Rushing Yards\"");

  c.exportPicks = c.app->add_subcommand("export", "Write a draft's picks, or a ranking of its players, as CSV");
  c.exportPicks->add_option("draft", o.draft, "The draft's name (NAME for NAME.90F)")->required();
  c.exportPicks->add_option("-o,--output", o.output, "Write to FILE instead of standard output");
  c.exportPicks->add_option("--ranking", o.ranking,
                            "Ranking method 1-5 of the report program, or adp or value, instead of the picks")
      ->check(RankingMethod());
  c.exportPicks->add_flag("--force", o.force, "Replace FILE when it is here");
  c.exportPicks->footer(
      "Ranking methods: 1 total points, 2 figure 1 (rushing, extra points, scores),\n"
      "3 figure 2 (receiving, FG<30, FR/INT), 4 figure 3 (passing, FG<40, sacks),\n"
      "5 figure 4 (TDs, FG40+, returns).  adp and value rank the drafted players of every\n"
      "position together by ADP or by value over their position's baseline (MASTER.GRX\n"
      "columns 57-77).\n"
      "\nExamples:\n  grx export LEAGUE1 -o picks.csv\n  grx export --ranking 1 LEAGUE1 > ranking.csv\n"
      "  grx export --ranking adp LEAGUE1 > by-adp.csv");

  c.simulate = c.app->add_subcommand("simulate", "Run mock drafts of the computer and tell where each player goes");
  CLI::Option* league =
      c.simulate->add_option("--league", o.league, "The league of a draft file's header (NAME for NAME.90F)");
  CLI::Option* owners =
      c.simulate->add_option("--owners", o.owners, "Owners of the league, 2-16")->check(CLI::Range(2, 16));
  CLI::Option* order = c.simulate->add_option("--order", o.order, "Switchback (S) or forward (F) order");
  CLI::Option* requirements = c.simulate->add_option(
      "--requirements", o.requirements, "Players per roster of QB,RB,WR,TE,PK,DT,ST, such as 2,4,4,2,1,1,2");
  CLI::Option* plan = c.simulate->add_option(
      "--plan", o.plan, "The draft's plan NAME.PLN: its owners, its turns, its keepers off the board");
  // The league comes from one of three sources: --league, --plan, or --owners with its order and
  // requirements. The requirements are not tied back to --owners, because --plan may take them
  // too. A command line with none of the three passes here and is refused by LeagueOf.
  owners->needs(order)->needs(requirements)->excludes(league)->excludes(plan);
  order->needs(owners);
  league->excludes(plan);
  c.simulate->add_flag("--contest", o.contest, "Draft by the players' original positions, as contest mode does");
  c.simulate->add_option("--strategy", o.strategy,
                         "How the computer owners draft: adp (by ADP and roster need) or tiers (the tier rules); "
                         "default adp when MASTER.GRX carries ADP, rank or projected points")
      ->type_name("adp|tiers");
  c.simulate->add_option("--drafts", o.drafts, "Drafts to run (default 10000)")->check(AtLeastOne());
  c.simulate->add_option("--seed", o.seed, "Seed of the drafts' random draws (default 1)")
      ->check(WholeNumber(0, "from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max())));
  c.simulate->add_option("--jobs", o.jobs, "Drafts run at once (default: every core)")->check(AtLeastOne());
  // Kept as text: ShardOf takes it apart, and SimulateDrafts tells by its being empty that the
  // whole run is wanted.
  c.simulate->add_option("--shard", o.shard, "Run only the drafts whose index is K modulo N, and write their sums")
      ->type_name("K/N");
  c.simulate->add_option("-o,--output", o.output, "Write to FILE instead of standard output");
  c.simulate->add_flag("--force", o.force, "Replace FILE when it is here");
  c.simulate->footer(
      "The table goes to a terminal; CSV goes to FILE or to standard output that is not a terminal.\n"
      "Draft i (from 0) draws from the seed and i alone: the result is the same whatever --jobs.\n"
      "\nExamples:\n  grx simulate --league LEAGUE1 --drafts 100000\n"
      "  grx simulate --owners 12 --order S --requirements 2,4,4,2,1,1,2 -o mock.csv\n"
      "  grx simulate --league LEAGUE1 --strategy tiers\n"
      "  grx simulate --league LEAGUE1 --drafts 1000000 --shard 3/8 -o part3.sums\n"
      "  grx simulate --plan LEAGUE1 --requirements 2,4,4,2,1,1,2\n"
      "  grx simulate merge part*.sums -o mock.csv");
  // A subcommand of simulate, so `grx simulate merge` marks both as parsed. Run has to ask about
  // merge first.
  c.merge = c.simulate->add_subcommand("merge", "Add the partial sums of every shard into the table of the whole run");
  c.merge->add_option("parts", o.parts, "Files of partial sums, one per shard")->required();
  c.merge->add_option("-o,--output", o.output, "Write to FILE instead of standard output");
  c.merge->add_flag("--force", o.force, "Replace FILE when it is here");
  c.merge->footer("Example:\n  grx simulate merge part0.sums part1.sums part2.sums part3.sums > mock.csv");

  c.plan = c.app->add_subcommand("plan", "Make a draft's plan: who holds each pick, and the keepers");
  // Not marked as required: in `grx plan check NAME` the name belongs to the subcommand's own
  // argument, and a required one here would refuse that line. Plan tests for an empty name
  // instead.
  c.plan->add_option("draft", o.draft, "The draft's name (NAME for NAME.PLN, the plan of draft NAME)");
  c.plan->add_option("--owners", o.owners, "Owners of the league, 2-16")->check(CLI::Range(2, 16));
  c.plan->add_option("--order", o.order, "Switchback (S), forward (F) or third-round reversal (R)");
  c.plan->add_option("--keepers", o.keepers, "CSV of the keepers: Owner, Player (name or number), Round");
  c.plan->add_option("--trades", o.trades, "CSV of the traded picks: Round, From (its first owner), To");
  c.plan->add_option("--rounds", o.rounds, "Rounds of the plan, 1-60 (default: the most its owners may draft)")
      ->check(CLI::Range(1, 60));
  c.plan->add_flag("--force", o.force, "Replace NAME.PLN when it is here");
  // Plan alone makes a plan, so a subcommand is optional, and check and show cannot be given
  // together.
  c.plan->require_subcommand(0, 1);
  c.plan->footer(
      "A keepers' row 3,\"Garfort, Bodie\",10 has owner 3 keep the player at the cost of its round-10\n"
      "pick; a trades' row 2,5,9 gives the round-2 pick that was owner 5's to owner 9 (a pick traded\n"
      "again has a second row with the same round and first owner).  The plan is written in the\n"
      "draft's folder as NAME.PLN, a CSV file a spreadsheet opens: grx plan check reads it back.\n"
      "\nExamples:\n  grx plan LEAGUE1 --owners 12 --order R --keepers keepers.csv --trades trades.csv\n"
      "  grx plan check LEAGUE1\n  grx plan show LEAGUE1");
  c.planCheck = c.plan->add_subcommand("check", "Check a plan edited by hand");
  c.planCheck->add_option("draft", o.draft, "The draft's name (NAME for NAME.PLN)")->required();
  c.planCheck->footer("Example:\n  grx plan check LEAGUE1");
  c.planShow = c.plan->add_subcommand("show", "Print a plan round by round");
  c.planShow->add_option("draft", o.draft, "The draft's name (NAME for NAME.PLN)")->required();
  c.planShow->footer("Example:\n  grx plan show LEAGUE1");

  c.board = board::AddBoardCommand(*c.app, o.board);

  // Registered so that the program's help lists it. Run answers a first argument of "help" itself,
  // before CLI11 parses.
  c.help = c.app->add_subcommand("help", "Show the commands, or one command's options");
  c.help->add_option("command", o.helpTopic, "import, export, simulate, plan or board");
  c.help->footer("Example:\n  grx help import");
  return c;
}

// Every message goes out through here: whatever it quotes of the user's
// files and arguments, nothing in it acts on the terminal.
void Say(std::ostream& err, const std::string& text) { err << kProgram << ": " << Escaped(text) << '\n'; }

void SayDataError(std::ostream& err, const DataError& e) {
  const std::string where = e.line() > 0 ? e.file() + ":" + std::to_string(e.line()) : e.file();
  Say(err, where + ": " + e.what());
}

// Turns the platform's error into a DataError, so that the message names the file as the user
// typed it.
std::string ReadInput(const std::string& name) {
  try {
    return files::ReadBytes(name);
  } catch (const GrxError& e) {
    throw DataError(name, 0, std::string("cannot be read: ") + e.what());
  }
}

// The column mappings are checked first, so bad usage returns before the folder is claimed or a
// file is read. The claim then lasts over reading, building and writing until the function
// returns.
int Import(const Options& o, std::ostream& out, std::ostream& err) {
  ImportInput input;
  for (const std::string& mapping : o.columns) {
    // The first "=" divides the mapping, so a header may hold further ones. Without a "=" `field`
    // is empty and the test below stops there, before `eq + 1` would wrap round to 0. "rush-yds="
    // is refused for its empty header.
    const auto eq = mapping.find('=');
    const auto field = eq == std::string::npos ? std::nullopt : FieldNamed(mapping.substr(0, eq));
    if (!field || eq + 1 >= mapping.size()) {
      Say(err, "--column " + mapping + ": give FIELD=HEADER with one of these fields:");
      err << FieldTable();
      return kExitBadUsage;
    }
    const std::string header = mapping.substr(eq + 1);
    // The same field twice, or one column for two fields, would leave one
    // of the mappings unused without a word.
    for (std::size_t i = 0; i < input.columns.size(); ++i) {
      // Each mapping that passes adds one entry, so entry i came from o.columns[i], which the
      // messages below quote as it was typed.
      const auto& [earlierField, earlierHeader] = input.columns[i];
      if (earlierField == *field) {
        Say(err, "--column " + mapping + ": the field is given twice (--column " + o.columns[i] +
                     " before); give each field once");
        return kExitBadUsage;
      }
      // Compared without case or outer blanks: "Yards " and "yards" count as one column.
      if (Folded(Trimmed(earlierHeader)) == Folded(Trimmed(header))) {
        Say(err, "--column " + mapping + ": the column is given to another field too (--column " + o.columns[i] +
                     "); a column gives one field");
        return kExitBadUsage;
      }
    }
    input.columns.emplace_back(*field, header);
  }
  // The league is not replaced under a program that works on it.
  const std::optional<files::FolderUse> alone = files::FolderUse::TryTake(files::FolderUse::Kind::Alone);
  // Another program at work is a state of the folder, not a mistake in the arguments, so the
  // status is 1 rather than 2.
  if (!alone) {
    Say(err, "GRXDRAFT or GRXEDIT is running on the league in this folder; end it, then import again");
    return kExitBadData;
  }
  input.playersName = o.players;
  input.playersText = ReadInput(o.players);
  if (!o.teams.empty()) input.teams.emplace(o.teams, ReadInput(o.teams));
  // The league is built whole in memory first: whatever BuildLeague throws leaves before
  // WriteLeague can touch the two files. The warnings also come out before the write, so they are
  // seen even when it is refused.
  const League league = BuildLeague(input);
  for (const std::string& w : league.warnings) Say(err, w);
  WriteLeague(league, o.force);
  out << "Wrote FOOTBALL.TEM (" << CountOf(static_cast<long>(league.teamLines.size()), "real team", "real teams")
      << ") and MASTER.GRX (" << CountOf(static_cast<long>(league.masterLines.size()), "player", "players")
      << (league.tiersComputed ? ", tiers computed from the totals" : "")
      << ").\n";
  return kExitSuccess;
}

// A refusal of the options themselves: exit status 2.
struct UsageProblem {
  // The finished message, ready for Say. RunGrx has no handler for this type, so a function that
  // calls DraftNamed, RequirementsOf, LeagueOf or ShardOf must catch it, as Export, SimulateDrafts
  // and Plan do.
  std::string text;
};

// The draft a NAME or NAME.90F argument names, in the current folder only:
// a draft elsewhere would be paired with this folder's MASTER.GRX.
std::string DraftNamed(const std::string& option, const std::string& typed) {
  std::string name = DraftName(typed);
  // The refusal quotes what was typed, not the shortened name. `option` goes in front as it
  // stands, so it carries its own blank ("--league ") or is empty for a plain argument.
  if (!IsAcceptableDraftName(name))
    throw UsageProblem{option + typed +
                       ": a draft's name is 1 to 8 letters, digits or !#$%&'()-@^_`{}~, without a folder; "
                       "run grx in the draft's folder"};
  return name;
}

int Export(const Options& o, std::ostream& out, std::ostream& err) {
  std::string name;
  try {
    name = DraftNamed("", o.draft);
  } catch (const UsageProblem& p) {
    Say(err, p.text);
    return kExitBadUsage;
  }
  const OutputTarget output(o.output, o.force);
  const std::string method = Folded(o.ranking);
  // std::stoi is reached only with digits: RankingMethod has let through nothing but 1-5, adp and
  // value, and the two words are taken before it. The method is folded again here because the
  // validator leaves the typed text as it was.
  const ExportResult result = o.ranking.empty() ? PicksCsv(name)
                              : method == "adp" ? DraftDayRankingCsv(name, DraftDayOrder::Adp)
                              : method == "value" ? DraftDayRankingCsv(name, DraftDayOrder::Value)
                                                  : RankingCsv(name, std::stoi(o.ranking));
  // Warnings go to `err`, so a CSV sent to standard output stays free of them.
  for (const std::string& w : result.warnings) Say(err, w);
  output.deliver(result.csv, out);
  return kExitSuccess;
}

// Reads the comma-separated list into places 1 to kPositionCount; place 0 stays 0. The sum of the
// numbers is the number of rounds, which must suit the owners: 2,4,4,2,1,1,2 makes 16.
std::array<int, kPositionCount + 1> RequirementsOf(const std::string& list, int owners) {
  std::array<int, kPositionCount + 1> requirement{};
  std::size_t start = 0;
  int p = 0;
  int total = 0;
  for (;;) {
    const auto comma = list.find(',', start);
    const std::string item(Trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    int value = -1;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // `p` is counted and tested before it is used as an index, so a number too many is refused and
    // not written past the array. Empty items ("2,,4" or a comma at the end), text after the
    // digits ("2x"), negative numbers and numbers over kMaxRounds are refused here too.
    if (++p > kPositionCount || item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0 ||
        value > kMaxRounds)
      throw UsageProblem{"--requirements " + list +
                         ": give seven whole numbers from 0, for QB,RB,WR,TE,PK,DT,ST, such as 2,4,4,2,1,1,2"};
    requirement[static_cast<std::size_t>(p)] = value;
    total += value;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The loop has refused too many numbers; this refuses too few.
  if (p != kPositionCount)
    throw UsageProblem{"--requirements " + list + ": give seven numbers, for QB,RB,WR,TE,PK,DT,ST"};
  if (total < 1 || total > MaxRounds(owners))
    throw UsageProblem{"--requirements " + list + " make " + std::to_string(total) + " rounds; a league of " +
                       std::to_string(owners) + " owners drafts 1 to " + std::to_string(MaxRounds(owners))};
  return requirement;
}

// Settles which league to simulate and returns at the first source given: a draft file, a plan, or
// the options alone. It checks the words and combinations that the option declarations leave open.
LeagueOptions LeagueOf(const Options& o) {
  LeagueOptions league;
  league.contest = o.contest;
  // With no --strategy, `byAdp` is left as LeagueOptions starts it; a word other than adp or tiers
  // is refused.
  const std::string strategy = Folded(o.strategy);
  if (strategy == "adp") league.byAdp = true;
  else if (strategy == "tiers") league.byAdp = false;
  else if (!o.strategy.empty()) throw UsageProblem{"--strategy " + o.strategy + ": give adp or tiers"};
  if (!o.league.empty()) {
    if (!o.requirements.empty()) throw UsageProblem{"--requirements: --league takes them from the draft file"};
    league.draftName = DraftNamed("--league ", o.league);
    return league;
  }
  if (!o.plan.empty()) {
    league.planName = DraftNamed("--plan ", o.plan);
    league.requirementsGiven = !o.requirements.empty();
    // The plan's number of owners is not read yet, so the total is measured against the rounds
    // that kMinOwners owners may draft.
    if (league.requirementsGiven) league.requirement = RequirementsOf(o.requirements, kMinOwners);
    return league;
  }
  // Reached when neither --league nor --plan was given. From here on the option rules guarantee
  // that --order and --requirements came with --owners.
  if (o.owners == 0)
    throw UsageProblem{"simulate: give the league, --league NAME or --owners N --order S|F --requirements LIST"};
  const std::string order = Upper(o.order);
  // D gets a message of its own, since it is an order a draft can have but a simulation cannot. R,
  // which plan takes, falls under the general refusal below.
  if (order == "D")
    throw UsageProblem{"--order D: a designated order names its owner at every pick, so it cannot be simulated; "
                       "give S or F"};
  if (order != "S" && order != "F") throw UsageProblem{"--order " + o.order + ": give S (switchback) or F (forward)"};
  league.owners = o.owners;
  league.order = order[0];
  league.requirement = RequirementsOf(o.requirements, o.owners);
  return league;
}

// Reads K/N into the request, which changes only when the whole text is good. "3/8" gives shard 3
// of 8; "8/8", "3/0" and "3/" are refused. Of 20 drafts, shard 3/8 runs those with index 3, 11 and
// 19.
void ShardOf(const std::string& text, SimulationRequest& request) {
  const auto slash = text.find('/');
  std::uint64_t k = 0, n = 0;
  if (slash == std::string::npos || !ParseNumber(std::string_view(text).substr(0, slash), k) ||
      !ParseNumber(std::string_view(text).substr(slash + 1), n) || n < 1 || k >= n)
    throw UsageProblem{"--shard " + text + ": give K/N with K from 0 to N - 1, such as 3/8"};
  request.shard = k;
  request.shards = n;
}

// Both conditions are needed for the table: with -o the file gets CSV even when the program runs
// in a terminal, and so does a pipe.
std::string Statistics(const OutputTarget& output, const Tally& tally, Terminals terminals) {
  return output.toStandardOutput() && terminals.out ? StatisticsTable(tally) : StatisticsCsv(tally);
}

std::string StopText(const EarlyStop& s) {
  std::string what;
  // Two stops are worded here for a simulation, where the computer makes the picks; the others
  // keep the text of StopMessage.
  switch (s.stop) {
    case DraftStop::RanOutOfPlayers:
      what = std::string("ran out of players at position ") + kPositionAbbrev[static_cast<std::size_t>(s.position)] +
             ": the rosters need more of them than the computer may draft (active, tier 1-9)";
      break;
    case DraftStop::LogicError: what = "LOGIC ERROR: no player of tier 1-9 is left to draft"; break;
    default: what = StopMessage(s.stop, s.position); break;
  }
  return "draft " + std::to_string(s.draft) + " ended before its last round: " + what;
}

// Checks the options, loads the league, runs the drafts and delivers one result. Bad usage returns
// before the league is loaded, and a run that stopped early delivers nothing.
int SimulateDrafts(const Options& o, std::ostream& out, std::ostream& err, Terminals terminals) {
  SimulationRequest request;
  LeagueOptions leagueOptions;
  try {
    leagueOptions = LeagueOf(o);
    if (!o.shard.empty()) ShardOf(o.shard, request);
  } catch (const UsageProblem& p) {
    Say(err, p.text);
    return kExitBadUsage;
  }
  const OutputTarget output(o.output, o.force);
  const SimulationLeague league = LoadSimulationLeague(leagueOptions);
  request.seed = o.seed;
  request.drafts = o.drafts;
  // hardware_concurrency may return 0 when the number of cores is unknown, hence at least one job.
  request.jobs = o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // The drafts of this shard alone, so that the progress line counts up to what this run really
  // does.
  const std::uint64_t total = ShardDrafts(request.drafts, request.shard, request.shards);
  if (terminals.err)
    request.progress = [&err, total, columns = terminals.errColumns](std::uint64_t done, double seconds) {
      // The line is written over itself: the carriage return goes back to its start, the escape
      // sequence clears what a longer line left behind, and the flush shows it though no line end
      // follows.
      err << '\r' << ProgressLine(done, total, seconds, columns) << "\x1b[K" << std::flush;
    };
  const SimulationResult result = Simulate(league, request);
  // Ends the progress line, so that a message or the table starts on a line of its own.
  if (terminals.err) err << '\n';
  if (result.stopped) throw DataError(kMasterFileName, 0, StopText(*result.stopped));
  // A shard writes its sums whatever the output is, terminal or not, in the form that Merge reads
  // back with ParseSums. Even --shard 0/1 does so, since the test is whether the option was given.
  output.deliver(o.shard.empty() ? Statistics(output, result.tally, terminals) : SumsText(result.tally), out);
  return kExitSuccess;
}

int Merge(const Options& o, std::ostream& out, std::ostream&, Terminals terminals) {
  const OutputTarget output(o.output, o.force);
  std::vector<Tally> parts;
  std::vector<std::string> names;
  // The two lists grow together: names[i] is the file that parts[i] was read from. A part that
  // cannot be read or parsed ends the command before anything is delivered.
  for (const std::string& name : o.parts) {
    names.push_back(name);
    parts.push_back(ParseSums(ReadInput(name), name));
  }
  output.deliver(Statistics(output, MergeTallies(parts, names), terminals), out);
  return kExitSuccess;
}

int Plan(const Commands& c, const Options& o, std::ostream& out, std::ostream& err) {
  // Plan without a subcommand makes the plan. Check and show need the name alone, so the owners
  // and the order are asked for only when making.
  const bool making = !c.planCheck->parsed() && !c.planShow->parsed();
  std::string name;
  PlanRequest request;
  try {
    if (o.draft.empty()) throw UsageProblem{"plan: give the draft's name: grx plan NAME --owners N --order S|F|R"};
    name = Upper(DraftNamed("", o.draft));
    if (making) {
      if (o.owners == 0) throw UsageProblem{"plan " + o.draft + ": give --owners N (2-16) and --order S, F or R"};
      const std::string order = Upper(o.order);
      // The size is tested before order[0] is used, which also refuses a missing --order.
      if (order.size() != 1 || !IsPlanOrder(order[0]))
        throw UsageProblem{"--order " + o.order + ": give S (switchback), F (forward) or R (third-round reversal)"};
      request.owners = o.owners;
      request.order = order[0];
      request.rounds = o.rounds > 0 ? o.rounds : MaxRounds(o.owners);
      request.keepersFile = o.keepers;
      request.tradesFile = o.trades;
    }
  } catch (const UsageProblem& p) {
    Say(err, p.text);
    return kExitBadUsage;
  }
  if (c.planCheck->parsed()) out << CheckPlan(name);
  else if (c.planShow->parsed()) out << ShowPlan(name);
  else out << WritePlan(name, request, o.force);
  return kExitSuccess;
}

int Help(const Commands& c, const Options& o, std::ostream& out, std::ostream& err) {
  if (o.helpTopic.empty()) {
    out << c.app->help("", CLI::AppFormatMode::Normal);
    return kExitSuccess;
  }
  // Only the top-level commands are looked up: a nested one such as merge ends in the refusal
  // below, and its options are shown by `grx simulate merge --help`.
  for (CLI::App* sub : {c.import, c.exportPicks, c.simulate, c.plan, c.board, c.help}) {
    if (sub->get_name() == o.helpTopic) {
      out << sub->help(kProgram);
      return kExitSuccess;
    }
  }
  Say(err, "help: no command named " + Quoted(o.helpTopic) + " (import, export, simulate, plan, board, help)");
  return kExitBadUsage;
}

// Handles help, an empty command line and an unknown command itself, and leaves the rest to CLI11.
// `args` starts with the command, without the program's name.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Terminals terminals) {
  Options o;
  Commands c = MakeCommands(o);
  // The help command is read here: selected by CLI11 it would show its own
  // help in place of the program's.
  if (!args.empty() && args[0] == "help") {
    if (args.size() > 2) {
      Say(err, "help: one command at most (grx help COMMAND)");
      return kExitBadUsage;
    }
    o.helpTopic = args.size() == 2 ? args[1] : "";
    // Asking for help on help shows that command's own options; "-h" would otherwise be looked up
    // as a command's name.
    if (o.helpTopic == "-h" || o.helpTopic == "--help") o.helpTopic = "help";
    return Help(c, o, out, err);
  }
  if (args.empty()) {
    err << c.app->help();
    return kExitBadUsage;
  }
  // Tested before the parse so that the message can list the commands. The empty argument comes
  // first because args[0][0] needs a character. A new command has to be added to this test and to
  // the list in Help, or it is turned away here.
  if (args[0].empty() ||
      (args[0][0] != '-' && args[0] != "import" && args[0] != "export" && args[0] != "simulate" && args[0] != "plan" &&
       args[0] != "board")) {
    Say(err, Quoted(args[0]) + " is not a grx command (import, export, simulate, plan, board, help); grx help shows them");
    return kExitBadUsage;
  }
  // CLI11's parse of a vector takes the arguments from its back, so they are handed over in
  // reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    c.app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    // CLI11 repeats the arguments it refuses: its lines are escaped as
    // every other message is.
    std::ostringstream refusal;
    // A --help also arrives here as a ParseError: CLI11 prints its text to `out` and returns 0.
    // Real errors go to `refusal`, and their various codes all become status 2.
    const int status = c.app->exit(e, out, refusal);
    for (const std::string& line : Lines(refusal.str())) err << Escaped(line) << '\n';
    return status == 0 ? kExitSuccess : kExitBadUsage;
  }
  // A replacement of the league's files that a kill left under way is
  // finished before either file is read.
  SettleLeagueFiles();
  // Merge is asked about before simulate, since both are marked for `simulate merge`. Export is
  // what is left at the end, so a new command needs its own test above that line.
  if (c.import->parsed()) return Import(o, out, err);
  if (c.merge->parsed()) return Merge(o, out, err, terminals);
  if (c.simulate->parsed()) return SimulateDrafts(o, out, err, terminals);
  if (c.plan->parsed()) return Plan(c, o, out, err);
  if (c.board->parsed()) {
    o.board.draft = DraftName(o.board.draft);
    return board::RunBoard(o.board, out, err);
  }
  return Export(o, out, err);
}

}  // namespace

int RunGrx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Terminals terminals) {
  int status = kExitSuccess;
  try {
    status = Run(args, out, err, terminals);
  } catch (const DataError& e) {
    SayDataError(err, e);
    return kExitBadData;
  } catch (const GrxError& e) {
    Say(err, e.what());
    return kExitBadData;
  }
  // Output may sit in a buffer until now, so a full disk can show only at this flush. Without the
  // test a cut-off result would still end with status 0.
  out.flush();
  if (!out) {
    Say(err, "standard output: the results could not be written");
    return kExitBadData;
  }
  return status;
}

}  // namespace grx
