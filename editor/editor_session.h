// The run state of GRXEDIT: its players, the real teams, the master file it
// holds open, and the switches that live for the whole run.
#pragma once

#include "console/keyboard.h"

#include <algorithm>
#include <optional>

#include "console/console_state.h"
#include "datafiles/real_teams.h"
#include "editor/editor_table.h"
#include "editor/master_access.h"
#include "platform/locks.h"

namespace grx {

struct EditorSession {
  explicit EditorSession(ConsoleState& console) : cs(console) {}

  ConsoleState& cs;
  // The league folder for the run, and the master file for this window.
  std::optional<files::FolderUse> league;
  std::optional<files::NameLock> masterLock;
  RealTeams teams;
  EditorTable table;
  MasterAccess master;

  bool byTeam = false;       // players are being found by real team
  bool showNumbers = false;  // F3: the leading numbers in the lists
  int previousListLength = 0;
  // F2-F10 as the last menu ended on them, with those recorded by the key
  // reads since; the key legend acts on F3 and clears F1-F9.
  FunctionKeys functionKeys;

  // One key, its recorded function keys noted.
  Key waitKey() {
    Key key = WaitKey(cs);
    functionKeys.merge(key.functionKeys);
    return key;
  }

  // The players the real-team lists and the conversion go over: those up to
  // the record count of the open file (every one read when it is not open).
  int playersInRecords() const {
    return master.canRewrite() ? std::min(master.recordCount(), table.count()) : table.count();
  }
};

}  // namespace grx
