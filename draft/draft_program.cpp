#include "draft/draft_program.h"

#include <memory>

#include "console/console.h"
#include "vocabulary/programs.h"
#include "draft/draft_ops.h"

namespace grx {

namespace {

constexpr int kDraftItemCapacity = 200;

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

void LeaveDraftProgram(DraftContext& dc) {
  DraftFileCloser::CloseDraftFile(dc);
  ClearScreen(dc.cs);
  StartProgram(dc.cs, kMenuProgram);
}

void EndDraftProgram(DraftContext& dc) {
  DraftFileCloser::CloseDraftFile(dc);
  throw DraftProgramEnded{};
}

std::optional<ProgramStart> RunDraftProgram(Platform& platform) {
  ConsoleState cs(platform, kDraftItemCapacity);
  cs.helpFile = "KVTDRAFT.HLP";
  cs.screenSaveFile = "GRXSCR.TMP";
  cs.indentItems = 1;
  cs.outputPromptRow = 24;
  // The tables are large; they live on the heap for the run.
  auto players = std::make_unique<PlayerTable>();
  auto draft = std::make_unique<DraftState>();
  return RunUnderErrorHandler(cs, false, [&] {
    DraftContext dc{cs, *players, *draft, std::mt19937(platform.randomSeed())};
    DraftFileCloser closer(dc);
    try {
      StartUpDraftProgram(dc);
    } catch (const DraftProgramEnded&) {
    }
  });
}

}  // namespace grx
