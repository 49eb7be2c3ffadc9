#include "draft/draft_program.h"

#include <memory>
#include <optional>

#include "console/console.h"
#include "draft/adp_aid.h"
#include "draft/waits.h"
#include "draft/setup.h"
#include "draft/naming.h"
#include "draft/round_loop.h"
#include "platform/keys.h"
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

bool IsToggleKey(int n) { return n >= 7 && n <= 10; }

void KeepToggles(DraftContext& dc, const FunctionKeys& keys) {
  bool beep = false;
  for (int n = 2; n <= 12; ++n) {
    if (!keys[n]) continue;
    if (IsToggleKey(n))
      dc.pendingToggles.record(keys::FunctionKeyScan(n));
    else
      beep = true;
  }
  if (beep) dc.cs.platform.beep();
}

namespace {

// The one wait of the draft program: the function keys do not end it.
// F7-F10 are kept for the next redraw of the turn screen, those in `acts`
// come back in the key's recorded keys for the caller to act on, and any
// other beeps at once.  With a limit, each function key starts the time
// afresh.
Key WaitDraftKeyLimited(DraftContext& dc, const FunctionKeys& acts, std::optional<std::chrono::milliseconds> limit) {
  FunctionKeys recorded;
  const KeyRules rules{.recordFunctionKeys = false};
  for (;;) {
    Key key = limit ? ReadKeyWithin(dc.cs, rules, *limit) : ReadKey(dc.cs, rules);
    if (!IsRecordedFunctionKey(key.scan())) {
      key.functionKeys = recorded;
      return key;
    }
    FunctionKeys pressed;
    pressed.record(key.scan());
    bool acted = false, toggle = false;
    for (int n = 2; n <= 12; ++n) {
      acted = acted || (pressed[n] && acts[n]);
      toggle = toggle || (pressed[n] && IsToggleKey(n));
    }
    if (acted)
      recorded.merge(pressed);
    else if (toggle)
      dc.pendingToggles.merge(pressed);
    else
      dc.cs.platform.beep();
  }
}

}  // namespace

Key WaitDraftKey(DraftContext& dc, const FunctionKeys& acts) { return WaitDraftKeyLimited(dc, acts, std::nullopt); }

Key WaitDraftKeyWithin(DraftContext& dc, std::chrono::milliseconds limit, const FunctionKeys& acts) {
  return WaitDraftKeyLimited(dc, acts, limit);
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
  const std::optional<files::FolderUse> league = UseLeagueFolder(dc.cs);
  if (!league) return LeaveDraftProgram(dc);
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
