/*
 * Turns a draft into fixed-column text and back: a header line, then a line per pick, with owner
 * names in a second file. The formatting and parsing helpers share one column layout, so a change
 * to either side has to be made in both. Reading parses first and judges afterwards: HeaderProblem
 * checks the header, and FindDraftFault goes on through the picks. Writing goes through DraftFile,
 * which creates the header and then appends picks. Shortening a draft copies the lines to keep and
 * renames the copy over the original.
 */
#include "datafiles/draft_file.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "vocabulary/decimal.h"
#include "platform/error.h"
#include "platform/locks.h"

namespace grx {

namespace {

// Columns count from 1. Owner count, order and round count take columns 1-5, the owner kinds 6-21
// with one column an owner, and the requirements start at 22 with two columns a position, so
// position 3 sits in 26-27.
constexpr int kOwnerKindsColumn = 6;
constexpr int kRequirementsColumn = 22;
constexpr int kOwnerNameWidth = 14;
constexpr std::size_t kTeamNameFill = 180;
constexpr std::string_view kPlannedMark = " PLAN";

std::string TwoColumns(long n) { return RightField(FormatNumber(n), 2); }

int Value(std::string_view line, int first, int last) {
  return static_cast<int>(ReadDecimal(Columns(line, first, last)));
}

// After the requirements (and the plan's mark): a blank and "A" for
// drafting by ADP.
constexpr std::string_view kAdpMark = " A";

// The plan's mark is optional, so it is stripped before the test. " A" and " PLAN A" count as
// marked, " PLAN" alone does not, and " AB" fails because only a blank or the line's end may
// follow the letter. The length test also keeps substr from throwing on a line shorter than 35
// columns.
bool AdpMarked(std::string_view line) {
  constexpr std::size_t kAfterRequirements = 35;
  if (line.size() <= kAfterRequirements) return false;
  std::string_view marks = line.substr(kAfterRequirements);
  if (marks.starts_with(kPlannedMark)) marks.remove_prefix(kPlannedMark.size());
  return marks.starts_with(kAdpMark) && (marks.size() == kAdpMark.size() || marks[kAdpMark.size()] == ' ');
}

// These are the letters PlaceOfPick handles, in capitals only. An order added here needs a case
// there, or a header that passes the check makes PlaceOfPick throw.
bool KnownOrder(char order) { return order == 'S' || order == 'F' || order == 'D'; }

}  // namespace

std::string FormatHeader(const DraftHeader& header) {
  std::string line = TwoColumns(header.ownerCount) + header.order + TwoColumns(header.roundCount);
  // Owners beyond the count are written as '1', so they read back as computer owners.
  // ownerIsComputer for such an owner therefore says nothing about a real one.
  for (int owner = 1; owner <= kMaxOwners; ++owner)
    line += owner > header.ownerCount || header.ownerIsComputer[static_cast<std::size_t>(owner)] ? '1' : '0';
  for (int p = 1; p <= kPositionCount; ++p) line += TwoColumns(header.requirement[static_cast<std::size_t>(p)]);
  if (header.planned) line += kPlannedMark;
  if (header.draftByAdp) line += kAdpMark;
  return line;
}

// Takes the fields as they stand, with no range checks. Run HeaderProblem on the result before
// using its counts.
DraftHeader ParseHeader(std::string_view line) {
  DraftHeader header;
  header.ownerCount = Value(line, 1, 2);
  header.order = Columns(line, 3, 3)[0];
  header.roundCount = Value(line, 4, 5);
  for (int owner = 1; owner <= kMaxOwners; ++owner) {
    const int column = kOwnerKindsColumn + owner - 1;
    header.ownerIsComputer[static_cast<std::size_t>(owner)] = Value(line, column, column) != 0;
  }
  for (int p = 1; p <= kPositionCount; ++p) {
    const int column = kRequirementsColumn + 2 * (p - 1);
    header.requirement[static_cast<std::size_t>(p)] = Value(line, column, column + 1);
  }
  header.planned = Columns(line, 36, 40) == kPlannedMark;
  header.draftByAdp = AdpMarked(line);
  return header;
}

// Returns the first problem found, or nullopt for a usable header.
std::optional<std::string> HeaderProblem(const DraftHeader& header) {
  if (header.ownerCount < kMinOwners || header.ownerCount > kMaxOwners)
    return "the owner count " + std::to_string(header.ownerCount) + " is not 2-16";
  if (!KnownOrder(header.order)) {
    // A control character or a byte outside ASCII is left out of the message instead of being
    // quoted.
    const bool printable = header.order > ' ' && header.order < 127;
    return std::string("the draft order ") + (printable ? std::string("\"") + header.order + "\" " : "") +
           "is not S, F or D";
  }
  if (header.roundCount < 1 || header.roundCount > kMaxRounds)
    return "the round count " + std::to_string(header.roundCount) + " is not 1-60";
  // Negatives are refused before the sum is taken, since one could cancel out: -1 and 3 would pass
  // for 2 rounds.
  for (int p = 1; p <= kPositionCount; ++p)
    if (header.requirement[static_cast<std::size_t>(p)] < 0) return "a requirement is negative";
  // Position numbers start at 1, so element 0 is skipped.
  const int sum = std::accumulate(header.requirement.begin() + 1, header.requirement.end(), 0);
  if (sum != header.roundCount)
    return "the requirements add up to " + std::to_string(sum) + ", not " + std::to_string(header.roundCount) +
           " rounds";
  return std::nullopt;
}

// Lays out the number in columns 1-5, the name in 6-25, the position in 26-27, the team in 29-31
// and the owner from 33, with blanks at 28 and 32. ParsePickLine reads these same columns. A
// player number outside 1-999 throws.
std::string FormatPickLine(const PickLine& pick) {
  if (pick.playerNumber < 1 || pick.playerNumber > 999)
    throw std::invalid_argument("player number " + std::to_string(pick.playerNumber) + " does not fit a pick line");
  return LeftField(FormatNumber(pick.playerNumber) + " ", 5) + LeftField(pick.playerName, 20) +
         LeftField(pick.positionAbbrev, 2) + " " + LeftField(pick.teamAbbrev, 3) + " " + FormatNumber(pick.owner);
}

PickLine ParsePickLine(std::string_view line) {
  PickLine pick;
  pick.playerNumber = Value(line, 1, 4);
  pick.playerName = Columns(line, 6, 25);
  pick.positionAbbrev = Columns(line, 26, 27);
  pick.teamAbbrev = Columns(line, 29, 31);
  pick.owner = Value(line, 33, 35);
  return pick;
}

// Works out round and slot from the pick's number, counted from 1. With 10 owners, pick 13 is
// round 2, slot 3: order F gives it to owner 3, while S runs even rounds backwards and gives it to
// owner 11 - 3 = 8. Under D the owner can't be derived, so the one written on the pick line is
// passed through unchecked.
PickPlace PlaceOfPick(int j, int ownerCount, char order, int writtenOwner) {
  if (j < 1 || ownerCount < 1) throw std::invalid_argument("pick lines and owners count from 1");
  PickPlace place;
  place.round = (j - 1) / ownerCount + 1;
  place.slot = j - (place.round - 1) * ownerCount;
  switch (order) {
    case 'F':
      place.owner = place.slot;
      break;
    case 'S':
      place.owner = place.round % 2 == 1 ? place.slot : ownerCount + 1 - place.slot;
      break;
    case 'D':
      place.owner = writtenOwner;
      break;
    default:
      throw std::invalid_argument(std::string("unknown draft order ") + order);
  }
  return place;
}

// One is taken off before dividing, and a part round is dropped: with 10 owners, a lineCount of 31
// gives 3 and 30 gives 2.
int CompleteRounds(int lineCount, int ownerCount) {
  if (ownerCount < 1) throw std::invalid_argument("a draft has at least one owner");
  return static_cast<int>(IntPart(static_cast<double>(lineCount - 1) / ownerCount));
}

// Accepts 1 to 8 characters: ASCII letters, digits and the listed punctuation. Dots, blanks,
// colons and slashes are refused, so the name can't bring its own extension or folder.
bool IsAcceptableDraftName(const std::string& name) {
  constexpr std::string_view kDosPunctuation = "!#$%&'()-@^_`{}~";
  if (name.empty() || name.size() > 8) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool letterOrDigit = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (!letterOrDigit && kDosPunctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string DraftFileName(const std::string& draftName) { return draftName + kDraftExtension; }
std::string TeamNameFileName(const std::string& draftName) { return draftName + kTeamNameExtension; }

DraftContents ReadDraftLines(const std::string& fileName) {
  // One reading of the file gives both the lines and the last byte: a
  // draft being written meanwhile cannot pair the lines of one moment with
  // the end of another.
  files::FileContent file = files::ReadFile(fileName);
  // The last byte has to be taken here, because the next line moves the content into the reader.
  const char last = file.bytes.empty() ? '\0' : file.bytes.back();
  files::TextReader reader(std::move(file));
  if (reader.atEnd()) throw GrxError(err::kInputPastEnd, 0, reader.name() + " is empty");
  DraftContents contents;
  contents.header = ParseHeader(reader.readLine());
  while (!reader.atEnd()) contents.pickLines.push_back(reader.readLine());
  // A last pick without a line end may be half written and still parse: owner 12 cut after its
  // first digit would read as owner 1. The line is dropped and flagged instead. A file holding
  // only a header keeps it, line end or not.
  if (!contents.pickLines.empty() && last != '\n' && last != '\r') {
    contents.pickLines.pop_back();
    contents.lastLineCutShort = true;
  }
  return contents;
}

// Refuses an unusable header by throwing, but leaves the picks unjudged; FindDraftFault covers
// those.
DraftContents ReadDraft(const std::string& fileName) {
  DraftContents contents = ReadDraftLines(fileName);
  if (const auto problem = HeaderProblem(contents.header))
    throw GrxError(err::kTypeMismatch, 0, "the header of " + files::Resolve(fileName) + " cannot be used: " + *problem);
  return contents;
}

std::optional<DraftFault> FindDraftFault(const DraftContents& contents, int playerCapacity) {
  const DraftHeader& header = contents.header;
  if (const auto problem = HeaderProblem(header)) return DraftFault{1, *problem};
  const long picks = static_cast<long>(contents.pickLines.size());
  const long slots = static_cast<long>(header.ownerCount) * header.roundCount;
  if (picks > slots)
    return DraftFault{static_cast<int>(slots) + 2, std::to_string(picks) + " picks; " +
                                                       std::to_string(header.ownerCount) + " owners x " +
                                                       std::to_string(header.roundCount) + " rounds make " +
                                                       std::to_string(slots)};
  std::map<int, long> firstPick;  // player number -> the pick that drafted him
  for (long j = 1; j <= picks; ++j) {
    const std::string& line = contents.pickLines[static_cast<std::size_t>(j - 1)];
    const PickLine pick = ParsePickLine(line);
    const std::string which = "pick " + std::to_string(j);
    const auto fault = [j](std::string reason) { return DraftFault{static_cast<int>(j) + 1, std::move(reason)}; };
    // Comes before the checks whose messages quote text from the line, so no control character
    // gets into those messages.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
      return fault(which + " holds a control character");
    if (pick.playerNumber < 1 || pick.playerNumber > playerCapacity)
      return fault(which + " names player " + std::to_string(pick.playerNumber) + ", not 1-" +
                   std::to_string(playerCapacity));
    // emplace leaves an existing entry alone, so on a repeat at->second is still the earlier pick
    // and the message can name both.
    const auto [at, first] = firstPick.emplace(pick.playerNumber, j);
    if (!first)
      return fault("player " + std::to_string(pick.playerNumber) + " drafted twice (picks " +
                   std::to_string(at->second) + " and " + std::to_string(j) + ")");
    // Only order D takes the owner from the line; for S and F PlaceOfPick computes it, so the
    // written one is not checked.
    if (header.order == 'D' && (pick.owner < 1 || pick.owner > header.ownerCount))
      return fault(which + " names owner " + std::to_string(pick.owner) + "; the owners are 1-" +
                   std::to_string(header.ownerCount));
    if (PositionOfAbbrev(pick.positionAbbrev) == 0)
      return fault(which + (pick.positionAbbrev.find_first_not_of(' ') == std::string::npos
                                ? " names no position"
                                : " names an unknown position " + pick.positionAbbrev));
  }
  return std::nullopt;
}

std::optional<std::string> DraftProblem(const DraftContents& contents, int playerCapacity) {
  auto fault = FindDraftFault(contents, playerCapacity);
  if (!fault) return std::nullopt;
  return std::move(fault->reason);
}

// The writer is opened with fileName_, and members are initialised in the order they are declared,
// so fileName_ has to be declared before writer_.
DraftFile::DraftFile(const std::string& fileName)
    : fileName_(files::Resolve(fileName)),
      writer_(std::make_unique<files::TextWriter>(fileName_, files::TextWriter::Mode::Append)) {}

// The header is committed before the file is opened again for appending, so that picks land after
// it.
DraftFile DraftFile::Create(const std::string& draftName, const DraftHeader& header) {
  const std::string fileName = DraftFileName(draftName);
  files::TextWriter writer(fileName, files::TextWriter::Mode::Replace);
  writer.writeLine(FormatHeader(header));
  writer.commit();
  return DraftFile(fileName);
}

DraftFile DraftFile::OpenForAppend(const std::string& fileName) { return DraftFile(fileName); }

// The line is formatted before anything is written, so a player number out of range throws without
// leaving part of a line. Each pick is flushed at once; Sync is a separate step for the caller.
void DraftFile::Append(const PickLine& pick) {
  writer_->writeLine(FormatPickLine(pick));
  writer_->flush();
}

void DraftFile::Sync() { writer_->sync(); }

void DraftFile::Close() { writer_->commit(); }

// Keeps the header and the first pickLines picks; 0 leaves the header alone. The lines go to a
// copy, so a draft with too few picks throws while the original is still untouched. The name lock
// is held until return, covering the rename and the reopening.
DraftFile CutBack(const std::string& fileName, long pickLines) {
  if (pickLines < 0) throw std::invalid_argument("cut back to a negative draft");
  const std::string source = files::Resolve(fileName);
  const long keep = pickLines + 1;
  // One cut-back at a time in the folder: the copy has one name for every draft.
  const std::optional<files::NameLock> copying = files::NameLock::TryHold(kCutBackFileName);
  if (!copying)
    throw GrxError(err::kFileAlreadyOpen, 0, std::string(kCutBackFileName) + " is in use in another window");
  {
    files::TextReader reader(source);
    files::TextWriter copy(kCutBackFileName, files::TextWriter::Mode::Replace);
    for (long line = 1; line <= keep; ++line) {
      if (reader.atEnd())
        throw GrxError(err::kInputPastEnd, 0, source + " holds fewer than " + std::to_string(pickLines) + " picks");
      copy.writeLine(reader.readLine());
    }
    copy.commit();
  }
  // The inner block has ended by now, so the reader and the copy's writer are destroyed before the
  // rename; Windows can refuse to rename a file that is still open.
  files::Rename(kCutBackFileName, source);
  return DraftFile::OpenForAppend(source);
}

// Removes a copy left by a cut-back that never reached its rename. The lock is tried first: if it
// is held elsewhere, the copy may be in use and is left alone.
void SettleCutBack() {
  const std::optional<files::NameLock> copying = files::NameLock::TryHold(kCutBackFileName);
  if (!copying || !files::Exists(kCutBackFileName)) return;
  try {
    files::Delete(kCutBackFileName);
  } catch (const GrxError&) {
    // Not a file (a folder by that name): the next cut-back says so.
  }
}

// Element 0 of ownerNames is skipped, as owners count from 1. Each name fills 14 columns and is
// followed by 180 blanks, which ReadTeamNameFile ignores.
void WriteTeamNameFile(const std::string& draftName, const std::vector<std::string>& ownerNames) {
  files::TextWriter writer(TeamNameFileName(draftName), files::TextWriter::Mode::Replace);
  for (std::size_t owner = 1; owner < ownerNames.size(); ++owner)
    writer.writeLine(LeftField(ownerNames[owner], kOwnerNameWidth) + std::string(kTeamNameFill, ' '));
  writer.commit();
}

// Starts with an empty entry so that the index is the owner number, matching what
// WriteTeamNameFile takes. An empty file gives just that entry.
std::vector<std::string> ReadTeamNameFile(const std::string& draftName) {
  files::TextReader reader(TeamNameFileName(draftName));
  std::vector<std::string> names{""};
  while (!reader.atEnd()) names.push_back(Columns(reader.readLine(), 1, kOwnerNameWidth));
  return names;
}

}  // namespace grx
