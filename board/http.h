// The small part of HTTP/1.1 the board speaks: a request head read within
// fixed limits, GET and HEAD only, no request bodies, and responses whose
// headers keep a browser from running or sniffing anything but the page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grx::board {

// The longest request line, and the longest header line, taken.
inline constexpr std::size_t kLongestLine = 8192;
// The whole head (request line and headers) at most.
inline constexpr std::size_t kLongestHead = 32768;

struct Request {
  std::string method;
  std::string target;  // as sent
  std::string path;    // the target without its query
  bool head = false;   // HEAD: the headers alone
  bool keepAlive = true;
};

// A refusal: the status, and whether the connection must close after it.
struct Refusal {
  int status = 400;
  std::string reason;  // shown in the response's body
};

// What the bytes received so far make: nothing yet (more to come), a
// request and the length of its head, or a refusal.
struct HeadResult {
  std::optional<Request> request;
  std::optional<Refusal> refusal;
  std::size_t length = 0;  // bytes of the head, line ends included
};
HeadResult ReadHead(std::string_view received);

struct Response {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides the usual ones
  bool stream = false;  // an event stream: the body is its first bytes, more follow
  bool close = false;
};

// The status line and headers of `response`, with the body unless `head`.
std::string ResponseText(const Response& response, bool head, bool keepAlive);

// A plain-text response of `status` with `text` as its body.
Response TextResponse(int status, std::string text);
Response RefusalResponse(const Refusal& refusal);

std::string_view StatusReason(int status);

}  // namespace grx::board
