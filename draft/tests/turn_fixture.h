// A small league loaded into a draft context in a temporary folder, with
// its draft file open, for tests of single turns, the picker, the free
// agents and the reviews.
#pragma once

#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "datafiles/real_teams.h"
#include "draft/tests/draft_fixture.h"

namespace grx::testing {

class TurnTest : public TempDirTest {
 protected:
  // Writes the league's files and loads them as the start-up does.
  void LoadLeague(const std::vector<FixturePlayer>& league, int teams = 6) {
    players = league;
    WriteFile("FOOTBALL.TEM", TeamFile(teams));
    WriteFile("MASTER.GRX", MasterFile(league));
    const RealTeams rt = LoadRealTeams("FOOTBALL.TEM");
    PlayerTable& pt = *h.players;
    for (int t = 1; t <= rt.count; ++t) {
      pt.realTeamName[static_cast<std::size_t>(t)] = rt.names[static_cast<std::size_t>(t)];
      pt.realTeamAbbrev[static_cast<std::size_t>(t)] = rt.abbrevs[static_cast<std::size_t>(t)];
    }
    pt.realTeamCount = rt.count;
    LoadPlayers(h.dc);
    h.cs.colors = {0, 9, 10, 12, 14, 0, 0, 0};
  }

  // A draft of `owners` owners, the ones in `humans` people, with the
  // requirements given; the draft file T.90F open for the picks.
  void StartDraft(int owners, const std::vector<int>& humans, const std::array<int, 8>& requirement,
                  const std::string& order = "S") {
    DraftSettings& d = h.dc.settings;
    d.ownerCount = owners;
    d.humanCount = static_cast<int>(humans.size());
    for (int o = 1; o <= 16; ++o) {
      d.ownerIsComputer[static_cast<std::size_t>(o)] = 1;
      d.ownerName[static_cast<std::size_t>(o)] = "Computer " + RightField(FormatNumber(o), 2) + "   ";
    }
    for (int o : humans) d.ownerIsComputer[static_cast<std::size_t>(o)] = 0;
    d.draftOrder = order;
    d.roundCount = 0;
    for (int p = 1; p <= kPositionCount; ++p) {
      d.requirement[static_cast<std::size_t>(p)] = requirement[static_cast<std::size_t>(p)];
      d.roundCount += requirement[static_cast<std::size_t>(p)];
    }
    d.oneOnOne = owners == 2 && humans.size() == 1 ? 1 : 0;
    d.draftName = "T";
    h.engine.Settle(d);
    // The turn of the first person (or of owner 1), in round 1.
    h.draft->currentRound = 1;
    h.draft->currentOwner = humans.empty() ? 1 : humans.front();
    DraftHeader header;
    header.ownerCount = owners;
    header.order = order[0];
    header.roundCount = d.roundCount;
    for (int p = 1; p <= kPositionCount; ++p) header.requirement[static_cast<std::size_t>(p)] = d.requirement[static_cast<std::size_t>(p)];
    for (int o = 1; o <= 16; ++o) header.ownerIsComputer[static_cast<std::size_t>(o)] = d.ownerIsComputer[static_cast<std::size_t>(o)] != 0;
    h.dc.file.Open(DraftFile::Create("T", header));
    h.platform.addProgram("GRXMNU");
  }

  // The pick lines written so far.
  std::vector<std::string> Picks() {
    auto lines = FileLines(ReadFile("T.90F"));
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  // The text of list entry `entry` (1-60) of the page on the screen.
  std::string ListCell(int entry) const {
    static constexpr int kColumns[] = {13, 36, 59};
    const int column = kColumns[(entry - 1) / 20];
    return h.platform.screen().text(3 + (entry - 1) % 20, column + 1, 20);
  }

  void Keys(std::initializer_list<std::string> keys) { h.platform.pushKeys(keys); }
  void Type(const std::string& text) { h.platform.type(text); }
  std::string Row(int r) const { return h.platform.row(r); }
  bool RowHas(int r, const std::string& text) const { return Row(r).find(text) != std::string::npos; }

  ContextHarness h;
  std::vector<FixturePlayer> players;
};

// `n` players of position `pos` on team 1, tier 1, named in order so that
// entry k reads "Pk...".
inline std::vector<FixturePlayer> NumberedPlayers(int n, int pos = 1, int teams = 1) {
  std::vector<FixturePlayer> list;
  for (int i = 1; i <= n; ++i) {
    FixturePlayer p;
    p.name = "N" + std::to_string(1000 + i);
    p.position = pos;
    p.team = (i - 1) % teams + 1;
    p.tier = 1;
    p.total = RightField(FormatNumber(i % 1000), 3);
    list.push_back(p);
  }
  return list;
}

}  // namespace grx::testing
