// Writes the sample league into the folder named on the command line:
// FOOTBALL.TEM (the 28 real teams) and MASTER.GRX (the player master file).
// Everything is drawn from a fixed-seed generator of our own and integer
// arithmetic, so the two files come out byte for byte the same on every
// machine and compiler; the committed copies beside this source are checked
// against a fresh run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/scoring_rules.h"

namespace {

// splitmix64: tiny, well mixed and defined to the bit, unlike the library's
// engines and distributions whose output may differ between implementations.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    // A whole number from lo to hi inclusive; the slight modulo bias is of no
    // concern for sample data.
    int Between(int lo, int hi)
    {
        const auto span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>(Next() % span);
    }

    bool OneIn(int n) { return Between(1, n) == 1; }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t leagueSeed = 0x1990F00DBA11ULL;

struct RealTeam {
    std::string_view city;
    std::string_view nickname;
    std::string_view abbrev;
};

// Invented towns and nicknames. Names stay under 20 characters so that the
// lists and reports never cut them; nicknames stay short because the
// defensive and special teams are named after them.
constexpr std::array<RealTeam, 28> realTeams{{
    {"Rivertown", "Otters", "RVT"},    {"Ashgrove", "Herons", "ASH"},
    {"Port Kellan", "Gulls", "PKG"},   {"Dunmere", "Foxes", "DUN"},
    {"Halvard", "Pikes", "HAL"},       {"Copperfield", "Badgers", "COP"},
    {"Stonebridge", "Moose", "STB"},   {"Larkspur", "Wasps", "LRK"},
    {"Glenhollow", "Elk", "GLN"},      {"Westmarch", "Bison", "WMB"},
    {"Brinley", "Seals", "BRN"},       {"Tallowmere", "Owls", "TAL"},
    {"Eastvale", "Drovers", "EVD"},    {"Fennick", "Beavers", "FEN"},
    {"Quarrytown", "Miners", "QRY"},   {"Saltmarsh", "Cranes", "SLT"},
    {"Okenfield", "Stags", "OKF"},     {"Thornvale", "Ocelots", "THV"},
    {"Yarrow", "Ponies", "YAR"},       {"Pellham", "Ospreys", "PEL"},
    {"Northfen", "Orcas", "NFN"},      {"Caldera", "Comets", "CAL"},
    {"Bramble", "Boars", "BRB"},       {"Vellmoor", "Rooks", "VEL"},
    {"Sandhaven", "Terns", "SND"},     {"Greystone", "Loggers", "GRY"},
    {"Meadowport", "Kites", "MDP"},    {"Ironreach", "Anvils", "IRN"},
}};

constexpr int teamCount = static_cast<int>(realTeams.size());

enum Position : int { qb = 1, rb, wr, te, pk, dt, st };
constexpr int positionCount = grx::kPositionCount;

// How many players each position gets and how they spread over the tiers
// 1 to 9 (tier 1 the best and the smallest group) plus a few tier-0 players
// whom the computer never drafts. Defensive and special teams are one per
// real team and have no tier 0, so any league can fill them.
struct PositionPlan {
    int players;
    std::array<int, 9> tierWeights;
    int tierZero;
};

constexpr std::array<PositionPlan, positionCount + 1> positionPlans{{
    {0, {}, 0},
    {60, {3, 4, 5, 6, 7, 8, 8, 7, 5}, 1},
    {130, {3, 4, 5, 6, 7, 8, 8, 7, 5}, 2},
    {150, {3, 4, 5, 6, 7, 8, 8, 7, 5}, 2},
    {65, {3, 4, 5, 6, 7, 8, 8, 7, 5}, 1},
    {62, {3, 4, 5, 6, 7, 8, 8, 7, 5}, 1},
    {teamCount, {3, 3, 3, 3, 3, 4, 4, 3, 2}, 0},
    {teamCount, {3, 3, 3, 3, 3, 4, 4, 3, 2}, 0},
}};

constexpr int inactivePlayers = 8;
constexpr int maxRecords = 640;
constexpr int maxPerPosition = 200;
constexpr std::size_t recordWidth = 80;
constexpr std::size_t longestName = 16;

// The draft program's points per unit of each figure, by which the totals
// of quarterbacks to kickers are made. They are single-precision values, so
// 0.1, 0.2 and 0.05 lie slightly above their decimal value; the totals
// written here must match what it computes.
constexpr std::array<std::array<float, 4>, pk + 1> scoreMultiplier{{
    {0.0F, 0.0F, 0.0F, 0.0F},
    {0.1F, 0.2F, 0.05F, 5.0F},
    {0.1F, 0.2F, 0.05F, 5.0F},
    {0.1F, 0.2F, 0.05F, 5.0F},
    {0.1F, 0.2F, 0.05F, 5.0F},
    {2.0F, 5.0F, 10.0F, 15.0F},
}};

struct Player {
    std::string name;
    int position = 0;
    int team = 0;
    int tier = 0;
    bool inactive = false;
    std::array<int, 4> figures{};
    int total = 0;
};

// The product is formed in double, where it is exact (a figure of at most
// 14 bits times a 24-bit significand), and then rounded once to float: that
// is the single-precision product, whatever precision the compiler keeps
// intermediate results in.
float SinglePrecisionProduct(int figure, float multiplier)
{
    return static_cast<float>(static_cast<double>(figure) * static_cast<double>(multiplier));
}

int RoundHalfToEven(float value)
{
    const double exact = static_cast<double>(value);
    const double whole = std::floor(exact);
    const double fraction = exact - whole;
    auto result = static_cast<long long>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return static_cast<int>(result);
}

int DraftFigurePoints(int position, int figureIndex, int figure)
{
    const float multiplier = scoreMultiplier.at(static_cast<std::size_t>(position))
                                 .at(static_cast<std::size_t>(figureIndex));
    return RoundHalfToEven(SinglePrecisionProduct(figure, multiplier));
}

// The draft program scores no special-team figure, so defensive and special
// teams take their totals from the scoring rules the scoring screens show
// and the rankings use; by those they rank.
int TotalPoints(const Player& player)
{
    int total = 0;
    for (int f = 0; f < 4; ++f) {
        const int figure = player.figures.at(static_cast<std::size_t>(f));
        total += player.position >= dt ? static_cast<int>(grx::FigurePoints(player.position, f + 1, figure))
                                       : DraftFigurePoints(player.position, f, figure);
    }
    return total;
}

// Quality of a player in thousandths, mostly decided by his tier.
int Quality(SplitMix64& rng, int tier)
{
    constexpr std::array<int, 10> tierQuality{120, 950, 860, 770, 680, 590, 500, 410, 320, 230};
    const int q = tierQuality.at(static_cast<std::size_t>(tier)) + rng.Between(-40, 40);
    return std::clamp(q, 50, 1000);
}

int Scaled(int low, int range, int quality) { return low + range * quality / 1000; }

int AtLeastZero(int value) { return std::max(value, 0); }

std::array<int, 4> QuarterbackFigures(SplitMix64& rng, int q)
{
    const int passing = AtLeastZero(Scaled(500, 3500, q) + rng.Between(-250, 250));
    const int rushing = AtLeastZero(Scaled(10, 380, q) * rng.Between(30, 130) / 100);
    const int receiving = rng.OneIn(10) ? rng.Between(3, 25) : 0;
    const int touchdowns = AtLeastZero(passing / 140 + rushing / 120 + rng.Between(-2, 2));
    return {rushing, receiving, passing, touchdowns};
}

std::array<int, 4> RunningBackFigures(SplitMix64& rng, int q)
{
    const int rushing = AtLeastZero(Scaled(120, 1380, q) + rng.Between(-120, 120));
    const int receiving = AtLeastZero(Scaled(30, 500, q) * rng.Between(40, 160) / 100);
    const int passing = rng.OneIn(20) ? rng.Between(8, 40) : 0;
    const int touchdowns = AtLeastZero(rushing / 110 + receiving / 160 + rng.Between(-2, 2));
    return {rushing, receiving, passing, touchdowns};
}

std::array<int, 4> WideReceiverFigures(SplitMix64& rng, int q)
{
    const int receiving = AtLeastZero(Scaled(150, 1300, q) + rng.Between(-120, 120));
    const int rushing = rng.OneIn(4) ? rng.Between(4, 90) : 0;
    const int passing = rng.OneIn(40) ? rng.Between(15, 45) : 0;
    const int touchdowns = AtLeastZero(receiving / 115 + rng.Between(-2, 2));
    return {rushing, receiving, passing, touchdowns};
}

std::array<int, 4> TightEndFigures(SplitMix64& rng, int q)
{
    const int receiving = AtLeastZero(Scaled(80, 870, q) + rng.Between(-90, 90));
    const int rushing = rng.OneIn(15) ? rng.Between(2, 15) : 0;
    const int touchdowns = AtLeastZero(receiving / 110 + rng.Between(-2, 2));
    return {rushing, receiving, 0, touchdowns};
}

std::array<int, 4> KickerFigures(SplitMix64& rng, int q)
{
    const int extraPoints = AtLeastZero(Scaled(14, 40, q) + rng.Between(-5, 5));
    const int shortGoals = AtLeastZero(Scaled(2, 9, q) + rng.Between(-2, 2));
    const int middleGoals = AtLeastZero(Scaled(2, 9, q) + rng.Between(-2, 2));
    const int longGoals = AtLeastZero(Scaled(0, 8, q) + rng.Between(-2, 2));
    return {extraPoints, shortGoals, middleGoals, longGoals};
}

std::array<int, 4> DefensiveTeamFigures(SplitMix64& rng, int q)
{
    const int scores = std::clamp(q / 250 + rng.Between(-1, 1), 0, 6);
    const int takeaways = AtLeastZero(Scaled(14, 30, q) + rng.Between(-4, 4));
    const int sacks = AtLeastZero(Scaled(18, 40, q) + rng.Between(-5, 5));
    return {scores, takeaways, sacks, 0};
}

std::array<int, 4> SpecialTeamFigures(SplitMix64& rng, int q)
{
    const int kickReturns = std::clamp(q / 350 + rng.Between(-1, 1), 0, 4);
    const int puntReturns = std::clamp(q / 400 + rng.Between(-1, 1), 0, 4);
    const int blockedKicks = std::clamp(q / 600 + rng.Between(-1, 1), 0, 2);
    return {kickReturns, puntReturns, blockedKicks, 0};
}

std::array<int, 4> SeasonFigures(SplitMix64& rng, int position, int q)
{
    switch (position) {
    case qb: return QuarterbackFigures(rng, q);
    case rb: return RunningBackFigures(rng, q);
    case wr: return WideReceiverFigures(rng, q);
    case te: return TightEndFigures(rng, q);
    case pk: return KickerFigures(rng, q);
    case dt: return DefensiveTeamFigures(rng, q);
    default: return SpecialTeamFigures(rng, q);
    }
}

// Tier digits for the players of one position, best first and tier 0 last:
// each tier's share of the weights, the rounding remainder going to the
// lower tiers.
std::vector<int> TierDigits(const PositionPlan& plan)
{
    const int graded = plan.players - plan.tierZero;
    int weightSum = 0;
    for (const int w : plan.tierWeights) {
        weightSum += w;
    }
    std::array<int, 9> counts{};
    int assigned = 0;
    for (std::size_t t = 0; t < counts.size(); ++t) {
        counts.at(t) = graded * plan.tierWeights.at(t) / weightSum;
        assigned += counts.at(t);
    }
    for (std::size_t t = counts.size() - 1; assigned < graded; t = (t == 0 ? counts.size() - 1 : t - 1)) {
        ++counts.at(t);
        ++assigned;
    }
    std::vector<int> digits;
    for (std::size_t t = 0; t < counts.size(); ++t) {
        digits.insert(digits.end(), static_cast<std::size_t>(counts.at(t)), static_cast<int>(t) + 1);
    }
    digits.insert(digits.end(), static_cast<std::size_t>(plan.tierZero), 0);
    return digits;
}

// Real teams handed out in rounds of a fresh shuffle, so every team gets
// about the same number of players at each position.
class TeamDealer {
public:
    explicit TeamDealer(SplitMix64& rng) : rng_(rng) {}

