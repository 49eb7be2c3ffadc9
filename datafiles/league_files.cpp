#include "datafiles/league_files.h"

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "platform/files.h"
#include "platform/rename_journal.h"

namespace grx {

namespace {

// The new file's name beside its target; hidden, as no listing shows it.
std::string NewFileFor(const std::string& target) { return "." + target + ".new"; }

std::string WriteNewFile(const std::string& target, const std::vector<std::string>& lines) {
  std::string name = NewFileFor(target);
  files::TextWriter writer(name, files::TextWriter::Mode::Replace);
  for (const std::string& line : lines) writer.writeLine(line);
  writer.commit();
  return name;
}

}  // namespace

void ReplaceLeagueFiles(const std::vector<std::string>& teamLines, const std::vector<std::string>& masterLines) {
  SettleLeagueFiles();
  // Replaced under the names they have, in whatever letter case.
  const std::string teams = files::Resolve(std::string(kLeagueName) + ".TEM");
  const std::string master = files::Resolve(kMasterFileName);
  const std::string newTeams = WriteNewFile(teams, teamLines);
  const std::string newMaster = WriteNewFile(master, masterLines);
  files::RenameTogether(kLeagueJournal, {{newTeams, teams}, {newMaster, master}});
}

void SettleLeagueFiles() { files::SettleRenames(kLeagueJournal); }

}  // namespace grx
