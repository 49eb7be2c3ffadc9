/*
 * Supplies random keys, runs the programs on them and checks the league files they leave.
 * RunSession starts one program after another as each hands over, until the keys run out, a
 * program names no successor or something goes wrong. CheckLeague then compares the folder with
 * the LeagueSnapshot taken before, and CheckDraftsContinue lets computer owners finish copies of
 * the open drafts. Findings come back as text, and an empty list means that nothing was found. The
 * files are opened by bare name, so the process must stand in the league folder, which
 * LeagueFolder and InDirectory see to. PositionHistory lives across sessions and has to be brought
 * up to date before drafts are checked.
 */
#include "stress/random_keys.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "console/console_state.h"
#include "console/frame.h"
#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "vocabulary/positions.h"
#include "vocabulary/programs.h"
#include "menu/menu_program.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/keys.h"
#ifdef GRX_STRESS_HAVE_DRAFT
#include "draft/draft_program.h"
#endif
#ifdef GRX_STRESS_HAVE_EDITOR
#include "editor/editor_program.h"
#endif
#ifdef GRX_STRESS_HAVE_REPORTS
#include "reports/report_program.h"
#endif

namespace grx::testing {

namespace fs = std::filesystem;

namespace {

using Entry = std::optional<ProgramStart> (*)(Platform&);

// A null result is how the rest of the code learns that a program is not in this build; a case
// left out by its #ifdef falls to the default. The result must be known to be non-null before it
// is called.
Entry EntryOf(Program program) {
  switch (program) {
    case Program::Menu: return &RunMenuProgram;
#ifdef GRX_STRESS_HAVE_DRAFT
    case Program::Draft: return &RunDraftProgram;
#endif
#ifdef GRX_STRESS_HAVE_EDITOR
    case Program::Editor: return &RunEditorProgram;
#endif
#ifdef GRX_STRESS_HAVE_REPORTS
    case Program::Reports: return &RunReportProgram;
#endif
    default: return nullptr;
  }
}

std::string Upper(std::string s) {
  // The character goes through unsigned char because toupper is undefined for negative values,
  // which bytes above 127 may have as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The extension of the file is raised to capitals, so the one to compare with must be in capitals
// already and begin with its dot, which path::extension keeps.
bool HasExtension(const fs::path& p, const std::string& extension) { return Upper(p.extension().string()) == extension; }

std::vector<std::string> DraftFileNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("."))
    if (e.is_regular_file() && HasExtension(e.path(), kDraftExtension)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order. Sorting makes the same seed report its findings and
  // continue its drafts in the same order.
  std::sort(names.begin(), names.end());
  return names;
}

// A missing file reads as empty, so a file deleted during a session shows up as shrunk or changed
// instead of ending the check.
std::string ReadIfThere(const std::string& name) { return files::Exists(name) ? files::ReadBytes(name) : std::string{}; }

// The records of a master file image, each without its line end.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  // A tail shorter than a whole record is left out. Record k of the file, counted from 1, becomes
  // element k - 1.
  for (std::size_t at = 0; at + kMasterRecordLength <= bytes.size(); at += kMasterRecordLength)
    records.push_back(bytes.substr(at, kMasterLineLength));
  return records;
}

// 0-based offsets within a record that the editor may rewrite: columns 1-4,
// 5, 10 and 32-33.
bool EditorMayChange(std::size_t offset) { return offset <= 4 || offset == 9 || offset == 31 || offset == 32; }

// Goes over the picks twice: first to count, for each owner, the picks that may stand under
// another position, then to check line by line with that allowance. The allowance must be complete
// before the first roster is judged.
std::vector<std::string> CheckOneDraft(const std::string& name, const std::vector<std::string>& master,
                                       const PositionHistory* history) {
  std::vector<std::string> findings;
  auto say = [&](const std::string& what) { findings.push_back(name + ": " + what); };
  DraftContents draft;
  try {
    draft = ReadDraft(name);
  } catch (const GrxError& e) {
    // Without a header and pick lines there is nothing more to check, so this is the one finding
    // for the file.
    say(std::string("does not read back: ") + e.what());
    return findings;
  }
  const DraftHeader& h = draft.header;
  // An owner makes one pick a round: 10 owners and 15 rounds make 150 places.
  const int slots = h.ownerCount * h.roundCount;
  if (static_cast<int>(draft.pickLines.size()) > slots)
    say(std::to_string(draft.pickLines.size()) + " picks in a draft of " + std::to_string(slots));
  // Picks per owner and position as the lines count them.  A human may count
  // a player under another position, and a continued draft counts him
  // under his own again (as does a draft continued after the editor moved
  // players to other positions), so each such pick lets one position of its
  // owner hold one player more than the league requires.
  std::vector<std::array<int, kPositionCount + 1>> rosters(static_cast<std::size_t>(h.ownerCount) + 1);
  // Owners count from 1, so element 0 stays unused here and in rosters; the same holds for
  // position 0 within a roster.
  std::vector<int> recounted(static_cast<std::size_t>(h.ownerCount) + 1, 0);
  for (const auto& line : draft.pickLines) {
    const PickLine pick = ParsePickLine(line);
    // Lines with numbers out of range are passed over in silence, as the second pass reports them.
    // The test also keeps the two lookups below within their arrays.
    if (pick.owner < 1 || pick.owner > h.ownerCount || pick.playerNumber < 1 ||
        pick.playerNumber > static_cast<int>(master.size()))
      continue;
    const int own = ParsePlayerRecord(master[static_cast<std::size_t>(pick.playerNumber - 1)]).currentPosition;
    const int counted = PositionOfAbbrev(pick.positionAbbrev);
    // A pick counts here if its line disagrees with the master file now, or if the player is known
    // to have held some other position at any noted time. One such pick gives its owner one place
    // more at every position, as it can't be told which one it fills.
    if (own != counted || (history != nullptr && history->HeldOtherThan(pick.playerNumber, counted)))
      ++recounted[static_cast<std::size_t>(pick.owner)];
  }
  std::set<int> seen;
  // The limit is tested before each line, so a badly damaged draft gives a handful of findings; a
  // single line may still add several and pass five.
  for (std::size_t j = 0; j < draft.pickLines.size() && findings.size() < 5; ++j) {
    const std::string& line = draft.pickLines[j];
    const std::string where = "pick line " + std::to_string(j + 1) + " \"" + line + "\": ";
    if (line.size() != 34 && line.size() != 35) {
      say(where + "is " + std::to_string(line.size()) + " characters long");
      continue;
    }
    const PickLine pick = ParsePickLine(line);
    if (pick.playerNumber < 1 || pick.playerNumber > static_cast<int>(master.size())) {
      say(where + "names no player of MASTER.GRX");
      continue;
    }
    // Columns 11 to 30 of the record are compared with their padding, so a name cut short or
    // shifted is found as well.
    if (pick.playerName != master[static_cast<std::size_t>(pick.playerNumber - 1)].substr(10, 20))
      say(where + "the name is not that of player " + std::to_string(pick.playerNumber));
    // A repeated player is reported but still counts towards the roster below.
    if (!seen.insert(pick.playerNumber).second) say(where + "the player was drafted before");
    if (pick.owner < 1 || pick.owner > h.ownerCount) {
      say(where + "owner outside 1-" + std::to_string(h.ownerCount));
      continue;
    }
    // With order 'D' there is no turn to work out from the pick number. For the other orders the
    // place follows from the number of the pick, which counts from 1, hence j + 1.
    if (h.order != 'D') {
      const PickPlace place = PlaceOfPick(static_cast<int>(j) + 1, h.ownerCount, h.order, pick.owner);
      if (place.owner != pick.owner) say(where + "drafted by owner " + std::to_string(pick.owner) +
                                         " in owner " + std::to_string(place.owner) + "'s turn");
    }
    const int position = PositionOfAbbrev(pick.positionAbbrev);
    // 0 is the answer for an abbreviation that names no position; counting it would fill the
    // unused element.
    if (position == 0) {
      say(where + "no position");
      continue;
    }
    int& count = rosters[static_cast<std::size_t>(pick.owner)][static_cast<std::size_t>(position)];
    // With 2 required and one recounted pick, the owner may hold 3 at this position; the fourth is
    // reported, and so is each one after it.
    if (++count > h.requirement[static_cast<std::size_t>(position)] + recounted[static_cast<std::size_t>(pick.owner)])
      say(where + "owner " + std::to_string(pick.owner) + " holds more " + pick.positionAbbrev +
          " than the league requires");
  }
  return findings;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

const char* ProgramName(Program program) {
  switch (program) {
    case Program::Menu: return kMenuProgram;
    case Program::Draft: return kDraftProgram;
    case Program::Editor: return kEditorProgram;
    case Program::Reports: return kReportProgram;
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// The case of the name doesn't matter. A program that isn't linked gives no value, so whatever
// comes back can be started; RunSession relies on this when one program names the next.
std::optional<Program> ProgramNamed(const std::string& name) {
  for (Program p : {Program::Menu, Program::Draft, Program::Editor, Program::Reports})
    if (Upper(name) == ProgramName(p) && EntryOf(p) != nullptr) return p;
  return std::nullopt;
}

// This order is the one in which the programs are tested when all are asked for, with the draft
// last.
std::vector<Program> AvailablePrograms() {
  std::vector<Program> programs;
  for (Program p : {Program::Menu, Program::Editor, Program::Reports, Program::Draft})
    if (EntryOf(p) != nullptr) programs.push_back(p);
  return programs;
}

// The weights add up to 100, so they read as percentages, shared evenly within a group: Up and
// Down get 7 each. A key may stand in several groups, and its shares add up: F12 gets 6 / 12 from
// the function keys and 2 of its own, 2.5 in all.
KeyAlphabet::KeyAlphabet() {
  auto chars = [](const std::string& text) {
    std::vector<std::string> keys;
    // Each byte becomes a key of its own, so the bytes above 127 in the last group are typed
    // singly.
    for (char c : text) keys.emplace_back(1, c);
    return keys;
  };
  std::vector<std::string> functionKeys;
  for (int n = 1; n <= 12; ++n) functionKeys.push_back(keys::F(n));
  // Extended keys no screen uses (Alt letters, Ctrl arrows): keys that mean
  // nothing must be taken calmly.
  std::vector<std::string> unused;
  for (int scan : {16, 30, 44, 115, 116, 119, 132}) unused.push_back(keys::Extended(scan));
  entries_ = {
      {{keys::Up, keys::Down}, 14},
      {{keys::Left, keys::Right}, 6},
      {{keys::Space}, 9},
      {{keys::Enter}, 11},
      {{keys::Esc}, 3},
      {{keys::Tab}, 3},
      {chars("0123456789"), 12},
      {chars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), 10},
      {chars("yYnN"), 10},
      {functionKeys, 6},
      {{keys::F(12)}, 2},  // taking picks back, answered by the y and n above
      {{keys::PgUp, keys::PgDn}, 4},
      {{keys::Home, keys::End}, 2},
      {{keys::Backspace}, 2},
      {{keys::Ins, keys::Del}, 2},
      {chars(".*?:\\/-,\"' "), 2},
      {unused, 1},
      {chars("\x01\x03\x7f\x80\xe9\xff"), 1},
  };
  // Built in the order of entries_, because the number drawn from pick_ is used as an index into
  // it.
  std::vector<int> weights;
  for (const auto& e : entries_) weights.push_back(e.weight);
  pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

std::string KeyAlphabet::Next(std::mt19937_64& rng) const {
  auto pick = pick_;  // the distribution keeps no state worth sharing
  const Entry& e = entries_[pick(rng)];
  // Both bounds are included, hence the - 1. A group without keys would make the upper bound wrap
  // round, so no group may be empty.
  std::uniform_int_distribution<std::size_t> which(0, e.keys.size() - 1);
  return e.keys[which(rng)];
}

// Gives every key a printable name for the list of a replayed session, so that control bytes don't
// reach the terminal.
std::string KeyAlphabet::KeyName(const std::string& key) {
  if (keys::IsExtended(key)) {
    const int scan = keys::ScanCode(key);
    // F1 to F10 have scan codes in a row, so kF1 + 4 is F5. F11 and F12 lie elsewhere, and the
    // next line needs kF12 to follow directly on kF11.
    if (scan >= keys::kF1 && scan < keys::kF1 + 10) return "F" + std::to_string(scan - keys::kF1 + 1);
    if (scan == keys::kF11 || scan == keys::kF12) return "F" + std::to_string(scan - keys::kF11 + 11);
    switch (scan) {
      case keys::kUp: return "Up";
      case keys::kDown: return "Down";
      case keys::kLeft: return "Left";
      case keys::kRight: return "Right";
      case keys::kPgUp: return "PgUp";
      case keys::kPgDn: return "PgDn";
      case keys::kHome: return "Home";
      case keys::kEnd: return "End";
      case keys::kIns: return "Ins";
      case keys::kDel: return "Del";
      default: return "Ext" + std::to_string(scan);
    }
  }
  // An empty key counts as byte 0 and prints as Byte0. Through unsigned char, \xe9 becomes 233 and
  // not a negative number.
  const auto c = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
  switch (c) {
    case keys::kEnter: return "Enter";
    case keys::kEsc: return "Esc";
    case keys::kTab: return "Tab";
    case keys::kBackspace: return "Backspace";
    case keys::kSpace: return "Space";
    default: break;
  }
  if (c < 32 || c >= 127) return "Byte" + std::to_string(c);
  return key;
}

// seed_seq uses 32 bits of each value, so the seed goes in as two halves. The number of the
// enumerator goes in too: a new order of Program would change the keys that an old seed stands
// for.
std::mt19937_64 SessionGenerator(std::uint64_t seed, Program program, int run, int session) {
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                    static_cast<std::uint32_t>(program), static_cast<std::uint32_t>(run),
                    static_cast<std::uint32_t>(session)};
  return std::mt19937_64(seq);
}

LeagueSnapshot LeagueSnapshot::Take() { return {ReadIfThere(kMasterFileName), ReadIfThere(kRealTeamFileName)}; }

// Holds the file to these rules: it never shrinks, grows by whole records and only when the draft
// ran, and keeps its old bytes except in the columns the editor may rewrite.
std::vector<std::string> CheckMasterFile(const std::string& before, const std::string& after, bool draftRan,
                                         bool editorRan) {
  std::vector<std::string> findings;
  if (after.size() < before.size()) {
    findings.push_back("MASTER.GRX shrank from " + std::to_string(before.size()) + " to " +
                       std::to_string(after.size()) + " bytes");
    // The loops below index after by the length of before, so a shorter file must not reach them.
    return findings;
  }
  const std::size_t grown = after.size() - before.size();
  if (grown != 0 && !draftRan) findings.push_back("MASTER.GRX grew by " + std::to_string(grown) + " bytes without GRXDRAFT");
  if (grown % kMasterRecordLength != 0)
    findings.push_back("MASTER.GRX grew by " + std::to_string(grown) + " bytes, not by whole records");
  for (std::size_t i = 0; i < before.size() && findings.size() < 5; ++i) {
    if (before[i] == after[i]) continue;
    // Bytes are compared over the whole file, line ends included; the remainder gives the place
    // within the record, counted from 0.
    const std::size_t offset = i % kMasterRecordLength;
    if (editorRan && EditorMayChange(offset)) continue;
    findings.push_back("MASTER.GRX record " + std::to_string(i / kMasterRecordLength + 1) + " column " +
                       std::to_string(offset + 1) + " changed" + (editorRan ? "" : " without GRXEDIT"));
    // Moves to the last byte of this record, and the ++i of the loop then enters the next one.
    i += kMasterRecordLength - offset - 1;  // one finding per record
  }
  // The loop above lets the editor's columns pass whatever they hold, so the rewritten records are
  // read here: the position must be one of the league's and the inactive mark 0 or 1.
  if (editorRan) {
    const auto old = Records(before);
    const auto now = Records(after);
    for (std::size_t k = 0; k < old.size() && findings.size() < 5; ++k) {
      if (old[k] == now[k]) continue;
      const PlayerRecord r = ParsePlayerRecord(now[k]);
      if (r.currentPosition < 1 || r.currentPosition > kPositionCount || (r.inactive != 0 && r.inactive != 1))
        findings.push_back("MASTER.GRX record " + std::to_string(k + 1) + " was rewritten as \"" + now[k] + "\"");
    }
  }
  // Walks the records added behind the old end. If the growth is not in whole records the loop is
  // skipped, since the cuts would fall in the wrong places and the growth has been reported
  // already.
  for (std::size_t at = before.size(); at + kMasterRecordLength <= after.size() && grown % kMasterRecordLength == 0;
       at += kMasterRecordLength) {
    const std::string record = after.substr(at, kMasterRecordLength);
    const std::string where = "free-agent record " + std::to_string(at / kMasterRecordLength + 1) + " \"" +
                              record.substr(0, kMasterLineLength) + "\": ";
    // What follows the line within a record has to be exactly the two bytes of the line end.
    if (record.substr(kMasterLineLength) != "\r\n") findings.push_back(where + "does not end with CR LF");
    if (record.substr(33, 3) != "239") findings.push_back(where + "lacks 239 in columns 34-36");
    const PlayerRecord r = ParsePlayerRecord(record.substr(0, kMasterLineLength));
    // A free agent is appended with one position in both its columns; an
    // editor run later in the session may convert column 5 only.
    if (PlayerRecordProblem(r) || !IsPosition(r.currentPosition) || !IsPosition(r.originalPosition) ||
        (r.originalPosition != r.currentPosition && !editorRan))
      findings.push_back(where + "holds no usable position");
  }
  return findings;
}

// Adds the present position of each player to the set of those he has held. The table only grows
// and nothing is taken out, so a position held for a single session is still known at the end of
// the run. Free agents appended later get their own sets from then on.
void PositionHistory::Note(const std::string& master) {
  const auto records = Records(master);
  if (held_.size() < records.size()) held_.resize(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) held_[k].insert(ParsePlayerRecord(records[k]).currentPosition);
}

// Players count from 1, and one that was never noted gives false. Two or more positions always
// include one that differs from the given one, so the sets need comparing only when they hold a
// single entry: {2} asked about 2 is false, {2, 3} asked about 2 is true.
bool PositionHistory::HeldOtherThan(int k, int position) const {
  if (k < 1 || k > static_cast<int>(held_.size())) return false;
  const auto& held = held_[static_cast<std::size_t>(k - 1)];
  return held.size() > 1 || (held.size() == 1 && *held.begin() != position);
}

std::vector<std::string> CheckDraftFiles(const std::string& master, const PositionHistory* history) {
  std::vector<std::string> findings;
  const auto records = Records(master);
  for (const auto& name : DraftFileNames()) {
    // This file's mere presence after a session is the finding; it isn't read as a draft. Case is
    // ignored, as it is for the extension.
    if (Lower(name) == Lower(kCutBackFileName)) {
      findings.push_back(name + " was left behind");
      continue;
    }
    auto more = CheckOneDraft(name, records, history);
    findings.insert(findings.end(), more.begin(), more.end());
  }
  return findings;
}

// A league without the file passes. Otherwise the file is loaded through LoadColors, into a
// console of its own so that the session's screen stays untouched.
std::vector<std::string> CheckColorsFile() {
  if (!files::Exists("COLORS.KSV")) return {};
  HeadlessPlatform quiet;
  ConsoleState cs(quiet);
  // -1 lies outside the allowed 0 to 15, so a box kind that loading leaves unset is reported like
  // a wrong colour.
  cs.colors.fill(-1);
  try {
    LoadColors(cs);
  } catch (const std::exception& e) {
    return {std::string("COLORS.KSV cannot be read: ") + e.what()};
  }
  std::vector<std::string> findings;
  for (int k = 1; k <= 4; ++k) {
    const int c = cs.colors[static_cast<std::size_t>(k)];
    if (c < 0 || c > 15)
      findings.push_back("COLORS.KSV gives box kind " + std::to_string(k) + " colour " + std::to_string(c) +
                         " (line \"" + ReadColorsLine() + "\")");
  }
  return findings;
}

// Takes the second snapshot itself, so it must be called once the session is over and while the
// process still stands in its folder.
std::vector<std::string> CheckLeague(const LeagueSnapshot& before, const std::set<Program>& ran,
                                     const PositionHistory* history) {
  const LeagueSnapshot after = LeagueSnapshot::Take();
  std::vector<std::string> findings =
      CheckMasterFile(before.master, after.master, ran.count(Program::Draft) != 0, ran.count(Program::Editor) != 0);
  // The team file has to stay as it was, byte for byte, whichever programs ran.
  if (after.teams != before.teams) findings.push_back("FOOTBALL.TEM changed");
  for (auto&& more : {CheckDraftFiles(after.master, history), CheckColorsFile()})
    findings.insert(findings.end(), more.begin(), more.end());
  return findings;
}

// The first program must be one of this build. Every later one comes from ProgramNamed, so its
// entry is known to exist. onKey runs at each read and onStart before each start; either may be
// empty.
SessionReport RunSession(Program program, HeadlessPlatform& platform,
                         const std::function<void(const HeadlessPlatform&)>& onKey,
                         const std::function<void(Program)>& onStart) {
  SessionReport report;
  const std::size_t queued = platform.keysLeft();
  bool cursorReported = false;
  platform.setOnRead([&](const HeadlessPlatform& p) {
    const int row = p.screen().cursorRow();
    const int col = p.screen().cursorColumn();
    // Reported once a session, because the callback runs at every read and a cursor left outside
    // would repeat the finding for each key.
    if ((row < 1 || row > ScreenBuffer::kRows || col < 1 || col > ScreenBuffer::kCols) && !cursorReported) {
      cursorReported = true;
      report.findings.push_back("the cursor stood at row " + std::to_string(row) + " column " + std::to_string(col));
      report.findingScreen = p.dump();
    }
    // The test for an empty findingScreen keeps this to one finding a session, and leaves it out
    // when a stray cursor was reported first.
    if (p.row(20).find("Please note!") != std::string::npos && p.row(21).find("main menu") != std::string::npos &&
        report.findingScreen.empty()) {
      report.findings.push_back(std::string(ProgramName(program)) + " showed an error without words: " + Trimmed(p.row(20)));
      report.findingScreen = p.dump();
    }
    if (onKey) onKey(p);
  });
  // A row of hand-overs that reads no key would go round for ever.
  constexpr int kMostStartsWithoutAKey = 50;
  int startsWithoutAKey = 0;
  std::size_t keysAtLastStart = platform.keysLeft();
  for (;;) {
    report.ran.insert(program);
    // Called before the program begins, so the caller sees the files as the program will find
    // them.
    if (onStart) onStart(program);
    std::optional<ProgramStart> next;
    try {
      next = EntryOf(program)(platform);
    } catch (const KeysExhausted&) {
      // Running out of keys is the normal end of a session. It is caught ahead of the general
      // handlers so that it isn't reported as an escaped error.
      break;
    } catch (const GrxError& e) {
      report.findings.push_back(std::string(ProgramName(program)) + " let error " + std::to_string(e.number()) +
                                " escape: " + e.what());
      break;
    } catch (const std::exception& e) {
      report.findings.push_back(std::string(ProgramName(program)) + " let " + typeid(e).name() +
                                " escape: " + e.what());
      break;
    } catch (...) {
      report.findings.push_back(std::string(ProgramName(program)) + " let an unknown exception escape");
      break;
    }
    // No next program means that this one ended for good; the keys left over stay unread.
    if (!next) break;
    const auto following = ProgramNamed(next->name);
    if (!following) {
      report.findings.push_back(std::string(ProgramName(program)) + " started " + next->name +
                                ", which is not one of the programs");
      break;
    }
    // Any key read since the last start sets the count back to 0. The finding comes at 51
    // hand-overs in a row without one, so a few quick changes between programs pass.
    startsWithoutAKey = platform.keysLeft() == keysAtLastStart ? startsWithoutAKey + 1 : 0;
    keysAtLastStart = platform.keysLeft();
    if (startsWithoutAKey > kMostStartsWithoutAKey) {
      report.findings.push_back("the programs start one another without reading a key");
      break;
    }
    program = *following;
  }
  // The callback holds references to locals of this function, and the platform outlives them, so
  // it has to be taken out before the return.
  platform.setOnRead({});
  report.keysUsed = queued - platform.keysLeft();
  report.lastScreen = platform.dump();
  return report;
}

// Finishes a copy of each open draft of the current folder and checks that the old picks survive
// and the draft fills up. The league itself is only read. The caller's count goes up by one for
// each draft tried, whatever comes of it.
std::vector<std::string> CheckDraftsContinue(const std::string& grxSeed, int& continued,
                                             const PositionHistory* history) {
#ifndef GRX_STRESS_HAVE_DRAFT
  (void)grxSeed;
  (void)continued;
  (void)history;
  return {};
#else
  std::vector<std::string> findings;
  // Kept as a full path because the loop works inside other folders while it goes through the
  // drafts.
  const fs::path league = fs::current_path();
  for (const auto& name : DraftFileNames()) {
    DraftContents draft;
    try {
      draft = ReadDraft(name);
    } catch (const GrxError&) {
      continue;  // CheckDraftFiles says so
    }
    DraftHeader& h = draft.header;
    const int slots = h.ownerCount * h.roundCount;
    // Designated order asks for every owner; those drafts need keys of their own.
    // A draft without a pick is started anew (the setup dialog).
    if (h.order == 'D' || static_cast<int>(draft.pickLines.size()) >= slots || draft.pickLines.empty()) continue;

    ++continued;
    LeagueFolder scratch(league);
    // LeagueFolder has just put the data files there, so copying must overwrite them: the draft
    // has to be continued against the master file as the sessions left it.
    for (const auto& e : fs::directory_iterator(league))
      if (e.is_regular_file()) fs::copy_file(e.path(), scratch.path() / e.path().filename(), fs::copy_options::overwrite_existing);
    // Made after scratch and so destroyed before it: the process is back in the league folder when
    // the copy is removed, also when a continue leaves the loop body early.
    InDirectory in(scratch.path());
    // Every owner becomes a computer in the copy, so that the rest of the
    // draft needs no keys; the picks made so far stay as they are.
    for (int o = 1; o <= h.ownerCount; ++o) h.ownerIsComputer[static_cast<std::size_t>(o)] = true;
    {
      // Replaces the draft in the copy, where the bare name now leads. The block closes the writer
      // before the draft program opens the same file.
      files::TextWriter copy(name, files::TextWriter::Mode::Replace);
      copy.writeLine(FormatHeader(h));
      for (const auto& line : draft.pickLines) copy.writeLine(line);
      copy.commit();
    }
    HeadlessPlatform p;
    p.setSetting("GRX_SEED", grxSeed);
    p.setSetting("GRX_PRINTER", (scratch.path() / "printer.out").string());
    p.addProgram(kMenuProgram);
    const std::string stem = fs::path(name).stem().string();
    p.pushKey("n");  // not a contest
    // The draft is asked for by its name without the extension, in capitals.
    p.type(Upper(stem));
    p.pushKeys({keys::Enter, "y", "n"});  // continue it, no drafter's aid
    try {
      // Either way out will do, a return or a wait for a key that isn't there, because the file
      // left on disk is what gets judged.
      RunDraftProgram(p);
    } catch (const KeysExhausted&) {
    }
    const std::string say = name + " (" + std::to_string(draft.pickLines.size()) + " of " + std::to_string(slots) +
                            " picks) continued: ";
    const DraftContents done = ReadDraft(name);
    // A league may need more players of a position than the master file
    // holds; the draft then stops with every pick it made kept.
    const bool ranOut = p.shows("ran out of players at position");
    // The editor may have moved more players to one position than the draft
    // program's tables hold; it then refuses the master file in words.
    const bool refused = p.row(20).find("MASTER.GRX holds more than") != std::string::npos;
    // A draft stopped at 120 of 150 picks is a finding unless the screen gives one of the two
    // accepted reasons. The screen goes into the text because the copy is gone once the loop moves
    // on.
    if (static_cast<int>(done.pickLines.size()) != slots && !ranOut && !refused) {
      std::string screen;
      for (const auto& row : p.dump())
        if (!Trimmed(row).empty()) screen += "\n    |" + row + "|";
      findings.push_back(say + "holds " + std::to_string(done.pickLines.size()) + " picks; the screen:" + screen);
      continue;
    }
    // Every pick made before stays where it was, the round begun included.
    const std::size_t kept = draft.pickLines.size();
    // The length is tested first because std::equal reads as many lines from the new draft as the
    // old one has.
    if (done.pickLines.size() < kept)
      findings.push_back(say + "only " + std::to_string(done.pickLines.size()) + " of its " + std::to_string(kept) +
                         " picks are left");
    else if (!std::equal(draft.pickLines.begin(), draft.pickLines.end(), done.pickLines.begin()))
      findings.push_back(say + "the picks made before changed");
    // The finished copy must also pass the usual draft checks, with the same history, as its old
    // picks may count players under positions they held earlier.
    for (auto& f : CheckDraftFiles(files::ReadBytes(kMasterFileName), history)) findings.push_back(say + f);
  }
  return findings;
#endif
}

LeagueFolder::LeagueFolder(const fs::path& dataDir) {
  std::string pattern = (fs::temp_directory_path() / "grx-stress-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so the pattern must be a string of our own that
  // can be changed, and path_ is taken from it afterwards. It also creates the folder, so two runs
  // at once don't share one.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
  // A file that the data folder lacks is passed over without an error.
  for (const char* file : {"FOOTBALL.TEM", "MASTER.GRX", "KVT.HLP", "KVTDRAFT.HLP"})
    if (fs::exists(dataDir / file)) fs::copy_file(dataDir / file, path_ / file);
}

// A folder marked with keep stays for whoever looks into the failure. Removal uses an error code
// because a destructor must not throw.
LeagueFolder::~LeagueFolder() {
  if (keep_) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// previous_ is set before the body changes the directory. The current directory belongs to the
// whole process, so nested objects must end in reverse order, as they do when they are locals.
InDirectory::InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }

InDirectory::~InDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace grx::testing
