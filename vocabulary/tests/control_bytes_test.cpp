/*
 * Checks which bytes count as control bytes and that blanking replaces each with one blank,
 * keeping the length.
 */
#include "vocabulary/control_bytes.h"

#include <gtest/gtest.h>

namespace grx {
namespace {

TEST(ControlBytes, EveryByteBelowBlankAndDelAreControlBytesAndNothingElse) {
  // An int counter can reach 256 and end the loop; an unsigned char would wrap to 0.
  for (int b = 0; b < 256; ++b) {
    const bool expected = b < 32 || b == 127;
    EXPECT_EQ(IsControlByte(static_cast<unsigned char>(b)), expected) << "byte " << b;
  }
}

TEST(ControlBytes, BlankingKeepsTheLengthAndTheCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Josh Allen", "Josh Allen"},
      {"\x1b]2;owned\a", " ]2;owned "},
      {std::string("A\0B", 3), "A B"},
      {"Tab\there\r\n", "Tab here  "},
      {"DEL\x7f", "DEL "},
      {"\x80\xe9\xff", "\x80\xe9\xff"},  // code page 437 characters stay
      {"", ""},
  };
  // The copying and in-place forms must agree on the same input.
  for (const auto& c : cases) {
    EXPECT_EQ(WithControlBytesBlanked(c.in), c.out);
    std::string inPlace = c.in;
    BlankControlBytes(inPlace);
    EXPECT_EQ(inPlace, c.out);
  }
}

}  // namespace
}  // namespace grx
