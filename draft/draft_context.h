// DraftContext: everything one run of the draft program works on, handed to
// every draft operation.  The records are the console's and the draft's;
// the rest is what the screens share between calls within one run.  What a
// single operation produces is its return value.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/pointer_menu.h"
#include "datafiles/draft_file.h"
#include "engine/adp_drafting.h"
#include "engine/draft.h"
#include "engine/draft_engine.h"

namespace grx {

class DraftFile;  // datafiles/draft_file.h

// One entry of a list of players shown to pick from.
struct AvailableEntry {
  int player = 0;          // index into PlayerTable
  std::string display;     // 20-character display entry
};
using AvailableList = std::vector<AvailableEntry>;

// What taking picks back needs beside the pick history: the random draws
// as they stood at the turn of each pick a person made in this run, so that
// the computer's picks after a take-back are those of a draft that never
// made the picks taken back (take_back.cpp).
struct TakeBackLog {
  struct PersonsPick {
    int pickNumber = 0;
    RandomSource random;  // at the start of the turn of the pick
  };
  int readBackPicks = 0;        // picks up to this one were read from the file
  RandomSource randomAtStart;   // when the round loop began
  RandomSource randomAtTurn;    // when the current turn began
  std::vector<PersonsPick> personsPicks;  // in pick order
  struct PositionChange {
    int turn = 0;  // the number of the pick whose turn made it
    int player = 0;
    int from = 0;
  };
  std::vector<PositionChange> positionChanges;  // in the order made
};

struct DraftContext {
  DraftContext(ConsoleState& console, PlayerTable& playerTable, DraftState& draftState,
               std::mt19937 generator = std::mt19937{})
      : cs(console), players(playerTable), draft(draftState), random(generator) {}

  ConsoleState& cs;
  PlayerTable& players;
  DraftState& draft;
  RandomSource random;                 // seeded once per run (GRX_SEED or the time of day)
  DraftFile* draftFile = nullptr;      // open for appending during the round loop
  std::optional<DraftFile> openDraftFile;  // what draftFile points to

  // How the computer picks and proposes: the tier rules, or by ADP when
  // the draft's owners draft by it (then `adp` is the league's ADP).
  std::shared_ptr<const PickStrategy> strategy = std::make_shared<TierStrategy>();
  std::shared_ptr<const AdpLeague> adp;

  // Every pick of the draft, those read back included, for taking picks
  // back; and what else a take-back restores.
  PickHistory history;
  TakeBackLog takeBack;

  // Picker state that lives across turns of one run.
  ListPage page;
  int previousListLength = 0;
  int listColumnsDirty = 0;

  // F2-F10 and F12 as the last menu or field ended on them, with those
  // recorded by the key reads since; ProcessFunctionKeys acts on F7-F10 and
  // clears them.
  FunctionKeys functionKeys;

  // The computer's picks go on by themselves after the pace's seconds (A at
  // the wait after one turns it on and off).
  bool paced = false;

  // Set when a key may be awaited before the next pick: each pick line is
  // then put onto the disk as it is written.  A draft that runs without a
  // key press syncs once, before its first wait or at its end.
  int syncEachPick = 1;
  int unsyncedPicks = 0;
};

}  // namespace grx
