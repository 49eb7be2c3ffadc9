// Draft files: `draftName`.90F holds a header line with the league's
// settings and then one line per pick in the order the picks were made;
// `draftName`.FZF holds the owners' team names.
//
// Header (35 characters): 1-2 owner count, 3 order letter (S switchback,
// F forward, D designated), 4-5 round count, 6-21 one kind per owner 1-16
// ("0" human, "1" computer), 22-35 the requirements of positions 1-7 in two
// characters each.
//
// Pick line (34 or 35 characters): 1-5 player number (a blank, the digits,
// a blank, blanks up to column 5), 6-25 name, 26-27 counted position's
// abbreviation, 28 blank, 29-31 real team abbreviation, 32 blank, 33-35 the
// owner number with its leading blank.
//
// A draft drafted by a plan (`draftName`.PLN) is written in designated
// order, so that each pick line's owner is the pick's holder for every
// reader, and its header carries " PLAN" in columns 36-40, past the columns
// any reader takes.  A draft whose computer owners draft by ADP carries a
// blank and "A" after that (or in columns 36-37 without a plan).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/positions.h"
#include "platform/files.h"

namespace grx {

inline constexpr int kMaxOwners = 16;
inline constexpr int kMinOwners = 2;
inline constexpr int kMaxRounds = 60;
inline constexpr char kDraftExtension[] = ".90F";
inline constexpr char kTeamNameExtension[] = ".FZF";
inline constexpr char kCutBackFileName[] = "temprary.90F";

struct DraftHeader {
  int ownerCount = 0;
  char order = 'S';
  int roundCount = 0;
  std::array<bool, kMaxOwners + 1> ownerIsComputer{};  // 1-16; 0 unused
  std::array<int, kPositionCount + 1> requirement{};   // 1-7; 0 unused
  bool planned = false;  // drafted by the draft's plan
  // The computer owners draft by ADP.  A header without the mark drafts by
  // the tier rules; readers that take only the seven requirements pass
  // over it.
  bool draftByAdp = false;
};

// The 35 header characters, then " PLAN" for a planned draft and " A" when
// the computer owners draft by ADP; owners beyond ownerCount are written as
// computers.
std::string FormatHeader(const DraftHeader& header);

// The header's fields by their columns, numbers by their decimal value; an
// owner is a computer when its character reads as a value other than 0.
// Nothing is checked here (see HeaderProblem).
DraftHeader ParseHeader(std::string_view line);

// Why a header cannot be drafted or reported on (owners outside 2-16, an
// unknown order letter, rounds outside 1-60 or not the sum of the
// requirements), or nothing when it can.
std::optional<std::string> HeaderProblem(const DraftHeader& header);

struct PickLine {
  int playerNumber = 0;
  std::string playerName;      // 20 characters
  std::string positionAbbrev;  // 2 characters
  std::string teamAbbrev;      // 3 characters
  int owner = 0;
};

// The pick line's text without its line end.  Player numbers are 1-999
// (std::invalid_argument otherwise: a fourth digit would run into the name).
std::string FormatPickLine(const PickLine& pick);

// The fields by their columns; the player number is columns 1-4.  Columns
// beyond a short line read as blanks.
PickLine ParsePickLine(std::string_view line);

// Where pick line j (from 1, the line after the header) stands.
struct PickPlace {
  int round = 0;
  int slot = 0;   // the pick's place within its round, 1 to ownerCount
  int owner = 0;
};
// `writtenOwner` is the owner number of the line, used in designated order.
PickPlace PlaceOfPick(int j, int ownerCount, char order, int writtenOwner);

// Complete rounds of a draft file of `lineCount` lines (header included):
// INT((lineCount - 1) / ownerCount).  ownerCount must be at least 1.
int CompleteRounds(int lineCount, int ownerCount);

// A name a draft file may carry: 1 to 8 letters, digits and the punctuation
// of DOS file names.  Refused: "." (the extension is the program's), "/" and
// "\" (they would reach another directory), blanks, control characters and
// every other character a DOS name cannot hold.
bool IsAcceptableDraftName(const std::string& name);

// The draft listing above the name box keeps to the rows down to this one.
inline constexpr int kDraftListingLastRow = 10;

std::string DraftFileName(const std::string& draftName);
std::string TeamNameFileName(const std::string& draftName);

struct DraftContents {
  DraftHeader header;
  std::vector<std::string> pickLines;  // without line ends
  // A last line without its line end: the pick line is written with its
  // line end in one write, so such a line was cut short by a failed write
  // and is no pick (not in pickLines).
  bool lastLineCutShort = false;
  int lineCount() const { return static_cast<int>(pickLines.size()) + 1; }
};

// Reads a whole draft file without judging it.  An empty file throws
// GrxError 62.
DraftContents ReadDraftLines(const std::string& fileName);

// ReadDraftLines, and a header HeaderProblem finds fault with throws
// GrxError 13 with the reason.
DraftContents ReadDraft(const std::string& fileName);

// Why a draft file's contents can be neither drafted on nor reported on, or
// nothing: an unusable header (HeaderProblem), more pick lines than the
// owners and rounds make, a pick line naming a player outside
// 1-`playerCapacity` (the most a player table holds), a player drafted
// twice, in designated order an owner outside the draft, or a pick line
// that holds a control character or an unknown position.  Each reason
// is short (under 50 characters), so that a file name and a few words more
// fit one screen row.
std::optional<std::string> DraftProblem(const DraftContents& contents, int playerCapacity);

// DraftProblem's reason with the line of the file at fault: 1 for the
// header, j + 1 for pick j, the first line past the last slot for picks
// more than the owners and rounds make.
struct DraftFault {
  int line = 0;
  std::string reason;
};
std::optional<DraftFault> FindDraftFault(const DraftContents& contents, int playerCapacity);

// A draft file open for appending pick lines.  Each line goes to the file at
// once, in one write, so a draft stopped at any moment keeps every pick made.
class DraftFile {
 public:
  // Creates (or replaces) `draftName`.90F with the header, then opens it for
  // appending.
  static DraftFile Create(const std::string& draftName, const DraftHeader& header);
  static DraftFile OpenForAppend(const std::string& fileName);

  void Append(const PickLine& pick);
  void Sync();
  void Close();
  const std::string& fileName() const { return fileName_; }

 private:
  explicit DraftFile(const std::string& fileName);
  std::string fileName_;
  std::unique_ptr<files::TextWriter> writer_;
};

// Cuts a draft file back to its header and its first `pickLines` pick
// lines (a line cut short after them goes): the lines are copied into
// temprary.90F, which then takes the draft file's place in one rename (the
// draft file is never missing, even for a moment).  Returns the file open
// for appending.  A cut-back under way in another window throws 55.
DraftFile CutBack(const std::string& fileName, long pickLines);

// A cut-back stopped between its copy and its rename (a kill) leaves
// temprary.90F beside a draft file it never replaced: the copy is taken
// away, and the draft stands as it was before the cut-back.  A cut-back
// under way in another window is left to finish.
void SettleCutBack();

// Writes `draftName`.FZF: for owners 1 to ownerNames.size() - 1 (entry 0
// unused) the 14-character name and 180 blanks.
void WriteTeamNameFile(const std::string& draftName, const std::vector<std::string>& ownerNames);

// The owners' names of `draftName`.FZF, owner i in entry i (entry 0 unused):
// the first 14 characters of each line, trailing blanks kept.
std::vector<std::string> ReadTeamNameFile(const std::string& draftName);

}  // namespace grx
