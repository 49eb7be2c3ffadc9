// The engine tests' leagues and a sink that keeps the picks as they come.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"
#include "engine/tests/engine_league.h"

namespace grx::testing {

inline constexpr std::array<int, 8> kBig = {0, 80, 120, 160, 80, 80, 60, 60};
inline constexpr std::array<int, 8> kSixteenByTwentyOne = {0, 2, 5, 6, 2, 2, 2, 2};

// The picks as they arrive, in order.
class CollectingSink : public PickSink {
 public:
  void Append(const PlayerTable& players, const RecordedPick& pick) override {
    picks.push_back(pick);
    lines.push_back(FormatPickLine(PickLineOf(players, pick)));
  }
  void KeepFirst(int kept) override {
    picks.resize(static_cast<std::size_t>(kept));
    lines.resize(static_cast<std::size_t>(kept));
  }
  std::vector<RecordedPick> picks;
  std::vector<std::string> lines;
};

// The draft of these tables run through a Draft from its next turn to the
// end; the tables then hold what the Draft holds.
inline DraftRun RunTables(PlayerTable& players, DraftState& state, const RandomSource& random,
                          PickSink* sink = nullptr, PickHistory* history = nullptr) {
  Draft draft(players, state, random);
  draft.SetSink(sink);
  const DraftRun run = RunComputerDraft(draft);
  players = draft.players();
  state = draft.state();
  if (history != nullptr) *history = draft.history();
  return run;
}

inline DraftRun RunLeague(League& league, const RandomSource& random, PickSink* sink = nullptr,
                          PickHistory* history = nullptr) {
  return RunTables(*league.players, *league.draft, random, sink, history);
}

}  // namespace grx::testing
