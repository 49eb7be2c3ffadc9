/*
 * Tests the path from the files in a league folder to the board's view and on to the events sent
 * to its pages. The first group writes draft, plan, team name and master files, calls ReadBoard
 * and checks the status, picks, clock and available players of the BoardView. The second holds a
 * BoardFeed over the same folder, rewrites the draft between calls to Refresh and checks whether
 * the change comes out as a small "picks" event or a full "reset". Order matters there: the feed
 * compares with the state it last took, starting at its construction.
 */
#include "board/board_view.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "board/board_feed.h"
#include "board/tests/board_fixture.h"
#include "board/snapshot.h"
#include "datafiles/draft_file.h"
#include "engine/draft_plan.h"
#include "plan/plan_file.h"

namespace grx::board {
namespace {

using testing::BoardFolderTest;

class BoardViewTest : public BoardFolderTest {};

// A missing file and an empty one are the same to a reader: the draft has yet to start, which is
// no error. The progress text is empty then, and SnapshotHtml leaves the dash out of its title for
// that.
TEST_F(BoardViewTest, ADraftNotYetStartedIsWaitedFor) {
  BoardView v = ReadBoard("L1");
  EXPECT_EQ(v.status, DraftStatus::Waiting);
  EXPECT_EQ(v.message, "Waiting for the draft L1 to start");
  WriteFile("L1.90F", "");
  v = ReadBoard("L1");
  EXPECT_EQ(v.status, DraftStatus::Waiting);
  EXPECT_EQ(v.message, "Waiting for the draft L1 to start");
  EXPECT_EQ(ProgressText(v), "");
}

// Each case must end as Refused with a message that holds the given fragment, and with no picks,
// so that a half-read draft is never shown. Only a fragment is compared, which leaves the wording
// free to change.
TEST_F(BoardViewTest, FilesTheBoardCannotShowAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // a part of the message
  };
  const std::string header = Header(4, 'S');  // 9 rounds
  std::string binary;
  // Repeatable bytes rather than random ones: 37 is odd, so each run of 256 steps takes on every
  // byte value once, zero and line ends among them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  // Two owners and one round make 2 picks, so the 3 written are one too many. The player number
  // cases overwrite the first five characters of a good pick line with five others, which keeps
  // the rest of the line in its columns. The last case passes the size bound because the header
  // comes on top of kLargestDraftFile bytes.
  const std::vector<Case> cases = {
      {"binary bytes", binary, "L1.90F"},
      {"a header of one owner", Header(1, 'S') + "\r\n", "owner"},
      {"an unknown order", Header(4, 'X') + "\r\n", "order"},
      {"more picks than the rounds make", Draft(Header(2, 'S', {0, 1, 0, 0, 0, 0, 0, 0}), Players(3)), "picks"},
      {"a player drafted twice", Draft(header, {5, 8, 5}), "twice"},
      {"player 0", header + "\r\n" + Pick(1, 1).replace(0, 5, "    0") + "\r\n", "player 0"},
      {"a player past the table", header + "\r\n" + Pick(1, 1).replace(0, 5, " 999 ") + "\r\n", "999"},
      {"a file larger than any draft", header + "\r\n" + std::string(kLargestDraftFile, 'x'), "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("L1.90F", c.bytes);
    const BoardView v = ReadBoard("L1");
    EXPECT_EQ(v.status, DraftStatus::Refused);
    EXPECT_NE(v.message.find(c.reason), std::string::npos) << v.message;
    EXPECT_TRUE(v.picks.empty());
  }
}

// MASTER.GRX is put back before FOOTBALL.TEM is removed, so the second refusal can only come from
// the team file.
TEST_F(BoardViewTest, AMissingLeagueFileIsNamedInTheRefusal) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(2)));
  std::filesystem::remove("MASTER.GRX");
  BoardView v = ReadBoard("L1");
  EXPECT_EQ(v.status, DraftStatus::Refused);
  EXPECT_NE(v.message.find("MASTER.GRX"), std::string::npos) << v.message;
  WriteFile("MASTER.GRX", master_);
  std::filesystem::remove("FOOTBALL.TEM");
  v = ReadBoard("L1");
  EXPECT_EQ(v.status, DraftStatus::Refused);
  EXPECT_NE(v.message.find("FOOTBALL"), std::string::npos) << v.message;
}