    int Next()
    {
        if (next_ == order_.size()) {
            for (std::size_t i = 0; i < order_.size(); ++i) {
                order_.at(i) = static_cast<int>(i) + 1;
            }
            for (std::size_t i = order_.size() - 1; i > 0; --i) {
                const auto j = static_cast<std::size_t>(rng_.Between(0, static_cast<int>(i)));
                std::swap(order_.at(i), order_.at(j));
            }
            next_ = 0;
        }
        return order_.at(next_++);
    }

private:
    SplitMix64& rng_;
    std::array<int, teamCount> order_{};
    std::size_t next_ = order_.size();
};

// Surnames are three invented syllables, so none belongs to a real player.
constexpr std::array<std::string_view, 40> surnameStarts{
    "Bar", "Bel", "Bran", "Cal", "Cor", "Dal", "Dun", "Fal", "Gar", "Hal",
    "Kel", "Kor", "Lam", "Mar", "Mor", "Nor", "Ort", "Pel", "Quen", "Ral",
    "Ros", "Sel", "Tal", "Tor", "Val", "Ver", "Wen", "Yor", "Zan", "Thal",
    "Brek", "Dov", "Fen", "Grim", "Jas", "Lun", "Ost", "Rav", "Tem", "Vor"};
constexpr std::array<std::string_view, 5> surnameJoins{"a", "e", "i", "o", "u"};
constexpr std::array<std::string_view, 30> surnameEnds{
    "back", "bury", "den", "dell", "fort", "gard", "holt", "wick", "ley", "lock",
    "mer", "more", "ner", "nock", "quist", "rick", "sby", "ston", "ter", "ton",
    "vale", "by", "wood", "berg", "crest", "ford", "ridge", "well", "mont", "dane"};
constexpr std::array<std::string_view, 44> givenNames{
    "Arvo", "Bodie", "Caz", "Dace", "Emmet", "Fitz", "Garn", "Holt", "Ivo", "Jory",
    "Kip", "Lonn", "Merle", "Nils", "Oren", "Pike", "Quill", "Rafe", "Soren", "Tad",
    "Ulric", "Vance", "Wade", "Yule", "Zeb", "Ash", "Brisco", "Cobb", "Dell", "Ennis",
    "Ferris", "Gil", "Hob", "Jed", "Kell", "Lyle", "Monty", "Ned", "Orson", "Percy",
    "Rusk", "Sully", "Tuck", "Wim"};

template <std::size_t N>
std::string_view AnyOf(SplitMix64& rng, const std::array<std::string_view, N>& choices)
{
    return choices.at(static_cast<std::size_t>(rng.Between(0, static_cast<int>(N) - 1)));
}

std::string PlayerName(SplitMix64& rng, std::set<std::string>& used)
{
    for (;;) {
        std::string name{AnyOf(rng, surnameStarts)};
        name += AnyOf(rng, surnameJoins);
        name += AnyOf(rng, surnameEnds);
        name += ", ";
        name += AnyOf(rng, givenNames);
        if (name.size() <= longestName && used.insert(name).second) {
            return name;
        }
    }
}

std::string TeamUnitName(int team, std::string_view unit)
{
    std::string name{realTeams.at(static_cast<std::size_t>(team - 1)).nickname};
    name += ' ';
    name += unit;
    return name;
}

std::vector<Player> PlayersOfPosition(SplitMix64& rng, int position, std::set<std::string>& usedNames)
{
    const std::vector<int> tiers = TierDigits(positionPlans.at(static_cast<std::size_t>(position)));
    TeamDealer dealer{rng};
    std::vector<Player> players;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        Player p;
        p.position = position;
        p.tier = tiers.at(i);
        if (position == dt || position == st) {
            p.team = static_cast<int>(i) + 1;
            p.name = TeamUnitName(p.team, position == dt ? "Defense" : "Specials");
        } else {
            p.team = dealer.Next();
            p.name = PlayerName(rng, usedNames);
        }
        p.figures = SeasonFigures(rng, position, Quality(rng, p.tier));
        p.total = TotalPoints(p);
        players.push_back(std::move(p));
    }
    // Defensive and special teams were dealt their tiers in team order; mix
    // them so a team's number says nothing about its strength.
    if (position == dt || position == st) {
        for (std::size_t i = players.size() - 1; i > 0; --i) {
            const auto j = static_cast<std::size_t>(rng.Between(0, static_cast<int>(i)));
            std::swap(players.at(i).team, players.at(j).team);
            std::swap(players.at(i).name, players.at(j).name);
        }
    }
    return players;
}

