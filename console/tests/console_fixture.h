// A console over the headless platform in a fresh temporary folder: what
// every toolkit test starts from.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/codepage437.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/tests/temp_dir.h"

namespace grx::testing {

class ConsoleTest : public TempDirTest {
 protected:
  ConsoleTest() : cs(platform) {
    cs.helpFile = "KVT.HLP";
  }

  // Row r of the screen as UTF-8, so box characters read as themselves.
  std::string Row(int r) const {
    std::string out;
    for (char c : platform.row(r)) out += cp437::ToUtf8(static_cast<std::uint8_t>(c));
    return out;
  }
  std::string Text(int row, int col, int width) const { return platform.screen().text(row, col, width); }
  const Cell& At(int row, int col) const { return platform.screen().at(row, col); }
  bool Reverse(int row, int col) const { return At(row, col).attr == MakeAttr(0, 7); }

  HeadlessPlatform platform;
  ConsoleState cs;
};

}  // namespace grx::testing
