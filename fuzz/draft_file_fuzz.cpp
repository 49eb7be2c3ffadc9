// A draft file (.90F) as any bytes: its header and pick lines as ReadDraft
// reads them, what DraftProblem says of them, where each pick stands, and
// the cut back to the whole pick lines that continuing a draft whose last
// line was cut short makes.
#include <stdexcept>

#include "datafiles/draft_file.h"
#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr char kFile[] = "FUZZ.90F";

bool SameHeader(const grx::DraftHeader& a, const grx::DraftHeader& b) {
  if (a.ownerCount != b.ownerCount || a.order != b.order || a.roundCount != b.roundCount || a.requirement != b.requirement)
    return false;
  for (int owner = 1; owner <= a.ownerCount; ++owner)
    if (a.ownerIsComputer[static_cast<std::size_t>(owner)] != b.ownerIsComputer[static_cast<std::size_t>(owner)]) return false;
  return true;
}

bool SamePick(const grx::PickLine& a, const grx::PickLine& b) {
  return a.playerNumber == b.playerNumber && a.playerName == b.playerName && a.positionAbbrev == b.positionAbbrev &&
         a.teamAbbrev == b.teamAbbrev && a.owner == b.owner;
}

void CheckPick(const std::string& line, int j, const grx::DraftHeader& header) {
  const grx::PickLine pick = grx::ParsePickLine(line);
  FUZZ_CHECK(pick.playerName.size() == 20 && pick.positionAbbrev.size() == 2 && pick.teamAbbrev.size() == 3,
             "text fields keep their widths");
  // Player numbers 1-999 and owner numbers that fit three columns (owners
  // are 1-16) are written so that they read back the same.
  if (pick.playerNumber >= 1 && pick.playerNumber <= 999 && pick.owner >= -99 && pick.owner <= 99) {
    const std::string written = grx::FormatPickLine(pick);
    FUZZ_CHECK(written.size() == 34 || written.size() == 35, "a pick line is 34 or 35 characters");
    FUZZ_CHECK(SamePick(grx::ParsePickLine(written), pick), "a written pick line reads back the same");
  }
  const grx::PickPlace place = grx::PlaceOfPick(j, header.ownerCount, header.order, pick.owner);
  FUZZ_CHECK(place.round == (j - 1) / header.ownerCount + 1, "ownerCount picks to a round");
  FUZZ_CHECK(place.slot >= 1 && place.slot <= header.ownerCount, "a pick's place lies within its round");
  if (header.order != 'D') FUZZ_CHECK(place.owner >= 1 && place.owner <= header.ownerCount, "every pick has an owner");
}

void CutBackAndContinue(const grx::DraftContents& before) {
  const std::size_t kept = before.pickLines.size();
  {
    grx::DraftFile file = grx::CutBack(kFile, static_cast<long>(kept));
    file.Append({1, "Fuzz, Player", "QB", "FUZ", 1});
    file.Close();
  }
  FUZZ_CHECK(!grx::files::Exists(grx::kCutBackFileName), "the cut-back copy took the draft file's place");
  const grx::DraftContents after = grx::ReadDraft(kFile);
  FUZZ_CHECK(SameHeader(after.header, before.header), "a cut back keeps the header");
  FUZZ_CHECK(!after.lastLineCutShort, "a cut back leaves whole lines");
  FUZZ_CHECK(after.pickLines.size() == kept + 1, "a cut back keeps every whole pick line, then the draft goes on");
  for (std::size_t k = 0; k < kept; ++k)
    FUZZ_CHECK(after.pickLines[k] == before.pickLines[k], "a cut back keeps every whole pick line");
  FUZZ_CHECK(after.pickLines.back() == grx::FormatPickLine({1, "Fuzz, Player", "QB", "FUZ", 1}),
             "the pick made after the cut back is the last line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  const std::string_view content = grx::testing::AsText(data, size);
  grx::testing::PutFile(kFile, content);

  // Any first line, usable or not, has fields to read.
  const grx::DraftHeader any = grx::ParseHeader(content.substr(0, content.find('\n')));
  (void)grx::HeaderProblem(any);

  grx::DraftContents contents;
  try {
    contents = grx::ReadDraft(kFile);
  } catch (const grx::GrxError& e) {
    FUZZ_CHECK(e.number() == grx::err::kInputPastEnd || e.number() == grx::err::kTypeMismatch,
               "a draft file is refused only as empty or for its header");
    FUZZ_CHECK(!e.detail().empty(), "a refused draft file says why");
    return 0;
  }
  const grx::DraftHeader& header = contents.header;
  FUZZ_CHECK(!grx::HeaderProblem(header), "a draft file read has a usable header");
  const std::string headerLine = grx::FormatHeader(header);
  // A planned draft's mark (" PLAN") and drafting by ADP (" A") follow the
  // 35 columns every reader takes.
  const std::size_t marks = (header.planned ? 5u : 0u) + (header.draftByAdp ? 2u : 0u);
  FUZZ_CHECK(headerLine.size() == 35 + marks, "a header is 35 characters and its marks");
  FUZZ_CHECK(SameHeader(grx::ParseHeader(headerLine), header), "a written header reads back the same");

  const auto problem = grx::DraftProblem(contents, 640);
  FUZZ_CHECK(!problem || (!problem->empty() && problem->size() < 50), "a refused draft says why in a few words");
  for (std::size_t j = 1; j <= contents.pickLines.size(); ++j)
    CheckPick(contents.pickLines[j - 1], static_cast<int>(j), header);
  CutBackAndContinue(contents);
  return 0;
}
