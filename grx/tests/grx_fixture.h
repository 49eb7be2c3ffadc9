// Runs of grx in a fresh temporary folder, as the program works in the
// current folder: the exit status and what it wrote to its two streams.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grx/cli.h"
#include "datafiles/text.h"
#include "platform/tests/temp_dir.h"

namespace grx::testing {

struct GrxRun {
  int status = -1;
  std::string out;
  std::string err;
};

class GrxTest : public TempDirTest {
 protected:
  static GrxRun Grx(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    GrxRun run;
    run.status = RunGrx(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // The header of a players CSV with every column import knows.
  static constexpr const char* kAllColumns =
      "Player,Pos,Team,Rush Yds,Rec Yds,Pass Yds,TD,XP,FG 0-29,FG 30-39,FG 40+,Def TD,Int,FR,Sacks,KR TD,PR TD,Blk TD";

  static std::string SamplePath(const std::string& name) { return std::string(GRX_SAMPLE_DIR) + "/" + name; }
};

}  // namespace grx::testing
