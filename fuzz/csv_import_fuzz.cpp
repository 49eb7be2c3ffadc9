// A CSV of players (and, after a NUL byte, a CSV of real teams) as any
// bytes, through the CSV reader and grx import's reading of it.
#include <algorithm>

#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "fuzz_support.h"
#include "datafiles/csv.h"
#include "grx/import.h"

namespace {

// Every record the reader gives is written back and read again unchanged.
void CheckRoundTrip(std::string_view text) {
  std::vector<grx::CsvRecord> records;
  try {
    records = grx::ParseCsv(text, "players.csv");
  } catch (const grx::DataError& e) {
    FUZZ_CHECK(e.line() >= 1, "a CSV fault names a line");
    FUZZ_CHECK(e.line() <= static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1, "the line is in the file");
    return;
  }
  std::string again;
  for (const auto& r : records) {
    FUZZ_CHECK(!r.fields.empty(), "a record has a field");
    again += grx::CsvLine(r.fields);
  }
  const auto back = grx::ParseCsv(again, "again.csv");
  // The sizes must agree before the loop below, which uses an index into `back` to reach into
  // `records`.
  FUZZ_CHECK(back.size() == records.size(), "as many records read back as written");
  for (std::size_t i = 0; i < back.size(); ++i) FUZZ_CHECK(back[i].fields == records[i].fields, "a written record reads back the same");
}

}  // namespace

// Splits the input into the two CSV texts, builds a league from them, then reads its master and
// team lines back through the loaders. A DataError from BuildLeague is a valid end, provided it
// names a file and line and gives a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grx::testing::EnterWorkFolder();
  const std::string_view bytes = grx::testing::AsText(data, size);
  const auto nul = bytes.find('\0');
  grx::ImportInput input;
  input.playersName = "players.csv";
  // Without a NUL, `nul` is npos: the players' text is the whole input and no teams file is given.
  // A NUL as the last byte gives a teams file that is empty, which is a different case.
  input.playersText = std::string(bytes.substr(0, nul));
  if (nul != std::string_view::npos) input.teams.emplace("teams.csv", std::string(bytes.substr(nul + 1)));
  // Done before BuildLeague so that texts it refuses still go through the round trip.
  CheckRoundTrip(input.playersText);

  grx::League league;
  try {
    league = grx::BuildLeague(input);
  } catch (const grx::DataError& e) {
    FUZZ_CHECK(e.file() == "players.csv" || e.file() == "teams.csv", "a refusal names the file");
    FUZZ_CHECK(e.line() >= 1, "a refusal names the line");
    FUZZ_CHECK(*e.what() != '\0', "a refusal says why");
    return 0;
  }
  const auto teams = static_cast<int>(league.teamLines.size());
  FUZZ_CHECK(!league.masterLines.empty() && league.masterLines.size() <= grx::kPlayerCapacity, "1 to 640 players");
  FUZZ_CHECK(teams >= 1 && teams <= grx::kRealTeamCapacity, "1 to 48 real teams");
  // Indexed by position 1-7, with slot 0 unused; the position check in the loop has to come before
  // the count that indexes by it.
  std::array<int, 8> perPosition{};
  for (const std::string& line : league.masterLines) {
    FUZZ_CHECK(line.size() == grx::kMasterLineLength, "every record is 80 characters");
    const grx::PlayerRecord r = grx::ParsePlayerRecord(line);
    FUZZ_CHECK(!grx::PlayerRecordProblem(r), "every record is one the programs read");
    FUZZ_CHECK(r.currentPosition >= 1 && r.currentPosition <= 7 && r.originalPosition == r.currentPosition,
               "a position 1-7 in columns 5 and 31");
    FUZZ_CHECK(r.realTeamNumber >= 1 && r.realTeamNumber <= teams, "the real team is one of the team file");
    FUZZ_CHECK(r.tier >= 0 && r.tier <= 9, "a tier digit");
    // The count goes up inside the condition, which FUZZ_CHECK evaluates once; a 201st player of a
    // position stops the run.
    FUZZ_CHECK(++perPosition[static_cast<std::size_t>(r.currentPosition)] <= 200, "at most 200 of a position");
  }
  std::string teamFile;
  for (const std::string& line : league.teamLines) teamFile += line + "\r\n";
  // This name has to be the one kRealTeamFileName holds, since the load below goes by that
  // constant.
  grx::testing::PutFile("FOOTBALL.TEM", teamFile);
  const grx::RealTeams read = grx::LoadRealTeams(grx::kRealTeamFileName);
  FUZZ_CHECK(read.count == teams, "the team file reads back every team");
  // Real teams are numbered from 1, as in realTeamNumber, so slot 0 is passed over.
  for (int t = 1; t <= read.count; ++t)
    FUZZ_CHECK(read.abbrevs[static_cast<std::size_t>(t)].size() == 3, "every abbreviation is three characters");
  return 0;
}
