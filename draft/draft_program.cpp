#include "draft/draft_program.h"

#include <memory>

#include "console/console.h"
#include "draft/adp_aid.h"
#include "draft/draft_ops.h"
#include "vocabulary/programs.h"

namespace grx {

namespace {


// Closes the draft file on every way out of the program's main loop, an
// error included, so that its picks are on the disk before the error
// handler waits for a key.
class DraftFileCloser {
 public:
  explicit DraftFileCloser(DraftContext& dc) : dc_(dc) {}
  ~DraftFileCloser() {
    try {
      CloseDraftFile(dc_);
    } catch (const GrxError&) {
      // Nothing more can be done for the file on the way out.
    }
  }
  DraftFileCloser(const DraftFileCloser&) = delete;
  DraftFileCloser& operator=(const DraftFileCloser&) = delete;

  static void CloseDraftFile(DraftContext& dc) {
    if (dc.draftFile == nullptr) return;
    dc.draftFile = nullptr;
    DraftFile file = std::move(*dc.openDraftFile);
    dc.openDraftFile.reset();
    dc.cs.platform.blockingWork([&] { file.Close(); });
  }

 private:
  DraftContext& dc_;
};

}  // namespace

void SyncDraftFile(DraftContext& dc) {
  if (dc.draftFile == nullptr || dc.unsyncedPicks == 0) return;
  dc.cs.platform.blockingWork([&] { dc.draftFile->Sync(); });
  dc.unsyncedPicks = 0;
}

Key WaitDraftKey(DraftContext& dc) {
  Key key = WaitKey(dc.cs);
  dc.functionKeys.merge(key.functionKeys);
  return key;
}

Key WaitDraftKeyWithin(DraftContext& dc, std::chrono::milliseconds limit) {
  Key key = ReadKeyWithin(dc.cs, KeyRules{}, limit);
  dc.functionKeys.merge(key.functionKeys);
  return key;
}

ProgramEnd LeaveDraftProgram(DraftContext& dc) {
  DraftFileCloser::CloseDraftFile(dc);
  ClearScreen(dc.cs);
  return ProgramToStart(dc.cs, kMenuProgram);
}

ProgramEnd EndDraftProgram(DraftContext& dc) {
  DraftFileCloser::CloseDraftFile(dc);
  return std::nullopt;
}

namespace {

// The draft program, phase after phase: start-up, the draft chosen and set
// up, its file made ready, the rounds, and the way out.
ProgramEnd RunPhases(DraftContext& dc) {
  DraftState& d = dc.draft;
  if (!StartUpDraftProgram(dc)) return LeaveDraftProgram(dc);
  ChosenDraft chosen;
  for (;;) {
    chosen = ChooseDraft(dc);
    if (chosen.choice == DraftChoice::Leave) return LeaveDraftProgram(dc);
    if (d.draftOrder == " " && !SetUpLeague(dc)) continue;
    d.oneOnOne = d.ownerCount == 2 && d.humanCount == 1 ? 1 : 0;
    if (PrepareDraftFile(dc, chosen)) break;
  }
  UseComputerStrategy(dc);
  if (RunDraft(dc, chosen.prior.partialRoundPicks) == DraftEnd::Stopped) return EndDraftProgram(dc);
  return LeaveDraftProgram(dc);
}

}  // namespace

std::optional<ProgramStart> RunDraftProgram(Platform& platform) {
  ConsoleState cs(platform);
  cs.helpFile = "KVTDRAFT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
  cs.outputPromptRow = 24;
  // The tables are large; they live on the heap for the run.
  auto players = std::make_unique<PlayerTable>();
  auto draft = std::make_unique<DraftState>();
  return RunUnderErrorHandler(cs, false, [&] {
    DraftContext dc{cs, *players, *draft, std::mt19937(platform.randomSeed())};
    DraftFileCloser closer(dc);
    return RunPhases(dc);
  });
}

}  // namespace grx
