// Small text helpers of the CSV files: blanks, letter case, words, and the
// translation between the CSV files' UTF-8 and the league files' code page
// 437.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grx {

// Without blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);
// ASCII letters in lower case (Folded) or upper case (Upper).
std::string Folded(std::string_view text);
std::string Upper(std::string_view text);
// The words of `text`, split at blanks and tabs.
std::vector<std::string> Words(std::string_view text);
// words[from..to) joined by single blanks.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to);
// The lines of `text` without their LF or CR LF; a last line end ends the
// last line rather than starting an empty one.
std::vector<std::string> Lines(std::string_view text);

// True, with the number in `value`, when `text` is a whole number from 0
// written in digits alone that fits 64 bits.
bool ParseNumber(std::string_view text, std::uint64_t& value);

// UTF-8 text in code page 437; a character the code page lacks becomes "?"
// and sets `lossy`.  Nothing when `text` is not UTF-8.
std::optional<std::string> Utf8ToCp437(std::string_view text, bool& lossy);
// Code page 437 text in UTF-8.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace grx
