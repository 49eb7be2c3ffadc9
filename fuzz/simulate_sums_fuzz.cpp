// Any bytes as a file of grx simulate's partial sums: the reader refuses
// them naming a line of the file, or what it reads is written back and read
// again unchanged, and two copies of it merge only as a whole run.
#include <algorithm>

#include "fuzz_support.h"
#include "datafiles/csv.h"
#include "grx/simulate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(grx::testing::AsText(data, size));
  grx::Tally tally;
  try {
    tally = grx::ParseSums(text, "part.sums");
  } catch (const grx::DataError& e) {
    FUZZ_CHECK(e.line() >= 1, "a refusal names a line");
    FUZZ_CHECK(e.line() <= static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1, "the line is in the file");
    return 0;
  }
  const grx::Tally back = grx::ParseSums(grx::SumsText(tally), "again.sums");
  FUZZ_CHECK(back.sums == tally.sums && back.labels == tally.labels, "the sums read back the same");
  FUZZ_CHECK(back.league == tally.league && back.seed == tally.seed && back.drafts == tally.drafts &&
                 back.shards == tally.shards && back.shardsIn == tally.shardsIn,
             "the header reads back the same");
  try {
    grx::MergeTallies({tally}, {"part.sums"});
    FUZZ_CHECK(tally.shards == 1, "one part merges alone only when it is the whole run");
  } catch (const grx::DataError&) {
    FUZZ_CHECK(tally.shards > 1, "a whole run merges alone");
  }
  (void)grx::StatisticsCsv(tally);
  (void)grx::StatisticsTable(tally);
  return 0;
}
