// FOOTBALL.TEM, the real team file: pairs of items, a team's full name and
// its three-character abbreviation; pair t is real team t.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grx {

inline constexpr int kRealTeamCapacity = 48;
// The league's name; the real team file is the league name and ".TEM".
inline constexpr char kLeagueName[] = "FOOTBALL";
inline constexpr char kRealTeamFileName[] = "FOOTBALL.tem";

struct RealTeams {
  // Indexed from 1 to count; entry 0 is unused.  A name shorter than 20
  // characters is padded with blanks to 24; a longer one stays as read.
  std::vector<std::string> names{""};
  std::vector<std::string> abbrevs{""};
  int count = 0;
};

// Reads every pair of the file.  An empty file, or one whose last pair lacks
// its abbreviation, throws GrxError 62; a pair with an empty name or
// abbreviation throws GrxError 13 naming its line; more than `capacity`
// teams throws GrxError 9; all with the reason in the detail.  Control
// bytes in names and abbreviations read as blanks (BlankControlBytes).
RealTeams LoadRealTeams(const std::string& name = kRealTeamFileName, int capacity = kRealTeamCapacity);

// One line of the real team file, without its line end, that LoadRealTeams
// reads back as `name` and `abbrev`: an item with a comma or a blank at
// either end is put in double quotes.  The file has no way to hold a double
// quote inside an item, nor an empty item: those throw
// std::invalid_argument.
std::string RealTeamLine(std::string_view name, std::string_view abbrev);

}  // namespace grx
