// The naming screen: a new draft or a continued one read back, and the
// draft file made ready for the round loop.
#pragma once

#include "draft/draft_context.h"

namespace grx {

// What the naming screen settled.
enum class DraftChoice { NewDraft, Continued, Leave };

// What reading a draft file back found: the whole rounds, the picks of the
// round begun, and whether its last line was cut short.
struct PriorPicks {
  int completeRounds = 0;
  int partialRoundPicks = 0;
  bool cutShort = false;
};

// The naming screen's outcome: the choice, for a continued draft what was
// read back, and whether the user has let the named file be replaced.
struct ChosenDraft {
  DraftChoice choice = DraftChoice::NewDraft;
  PriorPicks prior{};
  bool replaceConfirmed = false;
};

// The naming screen until a name leads to a new draft or a continued one
// (the Draft settled from its header and its picks read back), or Leave
// after Esc at the name.
ChosenDraft ChooseDraft(DraftContext& dc);

// Reads every pick line of the draft file back through the Draft; the
// players the master file lacks are told.
PriorPicks ReadBackDraft(DraftContext& dc);

// Leaves dc.file open for appending: created with its header, or, for
// a continued draft (resumedDraft 1), as it is (cut back only past a line
// cut short).  A file holding picks is replaced only after the overwrite
// question (unless the naming screen had it confirmed); false when the user
// kept it.
bool PrepareDraftFile(DraftContext& dc, const ChosenDraft& chosen);

}  // namespace grx
