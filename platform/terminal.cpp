/*
 * Joins the screen buffer, an escape-sequence writer and a key decoder to one terminal descriptor.
 * Output runs from the buffer through writer_.render() to session_.write(). Input enters in
 * collectInput(), which feeds decoder_, and nextKey() takes finished keys out. Blocking reads loop
 * in waitForKey(), while pollKey() and keyWaiting() make one pass without waiting. Resizes and
 * resumes are also handled in collectInput(), so the screen is refitted only when the program asks
 * for keys.
 */
#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/program_start.h"

namespace grx {

namespace {

constexpr std::chrono::milliseconds kEscTimeout{25};

bool LocaleIsUtf8() {
  // A program starts in the "C" locale, so the user's must be set before nl_langinfo can report
  // its codeset.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Breaks `text` into lines of at most `width` characters at blanks.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    // With width 10, "at least 80" gives "at least" (8), then 8 + 1 + 2 = 11 is too long, so "80"
    // starts a new line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    // Cuts a word longer than a whole line; `width` must be positive, or this loop would never
    // shorten the word.
    while (static_cast<int>(word.size()) > width) {
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Members are built in declaration order: session_ opens the terminal before caps_ queries it, and
// caps_ is filled before writer_ copies it.
TerminalPlatform::TerminalPlatform()
    : utf8_(LocaleIsUtf8()),
      caps_(LoadTerminalCaps(session_.fd())),
      writer_(caps_, utf8_),
      decoder_(utf8_, kEscTimeout) {
  for (const auto& [bytes, key] : caps_.keys) decoder_.addSequence(bytes, key);
  session_.start(caps_);
  fitToTerminal();
}

TerminalPlatform::~TerminalPlatform() = default;

bool TerminalPlatform::tooSmall() const {
  return termRows_ < ScreenBuffer::kRows || termCols_ < ScreenBuffer::kCols;
}

void TerminalPlatform::fitToTerminal() {
  std::tie(termRows_, termCols_) = session_.size();
  writer_.setTerminalSize(termRows_, termCols_);
  // Forgetting the generation makes the next present() draw even if the buffer has not changed
  // since.
  shownGeneration_.reset();
  if (tooSmall()) showSizeNotice();
}

void TerminalPlatform::showSizeNotice() {
  const std::string text = "This program needs a terminal of at least 80 columns and 25 rows. This one has " +
                           std::to_string(termCols_) + " columns and " + std::to_string(termRows_) +
                           " rows: please make it larger.";
  std::string out = caps_.sgr0 + caps_.clear;
  int row = 0;
  // One column is left free so that no line reaches the right edge, and the floor of 10 keeps the
  // width positive on a very narrow terminal.
  for (const auto& line : Wrap(text, std::max(termCols_ - 1, 10))) {
    if (row >= termRows_) break;
    out += caps_.cup(row++, 0) + line;
  }
  session_.write(out);
}

void TerminalPlatform::present() {
  const ScreenBuffer& shown = std::as_const(*this).screen();
  if (tooSmall()) return;
  if (shownGeneration_ == shown.generation()) return;
  session_.write(writer_.render(shown));
  shownGeneration_ = shown.generation();
}

void TerminalPlatform::collectInput(std::chrono::nanoseconds timeout) {
  pollfd fds[2] = {{session_.fd(), POLLIN, 0}, {session_.wakeFd(), POLLIN, 0}};
  // ppoll waits to the nanosecond; poll's whole milliseconds would have to
  // be rounded up, holding a lone Esc back past its timeout.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  const timespec wait{static_cast<time_t>(seconds.count()), static_cast<long>((timeout - seconds).count())};
  const int ready = ::ppoll(fds, 2, timeout.count() < 0 ? nullptr : &wait, nullptr);
  // EINTR is no failure: the signal may be a resize, which takeRedraw() reports next.
  if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("cannot wait for a key: ") + std::strerror(errno));
  if (session_.takeRedraw()) {
    fitToTerminal();
    present();
  }
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buffer[256];
    const ssize_t n = ::read(session_.fd(), buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      lastByte_ = Clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw std::runtime_error("the terminal has gone away");
    }
  }
  // Runs even when nothing arrived, so that the decoder learns how long a begun sequence has been
  // silent.
  decoder_.idle(Clock::now() - lastByte_);
}

std::optional<std::string> TerminalPlatform::nextKey() {
  auto key = decoder_.next();
  // Keys typed while the notice stands are not meant for the program.
  while (key && tooSmall()) key = decoder_.next();
  return key;
}

std::optional<std::string> TerminalPlatform::waitForKey(std::optional<Clock::time_point> deadline) {
  present();
  for (;;) {
    if (auto key = nextKey()) return key;
    const Clock::time_point now = Clock::now();
    std::chrono::nanoseconds timeout{-1};  // for ever
    if (deadline) {
      // Checked after nextKey(), so a key collected by the last wait still counts.
      if (now >= *deadline && !decoder_.waiting()) return std::nullopt;
      timeout = std::max<std::chrono::nanoseconds>(*deadline - now, std::chrono::nanoseconds{0});
    }
    if (decoder_.waiting()) {
      // A key begun is finished even when the deadline has passed.
      const std::chrono::nanoseconds left =
          std::max<std::chrono::nanoseconds>(decoder_.escTimeout() - (now - lastByte_), std::chrono::nanoseconds{0});
      // Zero or less means no deadline, or one already past; then only the Esc time counts. With
      // 10 ms to the deadline and 20 ms of Esc time left, it waits 10, then the remaining 10.
      timeout = timeout.count() <= 0 ? left : std::min(timeout, left);
    }
    collectInput(timeout);
  }
}

// Without a deadline waitForKey() returns only with a key or throws, so the dereference always has
// a value.
std::string TerminalPlatform::readKey() { return *waitForKey(std::nullopt); }

std::optional<std::string> TerminalPlatform::readKeyWithin(std::chrono::milliseconds limit) {
  return waitForKey(Clock::now() + limit);
}

std::optional<std::string> TerminalPlatform::pollKey() {
  present();
  collectInput(std::chrono::nanoseconds{0});
  return nextKey();
}

bool TerminalPlatform::keyWaiting() {
  collectInput(std::chrono::milliseconds{0});
  // A half-received sequence counts too, though pollKey() may not return it yet; no key is taken
  // out.
  return decoder_.hasKey() || decoder_.waiting();
}

void TerminalPlatform::beep() { session_.write(caps_.bell); }

// A terminal has no tone of its own; the bell stands for it and never waits.
void TerminalPlatform::tone(int, int) { beep(); }

std::string TerminalPlatform::setting(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  // An unset variable and an empty one give the same result.
  return value ? value : "";
}

std::string TerminalPlatform::findProgram(const std::string& name) const { return FindProgramBesideSelf(name); }

}  // namespace grx
