// The league's two files, FOOTBALL.TEM and MASTER.GRX, replaced as one
// pair: a player's real team is a line number of FOOTBALL.TEM, so a new
// master file beside the old real teams would name the wrong teams.
#pragma once

#include <string>
#include <vector>

namespace grx {

// The journal of a replacement under way, hidden beside the two files.
inline constexpr char kLeagueJournal[] = ".FOOTBALL.JNL";

// Writes both files (lines without their line ends) beside the old ones,
// then puts them in their places together (platform/rename_journal.h).
void ReplaceLeagueFiles(const std::vector<std::string>& teamLines, const std::vector<std::string>& masterLines);

// Finishes a replacement a killed program left under way.  Every program
// that reads the league's files calls it before it looks for them.
void SettleLeagueFiles();

}  // namespace grx
