// The server over real sockets: what it serves, what it refuses, and what
// no client can make it do.
#include "board/server.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "board/board_service.h"
#include "board/tests/board_fixture.h"
#include "board/tests/socket_client.h"
#include "datafiles/draft_file.h"

namespace grx::board {
namespace {

using namespace std::chrono_literals;
using testing::BoardFolderTest;
using testing::Client;
using testing::Exchange;
using testing::StatusOf;

// A board serving the folder of the test on a free port, on a thread of
// its own.
class RunningBoard {
 public:
  explicit RunningBoard(const std::string& draft, ServerLimits limits = {}) : service_(draft, 0, limits) {
    // Listening before the thread starts means the port is known and clients can connect as soon
    // as the constructor returns; the kernel queues them until Run() takes them.
    service_.Listen("127.0.0.1", 0);
    thread_ = std::thread([this] { service_.Run(); });
  }
  ~RunningBoard() {
    // Stop() has to come before the join, which would otherwise wait for a Run() that never
    // returns.
    service_.Stop();
    thread_.join();
  }
  int port() const { return service_.port(); }
  ServerCounts counts() { return service_.server().counts(); }

 private:
  // Declared before thread_ so that it is built before the thread that uses it and destroyed after
  // it.
  BoardService service_;
  std::thread thread_;
};

// Waits up to `limit` for `done`.
template <typename Done>
bool Eventually(Done done, std::chrono::milliseconds limit = 5000ms) {
  // The condition is tried before the clock is looked at, so it runs at least once even with a
  // limit of zero. The time spent inside `done` counts towards the limit but is not cut short.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Only trailing blanks go; a text of nothing but blanks becomes empty.
std::string WithoutBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Asking for the close matters: Exchange reads until the server closes, and on a kept-alive
// connection it would sit there until the idle limit or its own five seconds ran out.
std::string Get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n"; }

class BoardServerTest : public BoardFolderTest {
 protected:
  void SetUp() override {
    BoardFolderTest::SetUp();
    // Four teams and three picks already made: the pick numbers expected in the tests below count
    // from here.
    WriteFile("L1.90F", Draft(Header(4, 'S'), Players(3)));
    WriteTeamNames("L1", {"Otters", "<img src=x>", "Gulls", "Herons"});
  }
};

TEST_F(BoardServerTest, ServesThePageItsStateAndItsEventsAndNoFile) {
  RunningBoard board("L1");
  struct Case {
    const char* target;
    int status;
  };
  // A query string does not change which page is found, while dots, doubled slashes and
  // percent-encoded forms of them match no known path and end as 404.
  const Case cases[] = {
      {"/", 200},
      {"/?owner=2", 200},
      {"/board.css", 200},
      {"/board.js", 200},
      {"/state", 200},
      {"/MASTER.GRX", 404},
      {"/L1.90F", 404},
      {"/l1.fzf", 404},
      {"/../MASTER.GRX", 404},
      {"/%2e%2e/", 404},
      {"/%2e%2e/MASTER.GRX", 404},
      {"/..%2fMASTER.GRX", 404},
      {"/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", 404},
      {"/./", 404},
      {"//etc/passwd", 404},
      {"/board.css/../MASTER.GRX", 404},
      {"/state/", 404},
      {"/index.html", 404},
      {"/page/board.html", 404},
      {"/%00", 404},
      {"/.", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string reply = Exchange(board.port(), Get(c.target));
    EXPECT_EQ(StatusOf(reply), c.status) << reply.substr(0, 200);
    EXPECT_EQ(reply.find("Rivertown"), std::string::npos) << "no league file's bytes";
  }
  // A target that does not begin with a slash fails in the parsing of the head, so it is 400 and
  // not the 404 of an unknown path.
  EXPECT_EQ(StatusOf(Exchange(board.port(), "GET ../MASTER.GRX HTTP/1.1\r\n\r\n")), 400);
  EXPECT_EQ(StatusOf(Exchange(board.port(), "GET MASTER.GRX HTTP/1.1\r\n\r\n")), 400);

  // A stream stays open, so Exchange would only wait out its time limit here; the test reads up to
  // markers instead.
  Client events(board.port());
  events.Send("GET /events HTTP/1.1\r\n\r\n");
  // The response headers end in "\r\n\r\n", which does not contain "\n\n", so this marker is first
  // met in the stream's own text.
  ASSERT_TRUE(events.ReadUntil("\n\n", 5s));
  ASSERT_TRUE(events.ReadUntil("event: state\ndata: {", 5s)) << events.received();
  EXPECT_NE(events.received().find("Content-Type: text/event-stream"), std::string::npos);
}

TEST_F(BoardServerTest, OnlyGetAndHeadAreAnswered) {
  RunningBoard board("L1");
  // Method names are case-sensitive, so a lower-case "get" is refused like the others.
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT", "PROPFIND", "get"}) {
    SCOPED_TRACE(method);
    const std::string reply =
        Exchange(board.port(), std::string(method) + " /state HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    // The method is judged before the body: a GET that announces a body gets 400, but these get
    // 405 although they carry two bytes.
    EXPECT_EQ(StatusOf(reply), 405) << reply;
    EXPECT_NE(reply.find("Allow: GET, HEAD\r\n"), std::string::npos);
  }
  const std::string head = Exchange(board.port(), "HEAD / HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(StatusOf(head), 200);
  EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n") << "HEAD has no body";
  EXPECT_EQ(head.find("<html"), std::string::npos);
  // The headers of the stream, and the connection ends as the stream's would.
  Client stream(board.port());
  stream.Send("HEAD /events HTTP/1.1\r\n\r\n");
  // The request did not ask for a close, so it is the server that ends the connection.
  EXPECT_TRUE(stream.ReadToClose(5s));
  EXPECT_EQ(StatusOf(stream.received()), 200);
  EXPECT_NE(stream.received().find("Content-Type: text/event-stream"), std::string::npos);
  EXPECT_EQ(stream.received().find("event: state"), std::string::npos);
}

TEST_F(BoardServerTest, ThePageMayRunNothingButItsOwnScript) {
  RunningBoard board("L1");
  const std::string page = Exchange(board.port(), Get("/"));
  // The semicolon after 'self' is part of the check: it shows that no further script source
  // follows.
  EXPECT_NE(page.find("Content-Security-Policy: default-src 'none'; script-src 'self';"), std::string::npos);
  EXPECT_NE(page.find("X-Content-Type-Options: nosniff"), std::string::npos);
  // The hostile team name travels as JSON text and nothing else.
  const std::string state = Exchange(board.port(), Get("/state"));
  EXPECT_NE(state.find("Content-Type: application/json"), std::string::npos);
  EXPECT_NE(state.find("\"team\":\"<img src=x>\""), std::string::npos);
  // The page's script builds its elements from text alone.
  const std::string script = Exchange(board.port(), Get("/board.js"));
  EXPECT_EQ(script.find("innerHTML"), std::string::npos);
  EXPECT_EQ(script.find("insertAdjacentHTML"), std::string::npos);
  EXPECT_EQ(script.find("document.write"), std::string::npos);
}

TEST_F(BoardServerTest, RequestLinesAndHeadersOver8KBAreRefused) {
  RunningBoard board("L1");
  // 8300 is a little over 8 KB (8192), so the long path alone breaks the limit for the request
  // line, and the cookie below the one for a header.
  EXPECT_EQ(StatusOf(Exchange(board.port(), Get("/" + std::string(8300, 'a')))), 414);
  EXPECT_EQ(StatusOf(Exchange(board.port(), "GET / HTTP/1.1\r\nCookie: " + std::string(8300, 'c') + "\r\n\r\n")), 431);
  // A header without end is refused once it passes the limit, and the
  // connection closed, however much more is sent.
  Client flood(board.port());
  flood.Send("GET / HTTP/1.1\r\nX-Flood: ");
  const std::string chunk(4096, 'f');
  bool closed = false;
  // At most 1024 chunks of 4 KB, 4 MB in all, so the loop ends even if the server never closes.
  // Send() turns false once the connection is gone.
  for (int i = 0; i < 1024 && !closed; ++i) closed = !flood.Send(chunk);
  flood.ReadToClose(5s);
  // The refusal must still reach a client that kept sending after it was refused.
  EXPECT_EQ(StatusOf(flood.received()), 431);
  EXPECT_LT(board.counts().queuedBytes, 4096u);
}

TEST_F(BoardServerTest, TheConnectionPastTheLimitIsToldWhenToComeBack) {
  ServerLimits limits;
  RunningBoard board("L1", limits);
  // The vector moves its clients as it grows. That works because a moved-from Client holds -1 and
  // does not close the socket its successor now owns.
  std::vector<Client> held;
  for (int i = 0; i < limits.connections; ++i) held.emplace_back(board.port());
  // connect() can succeed before the server has accepted, so the test waits until all of them are
  // counted. Otherwise the extra client might not be the one past the limit.
  ASSERT_TRUE(Eventually([&] { return board.counts().connections == limits.connections; }))
      << board.counts().connections;
  Client extra(board.port());
  extra.Send(Get("/"));
  ASSERT_TRUE(extra.ReadToClose(5s));
  EXPECT_EQ(StatusOf(extra.received()), 503) << extra.received();
  EXPECT_NE(extra.received().find("Retry-After: 5\r\n"), std::string::npos);
  // Every held connection is still served.
  held.front().Send(Get("/state"));
  EXPECT_TRUE(held.front().ReadToClose(5s));
  EXPECT_EQ(StatusOf(held.front().received()), 200);
  // One gone, the next comes in.
  held.pop_back();
  // The server learns of a closed socket only when its loop gets to it, hence the wait before the
  // next client tries.
  ASSERT_TRUE(Eventually([&] { return board.counts().connections < limits.connections; }));
  EXPECT_EQ(StatusOf(Exchange(board.port(), Get("/state"))), 200);
}

TEST_F(BoardServerTest, ASlowRequestIsCutOffAndAnIdleOneLetGo) {
  ServerLimits limits;
  // The request is 46 bytes, sent one every 50 ms, so it would need about 2.3 s and is cut off
  // after some six bytes. No gap between bytes comes near 300 ms, so a timer restarted by each
  // byte would never fire; the limit has to cover the request as a whole.
  limits.requestTime = 300ms;
  limits.idleTime = 300ms;
  RunningBoard board("L1", limits);
  Client slow(board.port());
  const auto start = std::chrono::steady_clock::now();
  const std::string request = Get("/");
  for (std::size_t i = 0; i < request.size() && slow.Send(request.substr(i, 1)); ++i) {
    std::this_thread::sleep_for(50ms);
    // Ends the trickle if the server never cuts it off, so that a failure shows up below.
    if (std::chrono::steady_clock::now() - start > 3s) break;
  }
  EXPECT_TRUE(slow.ReadToClose(3s));
  EXPECT_EQ(StatusOf(slow.received()), 0) << "no answer to a request that never came whole";
  Client idle(board.port());
  // HTTP/1.1 without a Connection header is kept alive, so the close seen next comes from the idle
  // limit.
  idle.Send("GET /state HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(idle.ReadToClose(3s)) << "a kept-alive connection with nothing to ask is closed";
  EXPECT_EQ(StatusOf(idle.received()), 200);
}

TEST_F(BoardServerTest, APipelinedFloodIsReadNoFasterThanItIsAnswered) {
  RunningBoard board("L1");
  // The small receive buffer makes unread responses back up into the server early.
  Client greedy(board.port(), 4096);
  std::string many;
  for (int i = 0; i < 200; ++i) many += "GET /state HTTP/1.1\r\n\r\n";
  // It sends, and never reads: the server stops reading from it too.
  std::thread sender([&] {
    // Up to 50 × 200 = 10,000 requests of 23 bytes each. MSG_DONTWAIT makes a full socket buffer
    // end the loop; a blocking send could hang here, and the join with it, since nobody reads the
    // responses.
    for (int i = 0; i < 50; ++i)
      if (::send(greedy.fd(), many.data(), many.size(), MSG_NOSIGNAL | MSG_DONTWAIT) <= 0) break;
  });
  sender.join();
  std::this_thread::sleep_for(200ms);
  // The size of one whole response, headers included, is the yardstick for the check below.
  // Getting it also shows that another client is still served.
  const std::size_t state = Exchange(board.port(), Get("/state")).size();
  EXPECT_LT(board.counts().queuedBytes, 2 * state) << "at most one response waits for it";
}

// A site whose stream events the test sends itself.
class StreamSite : public Site {
 public:
  Response Serve(const Request& request) override {
    Response r;
    r.contentType = "text/event-stream";
    // Marks the response as a stream, whose connection stays open for what Broadcast sends later;
    // the body is then only its opening event.
    r.stream = request.path == "/events";
    r.body = r.stream ? "event: hello\ndata: {}\n\n" : "ok";
    return r;
  }
};

TEST(BoardServer, AClientThatNeverReadsHoldsUpNobodyAndNoMemory) {
  StreamSite site;
  ServerLimits limits;
  BoardServer server(site, limits);
  server.Listen("127.0.0.1", 0);
  // The test thread writes to this descriptor to wake the server's loop, which then runs the
  // callback given to Watch. The broadcasts so come from the loop and not from the test thread.
  const int kick = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const std::string event = "event: big\ndata: " + std::string(8000, 'x') + "\n\n";
  // Atomic because the callback adds to it while the test thread reads it.
  std::atomic<int> sent{0};
  constexpr int kEvents = 2000;  // 16 MB to every stream
  server.Watch(kick, [&] {
    std::uint64_t n = 0;
    // Reading sets the counter back to zero. Left unread, the descriptor would stay readable and
    // the loop would run the callback again and again.
    [[maybe_unused]] const auto r = ::read(kick, &n, sizeof n);
    for (int i = 0; i < 20; ++i) server.Broadcast(event);
    sent += 20;
  });
  std::thread loop([&] { server.Run(); });

  // Asks for the stream and then never reads, with a small buffer, so what is broadcast piles up
  // on the server's side.
  Client silent(server.port(), 2048);
  silent.Send("GET /events HTTP/1.1\r\n\r\n");
  Client reader(server.port());
  reader.Send("GET /events HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(reader.ReadUntil("event: hello", 5s));
  // The reader's first event proves only its own stream; the silent client cannot be asked, so the
  // count tells when both are in place.
  ASSERT_TRUE(Eventually([&] { return server.counts().streams == 2; }));

  std::size_t mostQueued = 0;
  std::size_t received = 0;
  while (sent < kEvents) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto w = ::write(kick, &one, sizeof one);
    const int target = sent + 20;
    // The reading client gets every event, whatever the silent one does.
    ASSERT_TRUE(reader.ReadUntil(std::string(8000, 'x') + "\n\n", 5s));
    // No event contains "\x01", so this call merely collects what arrives within 10 ms and then
    // returns false, which ends the loop.
    while (reader.received().size() < static_cast<std::size_t>(target) * event.size() / 2 &&
           reader.ReadUntil("\x01", 10ms)) {
    }
    received += reader.received().size();
    // Keeps the buffer small and makes the next round's marker match only newly read events.
    reader.Forget();
    mostQueued = std::max(mostQueued, server.counts().queuedBytes);
  }
  // The silent stream was closed once its queue filled.
  EXPECT_TRUE(Eventually([&] { return server.counts().streams == 1; }));
  // Two streams, each allowed a queue of streamQueue bytes.
  EXPECT_LE(mostQueued, 2 * limits.streamQueue);
  // Half of the 2000 events is enough here, since whatever arrives after the last round's read is
  // not counted.
  EXPECT_GT(received, 1000u * event.size());
  // The loop has to end before the join, and the descriptor it watches is closed only after that.
  server.Stop();
  loop.join();
  ::close(kick);
}

TEST_F(BoardServerTest, EveryPickReachesTheStreamAndATakeBackResetsIt) {
  RunningBoard board("L1");
  Client events(board.port());
  events.Send("GET /events HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(events.ReadUntil("event: state\n", 5s));
  ASSERT_TRUE(events.ReadUntil("\n\n", 5s));
  // ReadUntil searches everything received so far, so the first state event is dropped to keep its
  // text from satisfying the later markers.
  events.Forget();
  {
    DraftFile file = DraftFile::OpenForAppend("L1.90F");
    file.Append(ParsePickLine(Pick(40, 4)));
    file.Close();
  }
  ASSERT_TRUE(events.ReadUntil("event: picks\n", 5s)) << events.received();
  // The event's name may arrive before its data; the blank line shows that the whole event is in.
  ASSERT_TRUE(events.ReadUntil("\n\n", 5s));
  EXPECT_NE(events.received().find("\"player\":40"), std::string::npos) << events.received();
  EXPECT_NE(events.received().find("\"base\":1"), std::string::npos);
  events.Forget();
  CutBack("L1.90F", 2).Close();
  ASSERT_TRUE(events.ReadUntil("event: reset\n", 5s)) << events.received();
  const std::string state = Exchange(board.port(), Get("/state"));
  // Three picks from SetUp and one appended make four; two are left after the cut, so pick 3 is
  // next. Four teams and 36 picks make nine rounds.
  EXPECT_NE(state.find("\"progress\":\"Round 1, pick 3 (3 of 36)\""), std::string::npos);
}

TEST_F(BoardServerTest, AFileThatChangesWhileItIsReadIsShownWhole) {
  RunningBoard board("L1");
  const std::string header = Header(4, 'S');
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    int n = 0;
    while (!stop) {
      // Steps of 7 modulo 30 visit every value from 0 to 29, so the file both grows and shrinks
      // between rounds. With n = 7 it is put in place with 4 picks and then grown to 8.
      n = (n + 7) % 30;
      // A draft put in place whole (as a new draft and a take-back's cut-back
      // are), then grown a few bytes at a time.
      WriteFile("cut.tmp", Draft(header, Players(n / 2 + 1)));
      // A rename replaces the name in one step, so a reader opens either the old file or the new
      // one, never a half-copied one.
      std::filesystem::rename("cut.tmp", "L1.90F");
      const std::string whole = Draft(header, Players(n + 1));
      // Works because the longer draft begins with exactly the bytes of the shorter one; what
      // remains is the added picks. For n = 0 both have one pick and nothing is appended.
      const std::string more = whole.substr(Draft(header, Players(n / 2 + 1)).size());
      std::ofstream out("L1.90F", std::ios::binary | std::ios::app);
      // Pieces of 17 bytes, each flushed, can leave the file ending in the middle of a pick line,
      // which is the state the reader has to cope with.
      for (std::size_t at = 0; at < more.size(); at += 17) {
        out.write(more.data() + at, static_cast<std::streamsize>(std::min<std::size_t>(17, more.size() - at)));
        out.flush();
      }
    }
  });
  int drafting = 0;
  for (int i = 0; i < 150; ++i) {
    const std::string reply = Exchange(board.port(), Get("/state"));
    ASSERT_EQ(StatusOf(reply), 200);
    // Skips the four bytes of the blank line to reach the JSON body.
    const auto state = nlohmann::json::parse(reply.substr(reply.find("\r\n\r\n") + 4));
    const std::string status = state["status"];
    ASSERT_EQ(status, "drafting") << state["message"];
    ++drafting;
    const auto& picks = state["picks"];
    for (std::size_t j = 0; j < picks.size(); ++j) {
      // The draft takes every third player: index 2 is player 7, whose record is at index 6. A
      // line read half-written and taken for a pick would break this pattern.
      EXPECT_EQ(picks[j]["player"], 1 + 3 * static_cast<int>(j)) << "pick " << j + 1 << " is the line written";
      EXPECT_EQ(picks[j]["name"], WithoutBlanks(records_[static_cast<std::size_t>(3 * j)].playerName.str()));
    }
  }
  stop = true;
  // The writer must be finished before the last draft is written, or it could replace that file
  // again.
  writer.join();
  EXPECT_GT(drafting, 0);
  // Once the writing stops, the board shows the file as it stands.
  WriteFile("L1.90F", Draft(header, Players(9)));
  // Nine picks are made, so the tenth is next: two full rounds of four are eight, which makes it
  // round 3, pick 2.
  EXPECT_TRUE(Eventually([&] {
    return Exchange(board.port(), Get("/state")).find("\"progress\":\"Round 3, pick 2 (10 of 36)\"") !=
           std::string::npos;
  }));
}

}  // namespace
}  // namespace grx::board
