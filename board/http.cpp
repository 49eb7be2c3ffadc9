/*
 * Turns received bytes into a request or a refusal, and a response into the bytes to send.
 * ReadHead keeps nothing between calls: the caller passes all it has received and calls again with
 * more until a request or a refusal comes out. The first line that is not empty goes to
 * RequestLine and the later ones to HeaderLine; both fill the same Request and return a value only
 * to refuse. ResponseText then writes a Response as text.
 */
#include "board/http.h"

#include <algorithm>
#include <cctype>

namespace grx::board {

namespace {

// The cast matters where char is signed: a byte above 127 would be negative, and std::isalnum is
// not defined for that.
bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

HeadResult Refuse(int status, std::string reason) {
  HeadResult r;
  r.refusal = Refusal{status, std::move(reason)};
  return r;
}

// One line of the head without its line end (CR LF, or a bare LF).
struct Line {
  std::string_view text;
  std::size_t next = 0;  // where the line after it starts
};
// Gives nothing until an LF has arrived. For "GET / HTTP/1.1" ended by CR LF, with `from` 0, the
// LF is at 15, the CR before it is dropped, the text has 14 characters and `next` is 16. The text
// is a view into `received` and lives no longer than those bytes.
std::optional<Line> NextLine(std::string_view received, std::size_t from) {
  const std::size_t lf = received.find('\n', from);
  if (lf == std::string_view::npos) return std::nullopt;
  std::size_t end = lf;
  if (end > from && received[end - 1] == '\r') --end;
  return Line{received.substr(from, end - from), lf + 1};
}

std::optional<HeadResult> RequestLine(std::string_view line, Request& request) {
  const std::size_t sp1 = line.find(' ');
  // Without a first space sp2 is npos too, so the test below catches a line with no space or one,
  // and its second half catches a third.
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
    return Refuse(400, "the request line is not METHOD TARGET VERSION");
  request.method = std::string(line.substr(0, sp1));
  request.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
  const std::string_view version = line.substr(sp2 + 1);
  if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), IsTokenChar))
    return Refuse(400, "the method is not a word");
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    if (version.substr(0, 5) == "HTTP/") return Refuse(505, "only HTTP/1.0 and HTTP/1.1 are spoken here");
    return Refuse(400, "the request line is not METHOD TARGET VERSION");
  }
  // The version sets only the default; a Connection header read later may change it.
  request.keepAlive = version == "HTTP/1.1";
  if (request.method != "GET" && request.method != "HEAD") return Refuse(405, "this board is read-only: GET and HEAD only");
  request.head = request.method == "HEAD";
  if (request.target.empty() || request.target[0] != '/') return Refuse(400, "the target is not a path");
  if (std::any_of(request.target.begin(), request.target.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; }))
    return Refuse(400, "the target holds a control character");
  // "/state?x=1" gives "/state"; without a question mark find gives npos and substr takes the
  // whole target.
  request.path = request.target.substr(0, request.target.find('?'));
  return std::nullopt;
}

// The line must not be empty, as front() is read at once; ReadHead ends the head at an empty line
// before it gets here.
std::optional<HeadResult> HeaderLine(std::string_view line, Request& request) {
  if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "a folded header line");
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar))
    return Refuse(400, "a header line is not NAME: VALUE");
  const std::string name = Lower(line.substr(0, colon));
  const std::string value = Lower(Trim(line.substr(colon + 1)));
  // With no body taken, the next request begins right after the head, so the head's length is
  // enough to separate requests.
  if (name == "content-length" && value != "0") return Refuse(400, "a request body is not taken");
  if (name == "transfer-encoding") return Refuse(400, "a request body is not taken");
  if (name == "connection") {
    if (value.find("close") != std::string::npos) request.keepAlive = false;
    if (value.find("keep-alive") != std::string::npos) request.keepAlive = true;
  }
  return std::nullopt;
}

}  // namespace

HeadResult ReadHead(std::string_view received) {
  Request request;
  std::size_t at = 0;
  bool first = true;
  for (;;) {
    const auto line = NextLine(received, at);
    if (!line) {
      // The line still arriving may not grow past the limit either.
      if (received.size() - at > kLongestLine)
        return Refuse(first ? 414 : 431, first ? "the request line is longer than 8192 bytes"
                                               : "a header line is longer than 8192 bytes");
      // Many short lines can each pass the line limit, so an unfinished head is also measured as a
      // whole.
      if (received.size() > kLongestHead) return Refuse(431, "the request's headers are longer than 32768 bytes");
      return {};
    }
    if (line->text.size() > kLongestLine)
      return Refuse(first ? 414 : 431, first ? "the request line is longer than 8192 bytes"
                                             : "a header line is longer than 8192 bytes");
    if (line->next > kLongestHead) return Refuse(431, "the request's headers are longer than 32768 bytes");
    at = line->next;
    if (first) {
      // Blank lines before a request are allowed, and skipped.
      if (line->text.empty()) continue;
      if (auto refused = RequestLine(line->text, request)) return *refused;
      first = false;
      continue;
    }
    if (line->text.empty()) break;
    if (auto refused = HeaderLine(line->text, request)) return *refused;
  }
  HeadResult r;
  r.request = std::move(request);
  // Includes blank lines skipped at the start and the empty line that ends the head, so a caller
  // that drops this many bytes stands at the next request.
  r.length = at;
  return r;
}

std::string_view StatusReason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
  }
}

std::string ResponseText(const Response& r, bool head, bool keepAlive) {
  std::string text = "HTTP/1.1 " + std::to_string(r.status) + " " + std::string(StatusReason(r.status)) + "\r\n";
  if (!r.contentType.empty()) text += "Content-Type: " + r.contentType + "\r\n";
  // More of a stream follows later, so its length cannot be given; the end of the connection ends
  // its body.
  if (!r.stream || head) text += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  text += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
  for (const auto& [name, value] : r.headers) text += name + ": " + value + "\r\n";
  text += keepAlive && !r.close && !r.stream ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  text += "\r\n";
  if (!head) text += r.body;
  return text;
}

Response TextResponse(int status, std::string text) {
  Response r;
  r.status = status;
  r.contentType = "text/plain; charset=utf-8";
  r.body = std::move(text) + "\n";
  return r;
}

Response RefusalResponse(const Refusal& refusal) {
  Response r = TextResponse(refusal.status, refusal.reason);
  if (refusal.status == 405) r.headers.emplace_back("Allow", "GET, HEAD");
  // Where the next request would begin after a refused head is not known, so the connection is not
  // used again.
  r.close = true;
  return r;
}

}  // namespace grx::board
