// A figure and its floor measured in the same run: the program's work and
// the floor's taken in turns, the order reversed every other round so that
// neither always meets a warm or a cold machine first, each timed over the
// same work.  Each side keeps its times; the row shows the fastest and the
// median of both and one ratio, the program's median over the floor's
// (lower is better).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace grx::bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `work` as a whole, in seconds.
template <typename Work>
double Timed(Work&& work) {
  const auto start = Clock::now();
  work();
  return SecondsSince(start);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double Fastest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

struct Paired {
  std::vector<double> program, floor;  // seconds, one per round

  double ratio() const { return Median(floor) > 0 ? Median(program) / Median(floor) : 0; }

  // One line for the table script: "program min M median D; floor min M
  // median D; ratio R", times in microseconds.
  std::string summary() const {
    char line[200];
    std::snprintf(line, sizeof line, "program min %.3f median %.3f; floor min %.3f median %.3f; ratio %.3f",
                  Fastest(program) * 1e6, Median(program) * 1e6, Fastest(floor) * 1e6, Median(floor) * 1e6, ratio());
    return line;
  }
};

// `rounds` rounds of the program's work and the floor's, each returning the
// seconds it took (so that each times exactly its own work and leaves any
// setting up out).
template <typename Program, typename Floor>
Paired Interleave(int rounds, Program&& program, Floor&& floor) {
  Paired paired;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      paired.program.push_back(program());
      paired.floor.push_back(floor());
    } else {
      paired.floor.push_back(floor());
      paired.program.push_back(program());
    }
  }
  return paired;
}

// The pair as counters, in microseconds, for the table script.
inline void Report(benchmark::State& state, const Paired& paired) {
  state.counters["program_min_us"] = Fastest(paired.program) * 1e6;
  state.counters["program_median_us"] = Median(paired.program) * 1e6;
  state.counters["floor_min_us"] = Fastest(paired.floor) * 1e6;
  state.counters["floor_median_us"] = Median(paired.floor) * 1e6;
  state.counters["ratio"] = paired.ratio();
}

// A benchmark that is one interleaved measurement of `rounds` rounds.
template <typename Program, typename Floor>
void RunPaired(benchmark::State& state, int rounds, Program&& program, Floor&& floor) {
  Paired paired;
  for (auto _ : state) paired = Interleave(rounds, program, floor);
  Report(state, paired);
}

}  // namespace grx::bench
