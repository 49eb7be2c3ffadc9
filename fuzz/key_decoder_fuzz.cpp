// KeyDecoder: bytes in, keys out, with the line going quiet in between.
// The input is a flags byte (bit 0: UTF-8 terminal; bit 1: a terminal that
// teaches sequences of its own), then steps: a control byte, whose low six
// bits are how many bytes follow and whose top bits say what the line does
// after them (00 nothing, 01 quiet for less than the Esc timeout, 10 quiet
// past it, 11 quiet for exactly the timeout).
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"

namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

bool KnownScanCode(int code) {
  return (code >= grx::keys::kF1 && code <= grx::keys::FunctionKeyScan(10)) || code == grx::keys::kF11 ||
         code == grx::keys::kF12 ||
         (code >= grx::keys::kHome && code <= grx::keys::kDel && code != 74 && code != 76 && code != 78);
}

void CheckKey(const std::string& key) {
  FUZZ_CHECK(key.size() == 1 || key.size() == 2, "a key is one or two bytes");
  if (key.size() == 2) {
    FUZZ_CHECK(grx::keys::IsExtended(key), "a two-byte key is 0 and a scan code");
    FUZZ_CHECK(KnownScanCode(grx::keys::ScanCode(key)), "an extended key is one the programs know");
  } else {
    FUZZ_CHECK(key[0] != '\0', "a one-byte key is never 0");
  }
}

grx::KeyDecoder MakeDecoder(std::uint8_t flags) {
  grx::KeyDecoder decoder((flags & 1) != 0);
  if (flags & 2) {
    // What terminfo teaches for a few terminals that differ from the rest.
    decoder.addSequence("\x1b[25~", grx::keys::F(10));
    decoder.addSequence("\x1bOw", grx::keys::End);
    decoder.addSequence("\x1b[8~", grx::keys::End);
    decoder.addSequence("\x1bOu", grx::keys::F(5));
    decoder.addSequence("\x7f", grx::keys::Del);  // ignored: no Esc in front
  }
  return decoder;
}

Keys Drain(grx::KeyDecoder& decoder) {
  Keys keys;
  while (auto key = decoder.next()) {
    CheckKey(*key);
    keys.push_back(std::move(*key));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view rest = grx::testing::AsText(data + 1, size - 1);

  grx::KeyDecoder timed = MakeDecoder(flags);
  grx::KeyDecoder chunked = MakeDecoder(flags);
  grx::KeyDecoder whole = MakeDecoder(flags);
  const auto timeout = timed.escTimeout();
  std::string bytes;
  std::size_t timedKeys = 0;
  while (!rest.empty()) {
    const auto control = static_cast<unsigned char>(rest[0]);
    rest.remove_prefix(1);
    const std::size_t n = std::min<std::size_t>(control & 0x3F, rest.size());
    const std::string_view chunk = rest.substr(0, n);
    rest.remove_prefix(n);
    bytes.append(chunk);

    timed.feed(chunk);
    chunked.feed(chunk);
    switch (control >> 6) {
      case 1: timed.idle(timeout / 2); break;
      case 2: timed.idle(timeout * 3); break;
      case 3: timed.idle(timeout); break;
      default: break;
    }
    if ((control >> 6) >= 2) FUZZ_CHECK(!timed.waiting(), "past the Esc timeout nothing is held back");
    timedKeys += Drain(timed).size();
  }
  whole.feed(bytes);

  // A line that never went quiet gives the same keys however its bytes
  // were split into reads.
  Keys early = Drain(whole);
  FUZZ_CHECK(Drain(chunked) == early, "the split of the bytes into reads does not change the keys");
  for (auto* decoder : {&timed, &chunked, &whole}) decoder->idle(timeout);
  for (auto* decoder : {&timed, &chunked, &whole}) FUZZ_CHECK(!decoder->waiting(), "a quiet line leaves nothing held back");
  timedKeys += Drain(timed).size();
  const Keys late = Drain(chunked);
  FUZZ_CHECK(Drain(whole) == late, "the split of the bytes into reads does not change the keys");
  FUZZ_CHECK(early.size() + late.size() <= bytes.size() && timedKeys <= bytes.size(), "never more keys than bytes");
  return 0;
}
