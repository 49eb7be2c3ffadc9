// Fixture leagues for the report program's tests: the real team file, the
// master file and draft files, written into the test's own folder in the
// formats the draft program and the editor use.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.h"

namespace grx::testing {

struct FixturePlayer {
  std::string name;
  int position = 1;
  int team = 1;
  int total = 0;
  std::array<int, 4> figures{};
  // The figure points worked out by hand from `figures`, 1-4 in order.
  std::array<long, 4> points{};
};

inline std::string Right(long n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

inline std::string Left(const std::string& text, int width) {
  std::string field = text.substr(0, static_cast<std::size_t>(width));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// One 80-character record of the master file.
inline std::string MasterLine(const FixturePlayer& p) {
  std::string line = "    " + std::to_string(p.position) + "    0" + Left(p.name, 20) + std::to_string(p.position) +
                     Right(p.team, 2) + "  1" + Right(p.total, 3) + " ";
  for (int f : p.figures) line += Right(f, 4);
  line.resize(80, ' ');
  return line;
}

inline std::string MasterFile(const std::vector<FixturePlayer>& players) {
  std::string bytes;
  for (const auto& p : players) bytes += MasterLine(p) + "\r\n";
  return bytes;
}

struct FixtureTeam {
  std::string name;
  std::string abbrev;
};

inline std::string TeamFile(const std::vector<FixtureTeam>& teams) {
  std::string bytes;
  for (const auto& t : teams) bytes += t.name + "," + t.abbrev + "\r\n";
  return bytes;
}

// A draft file header: owners, switchback order, rounds, every owner a
// computer, and the rounds shared out as the requirements of the seven
// positions (a header the draft program could have written).
inline std::string DraftHeaderLine(int owners, int rounds) {
  std::string line = Right(owners, 2) + "S" + Right(rounds, 2) + std::string(16, '1');
  for (int p = 0; p < 7; ++p) line += Right(rounds / 7 + (p < rounds % 7 ? 1 : 0), 2);
  return line;
}

inline std::string PickLine(int player, int owner) {
  std::string number = " " + std::to_string(player) + " ";
  number.resize(5, ' ');
  return number + Left("Some Player", 20) + "QB RVT" + " " + std::to_string(owner);
}

// A draft file holding the header and one pick line per entry of `picks`,
// owners taken in turn.
inline std::string DraftFile(int owners, int rounds, const std::vector<int>& picks) {
  std::string bytes = DraftHeaderLine(owners, rounds) + "\r\n";
  for (std::size_t j = 0; j < picks.size(); ++j)
    bytes += PickLine(picks[j], static_cast<int>(j % static_cast<std::size_t>(owners)) + 1) + "\r\n";
  return bytes;
}

// The lines of a text file split at CR LF (the last line end ends the last
// line rather than starting an empty one).
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace grx::testing