// A switchback turns round after each round: picks 1 to 4 go to owners 1 2 3 4 and picks 5 to 8 to
// 4 3 2 1. Pick 6 is thus round 2, slot 2, owner 3. With pick 7 on the clock, owner 1 has pick 8,
// owner 3 pick 11 and owner 4 pick 12, which are 1, 4 and 5 picks away.
TEST_F(BoardViewTest, PicksStandWhereTheSwitchbackPutsThem) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(6)));
  const BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  ASSERT_EQ(v.picks.size(), 6u);
  const int owners[] = {1, 2, 3, 4, 4, 3};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(v.picks[i].owner, owners[i]) << i;
    EXPECT_EQ(v.picks[i].pick, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(v.picks[5].round, 2);
  EXPECT_EQ(v.picks[5].slot, 2);
  EXPECT_EQ(v.picks[0].name, "Morobury, Wade");
  EXPECT_EQ(v.picks[0].position, "QB");
  EXPECT_EQ(v.onClock.pick, 7);
  EXPECT_EQ(v.onClock.round, 2);
  EXPECT_EQ(v.onClock.slot, 3);
  EXPECT_EQ(v.onClock.owner, 2);
  EXPECT_EQ(ProgressText(v), "Round 2, pick 3 (7 of 36)");
  // Owner 2 is on the clock and owner 1 picks after him; owners 3 and 4
  // have had their turns of this round and wait for the third.
  EXPECT_EQ(PicksUntilTurn(v), (std::vector<int>{1, 0, 4, 5}));
}

// The fourth pick is cut to 12 characters and has no line end, as a reader may find it while the
// draft program is still writing. It must neither count nor cause a refusal: pick 4 stays on the
// clock for its owner.
TEST_F(BoardViewTest, OnlyWholeLinesArePicks) {
  std::string text = Draft(Header(4, 'F'), Players(3));
  text += Pick(40, 4).substr(0, 12);
  WriteFile("L1.90F", text);
  const BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  EXPECT_EQ(v.picks.size(), 3u);
  EXPECT_EQ(v.onClock.owner, 4);
}

// One quarterback each makes one round, so three owners are done after 3 picks. An owner with no
// turn to come gets -1, not 0, which means on the clock.
TEST_F(BoardViewTest, ACompleteDraftHasNoOneOnTheClock) {
  const std::array<int, 8> oneRound = {0, 1, 0, 0, 0, 0, 0, 0};
  WriteFile("L1.90F", Draft(Header(3, 'S', oneRound), Players(3)));
  const BoardView v = ReadBoard("L1");
  EXPECT_EQ(v.status, DraftStatus::Complete);
  EXPECT_EQ(ProgressText(v), "Draft complete (3 of 3)");
  EXPECT_EQ(PicksUntilTurn(v), (std::vector<int>{-1, -1, -1}));
}

// In a designated order the owner is known only once the pick is written, so the clock shows owner
// 0 and no owner has a countdown.
TEST_F(BoardViewTest, ADesignatedDraftNamesNoOwnerAhead) {
  WriteFile("L1.90F", Draft(Header(3, 'D'), Players(2)));
  const BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  EXPECT_EQ(v.onClock.owner, 0);
  EXPECT_EQ(PicksUntilTurn(v), (std::vector<int>{-1, -1, -1}));
}

