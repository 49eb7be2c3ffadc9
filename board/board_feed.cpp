/*
 * Turns readings of the draft into JSON and into the events that bring open pages up to date.
 * Refresh reads the files, builds a state with StateObject and has ChangeEvent compare it with the
 * last one; only a difference raises the version and replaces what is kept. ChangeEvent chooses
 * between a small "picks" event and a "reset". StateJson serves the whole state from a cached text
 * that a change empties, adding the current time on each call.
 */
#include "board/board_feed.h"

#include <algorithm>

namespace grx::board {

namespace {

using nlohmann::json;

// Compact output on one line, with line breaks inside strings escaped, which EventText relies on.
// Bytes that are not valid UTF-8 become the replacement character; the default handler would
// throw.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// These words are part of what the page reads. The return after the switch answers for a value
// outside the four cases.
const char* StatusWord(DraftStatus s) {
  switch (s) {
    case DraftStatus::Waiting: return "waiting";
    case DraftStatus::Refused: return "refused";
    case DraftStatus::Drafting: return "drafting";
    case DraftStatus::Complete: return "complete";
  }
  return "waiting";
}

// An object built in place: nlohmann's initializer lists copy every value
// once more, which a state of hundreds of picks feels.
template <typename... Fields>
json Object(Fields&&... fields) {
  // Keys end up sorted whatever the order of the arguments, and emplace keeps the first of two
  // fields with the same name.
  json object = json::object();
  json::object_t& map = *object.get_ptr<json::object_t*>();
  (map.emplace(std::forward<Fields>(fields).first, std::forward<Fields>(fields).second), ...);
  return object;
}

template <typename T>
std::pair<const char*, json> Field(const char* name, T&& value) {
  return {name, json(std::forward<T>(value))};
}

json PickObject(const BoardPick& p) {
  return Object(Field("pick", p.pick), Field("round", p.round), Field("slot", p.slot), Field("owner", p.owner),
                Field("player", p.player), Field("name", p.name), Field("position", p.position),
                Field("team", p.team), Field("kept", p.kept), Field("from", p.fromOwner));
}

// The players as columns, one array per field, entry i of each the same
// player: a few arrays rather than an object per player.
json PlayerColumns(const std::vector<BoardPlayer>& players) {
  // Each player adds one entry to all six arrays, null or not; skipping one would shift the later
  // players of that column.
  json number = json::array(), name = json::array(), position = json::array(), team = json::array(),
       tier = json::array(), total = json::array();
  for (const BoardPlayer& p : players) {
    number.push_back(p.number);
    name.push_back(p.name);
    position.push_back(p.position);
    team.push_back(p.team);
    tier.push_back(p.tier);
    total.push_back(p.lastYearTotal);
  }
  return Object(Field("player", std::move(number)), Field("name", std::move(name)),
                Field("position", std::move(position)), Field("team", std::move(team)), Field("tier", std::move(tier)),
                Field("total", std::move(total)));
}

// StateObject sets neither `version` nor `now`, but a state that carries them must not cause a
// reset through them alone.
bool IsLive(const std::string& key) {
  return key == "version" || key == "now" ||
         std::any_of(kLiveFields.begin(), kLiveFields.end(), [&](const char* live) { return key == live; });
}

// The state's text with `now` first, so that the cached text of the rest
// is reused as it stands.
std::string WithNow(const std::string& stateText, std::int64_t nowMs) {
  // Expects the text of an object: `{"a":1}` at time 5 becomes `{"now":5,"a":1}`, and `{}` becomes
  // `{"now":5}` without a comma.
  return "{\"now\":" + std::to_string(nowMs) + (stateText.size() > 2 ? "," : "") + stateText.substr(1);
}

}  // namespace

// The result depends on the view and the clock setting alone. Were the time or version in it, two
// readings of an unchanged draft would differ and each would send an event.
json StateObject(const BoardView& v, int clockSeconds) {
  json state = json::object();
  state["draft"] = v.draftName;
  state["status"] = StatusWord(v.status);
  state["message"] = v.message;
  // Made a string because a bare char would turn into a JSON number.
  state["order"] = std::string(1, v.order);
  state["rounds"] = v.roundCount;
  json requirements = json::array();
  // Positions count from 1, so entry 0 of these arrays is not used.
  for (int p = 1; p <= kPositionCount; ++p)
    requirements.push_back({{"position", kPositionAbbrev[static_cast<std::size_t>(p)]},
                            {"name", PositionNames(SpecialTeamsName::Singular)[static_cast<std::size_t>(p)]},
                            {"count", v.requirement[static_cast<std::size_t>(p)]}});
  state["requirements"] = requirements;
  json owners = json::array();
  for (const BoardOwner& o : v.owners) owners.push_back({{"owner", o.number}, {"team", o.teamName}, {"computer", o.computer}});
  state["owners"] = owners;
  json picks = json::array();
  for (const BoardPick& p : v.picks) picks.push_back(PickObject(p));
  state["picks"] = picks;
  state["onClock"] = v.status == DraftStatus::Drafting
                         ? json{{"pick", v.onClock.pick}, {"round", v.onClock.round}, {"slot", v.onClock.slot},
                                {"owner", v.onClock.owner}}
                         : json(nullptr);
  state["progress"] = ProgressText(v);
  state["untilTurn"] = PicksUntilTurn(v);
  // `since` moves with lastChangeMs, so with a clock running a new time alone makes the states
  // differ and sends a "picks" event with an empty `add`.
  state["clock"] = clockSeconds > 0 && v.status == DraftStatus::Drafting
                       ? json{{"seconds", clockSeconds}, {"since", v.lastChangeMs}}
                       : json(nullptr);
  state["players"] = PlayerColumns(v.players);
  json available = json::array();
  for (int p = 1; p <= kPositionCount; ++p)
    available.push_back({{"position", kPositionAbbrev[static_cast<std::size_t>(p)]},
                         {"players", v.available[static_cast<std::size_t>(p)]}});
  state["available"] = available;
  return state;
}

std::optional<std::string> ChangeEvent(const json& before, const json& after, std::uint64_t version,
                                       std::int64_t nowMs) {
  if (before == after) return std::nullopt;
  const json reset = {{"version", version}};
  // The contains test has to come first: indexing a const object with a key it lacks is undefined.
  for (const auto& [key, value] : after.items())
    if (!IsLive(key) && (!before.contains(key) || before[key] != value)) return EventText("reset", Dump(reset));
  for (const auto& [key, value] : before.items())
    if (!after.contains(key)) return EventText("reset", Dump(reset));
  // Static because the lambda returns a reference; a temporary array would be gone by the time it
  // is used.
  static const json kNoPicks = json::array();
  const auto picks = [](const json& state) -> const json& {
    return state.contains("picks") ? state.at("picks") : kNoPicks;
  };
  const json& old = picks(before);
  const json& now = picks(after);
  // The old picks must be an exact prefix of the new ones. The size is tested first since
  // std::equal reads as many new picks as there are old ones. From 5 picks back to 4, or with pick
  // 2 altered, the answer is a reset.
  if (now.size() < old.size() || !std::equal(old.begin(), old.end(), now.begin()))
    return EventText("reset", Dump(reset));
  // Needs a version of at least 1, as the base is unsigned. With 3 old picks and 5 new ones at
  // version 8, `add` holds the last two and `base` is 7.
  json change = {{"version", version}, {"base", version - 1}, {"now", nowMs}};
  change["add"] = json(std::vector<json>(now.begin() + static_cast<std::ptrdiff_t>(old.size()), now.end()));
  // A live field the state has gone without is sent as null.
  for (const char* key : kLiveFields)
    if (std::string(key) != "picks") change[key] = after.contains(key) ? after.at(key) : json(nullptr);
  return EventText("picks", Dump(change));
}

// The blank line ends the event, so `data` must hold no line break of its own.
std::string EventText(const std::string& name, const std::string& data) {
  return "event: " + name + "\ndata: " + data + "\n\n";
}

BoardFeed::BoardFeed(std::string draftName, int clockSeconds, Clock now)
    : draftName_(std::move(draftName)), clockSeconds_(clockSeconds), now_(std::move(now)) {
  // Makes the first reading version 1. No event comes of it, and an error in reading leaves
  // through the constructor.
  Refresh();
}

std::optional<std::string> BoardFeed::Refresh() {
  // The reading and comparison work on locals; if one throws, the feed keeps its former view,
  // state and version.
  BoardView view = ReadBoard(draftName_);
  json state = StateObject(view, clockSeconds_);
  std::optional<std::string> event;
  if (version_ > 0) {
    event = ChangeEvent(state_, state, version_ + 1, now_());
    if (!event) return std::nullopt;
  }
  ++version_;
  view_ = std::move(view);
  state_ = std::move(state);
  // Without this StateJson would go on serving the previous state.
  stateText_.clear();
  return event;
}

std::string BoardFeed::StateJson() const {
  if (stateText_.empty()) {
    // The version goes into a copy: inside state_ it would be missing from the next reading, and
    // each refresh would end in a reset.
    json sent = state_;
    sent["version"] = version_;
    stateText_ = Dump(sent);
  }
  return WithNow(stateText_, now_());
}

// `retry` tells the browser to wait 1000 ms before it reconnects; the state that follows gives the
// version later events build on.
std::string BoardFeed::StreamStart() const { return "retry: 1000\n\n" + EventText("state", StateJson()); }

}  // namespace grx::board
