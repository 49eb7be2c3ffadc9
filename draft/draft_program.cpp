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
  explicit DraftFileCloser(DraftFileSink& file) : file_(file) {}
  ~DraftFileCloser() {
    try {
      file_.Close();
    } catch (const GrxError&) {
      // Nothing more can be done for the file on the way out.
    }
  }
  DraftFileCloser(const DraftFileCloser&) = delete;
  DraftFileCloser& operator=(const DraftFileCloser&) = delete;

 private:
  DraftFileSink& file_;
};

}  // namespace

void SyncDraftFile(DraftContext& dc) { dc.file.Sync(); }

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
  dc.file.Close();
  ClearScreen(dc.cs);
  return ProgramToStart(dc.cs, kMenuProgram);
}

ProgramEnd EndDraftProgram(DraftContext& dc) {
  dc.file.Close();
  return std::nullopt;
}

namespace {

// The draft program, phase after phase: start-up, the draft chosen and set
// up, its file made ready, the rounds, and the way out.
ProgramEnd RunPhases(DraftContext& dc) {
  if (!StartUpDraftProgram(dc)) return LeaveDraftProgram(dc);
  ChosenDraft chosen;
  for (;;) {
    chosen = ChooseDraft(dc);
    if (chosen.choice == DraftChoice::Leave) return LeaveDraftProgram(dc);
    if (chosen.choice == DraftChoice::NewDraft && !SetUpLeague(dc)) continue;
    if (PrepareDraftFile(dc, chosen)) break;
  }
  UseComputerStrategy(dc);
  if (RunDraft(dc) == DraftEnd::Stopped) return EndDraftProgram(dc);
  return LeaveDraftProgram(dc);
}

}  // namespace

std::optional<ProgramStart> RunDraftProgram(Platform& platform) {
  ConsoleState cs(platform);
  cs.helpFile = "KVTDRAFT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
  cs.outputPromptRow = 24;
  Draft draft(RandomSource(platform.randomSeed()));
  return RunUnderErrorHandler(cs, false, [&] {
    DraftContext dc{cs, draft};
    DraftFileCloser closer(dc.file);
    return RunPhases(dc);
  });
}

}  // namespace grx
