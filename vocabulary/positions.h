// The league's positions: codes 1-7 in every program and every file, each
// with its name and its two-letter abbreviation.  Entry 0 of the tables is
// the "no position" of a player whose code is 0.
#pragma once

#include <array>
#include <string_view>

namespace grx {

inline constexpr int kPositionCount = 7;

constexpr bool IsPosition(int code) { return code >= 1 && code <= kPositionCount; }

using PositionTable = std::array<const char*, kPositionCount + 1>;

// How a program calls position 7: GRXDRAFT says "Special Team", GRXEDIT and
// GRXRPT say "Special Teams".
enum class SpecialTeamsName { Singular, Plural };

// The names of positions 1-7, position 7 as `seven` says.
constexpr PositionTable PositionNames(SpecialTeamsName seven) {
  return {"",          "Quarterback",  "Running Back",   "Wide Receiver",
          "Tight End", "Place Kicker", "Defensive Team",
          seven == SpecialTeamsName::Singular ? "Special Team" : "Special Teams"};
}

// The names as GRXEDIT and GRXRPT show them.
inline constexpr PositionTable kPositionName = PositionNames(SpecialTeamsName::Plural);

inline constexpr PositionTable kPositionAbbrev = {"  ", "QB", "RB", "WR", "TE", "PK", "DT", "ST"};

// The position whose abbreviation `abbrev` is; 0 when it is none's.
int PositionOfAbbrev(std::string_view abbrev);

}  // namespace grx
