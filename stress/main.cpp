// grx_random_keys: random-key runs of the four programs.
//
//   grx_random_keys [--program all|GRXMNU|GRXDRAFT|GRXEDIT|GRXRPT]
//                   [--keys N] [--seed S] [--data DIR] [--session-keys K]
//                   [--sessions-per-run R] [--max-failures F]
//                   [--run r --session s]
//
// Every program named gets N keys in sessions of up to K keys, R sessions
// to a fresh copy of the league; a program stops after F failed runs (the
// folders of the first few are kept).  The seed is printed first; GRX_STRESS_SEED
// sets it, and --run/--session runs one run up to one session again and
// prints that session's keys, keeping its folder.  Exit status 1 when any
// check found a fault.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "platform/keys.h"
#include "stress/random_keys.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using grx::testing::Program;

// What the signal handlers print: the session running when the process
// died, so that it can be run again.  A signal handler can only reach a
// fixed buffer.
char g_replay[512] = "before the first session";
// The alarm is armed again at each key read, so this limits the wait between two keys, not the
// length of a session. OnFatalSignal spells the value out as two minutes, so the two must change
// together.
constexpr unsigned kSecondsWithoutAKey = 120;
constexpr int kFoldersKept = 3;  // per program; a long run may fail often

// Runs inside signal handlers, so it uses plain write on pieces that already exist instead of
// streams or strings, which could allocate in a process whose heap is broken.
void WriteReplay(const char* why) {
  const char* parts[] = {"\ngrx_random_keys: ", why, " during ", g_replay, "\n"};
  for (const char* part : parts) {
    // The result goes into a variable because GCC warns about an ignored write even when the call
    // itself is cast to void.
    const ssize_t ignored = ::write(STDERR_FILENO, part, std::strlen(part));
    (void)ignored;
  }
}

// Prints the replay line, then puts the default action back and raises the signal again, so that
// the process still dies of it and the caller sees the true cause. A hang is turned into SIGABRT;
// that signal still has this handler, so a hang prints a second line before the process ends.
void OnFatalSignal(int sig) {
  WriteReplay(sig == SIGALRM ? "no key was read for two minutes (a program hangs)" : strsignal(sig));
  ::signal(sig, SIG_DFL);
  ::raise(sig == SIGALRM ? SIGABRT : sig);
}

void InstallReplayReport() {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) ::signal(sig, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer normally ends the process by its own exit, without any of the signals above,
  // so the replay line has to come from its death callback.
  __sanitizer_set_death_callback([] { WriteReplay("a sanitizer report"); });
#endif
}

// Runs and sessions are counted from 1, which leaves 0 in replayRun and replaySession to mean that
// nothing is replayed.
struct Options {
  std::vector<Program> programs;
  std::size_t keysPerProgram = 3000;
  std::uint64_t seed = 0;
  std::string dataDir = GRX_STRESS_DATA_DIR;
  int sessionKeys = 1500;
  int sessionsPerRun = 40;
  int maxFailures = 5;
  int replayRun = 0;
  int replaySession = 0;
};

// Exit status 2 keeps a wrong command line apart from status 1, which means that a check found a
// fault.
[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "grx_random_keys: " << problem << "\n"
            << "usage: grx_random_keys [--program all|GRXMNU|GRXDRAFT|GRXEDIT|GRXRPT] [--keys N] [--seed S]\n"
            << "                       [--data DIR] [--session-keys K] [--sessions-per-run R]\n"
            << "                       [--max-failures F]\n"
            << "                       [--run r --session s]\n";
  std::exit(2);
}

// The whole text must be used up: "12x" leaves end at the x and is refused. Empty text needs its
// own test, because there end already points at the closing zero.
std::uint64_t Number(const std::string& text) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') Usage("not a number: " + text);
  return n;
}

