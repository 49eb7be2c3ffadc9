// A league of invented players for the engine's tests: `perPosition[p]`
// players of each position with tiers spread in list order, over 8 real
// teams, and a new draft's settings.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "engine/draft_engine.h"
#include "engine/player_table.h"

namespace grx::testing {

// A master record line: position, team, tier and a season total.
inline std::string MasterLine(int pos, int team, int tier, const std::string& name, int inactive = 0) {
  std::string line(80, ' ');
  auto put = [&line](int column, const std::string& text) {
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  };
  put(5, std::to_string(pos));
  put(10, std::to_string(inactive));
  put(11, LeftField(name, 20));
  put(31, std::to_string(pos));
  put(32, RightField(FormatNumber(team), 2));
  put(36, std::to_string(tier));
  put(37, RightField(FormatNumber(tier * 7 % 300), 3));
  return line;
}

// `perPosition[p]` players of each position, tiers 1 to `tiers` spread in
// list order over 8 real teams; every `inactiveEvery`-th one inactive (none
// for 0).
struct League {
  explicit League(const std::array<int, 8>& perPosition, int tiers = 5, int inactiveEvery = 11) {
    std::vector<PlayerRecord> records;
    for (int pos = 1; pos <= kPositionCount; ++pos) {
      const int n = perPosition[static_cast<std::size_t>(pos)];
      for (int i = 0; i < n; ++i) {
        const int k = static_cast<int>(records.size()) + 1;
        records.push_back(ParsePlayerRecord(
            MasterLine(pos, k % 8 + 1, 1 + i * tiers / n, "Player " + std::to_string(k),
                       inactiveEvery != 0 && k % inactiveEvery == 0 ? 1 : 0)));
      }
    }
    RealTeams teams;
    for (int t = 1; t <= 8; ++t) {
      teams.names.push_back("Team " + std::to_string(t));
      teams.abbrevs.push_back("T" + std::to_string(t) + " ");
    }
    teams.count = 8;
    SetRealTeams(*players, teams);
    FillPlayerTable(*players, *draft, records, false);
  }

  // A new draft of `owners` computers with the requirements given.
  void Settings(int owners, const std::string& order, const std::array<int, 8>& requirement, int aid = 0,
                int oneOnOne = 0) {
    DraftState& d = *draft;
    d.ownerCount = owners;
    d.draftOrder = order;
    d.roundCount = 0;
    for (int p = 1; p <= kPositionCount; ++p) {
      d.requirement[static_cast<std::size_t>(p)] = requirement[static_cast<std::size_t>(p)];
      d.roundCount += requirement[static_cast<std::size_t>(p)];
    }
    for (int o = 1; o <= kMaxOwners; ++o) d.ownerIsComputer[static_cast<std::size_t>(o)] = 1;
    d.aidOn = aid;
    d.oneOnOne = oneOnOne;
    FillPriorityOrder(d);
  }

  std::unique_ptr<PlayerTable> players = std::make_unique<PlayerTable>();
  std::unique_ptr<DraftState> draft = std::make_unique<DraftState>();
};

}  // namespace grx::testing
