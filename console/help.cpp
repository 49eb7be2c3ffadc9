#include "console/help.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "console/frame.h"
#include "console/keyboard.h"
#include "platform/error.h"
#include "platform/files.h"

namespace grx {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::uint64_t kLongestHelp = 64 * 1024;

// The screen-save file while help is shown: taken away on every way out,
// so that an error or the end of the program in help leaves none behind.
class ParkedScreen {
 public:
  explicit ParkedScreen(std::string name) : name_(std::move(name)) {}
  ~ParkedScreen() {
    if (name_.empty()) return;
    try {
      if (files::Exists(name_)) files::Delete(name_);
    } catch (const GrxError&) {
      // Leaving because of another error: that one is the one to tell.
    }
  }
  ParkedScreen(const ParkedScreen&) = delete;
  ParkedScreen& operator=(const ParkedScreen&) = delete;
  // The screen is back and the file deleted (its errors are the caller's).
  void restored() {
    files::Delete(name_);
    name_.clear();
  }

 private:
  std::string name_;
};

std::string ToHex(std::uint8_t b) { return {kHex[b >> 4], kHex[b & 0x0F]}; }

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw GrxError(err::kTypeMismatch, 0, "The saved screen image is damaged");
}

// The image is kept as text: one line per row of characters, one per row of
// colours (two hex digits a cell), then the cursor.
void SaveImage(const ScreenBuffer::Image& image, const std::string& name) {
  files::TextWriter out(name, files::TextWriter::Mode::Replace);
  for (int r = 0; r < ScreenBuffer::kRows; ++r) {
    std::string chars, attrs;
    for (int c = 0; c < ScreenBuffer::kCols; ++c) {
      const Cell& cell = image.cells[static_cast<std::size_t>(r * ScreenBuffer::kCols + c)];
      chars += ToHex(cell.ch);
      attrs += ToHex(cell.attr);
    }
    out.writeLine(chars);
    out.writeLine(attrs);
  }
  out.writeLine(std::to_string(image.row) + " " + std::to_string(image.col) + " " +
                std::to_string(image.cursorVisible ? 1 : 0) + " " + std::to_string(image.attr));
  out.commit();
}

ScreenBuffer::Image LoadImage(const std::string& name) {
  files::TextReader in(name);
  ScreenBuffer::Image image;
  for (int r = 0; r < ScreenBuffer::kRows; ++r) {
    const std::string chars = in.readLine();
    const std::string attrs = in.readLine();
    if (chars.size() < 160 || attrs.size() < 160) {
      throw GrxError(err::kTypeMismatch, 0, "The saved screen image is damaged");
    }
    for (int c = 0; c < ScreenBuffer::kCols; ++c) {
      Cell& cell = image.cells[static_cast<std::size_t>(r * ScreenBuffer::kCols + c)];
      const auto i = static_cast<std::size_t>(2 * c);
      cell.ch = static_cast<std::uint8_t>(FromHex(chars[i]) * 16 + FromHex(chars[i + 1]));
      cell.attr = static_cast<std::uint8_t>(FromHex(attrs[i]) * 16 + FromHex(attrs[i + 1]));
    }
  }
  int row = 1, col = 1, visible = 0, attr = 7;
  if (std::sscanf(in.readLine().c_str(), "%d %d %d %d", &row, &col, &visible, &attr) == 4) {
    image.row = row;
    image.col = col;
    image.cursorVisible = visible != 0;
    image.attr = static_cast<std::uint8_t>(attr);
  }
  return image;
}

// Writes the help text from row 1; the message for the line below it.  A
// help text is a screen or two: past kLongestHelp the rest is not read.
std::string WriteHelpText(ConsoleState& cs) {
  try {
    files::LineStream in(cs.helpFile);
    while (!in.atEnd() && in.consumed() < kLongestHelp) WriteLine(cs, in.readLine());
    if (!in.atEnd())
      return cs.helpFile + " is longer than help shows (" + std::to_string(kLongestHelp >> 10) +
             " KB) - Hit any key to continue";
    return "Hit any key to continue";
  } catch (const GrxError& e) {
    // Two help files by one name: the user is told which, and goes on.
    if (e.number() == err::kFileExists) return e.detail().substr(0, 78);
    return "Help file " + cs.helpFile + " not on disk - Hit any key to continue";
  }
}

}  // namespace

void ShowHelp(ConsoleState& cs) {
  const ScreenBuffer::Image image = cs.screen().save();
  bool saved = true;
  std::string message = "Not enough disk space to use help - Hit any key to continue";
  try {
    SaveImage(image, cs.screenSaveFile);
  } catch (const GrxError& e) {
    saved = false;
    if (e.number() == err::kPermissionDenied)
      message = "Help cannot save the screen: the folder is read-only - Hit any key to continue";
  }
  std::optional<ParkedScreen> parked;
  if (saved) parked.emplace(cs.screenSaveFile);

  if (saved) {
    ClearScreen(cs);
    message = WriteHelpText(cs);
  }
  ShowMessage(cs, 24, message);
  ReadKey(cs, KeyRules{.help = false, .recordFunctionKeys = false});  // any key closes it, F1 included
  HideCursorAt(cs, 24, 1);
  ClearRow(cs, 24);

  if (saved) {
    ClearScreen(cs);
    HideCursorAt(cs, 1, 1);
    cs.screen().restore(LoadImage(cs.screenSaveFile));
    parked->restored();
  }
}

}  // namespace grx
