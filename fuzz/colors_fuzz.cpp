// COLORS.KSV as any bytes, through LoadColors and ReadColorsLine, then every
// box colour it sets drawn on a headless screen.
#include "console/console_state.h"
#include "console/frame.h"
#include "fuzz_support.h"
#include "platform/headless.h"

// Writes the input out as the settings file, loads it into a console state over a fresh headless
// platform, so no colour or screen cell carries over from the input before, and checks first the
// line and numbers read, then the attributes left on the screen by four boxes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  const std::string_view content = grx::testing::AsText(data, size);
  grx::testing::PutFile("COLORS.KSV", content);

  grx::HeadlessPlatform platform;
  grx::ConsoleState cs(platform);
  grx::LoadColors(cs);

  // With no CR or LF in the input the search gives npos, and substr then takes the whole of it.
  const std::string expected(content.substr(0, content.find_first_of("\r\n")));
  FUZZ_CHECK(grx::ReadColorsLine() == expected, "the settings line is the file's first line");
  for (int k = 1; k <= 7; ++k) {
    const int c = cs.colors[static_cast<std::size_t>(k)];
    FUZZ_CHECK(c >= -9 && c <= 99, "a colour is read from its two columns");
  }
  if (size == 0) FUZZ_CHECK(cs.colors[1] == 9 && cs.colors[4] == 14, "an empty file gives the standard colours");

  for (int k = 1; k <= 4; ++k) {
    const int color = cs.colors[static_cast<std::size_t>(k)];
    // The tops fall on rows 7, 12, 17 and 22, so no box of two rows draws over the one before.
    const grx::Area area{.topRow = 2 + 5 * k, .startColumn = 10, .width = 20, .rows = 2, .color = color};
    grx::DrawBox(cs, area);
    FUZZ_CHECK(platform.screen().attr() == grx::MakeAttr(7, 0), "a box puts the normal colours back");
    // Row topRow - 1, column 9 is just outside the area's top left corner, on the frame; colour 0
    // is expected there as 7.
    FUZZ_CHECK(platform.screen().at(area.topRow - 1, 9).attr == grx::MakeAttr(color == 0 ? 7 : color, 0),
               "the box is drawn in its colour");
  }
  return 0;
}
