/*
 * Takes a shared hold on the league folder, trying again for a while, or a one-try hold on a name.
 * Either refusal becomes a beep, a message, a keypress and an empty result.
 */
#include "console/league_use.h"

#include "console/frame.h"
#include "console/keyboard.h"

namespace grx {

namespace {

constexpr int kImportWaitMs = 3000;
constexpr int kLookEveryMs = 50;

void Refuse(ConsoleState& cs, int row, const std::string& text) {
  cs.platform.beep();
  ShowMessage(cs, row, text + " - Hit any key to continue");
  WaitKey(cs);
  ClearRow(cs, row);
}

}  // namespace

std::optional<files::FolderUse> UseLeagueFolder(ConsoleState& cs) {
  // The first try comes at once and the last after the 60th pause, when `waited` reaches 3000: 61
  // tries.
  for (int waited = 0;; waited += kLookEveryMs) {
    if (auto use = files::FolderUse::TryTake(files::FolderUse::Kind::Shared)) return use;
    if (waited >= kImportWaitMs) break;
    cs.platform.pause(kLookEveryMs);
  }
  Refuse(cs, 24, "grx import is replacing the league in this folder");
  return std::nullopt;
}

std::optional<files::NameLock> HoldForThisWindow(ConsoleState& cs, const std::string& name, int row,
                                                 const std::string& refusal) {
  if (auto lock = files::NameLock::TryHold(name)) return lock;
  Refuse(cs, row, refusal);
  return std::nullopt;
}

}  // namespace grx
