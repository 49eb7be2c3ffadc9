/*
 * Reads the real team file into two parallel lists and formats single lines for it. The loader
 * takes items in pairs, name then abbreviation, and stores a pair only after both halves are
 * checked, so the lists and the count stay in step. The line formatter quotes items so that the
 * loader gets the same text back.
 */
#include "datafiles/real_teams.h"

#include <stdexcept>

#include "platform/error.h"
#include "platform/files.h"
#include "vocabulary/control_bytes.h"

namespace grx {

namespace {

// Short names are padded so that the lists that show them line up.
constexpr std::size_t kPadBelow = 20;
constexpr std::size_t kPaddedWidth = 24;

// Also true for an empty item, since nothing but blanks is found there either.
bool Blank(const std::string& item) { return item.find_first_not_of(' ') == std::string::npos; }

}  // namespace

namespace {

std::string Item(std::string_view text) {
  // The test for emptiness comes first because front() and back() below need at least one
  // character.
  if (text.empty() || text.find_first_of("\"\r\n") != std::string_view::npos)
    throw std::invalid_argument("a real team item cannot be empty or hold a double quote or a line end");
  const bool quote = text.find(',') != std::string_view::npos || text.front() == ' ' || text.back() == ' ' ||
                     text.front() == '\t' || text.back() == '\t';
  return quote ? "\"" + std::string(text) + "\"" : std::string(text);
}

}  // namespace

std::string RealTeamLine(std::string_view name, std::string_view abbrev) { return Item(name) + "," + Item(abbrev); }

RealTeams LoadRealTeams(const std::string& name, int capacity) {
  files::TextReader reader(name);
  RealTeams teams;
  while (!reader.atEndOfItems()) {
    const int t = teams.count + 1;
    // Checked only when another item follows, so a file of exactly `capacity` teams loads.
    if (t > capacity)
      throw GrxError(err::kSubscript, 0,
                     reader.name() + " holds more than " + std::to_string(capacity) + " real teams");
    // The names go to the screen, to report files and to the printer.
    std::string teamName = WithControlBytesBlanked(reader.readItem());
    // Kept now because reading the abbreviation may move lastLine() on.
    const int nameLine = reader.lastLine();
    if (reader.atEndOfItems())
      throw GrxError(err::kInputPastEnd, 0,
                     reader.name() + " ends inside team " + std::to_string(t) + ": " + teamName + " has no abbreviation");
    std::string abbrev = WithControlBytesBlanked(reader.readItem());
    // A half pair would shift every later team onto the wrong number.
    const bool noName = Blank(teamName);
    if (noName || Blank(abbrev))
      throw GrxError(err::kTypeMismatch, 0,
                     reader.name() + " line " + std::to_string(noName ? nameLine : reader.lastLine()) + ": team " +
                         std::to_string(t) + " has " + (noName ? "no name" : "no abbreviation"));
    // A 19-character name grows to 24, while one of 20 stays at 20.
    if (teamName.size() < kPadBelow) teamName.resize(kPaddedWidth, ' ');
    teams.names.push_back(std::move(teamName));
    teams.abbrevs.push_back(std::move(abbrev));
    teams.count = t;
  }
  if (teams.count == 0) throw GrxError(err::kInputPastEnd, 0, reader.name() + " holds no real teams");
  return teams;
}

}  // namespace grx
