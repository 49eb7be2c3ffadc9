// The menu program over the headless platform, in a fresh league folder.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "menu/menu_program.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/tests/temp_dir.h"

namespace grx::testing {

class MenuProgramTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    platform.setSetting("GRX_PRINTER", (dir_ / "printer.out").string());
  }

  // Runs the menu until it starts a program or ends (Esc at the main menu
  // must be the last key of every script).
  std::optional<ProgramStart> Run() { return RunMenuProgram(platform); }

  // The screen as it stood at each key read, for looking at waiting screens.
  void WatchKeys() {
    platform.setOnRead([this](const HeadlessPlatform& p) { screens.push_back(p.dump()); });
  }
  bool Showed(const std::string& text) const {
    for (const auto& screen : screens)
      for (const auto& row : screen)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }

  // The first screen, at a key read, that showed `text`.
  const std::vector<std::string>& ScreenShowing(const std::string& text) const {
    for (const auto& screen : screens)
      for (const auto& row : screen)
        if (row.find(text) != std::string::npos) return screen;
    static const std::vector<std::string> none(25, std::string(80, ' '));
    ADD_FAILURE() << "no screen showed " << text;
    return none;
  }

  // Chooses main menu entry n (1-5) with the arrows and the space bar.
  void Choose(int n) {
    for (int i = 1; i < n; ++i) platform.pushKey(keys::Down);
    platform.pushKey(keys::Space);
  }

  HeadlessPlatform platform;
  std::vector<std::vector<std::string>> screens;
};

}  // namespace grx::testing
