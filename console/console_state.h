// ConsoleState: the one record per program through which every console
// operation takes its inputs and hands back its results.  A caller sets the
// input fields an operation needs, calls it, and reads its result fields;
// fields keep their values between operations unless an operation resets
// them.  Flags are numbers: 0 off, any other value on, -1 for a few results
// (Esc, Tab in menus).  Tables are indexed from 1; index 0 is unused.
//
// Texts are code page 437 byte strings.  Rows 1-25, columns 1-80.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace grx {

// Outline colours of the four kinds of working box (entries 1-4); entries
// 5-7 are read from COLORS.KSV and never used.  0 means colour 7.
using ColorScheme = std::array<int, 8>;

// The colour pairs every program draws with.
namespace pair {
inline constexpr int kNormalFg = 7, kNormalBg = 0;
inline constexpr int kReverseFg = 0, kReverseBg = 7;
inline constexpr int kEntryFg = 15, kEntryBg = 0;
}  // namespace pair

struct ConsoleState {
  explicit ConsoleState(Platform& p, int itemCapacity = 40)
      : platform(p), items(itemCapacity + 1), itemMarks(itemCapacity + 1, 0) {}

  Platform& platform;

  // Frame (messages, boxes)
  std::string messageText;
  int messageRow = 24;
  int topRow = 1;
  int startColumn = 1;
  int areaWidth = 1;
  int areaRows = 1;
  int boxColor = 7;
  int joinedLeft = 0;
  ColorScheme colors{};

  // Keyboard and fields
  std::string lastKey;
  int keyCode = 0;
  int escapePressed = 0;
  int tabPressed = 0;
  int upPressed = 0;
  int functionKeyPressed = 0;
  std::array<int, 13> functionKeys{};  // 1-10 and 12
  std::string fieldBuffer;
  std::string fieldText;
  int fieldLength = 0;
  int upperCaseOnly = 0;
  int exitOnArrows = 0;

  // Menus
  std::vector<std::string> items;
  std::vector<int> itemMarks;
  int itemCount = 0;
  int startItem = 1;
  int selectedIndex = 0;
  std::string selectedText;
  int indentItems = 0;

  // Help
  std::string helpFile;
  std::string screenSaveFile = "GRXSCR.TMP";

  // File prompts and output direction
  std::string fileName;
  std::string fileSpec;
  int quietFiles = 0;
  int notFound = 0;
  int failed = 0;
  int outputPromptRow = 24;
  int toScreen = 0;
  int toPrinter = 0;
  int toFile = 0;

  int itemCapacity() const { return static_cast<int>(items.size()) - 1; }
  ScreenBuffer& screen() { return platform.screen(); }
};

}  // namespace grx
