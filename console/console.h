// The console toolkit: every screen, keyboard, menu, help, file-prompt,
// output and error operation the four programs share, over ConsoleState.
#pragma once

#include "console/console_state.h"
#include "console/errors.h"
#include "console/file_prompts.h"
#include "console/frame.h"
#include "console/help.h"
#include "console/keyboard.h"
#include "console/league_use.h"
#include "console/menus.h"
#include "console/output.h"
#include "console/pointer_menu.h"
#include "console/printer_error.h"
