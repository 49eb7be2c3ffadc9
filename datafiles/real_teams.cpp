#include "datafiles/real_teams.h"

#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

// Short names are padded so that the lists that show them line up.
constexpr std::size_t kPadBelow = 20;
constexpr std::size_t kPaddedWidth = 24;

bool Blank(const std::string& item) { return item.find_first_not_of(' ') == std::string::npos; }

}  // namespace

RealTeams LoadRealTeams(const std::string& name, int capacity) {
  files::TextReader reader(name);
  RealTeams teams;
  while (!reader.atEndOfItems()) {
    const int t = teams.count + 1;
    if (t > capacity)
      throw GrxError(err::kSubscript, 0,
                     reader.name() + " holds more than " + std::to_string(capacity) + " real teams");
    std::string teamName = reader.readItem();
    const int nameLine = reader.lastLine();
    if (reader.atEndOfItems())
      throw GrxError(err::kInputPastEnd, 0,
                     reader.name() + " ends inside team " + std::to_string(t) + ": " + teamName + " has no abbreviation");
    std::string abbrev = reader.readItem();
    // A half pair would shift every later team onto the wrong number.
    const bool noName = Blank(teamName);
    if (noName || Blank(abbrev))
      throw GrxError(err::kTypeMismatch, 0,
                     reader.name() + " line " + std::to_string(noName ? nameLine : reader.lastLine()) + ": team " +
                         std::to_string(t) + " has " + (noName ? "no name" : "no abbreviation"));
    if (teamName.size() < kPadBelow) teamName.resize(kPaddedWidth, ' ');
    teams.names.push_back(std::move(teamName));
    teams.abbrevs.push_back(std::move(abbrev));
    teams.count = t;
  }
  if (teams.count == 0) throw GrxError(err::kInputPastEnd, 0, reader.name() + " holds no real teams");
  return teams;
}

}  // namespace grx