// The seed is settled in three steps, the later one winning: a random one, then GRX_STRESS_SEED,
// then --seed.
Options ParseOptions(int argc, char** argv) {
  Options o;
  std::string programs = "all";
  std::random_device device;
  o.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  // A variable that is set but empty counts as not given, so the random seed stays.
  if (const char* given = std::getenv("GRX_STRESS_SEED"); given != nullptr && *given != '\0') o.seed = Number(given);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so a lone last word is refused here before its name is looked
    // at.
    if (i + 1 >= argc) Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--program") programs = value;
    else if (arg == "--keys") o.keysPerProgram = Number(value);
    else if (arg == "--seed") o.seed = Number(value);
    else if (arg == "--data") o.dataDir = value;
    else if (arg == "--session-keys") o.sessionKeys = static_cast<int>(Number(value));
    else if (arg == "--sessions-per-run") o.sessionsPerRun = static_cast<int>(Number(value));
    else if (arg == "--max-failures") o.maxFailures = static_cast<int>(Number(value));
    else if (arg == "--run") o.replayRun = static_cast<int>(Number(value));
    else if (arg == "--session") o.replaySession = static_cast<int>(Number(value));
    else Usage("unknown option " + arg);
  }
  // "all" means the programs linked into this build. A name that is known but not linked gets no
  // value from ProgramNamed and ends in the usage message.
  if (programs == "all") {
    o.programs = grx::testing::AvailablePrograms();
  } else if (const auto p = grx::testing::ProgramNamed(programs)) {
    o.programs = {*p};
  } else {
    Usage("no program " + programs + " in this build");
  }
  // The session length is drawn from 1 to sessionKeys, a range that must not be empty. With no
  // session in a run, tally.keys would stay at 0 and the loop in main would never reach its goal.
  if (o.sessionKeys < 1 || o.sessionsPerRun < 1) Usage("sessions need at least one key and one session a run");
  if ((o.replayRun == 0) != (o.replaySession == 0)) Usage("--run and --session go together");
  return o;
}

// The counts of one program over all its runs. main starts a new one for each program and RunOne
// adds to it; keys is also what ends the loops in both.
struct Tally {
  std::size_t keys = 0;
  int sessions = 0;
  int runs = 0;
  int failures = 0;
  int continued = 0;
  std::map<Program, int> starts;
  std::set<std::string> prompts;  // distinct texts of the message line
  std::map<std::string, int> errorsShown;
};

// Takes off blanks at both ends. "  ab " has its first other character at 2 and its last at 3, so
// two characters are kept; a row of blanks gives an empty string.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void PrintFailure(const Options& o, Program program, int run, int session, const grx::testing::SessionReport& report,
                  const std::vector<std::string>& findings, const std::string& folder) {
  std::cerr << "FAILED: seed " << o.seed << ", " << grx::testing::ProgramName(program) << " run " << run
            << " session " << session << " (" << report.keysUsed << " keys)\n";
  for (const auto& f : findings) std::cerr << "  " << f << "\n";
  if (!report.findingScreen.empty()) {
    std::cerr << "  the screen at the first finding:\n";
    for (const auto& row : report.findingScreen) std::cerr << "  |" << row << "|\n";
  }
  std::cerr << "  the folder: " << folder << "\n  the last screen:\n";
  for (const auto& row : report.lastScreen) std::cerr << "  |" << row << "|\n";
  // --session-keys has to be repeated because the session length is drawn from 1 to that number;
  // another limit would give other keys. --keys and --sessions-per-run have no effect on a replay
  // and are left out.
  std::cerr << "  again: GRX_STRESS_SEED=" << o.seed << " grx_random_keys --program "
            << grx::testing::ProgramName(program) << " --session-keys " << o.sessionKeys << " --run " << run
            << " --session " << session << "\n";
}

