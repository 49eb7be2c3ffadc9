/*
 * Turns draft plans into CSV text and back, and builds a plan from CSV lists of trades and
 * keepers. Sheet does the reading for all of these: it finds columns by header name and gives
 * cells as text or numbers, with each record's line at hand so that a refusal can point to it. A
 * requested plan is made first, then traded, then given its keepers. A stored plan is rebuilt row
 * by row and must pass PlanProblem before it is returned. Player names stay in code page 437 in
 * the records and become UTF-8 in the text produced here.
 */
#include "plan/plan_file.h"

#include <algorithm>
#include <map>

#include "datafiles/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "vocabulary/positions.h"

namespace grx {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

constexpr char kRound[] = "Round";
constexpr char kPick[] = "Pick";
constexpr char kOrder[] = "Order";
constexpr char kOwner[] = "Owner";
constexpr char kOriginalOwner[] = "Original Owner";
constexpr char kKeeper[] = "Keeper";
constexpr char kKeeperName[] = "Keeper Name";

// A CSV file's rows below its header, with its columns found by name.
class Sheet {
 public:
  // An empty record list is refused here, so the header access in Column and the subtraction in
  // rows() hold for the object's whole life.
  Sheet(std::string_view text, std::string file) : file_(std::move(file)) {
    records_ = ParseCsv(text, file_);
    if (records_.empty()) throw DataError(file_, 0, "is empty: it needs a header row and a row per entry");
  }

  // The column named `name` (letter case and blanks aside); refused when
  // the header has none and `needed`, -1 otherwise.
  int Column(const std::string& name, const std::string& columns, bool needed = true) const {
    const CsvRecord& header = records_.front();
    // With two columns of the same name the first one counts.
    for (std::size_t c = 0; c < header.fields.size(); ++c)
      if (Folded(Trimmed(header.fields[c])) == Folded(name)) return static_cast<int>(c);
    if (!needed) return -1;
    throw DataError(file_, header.line, "no " + name + " column (the columns are " + columns + ")");
  }

  std::size_t rows() const { return records_.size() - 1; }
  // Row i from 0, the first below the header.
  const CsvRecord& row(std::size_t i) const { return records_[i + 1]; }
  const std::string& file() const { return file_; }

  static std::string Cell(const CsvRecord& record, int column) {
    // A missing optional column (-1) and a row too short to reach the column both read as an empty
    // cell; the caller decides whether that is an error.
    if (column < 0 || At(column) >= record.fields.size()) return {};
    return std::string(Trimmed(record.fields[At(column)]));
  }

  // A whole number in `column` of `record`.
  int Number(const CsvRecord& record, int column, const std::string& name) const {
    const std::string cell = Cell(record, column);
    std::uint64_t value = 0;
    if (cell.empty()) throw DataError(file_, record.line, "the " + name + " cell is empty");
    // The ceiling of 9999 keeps the cast to int exact. Whether the number suits the plan is not
    // decided here.
    if (!ParseNumber(cell, value) || value > 9999)
      throw DataError(file_, record.line, name + " \"" + Printable(cell) + "\" is not a whole number from 0");
    return static_cast<int>(value);
  }

  static std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
      const auto u = static_cast<unsigned char>(c);
      // Control bytes are spelled out, a tab as \x09, so that a quoted cell cannot break up the
      // message. Bytes from 128 up pass through, which keeps UTF-8 characters whole.
      if (u < 32 || u == 127) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
      } else {
        out += c;
      }
    }
    return out;
  }

 private:
  std::string file_;
  std::vector<CsvRecord> records_;
};

std::string NameOf(const PlayerRecord& record) { return std::string(Trimmed(record.playerName.view())); }

// Gives for instance "8 (Player 8, RB)". The number must be from 1 to players.size(), as it is
// used as an index. An invalid position is left out because it would index kPositionAbbrev.
std::string Described(const PlanPlayers& players, int player) {
  const PlayerRecord& r = players[At(player - 1)];
  const std::string position = IsPosition(r.currentPosition) ? std::string(", ") + kPositionAbbrev[At(r.currentPosition)] : "";
  return std::to_string(player) + " (" + Cp437ToUtf8(NameOf(r)) + position + ")";
}

// A trade's or a keeper's problem told at its row.
[[noreturn]] void Refuse(const Sheet& sheet, const CsvRecord& record, const std::string& problem) {
  throw DataError(sheet.file(), record.line, problem);
}

