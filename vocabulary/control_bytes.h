// Control bytes in names.  A name read from a league file (a player's, a
// real team's, a printer's words) goes to the screen, to report files and
// to the printer, where a control byte would act instead of showing: it
// would move the cursor, change colours or retitle a terminal, or feed a
// printer's page.  Every such name is shown with its control bytes blanked,
// by the one rule here.
#pragma once

#include <string>
#include <string_view>

namespace grx {

// Bytes 0-31 and 127 (DEL) are control bytes; every other byte, those of
// code page 437 above 127 included, is a character.
constexpr bool IsControlByte(unsigned char byte) { return byte < 32 || byte == 127; }

// Each control byte of `text` becomes a blank; the length stays.
void BlankControlBytes(std::string& text);
std::string WithControlBytesBlanked(std::string_view text);

}  // namespace grx
