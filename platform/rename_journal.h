// Files that take the places of others together, so that a program killed
// at any moment leaves either all the old files or all the new ones.
//
// The new files are written beside their targets first, whole and on the
// disk.  A journal naming each pair is then put down in one rename, the
// files are renamed into place, and the journal goes.  A program that
// finds a journal (SettleRenames, called before the files are read) makes
// the renames it names that are still to be made: from the moment the
// journal is there, the new files stand, whoever finishes the renames.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace grx::files {

// Each pair is a new file and the target it replaces, both in the folder of
// the journal (names without "/").  The new files must be complete.
void RenameTogether(const std::string& journal, const std::vector<std::pair<std::string, std::string>>& renames);

// Makes the renames a journal names and removes it; nothing when there is
// no journal.  A journal that is not one (not written by RenameTogether)
// is refused with GrxError 13 and left as it is.
void SettleRenames(const std::string& journal);

}  // namespace grx::files
