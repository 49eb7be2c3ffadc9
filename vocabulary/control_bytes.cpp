/*
 * Blanks control bytes by the IsControlByte rule; the copying form runs the in-place one on its
 * own string.
 */
#include "vocabulary/control_bytes.h"

namespace grx {

void BlankControlBytes(std::string& text) {
  for (char& c : text)
    if (IsControlByte(static_cast<unsigned char>(c))) c = ' ';
}

std::string WithControlBytesBlanked(std::string_view text) {
  std::string blanked(text);
  BlankControlBytes(blanked);
  return blanked;
}

}  // namespace grx
