// grx import: FOOTBALL.TEM and MASTER.GRX from a CSV of players (and,
// optionally, a CSV of real team names).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grx {

// The columns import looks for, each found by name without regard to case.
enum class Field {
  Name, Position, Team,
  RushYds, RecYds, PassYds, Td,
  Xp, Fg0to29, Fg30to39, Fg40Plus,
  DefTd, Int, Fr, Sacks,
  KrTd, PrTd, BlkTd,
  Points, Tier,
  Adp, AdpDeviation, Rank, Projected,
};

// The field a --column FIELD names: its own key ("rush-yds") or any of the
// header spellings it is found under ("Rush Yds"), without regard to case.
std::optional<Field> FieldNamed(std::string_view name);
// The keys and header spellings of every field, for the help text.
std::string FieldTable();

// The position code 1-7 of a position text (QB, RB, WR, TE, K or PK, DST,
// DEF or DT, ST), without regard to case.
std::optional<int> PositionCode(std::string_view text);

// "First Last" as "Last, First"; suffixes (Jr., Sr., II, III, IV, V) and
// name particles (St., Van, De, ...) stay with the last name.  A name that
// already holds a comma, or is one word, keeps its order.
std::string LastNameFirst(std::string_view name);

struct ImportInput {
  std::string playersName;  // for messages
  std::string playersText;
  std::optional<std::pair<std::string, std::string>> teams;  // name and text
  std::vector<std::pair<Field, std::string>> columns;         // --column mappings
};

struct League {
  std::vector<std::string> teamLines;    // FOOTBALL.TEM, without line ends
  std::vector<std::string> masterLines;  // MASTER.GRX records of 80 characters
  std::vector<std::string> warnings;     // "file:line: warning: what", not refused
  bool tiersComputed = false;
};

// Reads the CSV text into the two files' lines, all in memory.  Every
// refusal throws DataError naming the file and the line.
League BuildLeague(const ImportInput& input);

// Writes FOOTBALL.TEM and MASTER.GRX in the current folder as one pair
// (ReplaceLeagueFiles): a kill at any moment leaves the old pair or the new
// one.  Without `force` an existing file of either name is refused
// (DataError) before anything is written.
void WriteLeague(const League& league, bool force);

}  // namespace grx