int TierOrder(int tier) { return tier == 0 ? 10 : tier; }

int FigureSum(const Player& p) { return p.figures[0] + p.figures[1] + p.figures[2] + p.figures[3]; }

// The draft program lists players in file order, so the file runs by
// position, then tier (tier 0 last), then best season first.
bool ComesFirst(const Player& a, const Player& b)
{
    if (a.position != b.position) {
        return a.position < b.position;
    }
    if (a.tier != b.tier) {
        return TierOrder(a.tier) < TierOrder(b.tier);
    }
    if (a.total != b.total) {
        return a.total > b.total;
    }
    if (FigureSum(a) != FigureSum(b)) {
        return FigureSum(a) > FigureSum(b);
    }
    return a.name < b.name;
}

// A handful of individual players sit out the season. None is taken from
// tier 1: the draft counts every tier-1 player as still to be drafted, and an
// unavailable one would hold the computer at that tier.
void MakeSomeInactive(SplitMix64& rng, std::vector<Player>& players)
{
    int made = 0;
    while (made < inactivePlayers) {
        Player& p = players.at(static_cast<std::size_t>(rng.Between(0, static_cast<int>(players.size()) - 1)));
        if (p.position <= pk && p.tier >= 3 && !p.inactive) {
            p.inactive = true;
            ++made;
        }
    }
}

