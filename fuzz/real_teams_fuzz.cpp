// FOOTBALL.TEM as any bytes, through LoadRealTeams.
#include "datafiles/real_teams.h"
#include "fuzz_support.h"
#include "platform/error.h"
#include "vocabulary/control_bytes.h"

// Loads the same file at two capacities and accepts two outcomes: a table that keeps the promises
// checked below, or a GrxError with one of three numbers and a reason. An exception of another
// type is not caught and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  grx::testing::PutFile("FOOTBALL.TEM", grx::testing::AsText(data, size));
  // A small table as well as the real one, so that the overflow is reached.
  for (const int capacity : {grx::kRealTeamCapacity, 3}) {
    try {
      const grx::RealTeams teams = grx::LoadRealTeams(grx::kRealTeamFileName, capacity);
      FUZZ_CHECK(teams.count >= 1 && teams.count <= capacity, "between one team and the room for them");
      // Teams count from 1, so both lists hold one entry more than there are teams; entry 0 is not
      // looked at.
      FUZZ_CHECK(teams.names.size() == static_cast<std::size_t>(teams.count) + 1 && teams.abbrevs.size() == teams.names.size(),
                 "a name and an abbreviation for every team");
      for (int t = 1; t <= teams.count; ++t) {
        const std::string& name = teams.names[static_cast<std::size_t>(t)];
        // 20 is a least width, not an exact one: a longer name passes.
        FUZZ_CHECK(name.size() >= 20, "short names are padded so the lists line up");
        const std::string& abbrev = teams.abbrevs[static_cast<std::size_t>(t)];
        FUZZ_CHECK(name.find_first_of("\r\n") == std::string::npos && abbrev.find_first_of("\r\n") == std::string::npos,
                   "no name or abbreviation runs over a line end");
        FUZZ_CHECK(name.find_first_not_of(' ') != std::string::npos && abbrev.find_first_not_of(' ') != std::string::npos,
                   "every pair is whole");
        for (const std::string* text : {&name, &abbrev})
          for (const char c : *text)
            FUZZ_CHECK(!grx::IsControlByte(static_cast<unsigned char>(c)), "no control byte reaches a screen or a report");
      }
    } catch (const grx::GrxError& e) {
      // With room for 3, a file of four whole pairs is what kSubscript is for.
      FUZZ_CHECK(e.number() == grx::err::kInputPastEnd || e.number() == grx::err::kSubscript ||
                     e.number() == grx::err::kTypeMismatch,
                 "a team file is refused only as short, too long or holding a half pair");
      FUZZ_CHECK(!e.detail().empty(), "a refused team file says why");
    }
  }
  return 0;
}
