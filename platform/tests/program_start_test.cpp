/*
 * Checks how seed text becomes a number or a complaint, and how a bare program name is looked up
 * in the running executable's own folder.
 */
#include "platform/program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace grx {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
  // Taking unsigned char matters: toupper is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

TEST(ParseSeed, TakesWholeNumbersFrom0To4294967295Only) {
  EXPECT_EQ(ParseSeed("0"), 0u);
  EXPECT_EQ(ParseSeed("12345"), 12345u);
  EXPECT_EQ(ParseSeed("4294967295"), 4294967295u);
  // Leading zeros don't count against the range: thirteen digits, yet the value still fits.
  EXPECT_EQ(ParseSeed("0004294967295"), 4294967295u);
  for (const char* refused : {"", "abc", "4294967296", "99999999999", "-1", "+5", " 7", "7 ", "1e3", "12abc", "0x10"})
    EXPECT_EQ(ParseSeed(refused), std::nullopt) << refused;
}

TEST(SeedProblem, NamesTheValueOnlyWhenItIsNoSeed) {
  EXPECT_EQ(SeedProblem(""), std::nullopt) << "unset: the time of day seeds the draft";
  EXPECT_EQ(SeedProblem("42"), std::nullopt);
  EXPECT_EQ(SeedProblem("abc"), "GRX_SEED must be a whole number from 0 to 4294967295, not \"abc\"");
  // The escape byte must come back as the four visible characters \x1b, so printing the message
  // cannot clear the screen.
  EXPECT_EQ(SeedProblem("\x1b[2J"), "GRX_SEED must be a whole number from 0 to 4294967295, not \"\\x1b[2J\"");
}

TEST(FindProgram, LooksBesideTheRunningProgramWithoutRegardToCase) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string name = self.filename().string();
  EXPECT_EQ(FindProgramBesideSelf(name), self.string());
  // The result keeps the spelling on disk, not the one asked for.
  EXPECT_EQ(FindProgramBesideSelf(Upper(name)), self.string());
}

TEST(FindProgram, IgnoresTheCurrentDirectory) {
  const fs::path dir = fs::temp_directory_path() / "grx_find_program_test";
  fs::create_directories(dir);
  { std::ofstream(dir / "grxnothere") << "x"; }
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  // The file exists here in this exact spelling, so only the choice of folder can make the lookup
  // fail.
  EXPECT_EQ(FindProgramBesideSelf("grxnothere"), "");
  EXPECT_EQ(FindProgramBesideSelf("GRXNOTHERE"), "");
  // Go back before deleting, or later tests would run in a removed directory.
  fs::current_path(before);
  fs::remove_all(dir);
}

TEST(FindProgram, NamesWithPathsOrNothingFindNothing) {
  EXPECT_EQ(FindProgramBesideSelf(""), "");
  EXPECT_EQ(FindProgramBesideSelf("../bin"), "");
  EXPECT_EQ(FindProgramBesideSelf("/bin/sh"), "");
}

}  // namespace
}  // namespace grx
