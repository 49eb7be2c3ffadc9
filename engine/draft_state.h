// PlayerTable and DraftState: the players of a draft and the draft in
// progress.  Tables are indexed from 1 (index 0 unused) and sized to the
// draft's capacities: 640 players, 48 real teams, 7 positions, 200 players
// of one position, 16 owners, 60 rounds.
//
// DraftSettings are what the league setup, the naming screen and a
// continued draft's header decide before the first pick; they are handed to
// the engine's Draft as a value.  The progress of DraftState is written by
// the Draft's commands alone.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "datafiles/draft_file.h"   // kMaxOwners, kMaxRounds
#include "datafiles/master_file.h"  // kPlayersPerPositionCapacity
#include "engine/draft_plan.h"
#include "vocabulary/positions.h"

namespace grx {

inline constexpr int kMaxPlayers = 640;
inline constexpr int kMaxRealTeams = 48;
inline constexpr int kMaxPositionPlayers = kPlayersPerPositionCapacity;

// The draft program's names of positions 1-7.
inline constexpr PositionTable kDraftPositionName = PositionNames(SpecialTeamsName::Singular);

template <typename T, int N>
using Table = std::array<T, static_cast<std::size_t>(N) + 1>;  // index 1..N

// What the master file's columns 57-77 hold for a player: ADP and its
// standard deviation, overall rank and projected points, in tenths (the
// rank whole); none for a blank field.
struct DraftDayFigures {
  std::optional<int> adpTenths;
  std::optional<int> adpDeviationTenths;
  std::optional<int> overallRank;
  std::optional<int> projectedTenths;
  bool operator==(const DraftDayFigures&) const = default;
};

struct PlayerTable {
  Table<std::string, kMaxPlayers> playerName;   // 20 characters, trailing blanks kept
  Table<int, kMaxPlayers> playerPosition{};
  Table<int, kMaxPlayers> playerTeam{};
  Table<int, kMaxPlayers> tier{};
  Table<int, kMaxPlayers> taken{};
  Table<std::string, kMaxPlayers> lastYearTotal;  // three characters as read
  Table<std::array<int, 5>, kMaxPlayers> lastYearPoints{};  // figures 1-4
  Table<DraftDayFigures, kMaxPlayers> draftDay{};
  Table<Table<int, kMaxPositionPlayers>, kPositionCount> positionPlayers{};
  Table<int, kPositionCount> positionCount{};
  int playerCount = 0;

  Table<std::string, kMaxRealTeams> realTeamName;
  Table<std::string, kMaxRealTeams> realTeamAbbrev;
  int realTeamCount = 0;

  bool operator==(const PlayerTable&) const = default;
};

struct DraftSettings {
  int ownerCount = 0;
  int humanCount = 0;
  Table<int, kMaxOwners> ownerIsComputer{};
  Table<std::string, kMaxOwners> ownerName;  // 14 characters
  std::string draftOrder;                    // "S", "F" or "D"
  Table<int, kPositionCount> requirement{};
  int roundCount = 0;
  int aidOn = 0;
  // The computer owners draft by ADP (1) or by the tier rules (0).
  int draftByAdp = 0;
  int contestMode = 0;
  int oneOnOne = 0;
  int resumedDraft = 0;
  std::string draftName;
  // Each round's order of positions for the computer's choice, as digits.
  Table<std::string, kMaxRounds> priorityOrder;
  // A planned draft's picks: who holds each and the players kept (the draft
  // order is then "D", each pick's owner the plan's).  Empty without a plan.
  DraftPlan plan;

  bool operator==(const DraftSettings&) const = default;
};

struct DraftState : DraftSettings {
  int currentRound = 0;
  int currentOwner = 0;
  Table<Table<int, kPositionCount>, kMaxOwners> drafted{};
  Table<Table<int, kMaxRounds>, kMaxOwners> picks{};
  // Per owner and position the kept players whose picks are still to come:
  // the computer counts them among the roster from the first pick.
  Table<Table<int, kPositionCount>, kMaxOwners> keepersToCome{};
  int currentTier = 1;  // the best tier the computer still drafts from (1-9)
  Table<int, kPositionCount> tierLeft{};
  int lastChosenPosition = 0;
  int competitionState = 0;
  int draftComplete = 0;
  int pickCount = 0;  // picks made so far, those read back included
  // Drafting by ADP: each player's draft-day value, drawn from the draft's
  // generator at its first computer choice; draftDayDraw names that draw
  // (0 before it).
  Table<double, kMaxPlayers> draftDayValue{};
  int draftDayDraw = 0;

  bool operator==(const DraftState&) const = default;
};

// The players every roster is to hold: the requirements' total, which a
// new draft takes as its number of rounds.
inline int RequirementTotal(const DraftSettings& draft) {
  int total = 0;
  for (int p = 1; p <= kPositionCount; ++p) total += draft.requirement[static_cast<std::size_t>(p)];
  return total;
}

// In a one-on-one draft, the person's owner and the computer's, whichever
// drafts first: the person is the owner not marked a computer (owner 1
// when neither is).
inline int PersonsOwner(const DraftSettings& draft) {
  return draft.ownerIsComputer[1] != 0 && draft.ownerIsComputer[2] == 0 ? 2 : 1;
}
inline int ComputersOwner(const DraftSettings& draft) { return 3 - PersonsOwner(draft); }

// A player's position, 0 for none or for a code outside 1-7.
inline int PlayerPosition(const PlayerTable& players, int player) {
  const int p = players.playerPosition[static_cast<std::size_t>(player)];
  return IsPosition(p) ? p : 0;
}

// A real team's abbreviation and full name; empty for a number outside the
// real team file (a master record may name a team the file does not hold).
inline const std::string& RealTeamAbbrev(const PlayerTable& players, int team) {
  static const std::string none;
  return team >= 1 && team <= players.realTeamCount ? players.realTeamAbbrev[static_cast<std::size_t>(team)] : none;
}
inline const std::string& RealTeamName(const PlayerTable& players, int team) {
  static const std::string none;
  return team >= 1 && team <= players.realTeamCount ? players.realTeamName[static_cast<std::size_t>(team)] : none;
}

}  // namespace grx