// A planned draft's board marks its kept and traded picks ("from Owner 1")
// and puts the pick's holder on the clock; without its plan it shows the
// picks unmarked, as any designated-order draft.
TEST_F(BoardViewTest, APlannedDraftMarksKeptAndTradedPicksAndNamesTheHolderOnTheClock) {
  DraftPlan plan = MakePlan(3, 'R', 9);
  ASSERT_FALSE(ApplyTrade(plan, {2, 1, 3}).has_value());  // pick 6 of round 2 (3 2 1) goes to owner 3
  ASSERT_FALSE(PlaceKeeper(plan, {2, 4, 1}).problem.has_value());  // pick 2 keeps player 4
  WriteFile("L1.PLN", FormatPlan(plan, records_));
  // The draft file itself says designated order; the planned flag is what ties it to L1.PLN, where
  // the owners ahead, the keepers and the trades are found.
  DraftHeader h = ParseHeader(Header(3, 'D'));
  h.planned = true;
  std::string text = FormatHeader(h) + "\r\n";
  // Player 4 must stand second, since the plan keeps him at pick 2.
  const std::vector<int> players = {1, 4, 2, 3, 5, 6};
  for (std::size_t i = 0; i < players.size(); ++i)
    text += Pick(players[i], plan.pick(static_cast<int>(i) + 1).owner) + "\r\n";
  WriteFile("L1.90F", text);

  BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting) << v.message;
  ASSERT_EQ(v.picks.size(), 6u);
  for (const BoardPick& p : v.picks) {
    EXPECT_EQ(p.kept, p.pick == 2) << "pick " << p.pick;
    EXPECT_EQ(p.fromOwner, p.pick == 6 ? 1 : 0) << "pick " << p.pick;
  }
  // Round 3 runs 3 2 1 again, so pick 7 is owner 3's.
  EXPECT_EQ(v.onClock.owner, 3);  // round 3 runs as round 2 does
  const std::string html = SnapshotHtml(v);
  EXPECT_NE(html.find("<em>kept</em>"), std::string::npos);
  EXPECT_NE(html.find("<em>from Owner 1</em>"), std::string::npos);
  // The JSON list counts from 0: entry 1 is the kept pick 2 and entry 5 the traded pick 6.
  const nlohmann::json state = StateObject(v, 60);
  EXPECT_EQ(state["picks"][1]["kept"], true);
  EXPECT_EQ(state["picks"][5]["from"], 1);

  // Losing the plan is no reason to refuse the draft: the same picks still show, but the marks and
  // the owner on the clock are gone.
  std::filesystem::remove("L1.PLN");
  v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  for (const BoardPick& p : v.picks) EXPECT_TRUE(!p.kept && p.fromOwner == 0);
  EXPECT_EQ(v.onClock.owner, 0);
  EXPECT_EQ(SnapshotHtml(v).find("<em>"), std::string::npos);
}

// Without a team name file the owners are called by number. Names keep their markup characters in
// the view; escaping is left to whoever writes HTML, as SnapshotHtml does.
TEST_F(BoardViewTest, TeamNamesComeFromTheTeamNameFileAsWritten) {
  WriteFile("L1.90F", Draft(Header(3, 'S'), Players(1)));
  BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.owners.size(), 3u);
  EXPECT_EQ(v.owners[1].teamName, "Owner 2");
  // Byte 0x81 is a u with umlaut in the DOS code page and must come out as UTF-8. The literal is
  // split because "b" and "e" are hex digits and would otherwise join the escape.
  WriteTeamNames("L1", {"Otters", "<img src=x>", "\x81" "ber & Co"});
  v = ReadBoard("L1");
  EXPECT_EQ(v.owners[0].teamName, "Otters");
  EXPECT_EQ(v.owners[1].teamName, "<img src=x>");
  EXPECT_EQ(v.owners[2].teamName, "\u00fcber & Co");
}

// Checks the order by tier within each position: the rank may stay equal or rise down the list,
// never fall.
TEST_F(BoardViewTest, BestAvailableIsInTheComputersOrder) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(4)));
  const BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  // The pointers lead into v.players, so `v` must stay alive and unchanged while the map is used.
  std::map<int, const BoardPlayer*> byNumber;
  for (const BoardPlayer& p : v.players) byNumber[p.number] = &p;
  bool drafteeListed = false;
  for (int position = 1; position <= kPositionCount; ++position) {
    const auto& list = v.available[static_cast<std::size_t>(position)];
    EXPECT_FALSE(list.empty()) << position;
    int lastRank = 0;
    for (const int n : list) {
      ASSERT_EQ(byNumber.count(n), 1u) << n;
      const BoardPlayer& p = *byNumber[n];
      EXPECT_EQ(p.position, kPositionAbbrev[static_cast<std::size_t>(position)]);
      // Tiers 1 to 9 rank as they are; any other, such as 0, ranks as 10 and so belongs at the
      // end.
      const int rank = p.tier >= 1 && p.tier <= 9 ? p.tier : 10;
      EXPECT_GE(rank, lastRank) << "player " << n;
      lastRank = rank;
      // The lists are not thinned as picks are made: the player of the first pick must still be
      // found in one of them.
      drafteeListed = drafteeListed || n == v.picks[0].player;
      // An inactive player is no player to draft.
      EXPECT_NE(records_[static_cast<std::size_t>(n - 1)].inactive, 1) << n;
    }
  }
  EXPECT_TRUE(drafteeListed);
}

