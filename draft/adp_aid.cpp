/*
 * Sets up the league's ADP for a draft and turns it into screen text. UseComputerStrategy comes
 * first: it fills dc.adp, or leaves it empty when the players carry no ADP source. The list of
 * best available players and the proposal values then read that shared table, and both give
 * nothing while it is empty.
 */
#include "draft/adp_aid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "draft/turn.h"
#include "vocabulary/decimal.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The characters of a player list's entry.
constexpr std::size_t kEntry = 20;

// `label` and `value` in the twenty columns of a list entry, the value
// right-aligned.
std::string LabelledLine(const std::string& label, const std::string& value) {
  // The label is cut or filled to the columns the value leaves: "ADP" with "12.3" gets 16 columns,
  // then the number. A long label loses its end, not the value.
  std::string line = label;
  const std::size_t room = kEntry > value.size() ? kEntry - value.size() : 0;
  line.resize(room, ' ');
  return LeftField(line + value, static_cast<int>(kEntry));
}

std::string OneDecimal(double value, bool sign = false) {
  char text[32];
  std::snprintf(text, sizeof text, sign ? "%+.1f" : "%.1f", value);
  return text;
}

// The player's projected points, or last season's total, as a whole number.
long ShownPoints(const AdpLeague& adp, int player) { return std::lround(adp.points[At(player)]); }

}  // namespace

void UseComputerStrategy(DraftContext& dc) {
  const DraftState& d = dc.draft;
  // The tier strategy is in place before the early return, so a league without ADP drafts by it
  // and keeps no table from an earlier call.
  dc.adp.reset();
  dc.engine.SetStrategy(std::make_shared<TierStrategy>());
  if (AdpSourceOf(dc.players) == AdpSource::None) return;
  // The league's ADP as it stood before the first pick: the players a
  // continued draft has taken count as they did then.
  auto start = std::make_unique<PlayerTable>(dc.players);
  for (int o = 1; o <= std::min(d.ownerCount, kMaxOwners); ++o)
    for (int r = 1; r <= kMaxRounds; ++r)
      if (const int p = d.picks[At(o)][At(r)]; IsPlayer(*start, p)) start->taken[At(p)] = 0;
  dc.adp = std::make_shared<const AdpLeague>(MakeAdpLeague(*start, d));
  // The strategy shares ownership of the table with the context.
  if (d.draftByAdp) dc.engine.SetStrategy(std::make_shared<AdpStrategy>(dc.adp));
}

// Needs dc.adp to be set. The clamps keep the tier to one digit and the points to four characters,
// so with a two-letter position the tail takes 9 of the 20 columns and the name gets 11.
std::string BestAvailableEntry(const DraftContext& dc, int player) {
  const PlayerTable& pt = dc.players;
  char tail[16];
  std::snprintf(tail, sizeof tail, " %2s%d %4ld", kPositionAbbrev[At(PlayerPosition(pt, player))],
                std::clamp(pt.tier[At(player)], 0, 9), std::clamp(ShownPoints(*dc.adp, player), -999L, 9999L));
  return LeftField(pt.playerName[At(player)], static_cast<int>(kEntry) - 9) + tail;
}

AvailableList ListBestAvailable(const DraftContext& dc) {
  AvailableList list;
  if (!dc.adp) return list;
  const PlayerTable& pt = dc.players;
  std::vector<int> players;
  for (int p = 1; p <= std::min(pt.playerCount, kMaxPlayers); ++p)
    if (pt.taken[At(p)] == 0 && dc.adp->drafts(p)) players.push_back(p);
  const AdpLeague& adp = *dc.adp;
  // Stable, so players with equal ADP stay in order of their numbers.
  std::stable_sort(players.begin(), players.end(), [&adp](int a, int b) { return adp.adp[At(a)] < adp.adp[At(b)]; });
  list.reserve(players.size());
  for (int p : players) list.push_back({p, BestAvailableEntry(dc, p)});
  return list;
}

std::string BestAvailableTitle(const DraftContext& dc) {
  return dc.adp && dc.adp->source == AdpSource::Value ? "Best available by value" : "Best available by ADP";
}

void ShowProposalValues(DraftContext& dc, const Suggestions& found) {
  if (!dc.adp) return;
  ConsoleState& cs = dc.cs;
  const AdpLeague& adp = *dc.adp;
  const PlayerTable& pt = dc.players;
  dc.listColumnsDirty = 1;
  ClearListColumns(dc);
  UseNormalPair(cs);
  // Each proposal takes one list box, so proposals beyond the number of boxes are not shown.
  for (int s = 1; s <= std::min(found.count, static_cast<int>(kListBoxColumns.size())); ++s) {
    const int player = found.player[At(s)];
    const std::vector<std::string> lines{
        LeftField(std::to_string(s) + "-" + pt.playerName[At(player)], static_cast<int>(kEntry)),
        LabelledLine(std::string(kPositionAbbrev[At(PlayerPosition(pt, player))]) + ", tier " +
                         std::to_string(pt.tier[At(player)]),
                     ""),
        LabelledLine("ADP", adp.drafts(player) ? OneDecimal(adp.adp[At(player)]) : "-"),
        LabelledLine("Value", OneDecimal(adp.value[At(player)], true)),
        LabelledLine(adp.projected ? "Projected" : "Last year", std::to_string(ShownPoints(adp, player))),
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      HideCursorAt(cs, kListBoxTopRow + static_cast<int>(i), kListBoxColumns[At(s - 1)] + 1);
      Write(cs, lines[i]);
    }
  }
  // The columns now hold the values just written, so they are marked as needing a clear again.
  dc.listColumnsDirty = 1;
}

}  // namespace grx
