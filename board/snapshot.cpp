/*
 * Turns a BoardView into one HTML page held in a string. SnapshotHtml writes the head, with the
 * style sheet and the print sizes worked out by PrintSize, then a table of one row a round and one
 * column an owner, each cell coming from Cell. A view that is neither drafting nor complete gives
 * a page with its message alone. Names, messages and player texts pass through HtmlEscaped on
 * their way in, so a new text field must do so too.
 */
#include "board/snapshot.h"

#include <algorithm>
#include <cstdio>

#include "board/page_assets.h"

namespace grx::board {

namespace {

// Null when the square has no pick; if two picks shared a round and owner, the later in the list
// would win.
const BoardPick* PickAt(const BoardView& v, int round, int owner) {
  const BoardPick* found = nullptr;
  for (const BoardPick& p : v.picks)
    if (p.round == round && p.owner == owner) found = &p;
  return found;
}

// Gates what Cell puts unescaped into a class attribute: exactly two capitals A to Z, so "QB"
// passes while a quote or a space cannot.
bool IsAbbrev(const std::string& position) {
  return position.size() == 2 && std::all_of(position.begin(), position.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string Cell(const BoardView& v, int round, int owner) {
  if (const BoardPick* p = PickAt(v, round, owner)) {
    const std::string cls = IsAbbrev(p->position) ? " class=\"pos-" + p->position + "\"" : "";
    std::string marks;
    if (p->kept) marks += "<em>kept</em>";
    if (p->fromOwner != 0) marks += "<em>from Owner " + std::to_string(p->fromOwner) + "</em>";
    return "<td" + cls + "><b>" + HtmlEscaped(p->name) + "</b><span>" + HtmlEscaped(p->position) + " " +
           HtmlEscaped(p->team) + "</span>" + marks + "</td>";
  }
  if (v.status == DraftStatus::Drafting && v.onClock.round == round && v.onClock.owner == owner)
    return "<td class=\"clock\">On the clock</td>";
  return "<td></td>";
}

// The type size on paper: of a landscape page (A4 or Letter, 8 mm margins:
// at least 194 mm high, 263 mm wide) the title and legend take about 14 mm,
// the spacing between rows 0.6 mm a row, and the rounds and the team names
// share the rest; the owners share about 255 mm.
std::string PrintSize(const BoardView& v) {
  // One row more than the rounds, for the team names. With 20 rounds and 12 owners: 21 rows of
  // 7.59 mm, columns of 21.25 mm, and a font of min(2.28, 2.98, 4.0) = 2.28 mm. The max calls keep
  // an empty view from dividing by zero.
  const int rows = std::max(1, v.roundCount + 1);
  const double row = (194.0 - 14.0 - 8.0) / rows - 0.6;
  const double column = 255.0 / std::max(1, static_cast<int>(v.owners.size()));
  const double font = std::min({row * 0.3, column * 0.14, 4.0});
  char text[96];
  std::snprintf(text, sizeof text, ":root{--print-row:%.2fmm;--print-font:%.2fmm}", row, font);
  return text;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersands it writes are not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SnapshotHtml(const BoardView& v) {
  const std::string progress = ProgressText(v);
  std::string html = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Draft " +
                     HtmlEscaped(v.draftName) + (progress.empty() ? "" : " - " + HtmlEscaped(progress)) +
                     "</title>\n<style>\n" + std::string(kSnapshotCss) + PrintSize(v) + "\n</style>\n</head>\n<body>\n";
  html += "<h1>Draft " + HtmlEscaped(v.draftName) + " <small>" + HtmlEscaped(progress) + "</small></h1>\n";
  if (v.status != DraftStatus::Drafting && v.status != DraftStatus::Complete) {
    html += "<p class=\"message\">" + HtmlEscaped(v.message) + "</p>\n</body>\n</html>\n";
    return html;
  }
  html += "<table>\n<thead><tr><th class=\"rd\">Rd</th>";
  for (const BoardOwner& o : v.owners) html += "<th>" + HtmlEscaped(o.teamName) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (int r = 1; r <= v.roundCount; ++r) {
    // Designated rounds have no fixed direction and get no arrow; in a switchback, round 2 points
    // left and round 3 right.
    const char* direction = v.order == 'D' ? "" : v.order == 'S' && r % 2 == 0 ? " &larr;" : " &rarr;";
    html += "<tr><th class=\"rd\">" + std::to_string(r) + direction + "</th>";
    for (const BoardOwner& o : v.owners) html += Cell(v, r, o.number);
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n<p class=\"legend\">";
  // Positions count from 1; entry 0 of the tables is no position and is passed over.
  for (int p = 1; p <= kPositionCount; ++p) {
    const std::string abbrev = kPositionAbbrev[static_cast<std::size_t>(p)];
    html += "<span class=\"pos-" + abbrev + "\">" + abbrev + " " +
            PositionNames(SpecialTeamsName::Singular)[static_cast<std::size_t>(p)] + "</span> ";
  }
  html += "</p>\n</body>\n</html>\n";
  return html;
}

}  // namespace grx::board
