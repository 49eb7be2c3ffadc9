#include "grx/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

#include "datafiles/draft_file.h"
#include "grx/csv.h"
#include "grx/export.h"
#include "grx/import.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

constexpr char kProgram[] = "grx";

// What the options are parsed into.
struct Options {
  std::string players;
  std::string teams;
  std::vector<std::string> columns;
  bool force = false;
  std::string draft;
  std::string output;
  int ranking = 0;
  std::string helpTopic;
};

struct Commands {
  std::unique_ptr<CLI::App> app;
  CLI::App* import = nullptr;
  CLI::App* exportPicks = nullptr;
  CLI::App* help = nullptr;
};

Commands MakeCommands(Options& o) {
  Commands c;
  c.app = std::make_unique<CLI::App>(
      "grx: this season's players into the draft kit, drafts and rankings out.\n"
      "Works on the league files of the current folder.",
      kProgram);
  c.app->require_subcommand(1);
  c.app->footer("Exit status: 0 success, 1 bad data, 2 bad usage.  grx help COMMAND shows a command's options.");

  c.import = c.app->add_subcommand("import", "Make FOOTBALL.TEM and MASTER.GRX from a CSV of players");
  c.import->add_option("players", o.players, "CSV of players with a header row")->required();
  c.import->add_option("teams", o.teams, "CSV of real teams: abbreviation, name");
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
  c.exportPicks->add_option("--ranking", o.ranking, "Ranking method 1-5 of the report program instead of the picks")
      ->check(CLI::Range(1, 5));
  c.exportPicks->add_flag("--force", o.force, "Replace FILE when it is here");
  c.exportPicks->footer(
      "Ranking methods: 1 total points, 2 figure 1 (rushing, extra points, scores),\n"
      "3 figure 2 (receiving, FG<30, FR/INT), 4 figure 3 (passing, FG<40, sacks),\n"
      "5 figure 4 (TDs, FG40+, returns).\n"
      "\nExamples:\n  grx export LEAGUE1 -o picks.csv\n  grx export --ranking 1 LEAGUE1 > ranking.csv");

  c.help = c.app->add_subcommand("help", "Show the commands, or one command's options");
  c.help->add_option("command", o.helpTopic, "import or export");
  c.help->footer("Example:\n  grx help import");
  return c;
}

void Say(std::ostream& err, const std::string& text) { err << kProgram << ": " << text << '\n'; }

void SayDataError(std::ostream& err, const DataError& e) {
  const std::string where = e.line() > 0 ? e.file() + ":" + std::to_string(e.line()) : e.file();
  Say(err, where + ": " + e.what());
}

std::string ReadInput(const std::string& name) {
  try {
    return files::ReadBytes(name);
  } catch (const GrxError& e) {
    throw DataError(name, 0, std::string("cannot be read: ") + e.what());
  }
}

int Import(const Options& o, std::ostream& out, std::ostream& err) {
  ImportInput input;
  for (const std::string& mapping : o.columns) {
    const auto eq = mapping.find('=');
    const auto field = eq == std::string::npos ? std::nullopt : FieldNamed(mapping.substr(0, eq));
    if (!field || eq + 1 >= mapping.size()) {
      Say(err, "--column " + mapping + ": give FIELD=HEADER with one of these fields:\n" + FieldTable());
      return kExitBadUsage;
    }
    input.columns.emplace_back(*field, mapping.substr(eq + 1));
  }
  input.playersName = o.players;
  input.playersText = ReadInput(o.players);
  if (!o.teams.empty()) input.teams.emplace(o.teams, ReadInput(o.teams));
  const League league = BuildLeague(input);
  for (const std::string& w : league.warnings) Say(err, w);
  WriteLeague(league, o.force);
  out << "Wrote FOOTBALL.TEM (" << league.teamLines.size() << " real teams) and MASTER.GRX ("
      << league.masterLines.size() << " players" << (league.tiersComputed ? ", tiers computed from the totals" : "")
      << ").\n";
  return kExitSuccess;
}

int Export(const Options& o, std::ostream& out, std::ostream& err) {
  const std::string name = DraftName(o.draft);
  if (!o.output.empty() && !o.force && files::Exists(o.output))
    throw DataError(files::Resolve(o.output), 0, "is already here; --force replaces it");
  const ExportResult result = o.ranking > 0 ? RankingCsv(name, o.ranking) : PicksCsv(name);
  for (const std::string& w : result.warnings) Say(err, w);
  if (o.output.empty()) {
    out << result.csv;
    return kExitSuccess;
  }
  files::TextWriter writer(o.output, files::TextWriter::Mode::Replace);
  writer.write(result.csv);
  writer.commit();
  return kExitSuccess;
}

int Help(const Commands& c, const Options& o, std::ostream& out, std::ostream& err) {
  if (o.helpTopic.empty()) {
    out << c.app->help("", CLI::AppFormatMode::Normal);
    return kExitSuccess;
  }
  for (CLI::App* sub : {c.import, c.exportPicks, c.help}) {
    if (sub->get_name() == o.helpTopic) {
      out << sub->help(kProgram);
      return kExitSuccess;
    }
  }
  Say(err, "help: no command named " + o.helpTopic + " (import, export, help)");
  return kExitBadUsage;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    if (o.helpTopic == "-h" || o.helpTopic == "--help") o.helpTopic = "help";
    return Help(c, o, out, err);
  }
  if (args.empty()) {
    err << c.app->help();
    return kExitBadUsage;
  }
  if (args[0].empty() || (args[0][0] != '-' && args[0] != "import" && args[0] != "export")) {
    Say(err, "'" + args[0] + "' is not a grx command (import, export, help); grx help shows them");
    return kExitBadUsage;
  }
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    c.app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    return c.app->exit(e, out, err) == 0 ? kExitSuccess : kExitBadUsage;
  }
  if (c.import->parsed()) return Import(o, out, err);
  return Export(o, out, err);
}

}  // namespace

int RunGrx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int status = kExitSuccess;
  try {
    status = Run(args, out, err);
  } catch (const DataError& e) {
    SayDataError(err, e);
    return kExitBadData;
  } catch (const GrxError& e) {
    Say(err, e.what());
    return kExitBadData;
  }
  out.flush();
  if (!out) {
    Say(err, "standard output: the results could not be written");
    return kExitBadData;
  }
  return status;
}

}  // namespace grx