TEST_F(BoardViewTest, WithAdpInTheMasterFileBestAvailableIsInTheAdpsOrder) {
  // ADP in reverse file order: each position's list runs backwards.
  std::string bytes = master_;
  const std::size_t count = records_.size();
  for (std::size_t k = 0; k < count; ++k) {
    // The first record gets the highest ADP and the last gets 10; with three records that is 30,
    // 20, 10. A lower ADP comes first, so the player numbers in each list must fall.
    const std::string adp = ProjectionFieldText(static_cast<int>(10 * (count - k)), kAdpColumns);
    // Records are 82 bytes apart and column numbers count from 1, hence the - 1. The new text
    // takes the place of as many bytes, so later records do not shift.
    bytes.replace(k * 82 + kAdpColumns.first - 1, adp.size(), adp);
  }
  WriteFile("MASTER.GRX", bytes);
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(4)));
  const BoardView v = ReadBoard("L1");
  ASSERT_EQ(v.status, DraftStatus::Drafting);
  for (int position = 1; position <= kPositionCount; ++position) {
    const auto& list = v.available[static_cast<std::size_t>(position)];
    ASSERT_FALSE(list.empty()) << position;
    // Tier-0 players, whom the computer never drafts, come last.
    std::vector<int> drafted;
    // Takes the players with a tier out in list order. The first check wants their numbers
    // falling; the second wants them to be the very start of the list, which leaves tier 0 behind
    // them.
    for (const int n : list)
      if (records_[static_cast<std::size_t>(n - 1)].tier != 0) drafted.push_back(n);
    EXPECT_TRUE(std::is_sorted(drafted.begin(), drafted.end(), std::greater<>())) << position;
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + static_cast<long>(drafted.size())), drafted) << position;
  }
}

// ---------------------------------------------------------------------------
// The state and its events

class BoardFeedTest : public BoardFolderTest {
 protected:
  // Reads the JSON that follows the six characters of "data: "; text that is not JSON throws and
  // fails the test.
  static nlohmann::json Data(const std::string& event) {
    const auto at = event.find("data: ");
    return nlohmann::json::parse(event.substr(at + 6));
  }
  // The name begins after the seven characters of "event: " and runs to the end of the first line.
  static std::string Name(const std::string& event) { return event.substr(7, event.find('\n') - 7); }
};

// The version is 1 at construction and goes up by one with each change Refresh finds; a call that
// finds none returns nothing and leaves it. Going from 3 picks to 5 adds picks 4 and 5 as version
// 2 on base 1. Dropping to 4 picks and then changing the header cannot be told as added picks, so
// both are resets, versions 3 and 4. The clock is passed in, which makes "now" a fixed 1000.
TEST_F(BoardFeedTest, ANewPickIsOneSmallEventAndATakeBackAReset) {
  const std::string header = Header(4, 'S');
  WriteFile("L1.90F", Draft(header, Players(3)));
  BoardFeed feed("L1", 0, [] { return std::int64_t{1000}; });
  EXPECT_EQ(feed.version(), 1u);
  EXPECT_FALSE(feed.Refresh()) << "nothing changed";
  EXPECT_EQ(feed.version(), 1u);

  WriteFile("L1.90F", Draft(header, Players(5)));
  auto event = feed.Refresh();
  ASSERT_TRUE(event);
  EXPECT_EQ(Name(*event), "picks");
  const nlohmann::json change = Data(*event);
  EXPECT_EQ(change["version"], 2);
  EXPECT_EQ(change["base"], 1);
  ASSERT_EQ(change["add"].size(), 2u);
  EXPECT_EQ(change["add"][0]["pick"], 4);
  EXPECT_EQ(change["add"][1]["owner"], 4);
  EXPECT_EQ(change["progress"], "Round 2, pick 2 (6 of 36)");
  EXPECT_FALSE(change.contains("players")) << "the unchanged players stay out of a pick's event";
  EXPECT_LT(event->size(), 2000u);

  WriteFile("L1.90F", Draft(header, Players(4)));
  event = feed.Refresh();
  ASSERT_TRUE(event);
  EXPECT_EQ(Name(*event), "reset");
  EXPECT_EQ(Data(*event)["version"], 3);

  WriteFile("L1.90F", Draft(Header(6, 'F'), Players(4)));
  event = feed.Refresh();
  ASSERT_TRUE(event);
  EXPECT_EQ(Name(*event), "reset") << "a new draft under the same name";

  const nlohmann::json state = nlohmann::json::parse(feed.StateJson());
  EXPECT_EQ(state["version"], 4);
  EXPECT_EQ(state["now"], 1000);
  EXPECT_EQ(state["owners"].size(), 6u);
}

