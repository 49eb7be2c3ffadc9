// ConsoleState: what lasts a whole run of a program for the console
// operations: the platform, the box colours, the help and screen-save
// files, the output question's row.  Everything a single operation needs is
// its arguments, everything it produces its result.
//
// Texts are code page 437 byte strings.  Rows 1-25, columns 1-80.
#pragma once

#include <array>
#include <string>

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
  explicit ConsoleState(Platform& p) : platform(p) {}

  Platform& platform;
  ColorScheme colors{};
  std::string helpFile;
  std::string screenSaveFile = "GRXSCR.TMP";
  int outputPromptRow = 24;  // the row of the output question

  ScreenBuffer& screen() { return platform.screen(); }
};

}  // namespace grx
