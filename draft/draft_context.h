// DraftContext: everything one run of the draft program works on, handed to
// every draft operation.  The draft itself is the engine's Draft, the one
// writer of its progress: the screens read it through `players` and
// `draft` and change it only through the Draft's commands.  The rest is the
// console, the settings the set-up screens are deciding, what the screens
// show, and what they share between calls within one run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/pointer_menu.h"
#include "draft/draft_file_sink.h"
#include "engine/adp_drafting.h"
#include "platform/locks.h"
#include "engine/draft.h"

namespace grx {

// One entry of a list of players shown to pick from.
struct AvailableEntry {
  int player = 0;          // index into PlayerTable
  std::string display;     // 20-character display entry
};
using AvailableList = std::vector<AvailableEntry>;

// How the screens show players: F7, F8 and F10 switch them.
struct DraftView {
  int showRealTeam = 1;
  int showLastYearTotal = 0;
  int previewLastYear = 0;  // the LAST YEAR box follows the pointer in the lists
};

struct DraftContext {
  DraftContext(ConsoleState& console, Draft& theDraft)
      : cs(console), engine(theDraft), players(theDraft.players()), draft(theDraft.state()), file(console.platform) {
    engine.SetSink(&file);
  }
  DraftContext(const DraftContext&) = delete;
  DraftContext& operator=(const DraftContext&) = delete;
  ~DraftContext() { engine.SetSink(nullptr); }

  ConsoleState& cs;
  Draft& engine;
  const PlayerTable& players;  // engine.players()
  const DraftState& draft;     // engine.state()
  // The draft named is drafted in this window alone, from its naming on.
  std::optional<files::NameLock> draftLock;

  // The settings the start-up, the naming screen and the league setup are
  // deciding; the Draft is settled with them before the first pick.
  DraftSettings settings;
  DraftView view;

  // The draft file the picks go to during the round loop.
  DraftFileSink file;

  // The league's ADP when MASTER.GRX carries it: the aid's values and the
  // best available list (F11) read it, and the Draft's strategy drafts by
  // it when the draft's owners draft by ADP.
  std::shared_ptr<const AdpLeague> adp;

  // Picker state that lives across turns of one run.
  ListPage page;
  int previousListLength = 0;
  int listColumnsDirty = 0;

  // The computer's picks go on by themselves after the pace's seconds (A at
  // the wait after one turns it on and off).
  bool paced = false;

  // F7-F10 pressed at a wait or ending a screen that has no use for them:
  // they switch at the next redraw of the turn screen (ApplyPendingToggles).
  FunctionKeys pendingToggles;
};

}  // namespace grx
