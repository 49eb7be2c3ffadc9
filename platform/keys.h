// Keys as the programs see them: one character (its code page 437 code) or
// an extended key, character 0 followed by the key's scan code.
#pragma once

#include <string>

namespace grx::keys {

inline std::string Extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
inline int ScanCode(const std::string& key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1;
}

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

inline constexpr int kF1 = 59;  // F2..F10 are 60..68
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;

// n = 1..12; F11 and F12 have scan codes of their own, after the keypad's.
inline int FunctionKeyScan(int n) { return n <= 10 ? kF1 + n - 1 : kF11 + n - 11; }

inline const std::string Backspace{'\x08'};
inline const std::string Tab{'\t'};
inline const std::string Enter{'\r'};
inline const std::string Esc{'\x1b'};
inline const std::string Space{' '};
inline std::string F(int n) { return Extended(FunctionKeyScan(n)); }
inline const std::string Home = Extended(kHome);
inline const std::string Up = Extended(kUp);
inline const std::string PgUp = Extended(kPgUp);
inline const std::string Left = Extended(kLeft);
inline const std::string Right = Extended(kRight);
inline const std::string End = Extended(kEnd);
inline const std::string Down = Extended(kDown);
inline const std::string PgDn = Extended(kPgDn);
inline const std::string Ins = Extended(kIns);
inline const std::string Del = Extended(kDel);

}  // namespace grx::keys