// An inactive player is in no available list, before or after he is drafted. His pick must still
// go out as a "picks" event and not force a reset.
TEST_F(BoardFeedTest, ThePickOfAnInactivePlayerIsOnePickLikeAnyOther) {
  const auto inactive = std::find_if(records_.begin(), records_.end(), [](const PlayerRecord& r) { return r.inactive == 1; });
  ASSERT_NE(inactive, records_.end()) << "the sample league has an inactive player";
  // Player numbers count from 1, so the index in the records is one less.
  const int player = static_cast<int>(inactive - records_.begin()) + 1;
  const std::string header = Header(4, 'S');
  WriteFile("L1.90F", Draft(header, {2, 5}));
  BoardFeed feed("L1", 0, [] { return std::int64_t{0}; });
  WriteFile("L1.90F", Draft(header, {2, 5, player}));
  const auto event = feed.Refresh();
  ASSERT_TRUE(event);
  EXPECT_EQ(Name(*event), "picks");
  for (const auto& list : feed.view().available)
    EXPECT_EQ(std::count(list.begin(), list.end(), player), 0) << "an inactive player is never available";
}

// Calls ChangeEvent on two bare states, without files. A changed or added field that it does not
// know to move with a pick has to give a reset, or the pages would keep the old value; a changed
// "progress" alone stays a "picks" event. The rfind from position 0 tests how the text begins.
TEST_F(BoardFeedTest, AFieldThatDoesNotMoveWithAPickResetsThePage) {
  nlohmann::json before = {{"picks", nlohmann::json::array()}, {"marks", 1}};
  nlohmann::json after = before;
  after["marks"] = 2;
  EXPECT_EQ(ChangeEvent(before, after, 2, 0)->rfind("event: reset\n", 0), 0u);
  after = before;
  after["added"] = true;
  EXPECT_EQ(ChangeEvent(before, after, 2, 0)->rfind("event: reset\n", 0), 0u);
  after = before;
  after["progress"] = "Round 1, pick 2 (2 of 4)";
  EXPECT_EQ(ChangeEvent(before, after, 2, 0)->rfind("event: picks\n", 0), 0u);
}

// The second argument is the time for a pick in seconds: 90 puts a clock into the state, and 0
// leaves "clock" null.
TEST_F(BoardFeedTest, TheStateCarriesThePickClockWhenAskedFor) {
  WriteFile("L1.90F", Draft(Header(4, 'S'), Players(2)));
  const nlohmann::json off = nlohmann::json::parse(BoardFeed("L1", 0, [] { return std::int64_t{5}; }).StateJson());
  EXPECT_TRUE(off["clock"].is_null());
  const nlohmann::json on = nlohmann::json::parse(BoardFeed("L1", 90, [] { return std::int64_t{5}; }).StateJson());
  EXPECT_EQ(on["clock"]["seconds"], 90);
  EXPECT_GT(on["clock"]["since"].get<std::int64_t>(), 0);
}

// The feed can be made before the draft file exists. A file with a header and no picks is enough
// to start the draft, and as more than picks has changed, the page gets a reset.
TEST_F(BoardFeedTest, AWaitingBoardFillsWhenTheDraftStarts) {
  BoardFeed feed("L1", 0, [] { return std::int64_t{0}; });
  EXPECT_EQ(nlohmann::json::parse(feed.StateJson())["message"], "Waiting for the draft L1 to start");
  WriteFile("L1.90F", Draft(Header(4, 'S'), {}));
  const auto event = feed.Refresh();
  ASSERT_TRUE(event);
  EXPECT_EQ(Name(*event), "reset");
  EXPECT_EQ(nlohmann::json::parse(feed.StateJson())["status"], "drafting");
}

}  // namespace
}  // namespace grx::board
