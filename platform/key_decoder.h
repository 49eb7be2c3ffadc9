// KeyDecoder: turns the bytes a terminal sends into the keys the programs
// read (keys.h): one code page 437 character, or "\0" + scan code.
//
// The decoder is pure: bytes go in through feed(), keys come out of next(),
// and time reaches it only through idle(), so a lone Esc is told from the
// start of a sequence by the caller saying how long the line has been quiet.
// The variants of xterm, screen, tmux, rxvt, the Linux console and the
// VT100 fold into one key each: CSI and SS3 forms of arrows, Home/End and F1-
// F4, "CSI n ~" forms (modifiers ignored), and the Linux console's "[[A" to
// "[[E".  Terminal-specific sequences (from terminfo) are added with
// addSequence().  Sequences that name no key the programs know are dropped.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace grx {

class KeyDecoder {
 public:
  static constexpr std::chrono::milliseconds kDefaultEscTimeout{25};

  // `utf8`: the terminal sends UTF-8 (else one Latin-1 byte per character).
  explicit KeyDecoder(bool utf8 = true, std::chrono::milliseconds escTimeout = kDefaultEscTimeout);

  // Teaches one more sequence beginning with Esc; it wins over the built-in
  // reading of the same bytes.
  void addSequence(std::string_view bytes, std::string key);

  void feed(std::string_view bytes);
  // The line has been quiet for `sinceLastByte`; past the Esc timeout, bytes
  // held back as a possible sequence are taken as they stand.  Counted in
  // nanoseconds so that a caller's clock is not rounded to a whole
  // millisecond, which would hold a lone Esc back for up to one more.
  void idle(std::chrono::nanoseconds sinceLastByte);

  std::optional<std::string> next();
  // A key is ready for next().
  bool hasKey() const { return !keys_.empty(); }
  // Bytes are held back: ask again (idle()) after escTimeout().
  bool waiting() const { return !pending_.empty(); }
  std::chrono::milliseconds escTimeout() const { return escTimeout_; }

 private:
  // Each step decodes the front of pending_; returns the bytes used, or 0
  // when it needs more (never 0 when `force`).
  void decode(bool force);
  std::size_t decodeEscape(bool force);
  std::size_t decodeControlSequence(bool force);
  std::size_t decodeSingleShift(bool force);
  std::size_t decodeUtf8(bool force);
  void emit(std::string key) { keys_.push_back(std::move(key)); }

  bool utf8_;
  std::chrono::milliseconds escTimeout_;
  std::map<std::string, std::string, std::less<>> sequences_;
  std::string pending_;
  std::deque<std::string> keys_;
};

}  // namespace grx
