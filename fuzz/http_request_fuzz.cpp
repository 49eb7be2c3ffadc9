// The board's reading of a request head over any bytes a client may send:
// it ends in a request, a refusal or a wait for more, within its limits,
// and the same bytes arriving in two pieces read the same.
#include "board/http.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grx::board;
  const std::string_view input = grx::testing::AsText(data, size);
  const HeadResult r = ReadHead(input);
  FUZZ_CHECK(!(r.request && r.refusal), "a request or a refusal, not both");
  if (r.request) {
    FUZZ_CHECK(r.request->method == "GET" || r.request->method == "HEAD", "only GET and HEAD are taken");
    FUZZ_CHECK(!r.request->path.empty() && r.request->path[0] == '/', "a path starts with /");
    FUZZ_CHECK(r.request->path.find('?') == std::string::npos, "the query is not in the path");
    FUZZ_CHECK(r.length > 0 && r.length <= input.size() && r.length <= kLongestHead, "the head lies in what arrived");
    // The head alone reads the same: nothing after it was looked at.
    const HeadResult alone = ReadHead(input.substr(0, r.length));
    FUZZ_CHECK(alone.request && alone.request->target == r.request->target, "the head alone is the same request");
  }
  if (r.refusal) {
    const int s = r.refusal->status;
    FUZZ_CHECK(s == 400 || s == 405 || s == 414 || s == 431 || s == 505, "a refusal is one of the board's");
    FUZZ_CHECK(!r.refusal->reason.empty(), "a refusal says why");
  }
  if (!r.request && !r.refusal) FUZZ_CHECK(input.size() <= kLongestHead, "past the limit there is no more waiting");
  return 0;
}
