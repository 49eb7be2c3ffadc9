// Taking picks back: F12 at a human turn takes back the last pick a person
// made, with every computer pick after it, so that the draft is as if they
// had never been made.  The tables are rewound through the pick history;
// the draft file is cut back through a temporary file and one rename, so
// that a crash at any moment leaves either the old file or the new one.
#include <algorithm>
#include <optional>
#include <string>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/draft_ops.h"
#include "platform/error.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The pick a take-back goes back before: its number, and the draws as they
// stood at its turn.
struct TakeBackPoint {
  int pickNumber = 0;
  RandomSource random;
};

// The last pick a person made.  Picks of this run are known by how they
// were made; a pick read from the file counts as a person's when its owner
// is a person.
std::optional<TakeBackPoint> LastPersonsPick(const DraftContext& dc) {
  const TakeBackLog& log = dc.takeBack;
  const int made = dc.draft.pickCount;
  for (auto it = log.personsPicks.rbegin(); it != log.personsPicks.rend(); ++it)
    if (it->pickNumber <= made) return TakeBackPoint{it->pickNumber, it->random};
  const auto& picks = dc.history.picks();
  for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
    if (it->pickNumber > std::min(made, log.readBackPicks)) continue;
    if (dc.draft.ownerIsComputer[At(it->owner)] == 0) return TakeBackPoint{it->pickNumber, log.randomAtStart};
  }
  return std::nullopt;
}

const RecordedPick* PickNumbered(const DraftContext& dc, int pickNumber) {
  for (const RecordedPick& pick : dc.history.picks())
    if (pick.pickNumber == pickNumber) return &pick;
  return nullptr;
}

std::string TakeBackQuestion(const std::string& player, int picksAfter) {
  std::string text = "Take back the pick of " + WithoutTrailingBlanks(player);
  if (picksAfter == 1) text += " and the pick after it";
  if (picksAfter > 1) text += " and the " + std::to_string(picksAfter) + " picks after it";
  return text + " (Y/N) ";
}

// Cuts the draft file back to its first `picks` pick lines and goes on
// appending to the new file.  The file open until now stays in use when
// the cut fails.
void CutDraftFileBack(DraftContext& dc, int picks) {
  if (dc.draftFile == nullptr) throw GrxError(err::kFileNotFound, 0, "the draft file is not open");
  SyncDraftFile(dc);
  const std::string fileName = dc.draftFile->fileName();
  DraftFile cut = CutBack(fileName, picks);
  dc.draftFile->Close();
  dc.openDraftFile.emplace(std::move(cut));
  dc.draftFile = &*dc.openDraftFile;
  dc.unsyncedPicks = 0;
}

}  // namespace

void BeginTakeBacks(DraftContext& dc) {
  TakeBackLog& log = dc.takeBack;
  log.readBackPicks = dc.draft.pickCount;
  log.randomAtStart = dc.random;
  log.randomAtTurn = dc.random;
  log.personsPicks.clear();
  log.positionChanges.clear();
}

void NotePositionChange(DraftContext& dc, int player, int from) {
  dc.takeBack.positionChanges.push_back({dc.draft.pickCount + 1, player, from});
}

void NoteTurnStart(DraftContext& dc) { dc.takeBack.randomAtTurn = dc.random; }

void NotePickMade(DraftContext& dc, bool byPerson) {
  if (byPerson) dc.takeBack.personsPicks.push_back({dc.draft.pickCount, dc.takeBack.randomAtTurn});
}

bool OfferTakeBack(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const std::optional<TakeBackPoint> point = LastPersonsPick(dc);
  const RecordedPick* pick = point ? PickNumbered(dc, point->pickNumber) : nullptr;
  if (pick == nullptr || dc.history.firstPick() > point->pickNumber - 1) {
    cs.platform.beep();
    return false;
  }
  const int keep = point->pickNumber - 1;
  ShowMessage(cs, 24, TakeBackQuestion(dc.players.playerName[At(pick->player)], dc.draft.pickCount - point->pickNumber));
  SyncDraftFile(dc);
  if (!WaitDraftKey(dc).is('Y')) return false;

  try {
    CutDraftFileBack(dc, keep);
  } catch (const GrxError& error) {
    // Nothing is taken back: the file and the tables stay as they were,
    // and the turn goes on.
    ClearScreen(cs);
    PrintCentred(cs, 20, ErrorText(error));
    PrintCentred(cs, 21, ErrorDetailText(error));
    ShowMessage(cs, 24, "Nothing was taken back - hit a key to continue");
    WaitDraftKey(dc);
    ClearScreen(cs);
    return false;
  }
  // Players given another position at the turns taken back get theirs
  // again, latest first; the tier counts then come from the history.
  auto& changes = dc.takeBack.positionChanges;
  while (!changes.empty() && changes.back().turn > keep) {
    const TakeBackLog::PositionChange change = changes.back();
    changes.pop_back();
    const std::size_t noted = changes.size();
    ChangePlayerPosition(dc, change.player, change.from);
    changes.resize(noted);  // the move back is no change of its own
  }
  dc.history.RewindTo(keep, dc.players, dc.draft);
  dc.random = point->random;
  auto& persons = dc.takeBack.personsPicks;
  persons.erase(std::remove_if(persons.begin(), persons.end(),
                               [keep](const TakeBackLog::PersonsPick& p) { return p.pickNumber > keep; }),
                persons.end());
  // The screen of the turn, with the LAST YEAR box of the pick now last
  // as the draft showed it when that pick was made.
  ClearScreen(cs);
  if (const RecordedPick* last = PickNumbered(dc, keep)) ShowLastYear(dc, last->player);
  return true;
}

void SettleTurnAfterTakeBack(DraftContext& dc, int& firstSlot, bool& startRound) {
  DraftState& d = dc.draft;
  const int inRound = d.pickCount % d.ownerCount;
  // A round whose turns are all to come is started again, as the round loop
  // starts every round; otherwise the draft goes on within it.
  d.currentRound = d.pickCount / d.ownerCount + (inRound != 0 ? 1 : 0);
  startRound = inRound == 0;
  firstSlot = inRound + 1;
}

}  // namespace grx
