// Bytes the terminal writer sends for typical screen changes and for the
// first frames of the programs, beside the fewest bytes that could show the
// same change on an xterm (bench/fewest_bytes.h, a lower bound that knows
// nothing of the writer), and the time one render takes (in process).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>

#include "bench/bench_league.h"
#include "bench/fewest_bytes.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/terminal_writer.h"
#if GRX_BENCH_HAVE_PROGRAMS
#include "draft/draft_program.h"
#include "editor/editor_program.h"
#include "menu/menu_program.h"
#endif

namespace {

using grx::ScreenBuffer;
using grx::bench::CursorAt;
using grx::bench::Pen;

// A screen like the programs draw: a framed list, a message line, a key bar.
ScreenBuffer VariedScreen(int seed) {
  ScreenBuffer s;
  s.setColor(7, 0);
  s.clear();
  s.setColor(seed % 2 ? 9 : 12, 0);
  s.locate(2, 3);
  s.write("\xc9" + std::string(74, '\xcd') + "\xbb");
  for (int r = 3; r <= 20; ++r) {
    s.put(r, 3, 0xba);
    s.put(r, 78, 0xba);
  }
  s.locate(21, 3);
  s.write("\xc8" + std::string(74, '\xcd') + "\xbc");
  s.setColor(7, 0);
  for (int r = 3; r <= 20; ++r) {
    s.locate(r, 5);
    std::string line = (r == 5 + seed % 7 ? "\x10 " : "  ") + std::to_string(r * 7 + seed) + ". Player " +
                       std::string(1, static_cast<char>('A' + (r + seed) % 26)) + "ameson  QB  " +
                       std::to_string(1000 + r * 37 + seed * 11) + "  Tier " + std::to_string(r % 5 + 1);
    line.resize(70, ' ');
    s.write(line);
  }
  s.setColor(0, 7);
  s.locate(24, 13);
  std::string message = "Choose a player with the arrows and press Enter (F1 help)";
  message.resize(56, ' ');
  s.write(message);
  s.setColor(14, 1);
  s.locate(25, 1);
  s.write(" F1 Help  F2 Review  F3 Print  F10 Quit" + std::string(40, ' '));
  s.setColor(7, 0);
  return s;
}

struct Scenario {
  ScreenBuffer before, after;
};

Scenario OneCell() {
  Scenario s;
  s.after = s.before;
  s.after.setColor(14, 1);
  s.after.put(12, 40, 'X');
  return s;
}

Scenario PointerMove() {
  Scenario s;
  s.before.put(7, 10, 0x10);
  s.after = s.before;
  s.after.put(7, 10, ' ');
  s.after.put(9, 10, 0x10);
  return s;
}

Scenario PointerRow(int from, int to) {
  Scenario s;
  s.before.put(from, 10, 0x10);
  s.after.put(to, 10, 0x10);
  return s;
}
Scenario PointerDown() { return PointerRow(7, 8); }
Scenario PointerUp() { return PointerRow(8, 7); }

Scenario MessageLine() {
  Scenario s;
  s.after = s.before;
  s.after.setColor(0, 7);
  s.after.locate(24, 13);
  s.after.write("Do you want to print the review of this draft (Y/N) ?  ");
  s.after.setColor(7, 0);
  return s;
}

Scenario FullScreen() {
  return Scenario{VariedScreen(1), VariedScreen(4)};
}

void Measure(benchmark::State& state, Scenario (*make)()) {
  const Scenario scenario = make();
  grx::TerminalWriter writer(grx::TerminalCaps::Ansi(16), true);
  std::size_t bytes = 0;
  std::optional<std::pair<int, int>> cursor, colours;
  for (auto _ : state) {
    state.PauseTiming();
    writer.invalidate();
    writer.render(scenario.before);
    cursor = writer.cursor();
    colours = writer.colours();
    state.ResumeTiming();
    bytes = writer.render(scenario.after).size();
    benchmark::DoNotOptimize(bytes);
  }
  // The terminal as the first render left it: its colours and cursor.
  CursorAt at;
  if (cursor) at = CursorAt{cursor->first, std::min(cursor->second, ScreenBuffer::kCols - 1),
                            cursor->second == ScreenBuffer::kCols};
  std::optional<Pen> pen;
  if (colours) pen = Pen{colours->first, colours->second};
  const std::size_t floor = grx::bench::FewestBytes(scenario.before, scenario.after, pen, at);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["fewest"] = static_cast<double>(floor);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(floor);
}

// A first frame: the terminal is cleared and every cell sent.
void FirstFrame(benchmark::State& state, const ScreenBuffer& screen) {
  grx::TerminalWriter writer(grx::TerminalCaps::Ansi(16), true);
  std::size_t bytes = 0;
  for (auto _ : state) {
    writer.invalidate();
    bytes = writer.render(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  const std::size_t floor = grx::bench::FewestFirstFrameBytes(screen);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["fewest"] = static_cast<double>(floor);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(floor);
}

void VariedFirstFrame(benchmark::State& state) { FirstFrame(state, VariedScreen(2)); }

#if GRX_BENCH_HAVE_PROGRAMS
// The screen a program shows when it first waits for a key, in the bench
// league.
template <typename Run>
ScreenBuffer FirstScreen(Run run, std::initializer_list<std::string> keys = {}) {
  grx::testing::League league;
  grx::HeadlessPlatform platform;
  platform.addProgram("GRXMNU");
  platform.pushKeys(keys);
  ScreenBuffer shown;
  bool taken = false;
  platform.setOnRead([&](const grx::HeadlessPlatform& p) {
    if (!taken && p.keysLeft() == 0) shown = p.screen();
    taken = taken || p.keysLeft() == 0;
  });
  try {
    run(platform);
  } catch (const grx::KeysExhausted&) {
  }
  return shown;
}

void MenuFirstFrame(benchmark::State& state) { FirstFrame(state, FirstScreen(grx::RunMenuProgram)); }
void EditorFirstFrame(benchmark::State& state) { FirstFrame(state, FirstScreen(grx::RunEditorProgram)); }
// GRXDRAFT at its first owner's first turn: a two-owner draft, the first
// owner a person.
void DraftTurnFirstFrame(benchmark::State& state) {
  using grx::keys::Enter;
  FirstFrame(state, FirstScreen(grx::RunDraftProgram, {"n", "B", "E", "N", "C", "H", Enter, "s", "2", Enter, "1",
                                                       Enter, "1", Enter, "M", "E", Enter, "y", "0", "1", "0", "2",
                                                       "0", "2", "0", "1", "0", "1", "0", "1", "0", "1", Enter, "y"}));
}
BENCHMARK(MenuFirstFrame);
BENCHMARK(EditorFirstFrame);
BENCHMARK(DraftTurnFirstFrame);
#endif

BENCHMARK_CAPTURE(Measure, one_changed_cell, OneCell);
BENCHMARK_CAPTURE(Measure, menu_pointer_move, PointerMove);
BENCHMARK_CAPTURE(Measure, pointer_one_row_down, PointerDown);
BENCHMARK_CAPTURE(Measure, pointer_one_row_up, PointerUp);
BENCHMARK_CAPTURE(Measure, message_line, MessageLine);
BENCHMARK_CAPTURE(Measure, full_screen, FullScreen);
BENCHMARK(VariedFirstFrame);

}  // namespace

BENCHMARK_MAIN();