std::string ReadText(const std::string& file) {
  try {
    return files::ReadBytes(file);
  } catch (const GrxError& e) {
    RefuseDataFile(file, 0, e);
  }
}

void ApplyTrades(DraftPlan& plan, const std::string& file) {
  const Sheet sheet(ReadText(file), files::Resolve(file));
  const std::string columns = "Round, From and To";
  const int round = sheet.Column(kRound, columns), from = sheet.Column("From", columns),
            to = sheet.Column("To", columns);
  for (std::size_t i = 0; i < sheet.rows(); ++i) {
    const CsvRecord& r = sheet.row(i);
    const Trade trade{sheet.Number(r, round, kRound), sheet.Number(r, from, "From"), sheet.Number(r, to, "To")};
    // Trades act on the plan one after another, so a row meets the owners left by the rows above
    // it and the order of rows matters. A refusal midway leaves the plan half traded, but that
    // plan is local to MakeRequestedPlan and is dropped.
    if (const auto problem = ApplyTrade(plan, trade)) Refuse(sheet, r, *problem);
  }
}

void PlaceKeepers(DraftPlan& plan, const std::string& file, const PlanPlayers& players) {
  const Sheet sheet(ReadText(file), files::Resolve(file));
  const std::string columns = "Owner, Player and Round";
  const int owner = sheet.Column(kOwner, columns), player = sheet.Column("Player", columns),
            round = sheet.Column(kRound, columns);
  std::map<int, int> keptOn;  // player -> the line keeping him
  for (std::size_t i = 0; i < sheet.rows(); ++i) {
    const CsvRecord& r = sheet.row(i);
    const int o = sheet.Number(r, owner, kOwner);
    const int k = sheet.Number(r, round, kRound);
    const int p = FindPlanPlayer(Sheet::Cell(r, player), players, sheet.file(), r.line);
    // Compared by number after the lookup, so "9" and the name of player 9 count as the same man.
    // Checked before PlaceKeeper so that the refusal can name the earlier line.
    if (const auto at = keptOn.find(p); at != keptOn.end())
      Refuse(sheet, r, "player " + Described(players, p) + " is kept twice: line " + std::to_string(at->second) +
                           " keeps him already");
    const KeeperPlacement placed = PlaceKeeper(plan, {o, p, k});
    if (placed.problem) Refuse(sheet, r, *placed.problem);
    keptOn.emplace(p, r.line);
  }
}

}  // namespace

std::string PlanFileName(const std::string& draftName) { return draftName + kPlanExtension; }

int FindPlanPlayer(const std::string& text, const PlanPlayers& players, const std::string& file, int line) {
  const std::string typed(Trimmed(text));
  if (typed.empty()) throw DataError(file, line, "the player is missing: give his number or his name");
  if (players.empty())
    throw DataError(file, line,
                    std::string("the player ") + Sheet::Printable(typed) + " cannot be looked up: " + kMasterFileName +
                        " is not here");
  std::uint64_t number = 0;
  int found = 0;
  // Text that parses as a number is not tried as a name. 0 is refused along with numbers past the
  // end, as players count from 1 and the index below is found - 1.
  if (ParseNumber(typed, number)) {
    if (number < 1 || number > players.size())
      throw DataError(file, line,
                      "player " + typed + " is not in " + kMasterFileName + " (players 1-" +
                          std::to_string(players.size()) + ")");
    found = static_cast<int>(number);
  } else {
    bool lossy = false;
    // Names are compared in the records' code page. When the conversion gives no value, the test
    // of cp437 in the loop rules out every match, even with a record whose name is blank.
    const auto cp437 = Utf8ToCp437(typed, lossy);
    const std::string wanted = Folded(cp437.value_or(""));
    std::vector<int> matches;
    for (std::size_t k = 0; k < players.size(); ++k)
      if (cp437 && Folded(NameOf(players[k])) == wanted) matches.push_back(static_cast<int>(k) + 1);
    if (matches.empty())
      throw DataError(file, line,
                      "no player of " + std::string(kMasterFileName) + " is named \"" + Sheet::Printable(typed) +
                          "\" (names are written Last, First as there; a number names a player too)");
    // Inactive players count here too, since that check comes later: a name shared by an active
    // and an inactive player still has to be settled by number.
    if (matches.size() > 1) {
      std::string list;
      for (const int m : matches) list += (list.empty() ? "" : ", ") + Described(players, m);
      throw DataError(file, line,
                      "\"" + Sheet::Printable(typed) + "\" is " + std::to_string(matches.size()) +
                          " players: " + list + "; give the number of the one meant");
    }
    found = matches.front();
  }
  const PlayerRecord& r = players[At(found - 1)];
  if (r.inactive == 1)
    throw DataError(file, line, "player " + Described(players, found) + " is inactive in " + kMasterFileName);
  if (!IsPosition(r.currentPosition))
    throw DataError(file, line, "player " + Described(players, found) + " has no position in " + kMasterFileName);
  return found;
}