std::vector<Player> League()
{
    SplitMix64 rng{leagueSeed};
    std::set<std::string> usedNames;
    std::vector<Player> players;
    for (int position = qb; position <= st; ++position) {
        std::vector<Player> group = PlayersOfPosition(rng, position, usedNames);
        players.insert(players.end(), group.begin(), group.end());
    }
    MakeSomeInactive(rng, players);
    std::sort(players.begin(), players.end(), ComesFirst);
    return players;
}

// Right-aligned in `width` columns with leading blanks.
std::string RightAligned(int value, std::size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() > width) {
        throw std::runtime_error("number " + digits + " does not fit " + std::to_string(width) + " columns");
    }
    return std::string(width - digits.size(), ' ') + digits;
}

void Put(std::string& record, std::size_t firstColumn, const std::string& text)
{
    record.replace(firstColumn - 1, text.size(), text);
}

std::string PlayerRecord(const Player& p, int recordNumber)
{
    std::string record(recordWidth, ' ');
    Put(record, 1, RightAligned(recordNumber, 4));
    Put(record, 5, std::to_string(p.position));
    Put(record, 10, p.inactive ? "1" : "0");
    Put(record, 11, p.name + std::string(20 - p.name.size(), ' '));
    Put(record, 31, std::to_string(p.position));
    Put(record, 32, RightAligned(p.team, 2));
    Put(record, 36, std::to_string(p.tier));
    Put(record, 37, RightAligned(p.total, 3));
    for (std::size_t f = 0; f < 4; ++f) {
        Put(record, 41 + 4 * f, RightAligned(p.figures.at(f), 4));
    }
    if (record.size() != recordWidth) {
        throw std::runtime_error(p.name + ": record is not 80 characters");
    }
    return record;
}

