#include "platform/key_decoder.h"

#include "platform/codepage437.h"
#include "platform/keys.h"

namespace grx {

namespace {

constexpr char kEscByte = '\x1b';

bool IsParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The key of a final letter shared by the CSI and SS3 forms; empty for none.
std::string LetterKey(char final) {
  switch (final) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    case 'P': return keys::F(1);
    case 'Q': return keys::F(2);
    case 'R': return keys::F(3);
    case 'S': return keys::F(4);
    default: return {};
  }
}

// The key of "CSI n ~" (vt220, xterm, rxvt, screen, tmux); empty for none.
std::string TildeKey(int n) {
  switch (n) {
    case 1: case 7: return keys::Home;
    case 2: return keys::Ins;
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    case 11: case 12: case 13: case 14: case 15: return keys::F(n - 10);
    case 17: case 18: case 19: case 20: case 21: return keys::F(n - 11);
    case 23: case 24: return keys::F(n - 12);
    default: return {};
  }
}

// The key for a single byte below 128 that does not start a sequence.
std::optional<std::string> PlainKey(unsigned char b) {
  if (b == 0) return std::nullopt;  // Ctrl-Space: no key the programs know
  if (b == 0x7F || b == 0x08) return keys::Backspace;
  if (b == '\r' || b == '\n') return keys::Enter;
  return std::string(1, static_cast<char>(b));
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, std::chrono::milliseconds escTimeout) : utf8_(utf8), escTimeout_(escTimeout) {
  for (char c = 'A'; c <= 'E'; ++c) sequences_[std::string("\x1b[[") + c] = keys::F(c - 'A' + 1);
}

void KeyDecoder::addSequence(std::string_view bytes, std::string key) {
  if (bytes.size() < 2 || bytes[0] != kEscByte) return;
  sequences_[std::string(bytes)] = std::move(key);
}

void KeyDecoder::feed(std::string_view bytes) {
  pending_.append(bytes);
  decode(false);
}

void KeyDecoder::idle(std::chrono::nanoseconds sinceLastByte) {
  if (sinceLastByte >= escTimeout_) decode(true);
}

std::optional<std::string> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::decode(bool force) {
  while (!pending_.empty()) {
    const auto b = static_cast<unsigned char>(pending_[0]);
    std::size_t used = 1;
    if (b == kEscByte) {
      used = decodeEscape(force);
    } else if (b >= 0x80) {
      used = decodeUtf8(force);
    } else if (auto key = PlainKey(b)) {
      emit(std::move(*key));
    }
    if (used == 0) return;
    pending_.erase(0, used);
  }
}

// Pre: pending_ starts with Esc.
std::size_t KeyDecoder::decodeEscape(bool force) {
  // The longest known sequence at the front, unless more bytes could still
  // make a longer one.
  std::size_t matched = 0;
  for (std::size_t n = 2; n <= pending_.size(); ++n) {
    auto it = sequences_.find(std::string_view(pending_).substr(0, n));
    if (it != sequences_.end()) matched = n;
  }
  auto longer = sequences_.upper_bound(pending_);
  const bool couldGrow = longer != sequences_.end() && longer->first.starts_with(pending_);
  if (couldGrow && !force) return 0;
  if (matched > 0) {
    emit(sequences_.find(std::string_view(pending_).substr(0, matched))->second);
    return matched;
  }
  if (pending_.size() == 1) {
    if (!force) return 0;
    emit(keys::Esc);
    return 1;
  }
  if (pending_[1] == '[') return decodeControlSequence(force);
  if (pending_[1] == 'O') return decodeSingleShift(force);
  // Esc followed by an ordinary key (Alt held, or Esc typed quickly before
  // another key): Esc now, the other key on the next step.
  emit(keys::Esc);
  return 1;
}

// Pre: pending_ starts with Esc '['.
std::size_t KeyDecoder::decodeControlSequence(bool force) {
  std::size_t i = 2;
  while (i < pending_.size() && IsParameterByte(static_cast<unsigned char>(pending_[i]))) ++i;
  const std::size_t paramEnd = i;
  while (i < pending_.size() && IsIntermediateByte(static_cast<unsigned char>(pending_[i]))) ++i;
  if (i >= pending_.size() || !IsFinalByte(static_cast<unsigned char>(pending_[i]))) {
    if (i < pending_.size() || force) {
      // Not a well-formed sequence: the Esc stands alone.
      emit(keys::Esc);
      return 1;
    }
    return 0;
  }
  const std::string_view params = std::string_view(pending_).substr(2, paramEnd - 2);
  const char final = pending_[i];
  std::string key;
  if (final == '~') {
    int n = 0;
    for (char c : params) {
      if (c < '0' || c > '9') break;
      n = n * 10 + (c - '0');
      if (n > 1000) break;
    }
    key = TildeKey(n);
  } else if (params.find_first_not_of("0123456789;") == std::string_view::npos) {
    key = LetterKey(final);
  }
  if (!key.empty()) emit(std::move(key));
  return i + 1;
}

// Pre: pending_ starts with Esc 'O'.
std::size_t KeyDecoder::decodeSingleShift(bool force) {
  if (pending_.size() < 3) {
    if (!force) return 0;
    emit(keys::Esc);
    return 1;
  }
  const char c = pending_[2];
  if (c == 'M') {
    emit(keys::Enter);  // the keypad's Enter in application mode
  } else if (c >= 'j' && c <= 'y') {
    emit(std::string(1, "*+,-./0123456789"[c - 'j']));  // keypad in application mode
  } else if (std::string key = LetterKey(c); !key.empty()) {
    emit(std::move(key));
  }
  return 3;
}

// Pre: pending_ starts with a byte of 128 or above.
std::size_t KeyDecoder::decodeUtf8(bool force) {
  const auto lead = static_cast<unsigned char>(pending_[0]);
  if (!utf8_) {
    emit(std::string(1, static_cast<char>(cp437::FromUnicode(lead))));
    return 1;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; }
  const auto bad = [&] {
    emit("?");
    return std::size_t{1};
  };
  if (length == 0) return bad();
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= pending_.size()) return force ? bad() : 0;
    const auto b = static_cast<unsigned char>(pending_[i]);
    if ((b & 0xC0) != 0x80) return bad();
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return bad();
  emit(std::string(1, static_cast<char>(cp437::FromUnicode(cp))));
  return length;
}

}  // namespace grx