DraftPlan MakeRequestedPlan(const PlanRequest& request, const PlanPlayers& players) {
  DraftPlan plan = MakePlan(request.owners, request.order, request.rounds);
  // Trades go first so that keepers are placed on the picks as the trades left them.
  if (!request.tradesFile.empty()) ApplyTrades(plan, request.tradesFile);
  if (!request.keepersFile.empty()) PlaceKeepers(plan, request.keepersFile, players);
  return plan;
}

std::string FormatPlan(const DraftPlan& plan, const PlanPlayers& players) {
  // ParsePlan finds its columns by the same constants. Changing one keeps writer and reader in
  // step, but plans saved under the old heading would be refused, except for Keeper Name, which is
  // optional.
  std::string text = CsvLine({kRound, kPick, kOrder, kOwner, kOriginalOwner, kKeeper, kKeeperName});
  const std::string order(1, plan.order);
  for (std::size_t k = 0; k < plan.picks.size(); ++k) {
    const PlannedPick& p = plan.picks[k];
    // A keeper number beyond the players is written without a name, and ParsePlan refuses it when
    // given the same players. 0 stands for no keeper and leaves both cells empty.
    const bool named = p.keeper >= 1 && At(p.keeper) <= players.size();
    text += CsvLine({std::to_string(p.round), std::to_string(k + 1), order, std::to_string(p.owner),
                     std::to_string(p.originalOwner), p.keeper != 0 ? std::to_string(p.keeper) : "",
                     named ? Cp437ToUtf8(NameOf(players[At(p.keeper - 1)])) : ""});
  }
  return text;
}