// One run: a fresh league and up to sessionsPerRun sessions; false when a
// check found a fault.
bool RunOne(const Options& o, Program program, int run, Tally& tally) {
  using namespace grx;
  const grx::testing::KeyAlphabet alphabet;
  grx::testing::LeagueFolder league(o.dataDir);
  // Made after the league folder, so it is destroyed first: the process leaves the folder before
  // the folder is removed. The data files are copied before the change of directory, so a relative
  // --data still counts from the starting folder.
  grx::testing::InDirectory in(league.path());
  // One seed for all sessions of the run and for continuing its drafts. Seed 1234567 in run 3
  // gives 34567 + 3, passed on as "34570".
  const std::string grxSeed = std::to_string(o.seed % 100000 + static_cast<unsigned>(run));
  ++tally.runs;
  grx::testing::PositionHistory history;
  // The positions of the untouched file must be noted before any session, or a player moved by the
  // editor would seem to have held his new position from the start.
  history.Note(grx::testing::LeagueSnapshot::Take().master);
  const int lastSession = o.replayRun != 0 ? o.replaySession : o.sessionsPerRun;
  int sessionsRun = 0;
  // A replay plays all sessions from 1 up to the one asked for, because each starts from the files
  // the earlier ones left. Otherwise the key goal is tested between sessions, so the last one may
  // go past it.
  for (int s = 1; s <= lastSession && (o.replayRun != 0 || tally.keys < o.keysPerProgram); ++s) {
    sessionsRun = s;
    std::snprintf(g_replay, sizeof g_replay, "seed %llu, %s run %d session %d",
                  static_cast<unsigned long long>(o.seed), grx::testing::ProgramName(program), run, s);
    // The generator depends on seed, program, run and session alone, so a session gets the same
    // keys however many draws earlier sessions made.
    auto rng = grx::testing::SessionGenerator(o.seed, program, run, s);
    std::uniform_int_distribution<int> length(1, o.sessionKeys);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> looks(0, 3);
    HeadlessPlatform platform;
    platform.setSetting("GRX_PRINTER", (league.path() / "printer.out").string());
    platform.setSetting("GRX_SEED", grxSeed);
    for (Program p : grx::testing::AvailablePrograms()) platform.addProgram(grx::testing::ProgramName(p));
    const int count = length(rng);
    const bool printKeys = o.replayRun != 0 && s == o.replaySession;
    for (int k = 0; k < count; ++k) {
      // The order of draws is part of what a seed means: the length first, then for each key the
      // key, the percentage and, for a key typed ahead, its looks. A draw added or moved changes
      // the sessions of all seeds.
      const std::string key = alphabet.Next(rng);
      // A few keys are typed ahead, for the screens that look for a key
      // without waiting (a draft running on its own stops for one).
      if (percent(rng) < 3) platform.pushTypedAhead(key, looks(rng)); else platform.pushKey(key);
      if (printKeys) std::cout << grx::testing::KeyAlphabet::KeyName(key) << (k + 1 < count ? " " : "\n");
    }
    // Taken anew for each session, so that CheckLeague blames a change on the programs that ran in
    // this one.
    const auto before = grx::testing::LeagueSnapshot::Take();
    ::alarm(kSecondsWithoutAKey);
    const auto report = grx::testing::RunSession(program, platform, [&tally](const HeadlessPlatform& p) {
      ::alarm(kSecondsWithoutAKey);
      tally.prompts.insert(Trim(p.row(24)));
      // The key line is on row 22 when row 21 names the file of the error.
      for (const int row : {21, 22})
        if (p.row(row).find("Press any key to return to the main menu") != std::string::npos)
          ++tally.errorsShown[Trim(p.row(20))];
    }, [&history](Program started) {
      // The editor may have moved players earlier in this same session, and may move them again
      // before it ends. Noting the file at each start of the draft catches the positions the draft
      // works with.
      if (started == Program::Draft) history.Note(grx::testing::LeagueSnapshot::Take().master);
    });
    ::alarm(0);
    // Keys still queued when a session ends early are not counted.
    tally.keys += report.keysUsed;
    ++tally.sessions;
    // report.ran is a set, so this counts the sessions a program took part in, not how often it
    // was started.
    for (Program p : report.ran) ++tally.starts[p];
    std::vector<std::string> findings = report.findings;
    // Must come before CheckLeague, whose draft checks look up in the history the positions
    // changed during this session.
    history.Note(grx::testing::LeagueSnapshot::Take().master);
    for (auto& f : grx::testing::CheckLeague(before, report.ran, &history)) findings.push_back(f);
    if (printKeys) {
      std::cout << "the last screen:\n";
      for (const auto& row : report.lastScreen) std::cout << "|" << row << "|\n";
      std::cout << "the folder is kept: " << league.path() << "\n";
      league.keep();
    }
    if (!findings.empty()) {
      // main raises failures after RunOne returns, so this is the number of earlier failed runs:
      // with 0, 1 or 2 of them the folder is kept.
      const bool keep = tally.failures < kFoldersKept;
      if (keep) league.keep();
      PrintFailure(o, program, run, s, report, findings, keep ? league.path().string() : "removed (only the first are kept)");
      return false;
    }
  }
  std::snprintf(g_replay, sizeof g_replay, "seed %llu, %s run %d, continuing its drafts",
                static_cast<unsigned long long>(o.seed), grx::testing::ProgramName(program), run);
  ::alarm(kSecondsWithoutAKey);
  // Reached when no session of the run had a finding. No callback arms the alarm again in here, so
  // the one limit covers all the drafts of the run together.
  const auto continued = grx::testing::CheckDraftsContinue(grxSeed, tally.continued, &history);
  ::alarm(0);
  if (!continued.empty()) {
    const bool keep = tally.failures < kFoldersKept;
    if (keep) league.keep();
    std::cerr << "FAILED: seed " << o.seed << ", " << grx::testing::ProgramName(program) << " run " << run
              << ", continuing its drafts (the folder: "
              << (keep ? league.path().string() : "removed (only the first are kept)") << ")\n";
    for (const auto& f : continued) std::cerr << "  " << f << "\n";
    // Names the last session that ran, so that a replay rebuilds the same league before it
    // continues the drafts.
    std::cerr << "  again: GRX_STRESS_SEED=" << o.seed << " grx_random_keys --program " << grx::testing::ProgramName(program)
              << " --session-keys " << o.sessionKeys << " --run " << run << " --session " << sessionsRun << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  InstallReplayReport();
  // Flushed at once, so that the seed is on the screen even if the process dies in the first
  // session.
  std::cout << "grx_random_keys: seed " << o.seed << " (GRX_STRESS_SEED=" << o.seed << " repeats this run)\n"
            << std::flush;
  bool failed = false;
  for (Program program : o.programs) {
    Tally tally;
    const auto started = std::chrono::steady_clock::now();
    if (o.replayRun != 0) {
      // The call stands on the left of the ||, so the run takes place even when an earlier program
      // has already failed.
      failed = !RunOne(o, program, o.replayRun, tally) || failed;
    } else {
      for (int run = 1; tally.keys < o.keysPerProgram && tally.failures < o.maxFailures; ++run)
        if (!RunOne(o, program, run, tally)) ++tally.failures;
    }
    failed = failed || tally.failures > 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << grx::testing::ProgramName(program) << ": " << tally.keys << " keys in " << tally.sessions
              << " sessions, " << tally.runs << " runs, " << seconds << " s; programs run:";
    for (const auto& [p, n] : tally.starts) std::cout << " " << grx::testing::ProgramName(p) << " " << n;
    std::cout << "; " << tally.prompts.size() << " distinct message lines; " << tally.continued
              << " drafts continued; " << tally.failures << " failed runs\n";
    for (const auto& [text, n] : tally.errorsShown) std::cout << "  error shown " << n << "x: " << text << "\n";
    // Being set is enough, even to an empty value.
    if (std::getenv("GRX_STRESS_PROMPTS") != nullptr)
      for (const auto& text : tally.prompts) std::cout << "  message line: " << text << "\n";
  }
  return failed ? 1 : 0;
}