// The limits the programs' tables set; a plan that breaks one is a fault here.
void CheckLeague(const std::vector<Player>& players)
{
    if (players.size() > static_cast<std::size_t>(maxRecords)) {
        throw std::runtime_error("more than 640 player records");
    }
    std::array<int, positionCount + 1> perPosition{};
    for (const Player& p : players) {
        if (++perPosition.at(static_cast<std::size_t>(p.position)) > maxPerPosition) {
            throw std::runtime_error("more than 200 players at position " + std::to_string(p.position));
        }
        if (p.total > 999) {
            throw std::runtime_error(p.name + ": total of " + std::to_string(p.total) + " points");
        }
    }
    // The lists and draft files rely on three capitals per abbreviation.
    std::set<std::string_view> abbrevs;
    for (const RealTeam& t : realTeams) {
        const bool capitals = std::all_of(t.abbrev.begin(), t.abbrev.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (t.abbrev.size() != 3 || !capitals || !abbrevs.insert(t.abbrev).second) {
            throw std::runtime_error("real team abbreviation " + std::string{t.abbrev} + " is not three unique capitals");
        }
    }
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\r\n";
    }
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::string> RealTeamLines()
{
    std::vector<std::string> lines;
    for (const RealTeam& t : realTeams) {
        lines.push_back(std::string{t.city} + " " + std::string{t.nickname} + "," + std::string{t.abbrev});
    }
    return lines;
}

std::vector<std::string> MasterLines(const std::vector<Player>& players)
{
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < players.size(); ++k) {
        lines.push_back(PlayerRecord(players.at(k), static_cast<int>(k) + 1));
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: grx_generate_league FOLDER\n"
                     "writes FOOTBALL.TEM and MASTER.GRX of the sample league into FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder{argv[1]};
        std::filesystem::create_directories(folder);
        const std::vector<Player> players = League();
        CheckLeague(players);
        WriteFile(folder / "FOOTBALL.TEM", RealTeamLines());
        WriteFile(folder / "MASTER.GRX", MasterLines(players));
    } catch (const std::exception& e) {
        std::cerr << "grx_generate_league: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
