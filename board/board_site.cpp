#include "board/board_site.h"

#include "board/page_assets.h"

namespace grx::board {

namespace {

// The page may run its own script and style and talk to its own server,
// and nothing more: a name in a league file that slipped through as markup
// still could not run.
constexpr char kPagePolicy[] =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self' data:; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

Response Asset(std::string_view body, const char* type) {
  Response r;
  r.contentType = type;
  r.body = std::string(body);
  r.headers.emplace_back("Content-Security-Policy", kPagePolicy);
  return r;
}

}  // namespace

Response BoardSite::Serve(const Request& request) {
  const std::string& path = request.path;
  if (path == "/") return Asset(kPageHtml, "text/html; charset=utf-8");
  if (path == "/board.css") return Asset(kPageCss, "text/css; charset=utf-8");
  if (path == "/board.js") return Asset(kPageJs, "text/javascript; charset=utf-8");
  if (path == "/state") {
    Response r;
    r.contentType = "application/json";
    r.body = feed_.StateJson();
    return r;
  }
  if (path == "/events") {
    Response r;
    r.contentType = "text/event-stream; charset=utf-8";
    r.body = feed_.StreamStart();
    r.stream = true;
    return r;
  }
  return TextResponse(404, "Not here: this board serves its page, its state and its events");
}

}  // namespace grx::board
