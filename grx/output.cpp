/*
 * Settles where a run's text may go in two stages. The constructor of OutputTarget judges the name
 * before there is any text, and deliver later acts on that verdict without judging again.
 * LeagueFileRole compares just the last part of a path with the league's names and endings, so the
 * folder has no say. Besides the name, asItIs_ is all that passes from the first stage to the
 * second.
 */
#include "grx/output.h"

#include <sys/stat.h>

#include <array>

#include "console/frame.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "datafiles/csv.h"
#include "datafiles/text.h"
#include "plan/plan_file.h"
#include "platform/files.h"

namespace grx {

namespace {

struct LeagueName {
  std::string_view ending;  // a whole name, or an extension with its dot
  bool wholeName;
  std::string_view role;
};

constexpr char kHelpExtension[] = ".HLP";

std::string LeafOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::optional<std::string> LeagueFileRole(std::string_view path) {
  const std::string realTeams = std::string(kLeagueName) + ".TEM";
  const std::array<LeagueName, 7> names{{
      {kMasterFileName, true, "the league's player master file"},
      {realTeams, true, "the league's real team file"},
      {kColorsFile, true, "the programs' box colours"},
      {kDraftExtension, false, "a draft file"},
      {kTeamNameExtension, false, "a draft's team-name file"},
      {kHelpExtension, false, "a help file of the programs"},
      {kPlanExtension, false, "a draft's plan"},
  }};
  const std::string leaf = Folded(LeafOf(path));
  for (const LeagueName& n : names) {
    const std::string ending = Folded(n.ending);
    // An ending must be shorter than the leaf: "A.HLP" matches, a file called just ".HLP" does
    // not.
    const bool match = n.wholeName ? leaf == ending
                                   : leaf.size() > ending.size() &&
                                         leaf.compare(leaf.size() - ending.size(), ending.size(), ending) == 0;
    if (match) return std::string(n.role);
  }
  return std::nullopt;
}

OutputTarget::OutputTarget(std::string name, bool force) : name_(std::move(name)) {
  if (name_.empty()) return;
  const std::string path = files::Resolve(name_);
  // Asked before the disk is looked at, so a name that does not exist yet is refused as well, and
  // `force` plays no part.
  if (const auto role = LeagueFileRole(path))
    throw DataError(path, 0,
                    "is " + *role + "; -o never writes over a league file, --force or not: give another name");
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) return;  // a new file
  struct stat target {};
  // lstat describes the name itself, stat what a link leads to. The FIFO and device test has to
  // come before the link test below, or a link to a device would be refused along with the links
  // to regular files.
  const bool reached = ::stat(path.c_str(), &target) == 0;
  if (reached && (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))) {
    asItIs_ = true;
    return;
  }
  if (S_ISLNK(link.st_mode))
    throw DataError(path, 0, "is a symbolic link; -o replaces only a file of its own: give the file it points to");
  if (S_ISDIR(link.st_mode)) throw DataError(path, 0, "is a folder; give a file name");
  if (!S_ISREG(link.st_mode)) throw DataError(path, 0, "is not a file -o can write; give another name");
  if (!force) throw DataError(path, 0, "is already here; --force replaces it");
}

void OutputTarget::deliver(const std::string& text, std::ostream& out) const {
  if (name_.empty()) {
    out << text;
    return;
  }
  // A FIFO or a device takes the text as it comes; a file is replaced only
  // once the whole text is on the disk.
  files::TextWriter writer(name_, asItIs_ ? files::TextWriter::Mode::Append : files::TextWriter::Mode::Replace);
  writer.write(text);
  writer.commit();
}

}  // namespace grx
