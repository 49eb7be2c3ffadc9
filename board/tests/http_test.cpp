/*
 * Checks request parsing and response writing on plain strings, with no socket. ReadHead takes the
 * bytes received so far and gives back a request, a refusal with its status, or neither when more
 * bytes are needed. The length it reports is what lets a caller step on to the next request in the
 * same buffer. ResponseText is then checked for the bytes of a GET, a HEAD and a refused method.
 */
#include "board/http.h"

#include <gtest/gtest.h>

namespace grx::board {
namespace {

struct HeadCase {
  std::string received;
  int refusal;  // 0: a request; -1: more to come
  // Compared only when refusal is 0; the other cases leave it empty.
  std::string path;
};

TEST(ReadHead, RequestsAndRefusals) {
  // One byte over kLongestLine by itself, so the request line is too long even before the method
  // is counted. The cases that stop without a line end must be refused as well, not waited on.
  const std::string longPath = "/" + std::string(kLongestLine, 'a');
  const std::string longHeader = "X-Big: " + std::string(kLongestLine, 'b');
  const HeadCase cases[] = {
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 0, "/"},
      {"GET /state?x=1 HTTP/1.1\r\n\r\n", 0, "/state"},
      {"HEAD /board.js HTTP/1.0\n\n", 0, "/board.js"},
      {"\r\nGET / HTTP/1.1\r\n\r\n", 0, "/"},
      {"GET / HTTP/1.1\r\nHost: x\r\n", -1, ""},
      {"GET / HT", -1, ""},
      {"POST / HTTP/1.1\r\n\r\n", 405, ""},
      {"DELETE /state HTTP/1.1\r\n\r\n", 405, ""},
      {"OPTIONS * HTTP/1.1\r\n\r\n", 405, ""},
      {"PUT /x HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 405, ""},
      {"GET / HTTP/2.0\r\n\r\n", 505, ""},
      {"GET / FTP/1.0\r\n\r\n", 400, ""},
      {"GET /\r\n\r\n", 400, ""},
      {"GET  / HTTP/1.1\r\n\r\n", 400, ""},
      {"G(T / HTTP/1.1\r\n\r\n", 400, ""},
      {"GET http://host/ HTTP/1.1\r\n\r\n", 400, ""},
      {"GET /a\x01 HTTP/1.1\r\n\r\n", 400, ""},
      {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400, ""},
      {"GET / HTTP/1.1\r\nA: b\r\n folded\r\n\r\n", 400, ""},
      {"GET / HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody", 400, ""},
      {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400, ""},
      {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 0, "/"},
      {"GET " + longPath + " HTTP/1.1\r\n\r\n", 414, ""},
      {"GET " + longPath, 414, ""},
      {"GET / HTTP/1.1\r\n" + longHeader + "\r\n\r\n", 431, ""},
      {"GET / HTTP/1.1\r\n" + longHeader, 431, ""},
  };
  for (const HeadCase& c : cases) {
    // Cut to 60 characters so that the over-long cases do not flood a failure message.
    SCOPED_TRACE(c.received.substr(0, 60));
    const HeadResult r = ReadHead(c.received);
    if (c.refusal == -1) {
      // Neither field set is how ReadHead asks for more bytes.
      EXPECT_FALSE(r.request);
      EXPECT_FALSE(r.refusal);
    } else if (c.refusal == 0) {
      ASSERT_TRUE(r.request);
      EXPECT_EQ(r.request->path, c.path);
    } else {
      ASSERT_TRUE(r.refusal);
      EXPECT_EQ(r.refusal->status, c.refusal);
    }
  }
}

TEST(ReadHead, ManyHeadersUnderTheLineLimitStillHaveAnEnd) {
  // Each filler line is 10 + 100 + 2 = 112 bytes, so it is the sum of the lines that passes
  // kLongestHead. No blank line ever ends the head, so waiting for one would let it grow without
  // bound.
  std::string head = "GET / HTTP/1.1\r\n";
  while (head.size() <= kLongestHead) head += "X-Filler: " + std::string(100, 'f') + "\r\n";
  const HeadResult r = ReadHead(head);
  ASSERT_TRUE(r.refusal);
  EXPECT_EQ(r.refusal->status, 431);
}

TEST(ReadHead, KeepAliveFollowsTheVersionAndTheConnectionHeader) {
  EXPECT_TRUE(ReadHead("GET / HTTP/1.1\r\n\r\n").request->keepAlive);
  EXPECT_FALSE(ReadHead("GET / HTTP/1.1\r\nConnection: close\r\n\r\n").request->keepAlive);
  EXPECT_FALSE(ReadHead("GET / HTTP/1.0\r\n\r\n").request->keepAlive);
  EXPECT_TRUE(ReadHead("GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n").request->keepAlive);
}

TEST(ReadHead, TheHeadLengthLeavesAPipelinedRequestInPlace) {
  const std::string two = "GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n";
  const HeadResult first = ReadHead(two);
  ASSERT_TRUE(first.request);
  // Both requests are 19 bytes long, so the first must end at 19 of 38, blank line included.
  EXPECT_EQ(first.length, two.size() / 2);
  EXPECT_EQ(ReadHead(std::string_view(two).substr(first.length)).request->path, "/b");
}

TEST(ResponseText, HeadLeavesOutTheBodyButKeepsItsLength) {
  Response r = TextResponse(404, "gone");
  const std::string get = ResponseText(r, false, true);
  const std::string head = ResponseText(r, true, true);
  // Five, not four: TextResponse ends the text with a newline, so the body is "gone\n".
  EXPECT_NE(get.find("Content-Length: 5\r\n"), std::string::npos);
  EXPECT_NE(head.find("Content-Length: 5\r\n"), std::string::npos);
  EXPECT_EQ(get.substr(get.size() - 5), "gone\n");
  EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(get.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
}

TEST(ResponseText, ARefusedMethodNamesTheAllowedOnesAndCloses) {
  const std::string text = ResponseText(RefusalResponse(Refusal{405, "read-only"}), false, true);
  EXPECT_NE(text.find("Allow: GET, HEAD\r\n"), std::string::npos);
  EXPECT_NE(text.find("Connection: close\r\n"), std::string::npos);
}

}  // namespace
}  // namespace grx::board
