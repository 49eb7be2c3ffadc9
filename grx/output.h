// Where grx writes its results: standard output, or the file -o names.
// Every command that takes -o goes through OutputTarget, so the rules of
// what -o may write are the same for all of them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace grx {

// Why a file of this name belongs to the league and is never an output
// (MASTER.GRX, FOOTBALL.TEM, COLORS.KSV, a draft's .90F and .FZF, a help
// file, a draft plan), in any letter case and in any folder; nothing for
// any other name.
std::optional<std::string> LeagueFileRole(std::string_view path);

// The output of one run, checked before the work starts so that a refusal
// costs nothing:
//  - no name: standard output;
//  - a league file: refused, --force or not;
//  - a FIFO or a character device (or a symbolic link to one): written to
//    as it is, never replaced;
//  - any other symbolic link, a folder or another special file: refused;
//  - an existing regular file: refused without --force, else replaced
//    through a temporary file and a rename;
//  - a new name: written through a temporary file and a rename.
// Refusals throw DataError naming the file.
class OutputTarget {
 public:
  OutputTarget(std::string name, bool force);

  void deliver(const std::string& text, std::ostream& out) const;
  bool toStandardOutput() const { return name_.empty(); }

 private:
  std::string name_;
  bool asItIs_ = false;  // a FIFO or a device: written without a rename
};

}  // namespace grx
