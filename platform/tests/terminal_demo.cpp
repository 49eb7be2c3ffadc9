// A tiny program on the real terminal: draws a box with a pointer and a
// message line, echoes the keys it reads, and ends on Esc, or on "q" after
// a second in which it reads nothing (keys typed then are typed ahead for
// whatever reads the terminal next).  Used by the tmux check of the
// terminal backend.
#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "platform/program_start.h"

namespace {

std::optional<grx::ProgramStart> Demo(grx::Platform& platform) {
  auto& s = platform.screen();
  s.setColor(14, 1);
  s.locate(5, 10);
  s.write("\xc9" + std::string(20, '\xcd') + "\xbb");
  for (int r = 6; r <= 8; ++r) {
    s.put(r, 10, 0xba);
    s.put(r, 31, 0xba);
  }
  s.locate(9, 10);
  s.write("\xc8" + std::string(20, '\xcd') + "\xbc");
  s.setColor(7, 0);
  s.locate(7, 12);
  s.write("\x10 Demo item");
  s.setColor(0, 7);
  s.locate(24, 20);
  s.write("Press keys; Esc ends");
  s.setColor(7, 0);
  for (int n = 0;; ++n) {
    const std::string key = platform.readKey();
    if (key == grx::keys::Esc) return std::nullopt;
    if (key == "q") {
      platform.pause(1000);
      return std::nullopt;
    }
    char text[40];
    if (grx::keys::IsExtended(key)) std::snprintf(text, sizeof text, "key 0+%-3d   ", grx::keys::ScanCode(key));
    else std::snprintf(text, sizeof text, "key %-3d     ", static_cast<unsigned char>(key[0]));
    s.locate(12, 12);
    s.write(text);
    s.locate(13, 12);
    s.write("keys read: " + std::to_string(n + 1));
  }
}

}  // namespace

int main() { return grx::RunOnTerminal(Demo); }
