// How the computer drafts for its owners: the tier rules (the draft
// engine's ChooseComputerPick and SuggestPicks) or by ADP (AdpDraft).  A
// draft holds one strategy for all its computer owners and the drafter's
// aid; both draw from the draft's one random source.
#pragma once

#include "engine/draft_engine.h"

namespace grx {

class ComputerStrategy {
 public:
  virtual ~ComputerStrategy() = default;
  // The computer's pick for currentOwner, not yet recorded.
  virtual ComputerPick Pick(PlayerTable& players, DraftState& draft, RandomSource& random) = 0;
  // The drafter's aid's proposals for currentOwner.
  virtual Suggestions Propose(PlayerTable& players, DraftState& draft, RandomSource& random) = 0;
};

// The tier rules, exactly as the engine's functions draft.
class TierStrategy final : public ComputerStrategy {
 public:
  ComputerPick Pick(PlayerTable& players, DraftState& draft, RandomSource& random) override {
    return ChooseComputerPick(players, draft, random);
  }
  Suggestions Propose(PlayerTable& players, DraftState& draft, RandomSource& random) override {
    return SuggestPicks(players, draft, random);
  }
};

}  // namespace grx
