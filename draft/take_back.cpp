// Taking picks back: F12 at a human turn offers to take back the last pick
// a person made, with every computer pick after it, so that the draft is as
// if they had never been made.  The Draft restores everything and has its
// sink cut the draft file back.
#include <optional>
#include <string>

#include "console/console.h"
#include "vocabulary/decimal.h"
#include "draft/waits.h"
#include "draft/turn.h"
#include "draft/take_back.h"
#include "platform/error.h"

namespace grx {

namespace {

std::string TakeBackQuestion(const std::string& player, int picksAfter) {
  std::string text = "Take back the pick of " + WithoutTrailingBlanks(player);
  if (picksAfter == 1) text += " and the pick after it";
  if (picksAfter > 1) text += " and the " + std::to_string(picksAfter) + " picks after it";
  return text + " (Y/N) ";
}

}  // namespace

bool OfferTakeBack(DraftContext& dc) {
  ConsoleState& cs = dc.cs;
  const std::optional<TakeBackOffer> offer = dc.engine.OfferTakeBack();
  if (!offer) {
    cs.platform.beep();
    return false;
  }
  ShowMessage(cs, 24, TakeBackQuestion(dc.players.playerName[static_cast<std::size_t>(offer->player)], offer->picksAfter));
  SyncDraftFile(dc);
  if (!WaitDraftKey(dc).is('Y')) return false;

  std::optional<TakenBack> done;
  try {
    done = dc.engine.TakeBack();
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
  // The screen of the turn, with the LAST YEAR box of the pick now last
  // as the draft showed it when that pick was made.
  ClearScreen(cs);
  if (done && done->lastPlayer != 0) ShowLastYear(dc, done->lastPlayer);
  return done.has_value();
}

}  // namespace grx
