// A league folder for one test: the sample league's players and real teams
// in a fresh current directory, and draft files written as GRXDRAFT writes
// them.
#pragma once

#include <string>
#include <vector>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "platform/tests/temp_dir.h"

namespace grx::board::testing {

class BoardFolderTest : public grx::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    master_ = ReadFile(Sample("MASTER.GRX"));
    WriteFile("MASTER.GRX", master_);
    WriteFile("FOOTBALL.TEM", ReadFile(Sample("FOOTBALL.TEM")));
    records_ = ParseMasterFile(master_, "MASTER.GRX");
  }

  static std::string Sample(const std::string& name) { return std::string(GRX_SAMPLE_DIR) + "/" + name; }

  // A header of `owners` owners in `order` drafting `requirement`.
  static std::string Header(int owners, char order, std::array<int, 8> requirement = {0, 1, 2, 2, 1, 1, 1, 1}) {
    DraftHeader h;
    h.ownerCount = owners;
    h.order = order;
    for (int p = 1; p <= kPositionCount; ++p) {
      h.requirement[static_cast<std::size_t>(p)] = requirement[static_cast<std::size_t>(p)];
      h.roundCount += requirement[static_cast<std::size_t>(p)];
    }
    return FormatHeader(h);
  }

  // The pick line GRXDRAFT writes for `player` drafted by `owner`.
  std::string Pick(int player, int owner) const {
    const PlayerRecord& r = records_.at(static_cast<std::size_t>(player - 1));
    PickLine line;
    line.playerNumber = player;
    line.playerName = r.playerName.str();
    line.positionAbbrev = kPositionAbbrev[static_cast<std::size_t>(IsPosition(r.currentPosition) ? r.currentPosition : 0)];
    line.teamAbbrev = "RVT";
    line.owner = owner;
    return FormatPickLine(line);
  }

  // A draft file of `header` and the picks of `players` in turn, owners as
  // `order` gives them (the header's own order, designated owners 1, 2, ...).
  std::string Draft(const std::string& header, const std::vector<int>& players) const {
    const DraftHeader h = ParseHeader(header);
    std::string text = header + "\r\n";
    for (std::size_t i = 0; i < players.size(); ++i) {
      const int j = static_cast<int>(i) + 1;
      const int written = (j - 1) % h.ownerCount + 1;
      text += Pick(players[i], PlaceOfPick(j, h.ownerCount, h.order, written).owner) + "\r\n";
    }
    return text;
  }

  // Players 1, 4, 7, ... : `count` different players.
  static std::vector<int> Players(int count, int first = 1) {
    std::vector<int> players;
    for (int i = 0; i < count; ++i) players.push_back(first + 3 * i);
    return players;
  }

  static void WriteTeamNames(const std::string& draft, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (n + std::string(14, ' ')).substr(0, 14) + std::string(180, ' ') + "\r\n";
    WriteFile(draft + ".FZF", text);
  }

  std::string master_;
  std::vector<PlayerRecord> records_;
};

}  // namespace grx::board::testing
