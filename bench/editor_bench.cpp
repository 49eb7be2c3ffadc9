// GRXEDIT's work for the largest league it takes (640 records): starting up
// to the main screen and leaving, one player's visit (one record rewritten
// and synced), and converting a position of 92 players (92 records
// rewritten, each synced before the next).  Peak memory is the process's
// maximum resident set (getrusage) after the runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "datafiles/master_file.h"
#include "editor/editor_program.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

std::string Right(long n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// 640 records spread over the seven positions (at most 92 each) and 28 teams.
std::string MasterFile() {
  std::string bytes;
  for (int n = 1; n <= grx::kPlayerCapacity; ++n) {
    const int position = 1 + n % 7;
    std::string name = "Player " + std::to_string(n);
    name.resize(20, ' ');
    std::string line = Right(n, 4) + std::to_string(position) + "    0" + name + std::to_string(position) +
                       Right(1 + n % 28, 2) + "  1" + Right(n % 300, 3);
    line.resize(80, ' ');
    bytes += line + "\r\n";
  }
  return bytes;
}

class League {
 public:
  League() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grx-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::ofstream teams("FOOTBALL.TEM", std::ios::binary);
    for (int t = 1; t <= 28; ++t) teams << "Team " << t << ",T" << Right(t, 2) << "\r\n";
    Reset();
  }
  ~League() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  League(const League&) = delete;
  League& operator=(const League&) = delete;

  static void Reset() { std::ofstream("MASTER.GRX", std::ios::binary | std::ios::trunc) << MasterFile(); }

 private:
  std::filesystem::path dir_, previous_;
};

void RunEditor(std::initializer_list<std::string> keys) {
  grx::HeadlessPlatform platform;
  platform.addProgram("GRXMNU");
  platform.pushKeys(keys);
  auto start = grx::RunEditorProgram(platform);
  if (!start || start->name != "GRXMNU" || platform.keysLeft() != 0) throw std::runtime_error("the run went astray");
}

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}

using namespace grx::keys;

void BM_StartAndLeave(benchmark::State& state) {
  League league;
  for (auto _ : state) RunEditor({Esc, "y"});
  ReportPeakMemory(state);
}
BENCHMARK(BM_StartAndLeave)->Unit(benchmark::kMillisecond);

void BM_OnePlayerVisit(benchmark::State& state) {
  League league;
  for (auto _ : state) RunEditor({Space, Space, "i", Esc, Esc, Esc, "y"});
  ReportPeakMemory(state);
}
BENCHMARK(BM_OnePlayerVisit)->Unit(benchmark::kMillisecond);

void BM_ConvertNinetyTwoPlayers(benchmark::State& state) {
  League league;
  for (auto _ : state) {
    state.PauseTiming();
    League::Reset();
    state.ResumeTiming();
    RunEditor({F(4), Space, Down, Space, "x", Esc, "y"});
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_ConvertNinetyTwoPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
