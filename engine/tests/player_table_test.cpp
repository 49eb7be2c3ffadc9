// The player table filled from the master file's records: straight from
// the reader as from a list of them, the order of its errors, and the
// points of the season figures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/decimal.h"
#include "datafiles/master_file.h"
#include "engine/player_table.h"
#include "platform/error.h"

namespace grx::testing {
namespace {

// A record of player k: positions, inactive mark, tier, total and figures.
std::string Record(int k, int current, int original, int tier, int inactive = 0) {
  std::string line(80, ' ');
  auto put = [&line](int column, const std::string& text) {
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  };
  put(1, RightField(FormatNumber(k), 4));
  put(5, std::to_string(current));
  put(10, std::to_string(inactive));
  put(11, LeftField("Player " + std::to_string(k), 20));
  put(31, std::to_string(original));
  put(32, RightField(FormatNumber(k % 28 + 1), 2));
  put(36, std::to_string(tier));
  put(37, RightField(FormatNumber(k * 7 % 300), 3));
  for (int f = 1; f <= 4; ++f) put(37 + 4 * f, RightField(FormatNumber((k * 37 + f * 11) % 1500 - 200), 4));
  return line + "\r\n";
}

// `count` players over positions 1-7 in turn, every fifth one inactive.
std::string File(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += Record(k, k % 7 + 1, (k + 3) % 7 + 1, k % 5 + 1, k % 5 == 0);
  return bytes;
}

struct Tables {
  std::unique_ptr<PlayerTable> players = std::make_unique<PlayerTable>();
  std::unique_ptr<DraftState> draft = std::make_unique<DraftState>();
};

GrxError ErrorOf(Tables& t, MasterRecordReader& reader) {
  try {
    FillPlayerTable(*t.players, *t.draft, reader, false);
  } catch (const GrxError& e) {
    return e;
  }
  return GrxError(0);
}

const std::string kName = "MASTER.GRX";

// Straight from the reader the table is the one a list of the records gives,
// in both modes, over a table that held another league before.
TEST(FillPlayerTable, FromTheReaderAsFromTheListOfRecords) {
  const std::string bytes = File(640);
  for (const bool contest : {false, true}) {
    Tables fromList, fromReader;
    FillPlayerTable(*fromList.players, *fromList.draft, ParseMasterFile(bytes, kName), contest);
    const std::string before = File(300);
    MasterRecordReader earlier(before, kName);
    FillPlayerTable(*fromReader.players, *fromReader.draft, earlier, !contest);
    MasterRecordReader reader(bytes, kName);
    FillPlayerTable(*fromReader.players, *fromReader.draft, reader, contest);
    EXPECT_EQ(fromReader.players->playerCount, 640);
    EXPECT_TRUE(*fromReader.players == *fromList.players) << contest;
    EXPECT_TRUE(*fromReader.draft == *fromList.draft) << contest;
    EXPECT_EQ(fromReader.players->playerName[12], "Player 12           ");
  }
}

// A position of more than 200 players is told after the reader's own
// errors, as when every record was read before the table was filled.
TEST(FillPlayerTable, ThePositionLimitIsToldOnceEveryRecordIsRead) {
  std::string quarterbacks;
  for (int k = 1; k <= 201; ++k) quarterbacks += Record(k, 1, 1, 1);

  Tables t;
  const std::string overLimit = quarterbacks + Record(202, 2, 2, 1);
  MasterRecordReader reader(overLimit, kName);
  const GrxError limit = ErrorOf(t, reader);
  EXPECT_EQ(limit.number(), err::kSubscript);
  EXPECT_NE(limit.detail().find("more than 200 players of position 1"), std::string::npos) << limit.detail();
  EXPECT_EQ(reader.number(), 202);

  std::string badCode = quarterbacks + Record(202, 2, 2, 1);
  badCode.replace(201 * 82 + 4, 1, "8");
  MasterRecordReader badReader(badCode, kName);
  const GrxError code = ErrorOf(t, badReader);
  EXPECT_EQ(code.number(), err::kTypeMismatch);
  EXPECT_NE(code.detail().find("record 202 has position code 8"), std::string::npos) << code.detail();
  EXPECT_EQ(badReader.number(), 201);
}

// The points of every figure a record can hold are the product rounded to
// the nearest whole number, halves to the even one.
TEST(ScorePoints, RoundsEveryFigureOfFourColumnsAsNearbyintDoes) {
  for (int p = 1; p <= kPositionCount; ++p)
    for (int f = 1; f <= 4; ++f) {
      const float multiplier = kScoreMultiplier[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)];
      for (int figure = -999; figure <= 9999; ++figure) {
        const double product = static_cast<double>(figure) * static_cast<double>(multiplier);
        ASSERT_EQ(ScorePoints(figure, multiplier), static_cast<int>(std::nearbyint(product)))
            << figure << " x " << multiplier;
      }
    }
  EXPECT_EQ(ScorePoints(5, 0.5f), 2);
  EXPECT_EQ(ScorePoints(7, 0.5f), 4);
  EXPECT_EQ(ScorePoints(-5, 0.5f), -2);
  EXPECT_EQ(ScorePoints(-7, 0.5f), -4);
}

}  // namespace
}  // namespace grx::testing