DraftPlan ParsePlan(std::string_view text, const std::string& file, const PlanPlayers& players) {
  const Sheet sheet(text, file);
  const std::string columns = "Round, Pick, Order, Owner, Original Owner, Keeper and Keeper Name";
  const int round = sheet.Column(kRound, columns), pick = sheet.Column(kPick, columns),
            order = sheet.Column(kOrder, columns), owner = sheet.Column(kOwner, columns),
            original = sheet.Column(kOriginalOwner, columns), keeper = sheet.Column(kKeeper, columns),
            keeperName = sheet.Column(kKeeperName, columns, false);
  if (sheet.rows() == 0) throw DataError(file, 0, "holds no pick: a row per pick follows the header");

  DraftPlan plan;
  // The first row sets the order for the whole plan, and "s" is taken as S. The length is tested
  // before the letter is read, so a blank cell is refused and not indexed.
  const std::string firstOrder = Upper(Sheet::Cell(sheet.row(0), order));
  if (firstOrder.size() != 1 || !IsPlanOrder(firstOrder[0]))
    Refuse(sheet, sheet.row(0),
           "order \"" + Sheet::Printable(firstOrder) + "\" is not F (forward), S (switchback) or R (third-round reversal)");
  plan.order = firstOrder[0];
  // Counts the leading rows of round 1, with ownerCount serving as the row index. Rows of rounds
  // 1, 1, 2, 2 give 2 owners and, below, 4 / 2 = 2 rounds. A first row of another round gives 0,
  // which the range check refuses before anything is divided by it.
  while (At(plan.ownerCount) < sheet.rows() && sheet.Number(sheet.row(At(plan.ownerCount)), round, kRound) == 1)
    ++plan.ownerCount;
  if (plan.ownerCount < kPlanMinOwners || plan.ownerCount > kPlanMaxOwners)
    throw DataError(file, sheet.row(0).line,
                    "round 1 has " + std::to_string(plan.ownerCount) + (plan.ownerCount == 1 ? " pick" : " picks") +
                        "; a plan has 2-16 owners");
  if (sheet.rows() % At(plan.ownerCount) != 0)
    throw DataError(file, sheet.row(sheet.rows() - 1).line,
                    std::to_string(sheet.rows()) + " picks are not whole rounds of " +
                        std::to_string(plan.ownerCount) + " owners");
  plan.roundCount = static_cast<int>(sheet.rows() / At(plan.ownerCount));
  if (plan.roundCount > kPlanMaxRounds)
    throw DataError(file, sheet.row(sheet.rows() - 1).line,
                    std::to_string(plan.roundCount) + " rounds; a plan has at most 60");

  for (std::size_t i = 0; i < sheet.rows(); ++i) {
    const CsvRecord& r = sheet.row(i);
    const int number = static_cast<int>(i) + 1;
    const int writtenPick = sheet.Number(r, pick, kPick);
    // Row i must hold pick i + 1, because the slot is worked out from that number. Rows sorted
    // another way, or with one missing in the middle, are refused.
    if (writtenPick != number)
      Refuse(sheet, r, "pick " + std::to_string(writtenPick) + " where pick " + std::to_string(number) +
                           " stands: the rows go pick by pick");
    const std::string rowOrder = Upper(Sheet::Cell(r, order));
    if (rowOrder != firstOrder)
      Refuse(sheet, r, "order \"" + Sheet::Printable(rowOrder) + "\" where the plan's order is " + firstOrder);
    PlannedPick p;
    p.round = sheet.Number(r, round, kRound);
    // The place within the round, from 1. With 2 owners, pick 4 gives 4 - 1 * 2 = 2, as 3 / 2 is
    // cut to 1. Taking 1 off first keeps a round's last pick in its own round.
    p.slot = number - ((number - 1) / plan.ownerCount) * plan.ownerCount;
    p.owner = sheet.Number(r, owner, kOwner);
    p.originalOwner = sheet.Number(r, original, kOriginalOwner);
    const std::string kept = Sheet::Cell(r, keeper);
    const std::string name = Sheet::Cell(r, keeperName);
    // The Keeper cell decides, and may hold a number or a name. Keeper Name is only a cross-check,
    // which catches a number changed while the old name was left beside it.
    if (!kept.empty()) {
      p.keeper = FindPlanPlayer(kept, players, file, r.line);
      const std::string actual = Cp437ToUtf8(NameOf(players[At(p.keeper - 1)]));
      if (!name.empty() && Folded(name) != Folded(actual))
        Refuse(sheet, r, "keeper " + std::to_string(p.keeper) + " is " + actual + ", not \"" +
                             Sheet::Printable(name) + "\"");
    } else if (!name.empty()) {
      Refuse(sheet, r, "a Keeper Name without a Keeper: give the player's number or name in Keeper");
    }
    plan.picks.push_back(p);
  }
  // The rounds, the original owners, the owners' range and keepers kept
  // twice, by the plan's own rules.
  if (const auto fault = PlanProblem(plan))
    throw DataError(file, fault->pick > 0 ? sheet.row(At(fault->pick - 1)).line : 0, fault->problem);
  return plan;
}

DraftPlan ReadPlanFile(const std::string& file, const PlanPlayers& players) {
  return ParsePlan(ReadText(file), files::Resolve(file), players);
}

std::string PlanTable(const DraftPlan& plan, const PlanPlayers& players) {
  std::string text;
  for (int round = 1; round <= plan.roundCount; ++round) {
    std::string line = "Round " + std::string(round < 10 ? " " : "") + std::to_string(round) + ":";
    std::string notes;
    for (int slot = 1; slot <= plan.ownerCount; ++slot) {
      const int number = DraftPlan::Number(round, slot, plan.ownerCount);
      const PlannedPick& p = plan.pick(number);
      // Each pick takes four characters, the owner right-aligned in three and then the mark: "
      // 1*" or " 12 ". The notes are gathered apart so that they follow the whole round.
      line += (p.owner < 10 ? "  " : " ") + std::to_string(p.owner) + (p.traded() || p.keeper != 0 ? "*" : " ");
      const std::string which = "    pick " + std::to_string(number) + ": owner " + std::to_string(p.owner);
      if (p.traded()) notes += which + ", from owner " + std::to_string(p.originalOwner) + "\n";
      if (p.keeper != 0) {
        // A keeper beyond the players given is shown by his bare number, since Described needs a
        // record to read.
        const bool known = At(p.keeper) <= players.size();
        notes += which + " keeps " + (known ? Described(players, p.keeper) : std::to_string(p.keeper)) + "\n";
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n" + notes;
  }
  return text;
}

}  // namespace grx
