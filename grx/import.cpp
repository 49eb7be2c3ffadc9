/*
 * Builds a league's team and player files from a CSV of players and, if given, one of team names.
 * The header row is matched to known fields first; then each row is checked, converted and kept in
 * memory, and the output lines are made only when all rows are in. Real teams are numbered as they
 * first appear, and tiers are worked out per position when the file has no tier column. The first
 * fault ends the import with its file and line, while lesser losses, such as a shortened name,
 * collect as warnings. Writing to disk is a separate last step.
 */
#include "grx/import.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "vocabulary/decimal.h"
#include "datafiles/league_files.h"
#include "datafiles/master_file.h"
#include "datafiles/real_teams.h"
#include "datafiles/csv.h"
#include "datafiles/text.h"
#include "grx/tiers.h"
#include "platform/files.h"
#include "vocabulary/message_text.h"
#include "ranking/scoring.h"

namespace grx {

namespace {

// Projected has to remain the last value of Field, since the size of every per-field array comes
// from it.
constexpr int kFieldCount = static_cast<int>(Field::Projected) + 1;
constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kAbbrevWidth = 3;
// The columns of a season figure and of the total in a MASTER.GRX record.
constexpr int kFigureWidth = 4;
// One column narrower than a figure: a total of 1000 is refused although a figure of 1000 has
// room.
constexpr int kTotalWidth = 3;

// The key is what messages call the field and what --column takes. The headers are in order of
// preference: the first one present in the file wins, and messages about a cell use the front one.
struct KnownField {
  Field field;
  std::string_view key;
  std::vector<std::string_view> headers;
};

// The entries must stand in the order of Field's values, because KnownFieldOf and FindColumns use
// a field's value as the index into this table. An entry out of place would give another field's
// key and headers.
const std::array<KnownField, kFieldCount>& KnownFields() {
  static const std::array<KnownField, kFieldCount> kKnown{{
      {Field::Name, "name", {"Player", "Name"}},
      {Field::Position, "position", {"Pos", "Position"}},
      {Field::Team, "team", {"Team", "Tm"}},
      {Field::RushYds, "rush-yds", {"Rush Yds"}},
      {Field::RecYds, "rec-yds", {"Rec Yds"}},
      {Field::PassYds, "pass-yds", {"Pass Yds"}},
      {Field::Td, "td", {"TD", "TDs"}},
      {Field::Xp, "xp", {"XP"}},
      {Field::Fg0to29, "fg-0-29", {"FG 0-29"}},
      {Field::Fg30to39, "fg-30-39", {"FG 30-39"}},
      {Field::Fg40Plus, "fg-40", {"FG 40+"}},
      {Field::DefTd, "def-td", {"Def TD"}},
      {Field::Int, "int", {"Int"}},
      {Field::Fr, "fr", {"FR"}},
      {Field::Sacks, "sacks", {"Sacks"}},
      {Field::KrTd, "kr-td", {"KR TD"}},
      {Field::PrTd, "pr-td", {"PR TD"}},
      {Field::BlkTd, "blk-td", {"Blk TD"}},
      {Field::Points, "points", {"Points", "FPTS"}},
      {Field::Tier, "tier", {"Tier"}},
      {Field::Adp, "adp", {"ADP", "AVG", "Avg. Pick", "Average Pick", "ADP (PPR)"}},
      {Field::AdpDeviation, "adp-sd", {"Std Dev", "StDev", "SD"}},
      {Field::Rank, "rank", {"Rank", "Overall Rank", "RK", "ECR"}},
      {Field::Projected, "projected", {"Proj", "Projected", "FPTS"}},
  }};
  return kKnown;
}

const KnownField& KnownFieldOf(Field f) { return KnownFields()[static_cast<std::size_t>(f)]; }

// Where each field stands in the header row; -1 when the file lacks it.
using ColumnIndex = std::array<int, kFieldCount>;

// Used for warnings, which are plain strings; errors hand file and line to DataError separately.
std::string Located(const std::string& file, int line, const std::string& what) {
  return file + ":" + std::to_string(line) + ": " + what;
}

// Works in three passes: the known spellings, then the --column choices on top of them, then the
// checks. The checks come last so that a --column can supply a required field that the spellings
// did not find.
ColumnIndex FindColumns(const CsvRecord& header, const ImportInput& input) {
  ColumnIndex index;
  index.fill(-1);
  std::vector<std::string> cells;
  for (const auto& cell : header.fields) cells.push_back(Folded(Trimmed(cell)));
  // A byte-order mark before the first header is no part of its name.
  if (!cells.empty() && cells[0].rfind("\xEF\xBB\xBF", 0) == 0) cells[0] = Folded(Trimmed(cells[0].substr(3)));
  auto find = [&cells](std::string_view name) {
    // Both sides are folded and trimmed, so case and outer blanks don't matter. When two columns
    // have the same header, the leftmost is taken.
    const auto it = std::find(cells.begin(), cells.end(), Folded(Trimmed(name)));
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
  };
  // The spellings are tried in table order, not in file order: a file with both "Name" and
  // "Player" gives the name from "Player", wherever it stands.
  for (const KnownField& known : KnownFields()) {
    for (std::string_view h : known.headers) {
      const int i = find(h);
      if (i >= 0) {
        index[static_cast<std::size_t>(known.field)] = i;
        break;
      }
    }
  }
  std::array<bool, kFieldCount> given{};  // found by a --column
  for (const auto& [field, name] : input.columns) {
    given[static_cast<std::size_t>(field)] = true;
    const int i = find(name);
    if (i < 0)
      throw DataError(input.playersName, header.line,
                      "no column " + Quoted(name) + " for " + std::string(KnownFieldOf(field).key) + " (given by --column)");
    // Replaces what the spellings found, so that the field is read from the chosen column only.
    index[static_cast<std::size_t>(field)] = i;
  }
  // A --column takes a column for its field alone: one that another field
  // is found under would read one cell twice.  (A header two fields share
  // by their own spellings is read for both.)
  for (std::size_t a = 0; a < index.size(); ++a) {
    for (std::size_t b = a + 1; b < index.size(); ++b) {
      // Absent fields all hold -1 and must not count as sharing a column. For example, --column
      // tier=Rank is refused while the rank field is also found under "Rank", whereas "FPTS" may
      // feed both points and projected when neither was given.
      if (index[a] < 0 || index[a] != index[b] || !(given[a] || given[b])) continue;
      throw DataError(input.playersName, header.line,
                      "the column " + Quoted(Trimmed(header.fields[static_cast<std::size_t>(index[a])])) +
                          " would give both " + std::string(KnownFields()[a].key) + " and " +
                          std::string(KnownFields()[b].key) + " (--column); a column gives one field");
    }
  }
  // Every player row needs these three, so their absence is reported once at the header instead of
  // at the first player.
  for (Field required : {Field::Name, Field::Position, Field::Team}) {
    if (index[static_cast<std::size_t>(required)] >= 0) continue;
    const KnownField& known = KnownFieldOf(required);
    std::string spellings;
    for (std::string_view h : known.headers) spellings += (spellings.empty() ? "" : " or ") + std::string(h);
    throw DataError(input.playersName, header.line,
                    "no " + std::string(known.key) + " column (" + spellings + "; --column " + std::string(known.key) +
                        "=HEADER names another)");
  }
  return index;
}

// A number as projections write it: a sign, digits (thousands may be
// separated by commas) and a decimal part; rounded to the nearest whole
// number, halves away from zero.  Empty is 0.
std::optional<long> ReadNumber(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  text = Trimmed(text);
  if (text.empty()) return 0;
  // The sign is set aside so that rounding works on the size alone: "-2.5" reads 2, rounds to 3
  // and returns -3.
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Either side of the point may be empty, but not both: ".5" and "5." are numbers, "." is not. A
  // second point ends up in the fraction and fails there, as in "1.2.3".
  if ((whole.empty() && fraction.empty()) || fraction.find_first_not_of(kDigits) != std::string_view::npos)
    return std::nullopt;
  std::string digits;
  // Thousands may be separated by commas: the first group one to three
  // digits, every later one exactly three.
  std::size_t start = 0;
  // Goes through the whole part one comma group at a time. "1,234" gives "1" and "234", joined to
  // 1234; "12,34" fails because its second group has two digits. Without a comma the single group
  // may have any length.
  for (bool first = true;; first = false) {
    const auto comma = std::min(whole.find(',', start), whole.size());
    const std::string_view group = whole.substr(start, comma - start);
    if (group.find_first_not_of(kDigits) != std::string_view::npos) return std::nullopt;
    const bool commas = whole.find(',') != std::string_view::npos;
    if (commas && (first ? group.empty() || group.size() > 3 : group.size() != 3)) return std::nullopt;
    digits += group;
    if (comma == whole.size()) break;
    start = comma + 1;
  }
  // Far wider than any field; refused as too wide.
  if (digits.size() > 9) digits = "999999999";
  // At most nine digits are left here, so stol cannot overflow even where long has 32 bits, and
  // the rounding step below still has room.
  long value = digits.empty() ? 0 : std::stol(digits);
  // The first decimal alone decides: "2.49" stays 2 and "2.5" becomes 3.
  if (!fraction.empty() && fraction[0] >= '5') ++value;
  return negative ? -value : value;
}

// A number with at most one decimal place kept, in tenths: "12.34" is 123,
// "12.35" 124 (halves away from zero).  Empty is none.
std::optional<std::optional<long>> ReadTenths(std::string_view text) {
  // The two layers of the result differ in meaning: an empty outer optional is text that is no
  // number, an empty inner one is a blank cell. Callers must look at the outer one first.
  text = Trimmed(text);
  if (text.empty()) return std::optional<long>();
  const auto point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction = point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
  if (fraction.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // The first decimal joins the whole part; the rest rounds it.
  std::string shifted = whole + (fraction.empty() ? "0" : fraction.substr(0, 1));
  // Moves the point one place to the right and leaves the rounding to ReadNumber: "12.35" becomes
  // "123.5", which rounds to 124.
  if (fraction.size() > 1) shifted += "." + fraction.substr(1);
  // With no whole part a zero goes in behind any sign: "-.5" becomes "-5" and then "-05", read as
  // -5 tenths.
  if (whole.empty() || whole == "-" || whole == "+") shifted.insert(whole.size(), "0");
  const auto value = ReadNumber(shifted);
  if (!value) return std::nullopt;
  return std::optional<long>(*value);
}

// One player who has passed the checks, held until the whole file is read, because a computed tier
// depends on the other players of the position.
struct Row {
  int line = 0;
  std::string name;  // code page 437, at most 20 characters
  int position = 0;
  std::string abbrev;  // three characters
  int team = 0;
  std::array<int, 5> figures{};  // 1-4
  long total = 0;
  int tier = 0;
  std::optional<int> adpTenths, adpDeviationTenths, overallRank, projectedTenths;
};

// Serves a single import. It keeps only a reference to the input, which must outlive it, and
// build() moves the finished league out, so build() is called once.
class LeagueBuilder {
 public:
  explicit LeagueBuilder(const ImportInput& input) : input_(input) {}

  // The order matters. The columns must be known before a cell is read, the team names before the
  // players because teamNumber warns of teams missing from them, and the tiers before the lines
  // because a tier is part of its player's record.
  League build() {
    const std::vector<CsvRecord> records = ParseCsv(input_.playersText, input_.playersName);
    if (records.empty()) throw DataError(input_.playersName, 1, "no header row: the file is empty");
    index_ = FindColumns(records[0], input_);
    header_ = records[0].fields;
    if (input_.teams) readTeamNames();
    for (std::size_t r = 1; r < records.size(); ++r) addPlayer(records[r]);
    if (rows_.empty()) throw DataError(input_.playersName, records[0].line, "no players below the header row");
    // Tiers come either from the file for every player or from the computation for every player,
    // never a mixture.
    league_.tiersComputed = column(Field::Tier) < 0;
    if (league_.tiersComputed) computeTiers();
    writeLines();
    return std::move(league_);
  }

 private:
  int column(Field f) const { return index_[static_cast<std::size_t>(f)]; }

  // A missing column and an empty cell both give an empty string. Callers for whom the two differ
  // ask column() first, as the tier check does.
  std::string cell(const CsvRecord& rec, Field f) const {
    const int i = column(f);
    if (i < 0 || static_cast<std::size_t>(i) >= rec.fields.size()) return {};
    return std::string(Trimmed(rec.fields[static_cast<std::size_t>(i)]));
  }

  // Gives the field's preferred spelling, which may differ from the header actually in the file.
  std::string header(Field f) const { return std::string(KnownFieldOf(f).headers.front()); }

  [[noreturn]] void refuse(int line, const std::string& what) const { throw DataError(input_.playersName, line, what); }

  void warn(const std::string& file, int line, const std::string& what) {
    league_.warnings.push_back(Located(file, line, "warning: " + what));
  }

  // Text in code page 437, as every file of the league holds it.
  std::string inCodePage(const std::string& file, int line, std::string_view text) {
    bool lossy = false;
    const auto converted = Utf8ToCp437(text, lossy);
    // No result means the bytes are not valid text and the import stops; a lossy result is usable
    // and only adds a warning.
    if (!converted) throw DataError(file, line, "not UTF-8 text: " + Quoted(text));
    if (lossy) warn(file, line, "characters the league's code page lacks are written as ?: " + Quoted(text));
    return *converted;
  }

  // Gives the one form in which teams are compared: upper case and padded to three characters, so
  // "gb" and "GB" both become "GB ". The same form is the key of teamNames_, the entry in abbrevs_
  // and part of the duplicate key, so messages trim it again.
  std::string abbreviation(const std::string& file, int line, std::string_view text) {
    std::string a = Upper(Trimmed(text));
    if (a.empty()) throw DataError(file, line, "no real team (a player without one can be given FA)");
    if (a.size() > kAbbrevWidth)
      throw DataError(file, line, "real team " + Quoted(a) + " is longer than the 3 characters an abbreviation has");
    if (!std::all_of(a.begin(), a.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
      throw DataError(file, line, "real team " + Quoted(a) + " is not letters and digits");
    a.resize(kAbbrevWidth, ' ');
    return a;
  }

  void readTeamNames() {
    const auto& [file, text] = *input_.teams;
    const std::vector<CsvRecord> records = ParseCsv(text, file);
    std::map<std::string, int> lineOf;
    for (std::size_t r = 0; r < records.size(); ++r) {
      const CsvRecord& rec = records[r];
      const std::string first = Folded(Trimmed(rec.fields[0]));
      // The header row is optional in this file, so only the first row is tested for one, by its
      // first cell.
      if (r == 0 && (first == "abbreviation" || first == "abbrev" || first == "abbr" || first == "team" || first == "tm"))
        continue;  // a header row
      const std::string abbrev = abbreviation(file, rec.line, rec.fields[0]);
      const std::string name = rec.fields.size() > 1 ? std::string(Trimmed(rec.fields[1])) : std::string();
      if (name.empty()) throw DataError(file, rec.line, "real team " + std::string(Trimmed(abbrev)) + " has no name");
      if (name.find('"') != std::string::npos)
        throw DataError(file, rec.line, "a real team name cannot hold a double quote in FOOTBALL.TEM: " + Quoted(name));
      // The map is keyed by the padded form, so "gb" on one line and "GB" on another count as the
      // same team. The stored line lets the message point to the first of them.
      if (const auto [it, fresh] = lineOf.emplace(abbrev, rec.line); !fresh)
        throw DataError(file, rec.line,
                        "real team " + std::string(Trimmed(abbrev)) + " is named again (first on line " +
                            std::to_string(it->second) + ")");
      teamNames_[abbrev] = inCodePage(file, rec.line, name);
    }
  }

  // Both a column the file lacks and an empty cell count as 0; text that is no number is refused
  // with the row's line.
  long figure(const CsvRecord& rec, Field f) const {
    if (column(f) < 0) return 0;
    const std::string text = cell(rec, f);
    const auto value = ReadNumber(text);
    if (!value) refuse(rec.line, header(f) + " " + Quoted(text) + " is not a number");
    // The cell as it stands: a number far too wide reads as a ceiling.
    if (!FitsField(*value, kFigureWidth))
      refuse(rec.line, header(f) + " " + Quoted(text) + " is too wide for the 4 columns of its field");
    return *value;
  }

  // Puts the season figures into the four slots that the position uses, from index 1; slot 0 is
  // filler. Only the columns of the row's own position are read, so bad text in a kicker's "Rush
  // Yds" cell goes unnoticed.
  std::array<long, 5> figures(const CsvRecord& rec, int position) const {
    switch (position) {
      case 5: return {0, figure(rec, Field::Xp), figure(rec, Field::Fg0to29), figure(rec, Field::Fg30to39), figure(rec, Field::Fg40Plus)};
      case 6: {
        // A defence's touchdowns stand in the TD column of files that have no
        // Def TD column.
        const long scores = column(Field::DefTd) >= 0 ? figure(rec, Field::DefTd) : figure(rec, Field::Td);
        // Interceptions and fumble recoveries share one slot: 12 and 9 are stored as 21. Each may
        // fit its field while the sum does not, which is why addPlayer checks the width again.
        return {0, scores, figure(rec, Field::Int) + figure(rec, Field::Fr), figure(rec, Field::Sacks), 0};
      }
      case 7: return {0, figure(rec, Field::KrTd), figure(rec, Field::PrTd), figure(rec, Field::BlkTd), 0};
      default: return {0, figure(rec, Field::RushYds), figure(rec, Field::RecYds), figure(rec, Field::PassYds), figure(rec, Field::Td)};
    }
  }

  // A projection field of the row: none when the file has no such column or
  // the cell is empty; refused when it is no number, below `least` (none
  // for no bound), or too wide for its columns in MASTER.GRX.
  std::optional<int> projection(const CsvRecord& rec, Field f, ProjectionColumns columns,
                                std::optional<long> least) const {
    if (column(f) < 0) return std::nullopt;
    const std::string text = cell(rec, f);
    const std::string what = header(f);
    std::optional<long> value;
    // A field in tenths goes through ReadTenths, which tells a blank cell from 0. ReadNumber would
    // make a blank 0, so the other branch calls it only for text that isn't empty.
    if (columns.tenths) {
      const auto read = ReadTenths(text);
      if (!read) refuse(rec.line, what + " " + Quoted(text) + " is not a number");
      value = *read;
    } else if (!text.empty()) {
      value = ReadNumber(text);
      if (!value) refuse(rec.line, what + " " + Quoted(text) + " is not a number");
    }
    if (!value) return std::nullopt;
    // The bound is given in whole units and scaled for fields in tenths: a least value of 1
    // becomes 10, so "0.9", read as 9, is refused.
    if (least && *value < *least * (columns.tenths ? 10 : 1))
      refuse(rec.line, what + " " + Quoted(text) + " is below " + std::to_string(*least));
    const std::string tooWide =
        what + " " + Quoted(text) + " is too wide for the " + std::to_string(columns.width) + " columns of its field";
    if (!FitsField(*value, columns.width)) refuse(rec.line, tooWide);
    // Formats the value as a trial and discards the text. Only the exception matters: caught here,
    // it becomes a refusal that names the player's line.
    try {
      ProjectionFieldText(static_cast<int>(*value), columns);
    } catch (const std::invalid_argument&) {
      refuse(rec.line, tooWide);
    }
    return static_cast<int>(*value);
  }

  // The header a figure of a position comes from, for messages.
  static std::string_view figureName(int position, int k) {
    static constexpr std::array<std::array<std::string_view, 4>, 4> kNames{{
        {"Rush Yds", "Rec Yds", "Pass Yds", "TD"},
        {"XP", "FG 0-29", "FG 30-39", "FG 40+"},
        {"Def TD", "Int + FR", "Sacks", ""},
        {"KR TD", "PR TD", "Blk TD", ""},
    }};
    // Positions 1 to 4 share the first group, and 5, 6 and 7 take groups 1, 2 and 3. The empty
    // names belong to slots that figures() fills with 0.
    const std::size_t group = position <= 4 ? 0 : static_cast<std::size_t>(position - 4);
    return kNames[group][static_cast<std::size_t>(k - 1)];
  }

  // Takes one row from raw cells to a finished Row. The row joins rows_ only at the very end,
  // after all checks, so the list holds none that failed.
  void addPlayer(const CsvRecord& rec) {
    // A missing cell would read as 0 points: only a cell that is there, even
    // empty, says so.
    if (rec.fields.size() < header_.size())
      refuse(rec.line, "the row has " + std::to_string(rec.fields.size()) + " of the header's " +
                           std::to_string(header_.size()) + " cells: it ends before " +
                           Quoted(Trimmed(header_[rec.fields.size()])) +
                           " (an empty cell is still written, between its commas)");
    Row row;
    row.line = rec.line;
    const std::string positionText = cell(rec, Field::Position);
    const auto code = PositionCode(positionText);
    if (!code)
      refuse(rec.line, positionText.empty() ? "no position"
                                            : "unknown position " + Quoted(positionText) + " (QB, RB, WR, TE, K, DST or ST)");
    row.position = *code;

    std::string name = cell(rec, Field::Name);
    if (name.empty()) refuse(rec.line, "no player name");
    // Positions 1 to 5 have their names turned round; defences and special teams, 6 and 7, keep
    // theirs as written.
    if (row.position <= 5) name = LastNameFirst(name);
    name = inCodePage(input_.playersName, rec.line, name);
    // The length is measured after conversion, when each character is one byte. Measured as UTF-8,
    // accented letters would count twice and a cut could split one.
    if (name.size() > kNameWidth) {
      warn(input_.playersName, rec.line,
           "name cut to 20 characters: " + Quoted(Cp437ToUtf8(name)) + " -> " + Quoted(Cp437ToUtf8(name.substr(0, kNameWidth))));
      name.resize(kNameWidth);
    }
    row.name = name;

    row.abbrev = abbreviation(input_.playersName, rec.line, cell(rec, Field::Team));
    // Depends on the order of rows, since a team gets its number when its first player is read.
    row.team = teamNumber(row.abbrev, rec.line);

    const std::array<long, 5> figs = figures(rec, row.position);
    long made = 0;
    for (int k = 1; k <= 4; ++k) {
      const long v = figs[static_cast<std::size_t>(k)];
      if (!FitsField(v, kFigureWidth))
        refuse(rec.line, std::string(figureName(row.position, k)) + " " + std::to_string(v) +
                             " is too wide for the 4 columns of its field");
      row.figures[static_cast<std::size_t>(k)] = static_cast<int>(v);
      // Adds up the points for the figures even if the file gives a total, which then takes
      // precedence below.
      made += FigurePoints(row.position, k, v);
    }
    const std::string points = column(Field::Points) >= 0 ? cell(rec, Field::Points) : std::string();
    // An empty Points cell falls back on the sum made from the figures, as a missing column does.
    // A written "0" is a given total and stands.
    if (points.empty()) {
      row.total = made;
    } else {
      const auto value = ReadNumber(points);
      if (!value) refuse(rec.line, "Points " + Quoted(points) + " is not a number");
      if (!FitsField(*value, kTotalWidth))
        refuse(rec.line, "Points " + Quoted(points) + " is too wide for the 3 columns of its field");
      row.total = *value;
    }
    // This catches the sum made from the figures: four figures that each fit can still add up to
    // more than three columns.
    if (!FitsField(row.total, kTotalWidth))
      refuse(rec.line, "the total of " + std::to_string(row.total) + " points is too wide for the 3 columns of its field");

    // The last argument is the smallest value allowed. ADP and rank start at 1, a deviation may be
    // 0, and projected points have no lower bound, so they may be negative.
    row.adpTenths = projection(rec, Field::Adp, kAdpColumns, 1);
    row.adpDeviationTenths = projection(rec, Field::AdpDeviation, kAdpDeviationColumns, 0);
    row.overallRank = projection(rec, Field::Rank, kOverallRankColumns, 1);
    row.projectedTenths = projection(rec, Field::Projected, kProjectedColumns, std::nullopt);

    if (column(Field::Tier) >= 0) {
      const std::string tier = cell(rec, Field::Tier);
      // Once the file has a tier column, every player needs a digit there; an empty cell is
      // refused, not computed.
      if (tier.size() != 1 || tier[0] < '0' || tier[0] > '9')
        refuse(rec.line, "tier " + Quoted(tier) + " is not a digit 0-9 (1 best, 0 never drafted by the computer)");
      row.tier = tier[0] - '0';
    }

    // Tested before the row is added, so a list of exactly kPlayerCapacity players is accepted and
    // the next row is refused.
    if (rows_.size() == static_cast<std::size_t>(kPlayerCapacity))
      refuse(rec.line, "more than " + std::to_string(kPlayerCapacity) + " players (the most a league holds)");
    auto& count = perPosition_[static_cast<std::size_t>(row.position)];
    if (++count > kPositionCapacity)
      refuse(rec.line, "more than " + std::to_string(kPositionCapacity) + " players of position " + positionText +
                           " (the most one position holds)");
    // Uses the name as it will be stored, after the cut to 20 characters, so two long names that
    // differ only beyond that count as one player. The same name with another position or team is
    // a different player.
    const std::string key = Folded(row.name) + "|" + std::to_string(row.position) + "|" + row.abbrev;
    if (const auto [it, fresh] = seen_.emplace(key, rec.line); !fresh)
      refuse(rec.line, "the same player as on line " + std::to_string(it->second) + ": " + Cp437ToUtf8(row.name));
    rows_.push_back(std::move(row));
  }

  // Numbers run from 1 in order of first appearance: the first team met is 1, and a later player
  // of that team gets 1 again.
  int teamNumber(const std::string& abbrev, int line) {
    const auto found = std::find(abbrevs_.begin(), abbrevs_.end(), abbrev);
    if (found != abbrevs_.end()) return static_cast<int>(found - abbrevs_.begin()) + 1;
    if (abbrevs_.size() == static_cast<std::size_t>(kRealTeamCapacity))
      refuse(line, "more than " + std::to_string(kRealTeamCapacity) + " real teams (the most a league holds); " +
                       std::string(Trimmed(abbrev)) + " would be the " + std::to_string(kRealTeamCapacity + 1) + "th");
    abbrevs_.push_back(abbrev);
    // Reached only when a team is new, so its warning appears once, on the line of its first
    // player.
    if (input_.teams && teamNames_.find(abbrev) == teamNames_.end())
      warn(input_.playersName, line, "real team " + std::string(Trimmed(abbrev)) + " is not in " + input_.teams->first +
                                         "; its abbreviation stands for its name");
    return static_cast<int>(abbrevs_.size());
  }

  // Handles each position by itself. totals and members are filled side by side, so tiers[i]
  // belongs to members[i]. The pointers into rows_ stay valid because no row is added here.
  void computeTiers() {
    for (int p = 1; p <= kPositionCount; ++p) {
      std::vector<long> totals;
      std::vector<Row*> members;
      for (Row& row : rows_) {
        if (row.position != p) continue;
        totals.push_back(row.total);
        members.push_back(&row);
      }
      const std::vector<int> tiers = ChooseTiers(totals);
      for (std::size_t i = 0; i < members.size(); ++i) members[i]->tier = tiers[i];
    }
  }

  void writeLines() {
    // Team lines are written in abbrevs_ order, so that line t describes the team that player
    // records call number t.
    for (const std::string& abbrev : abbrevs_) {
      const auto named = teamNames_.find(abbrev);
      const std::string name = named != teamNames_.end() ? named->second : std::string(Trimmed(abbrev));
      league_.teamLines.push_back(RealTeamLine(name, abbrev));
    }
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      const Row& row = rows_[k];
      PlayerRecord r;
      // Players are numbered from 1 in file order: row 0 becomes player 1.
      r.leadingNumber = static_cast<long>(k) + 1;
      r.currentPosition = row.position;
      r.originalPosition = row.position;
      r.playerName = FixedText<20>(row.name);
      r.realTeamNumber = row.team;
      r.tier = row.tier;
      r.lastYearTotal = static_cast<int>(row.total);
      for (int f = 1; f <= 4; ++f) r.lastYearFigures[static_cast<std::size_t>(f)] = row.figures[static_cast<std::size_t>(f)];
      r.adpTenths = row.adpTenths;
      r.adpDeviationTenths = row.adpDeviationTenths;
      r.overallRank = row.overallRank;
      r.projectedTenths = row.projectedTenths;
      league_.masterLines.push_back(FormatPlayerRecord(r));
    }
  }

  static constexpr int kPositionCapacity = 200;

  // Only a reference, so the caller's input has to exist until build() returns.
  const ImportInput& input_;
  ColumnIndex index_{};
  std::vector<std::string> header_;
  League league_;
  std::map<std::string, std::string> teamNames_;  // abbreviation to name, from teams.csv
  std::vector<std::string> abbrevs_;              // team t is abbrevs_[t - 1]
  std::vector<Row> rows_;
  // Indexed by position code 1 to 7, with slot 0 unused.
  std::array<int, 8> perPosition_{};
  std::map<std::string, int> seen_;  // name, position and team to line
};

// Words that end a name without being the surname; LastNameFirst steps back over them.
bool IsSuffix(std::string_view word) {
  static const std::set<std::string> kSuffixes{"jr", "jr.", "sr", "sr.", "ii", "iii", "iv", "v"};
  return kSuffixes.count(Folded(word)) > 0;
}

// Words that belong to the surname after them, so that LastNameFirst keeps them together with it.
bool IsParticle(std::string_view word) {
  static const std::set<std::string> kParticles{"st.", "st", "van", "von", "de", "da", "di", "del", "della",
                                                "der", "den", "le", "la", "du", "dos", "des", "mac", "ter"};
  return kParticles.count(Folded(word)) > 0;
}

}  // namespace

// Accepts a field's key or any of its headers. A spelling shared by two fields goes to the one
// earlier in the table, so "FPTS" names points and not projected.
std::optional<Field> FieldNamed(std::string_view name) {
  const std::string wanted = Folded(Trimmed(name));
  for (const KnownField& known : KnownFields()) {
    if (Folded(known.key) == wanted) return known.field;
    for (std::string_view h : known.headers)
      if (Folded(h) == wanted) return known.field;
  }
  return std::nullopt;
}

std::string FieldTable() {
  std::string table;
  for (const KnownField& known : KnownFields()) {
    std::string line = "  " + std::string(known.key);
    // Pads the key column to 12 characters, two of them the indent. The longest key, "projected",
    // leaves one blank; a key of more than ten characters would be cut off by the resize.
    line.resize(12, ' ');
    for (std::size_t i = 0; i < known.headers.size(); ++i) line += (i ? ", " : "") + std::string(known.headers[i]);
    table += line + "\n";
  }
  return table;
}

// Several spellings lead to one code, such as "K" and "PK" to 5. Text not in the table gives none,
// and addPlayer turns that into a refusal.
std::optional<int> PositionCode(std::string_view text) {
  static const std::map<std::string, int> kCodes{{"qb", 1},  {"rb", 2},  {"wr", 3},   {"te", 4}, {"k", 5},
                                                 {"pk", 5},  {"dst", 6}, {"def", 6},  {"dt", 6}, {"d/st", 6},
                                                 {"st", 7}};
  const auto it = kCodes.find(Folded(Trimmed(text)));
  if (it == kCodes.end()) return std::nullopt;
  return it->second;
}

std::string LastNameFirst(std::string_view name) {
  const std::vector<std::string> words = Words(name);
  if (words.empty()) return {};
  std::string joined = Joined(words, 0, words.size());
  if (joined.find(',') != std::string::npos) {
    // Already last name first: only the blanks around the comma are made even.
    const auto comma = joined.find(',');
    const std::string last(Trimmed(std::string_view(joined).substr(0, comma)));
    const std::string first(Trimmed(std::string_view(joined).substr(comma + 1)));
    // "Smith ,John" becomes "Smith, John", and "Smith," with nothing after the comma becomes
    // "Smith".
    return first.empty() ? last : last + ", " + first;
  }
  // Finds where the surname starts, going back from the last word, first over suffixes and then
  // over particles. "John van der Berg Jr." goes from "Jr." to "Berg", "der" and "van", giving
  // "van der Berg Jr., John". The particle step stops at the second word so that a first name
  // remains: "Le Smith" becomes "Smith, Le".
  std::size_t lastStart = words.size() - 1;
  while (lastStart > 0 && IsSuffix(words[lastStart])) --lastStart;
  while (lastStart > 1 && IsParticle(words[lastStart - 1])) --lastStart;
  // There is no first name to move, as with a single word or "Smith Jr.", so the text stays as it
  // is.
  if (lastStart == 0) return joined;
  return Joined(words, lastStart, words.size()) + ", " + Joined(words, 0, lastStart);
}

// Works in memory only; nothing reaches the disk until WriteLeague is called.
League BuildLeague(const ImportInput& input) { return LeagueBuilder(input).build(); }

void WriteLeague(const League& league, bool force) {
  const std::string teamFile = std::string(kLeagueName) + ".TEM";
  // Both names are checked before either file is written, so finding one of them present leaves
  // the folder unchanged. With force the check is skipped.
  for (const std::string& name : {teamFile, std::string(kMasterFileName)}) {
    if (!force && files::Exists(name))
      throw DataError(files::Resolve(name), 0, "is already here; grx import --force replaces it");
  }
  ReplaceLeagueFiles(league.teamLines, league.masterLines);
}

}  // namespace grx
