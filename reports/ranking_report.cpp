#include "reports/ranking_report.h"

#include "console/frame.h"
#include "console/keyboard.h"
#include "vocabulary/decimal.h"
#include "datafiles/picture.h"
#include "ranking/ranking.h"

namespace grx {

namespace {

constexpr int kScreenPage = 21;                   // the screen pauses every 21 lines
constexpr int kHeaderLines = 5;                   // the page header counts as 5
constexpr int kPageCheckLimit = kPageLength - 5;  // more lines than this start a new page
constexpr int kFitLimit = kPageLength - 7;        // a position list must fit within this
const std::string kFormFeed(1, '\f');

// `text` after `before`, starting at column INT((80 - length) / 2) as a
// print tab to that column would put it.
std::string TabTo(std::string before, const std::string& text) {
  const long column = IntPart((80.0 - static_cast<double>(text.size())) / 2.0);
  if (column > 1 && before.size() < static_cast<std::size_t>(column - 1))
    before.resize(static_cast<std::size_t>(column - 1), ' ');
  return before + text;
}

class ReportWriter {
 public:
  ReportWriter(ConsoleState& cs, ReportOutput& out, const ReportPlayers& players,
               const std::vector<std::string>& teamNames, int method)
      : cs_(cs), out_(out), players_(players), teamNames_(teamNames), method_(method),
        toScreen_(out.toScreen()),
        title_("RANKING based on: " + std::string(kMethodTexts[static_cast<std::size_t>(method)])) {}

  ReportEnd run() {
    ClearScreen(cs_);
    for (int p = 1; p <= kPositionCount; ++p) {
      if (!writePosition(p)) return ReportEnd::Abandoned;
      if (p < kPositionCount && !toScreen_ && static_cast<int>(listOf(p + 1).size()) + lines_ > kFitLimit)
        startNewPage();
    }
    if (!toScreen_ && !lastLineFed_) out_.writeLine(kFormFeed);
    return ReportEnd::Complete;
  }

 private:
  const std::vector<int>& listOf(int p) const { return players_.positionLists[static_cast<std::size_t>(p)]; }

  // false when Esc at a pause abandoned the report.
  bool writePosition(int p) {
    const std::string name(kPositionName[static_cast<std::size_t>(p)]);
    if (!toScreen_) ShowMessage(cs_, 12, "Processing " + name + "s");
    const std::vector<RankedPlayer> ranked = RankPosition(players_, p, method_);
    if (p == 1) printPageHeader();
    const PositionPictures pictures = PicturesFor(p);
    printHeading(pictures, name);
    for (const RankedPlayer& entry : ranked) {
      print(detailLine(pictures, entry.rank, players_.player(entry.player)));
      ++lines_;
      if (!screenPause()) return false;
      if (pageCheck()) printHeading(pictures, name);
    }
    print("");
    ++lines_;
    if (toScreen_) lines_ = kScreenPage;
    if (!screenPause()) return false;
    pageCheck();
    return true;
  }

  void printHeading(const PositionPictures& pictures, const std::string& name) {
    print(FormatPicture(pictures.heading, {name}));
    print("");
    lines_ += 2;
  }

  // The values are kept from line to line, so that filling them in reuses
  // their storage instead of allocating afresh for every player.
  std::string detailLine(const PositionPictures& pictures, int rank, const ReportPlayer& player) {
    const auto figures = static_cast<std::size_t>(pictures.printedFigures);
    values_.resize(3 + figures + 1);
    values_[0] = static_cast<long>(rank);
    if (auto* name = std::get_if<std::string>(&values_[1])) name->assign(player.name.view());
    else values_[1] = player.name.str();
    values_[2] = teamName(player.realTeam);
    for (std::size_t k = 1; k <= figures; ++k) values_[2 + k] = player.points[k];
    values_[3 + figures] = player.totalPoints;
    return FormatPicture(pictures.detail, values_);
  }

  const std::string& teamName(int team) const {
    static const std::string kNoTeam;
    if (team < 1 || static_cast<std::size_t>(team) >= teamNames_.size()) return kNoTeam;
    return teamNames_[static_cast<std::size_t>(team)];
  }

  // Esc at the pause a header may make is not an abandoning pause: the
  // report only ends at the pauses after its lines.
  void printPageHeader() {
    if (lines_ == kHeaderLines) return;  // a header was just printed
    if (toScreen_ && lines_ > 15) {
      lines_ = kScreenPage;
      screenPause();
    }
    print("");
    print(TabTo("PAGE: " + FormatNumber(page_) + " ", std::string("Vandrel Fantasy ") + kLeagueName + " Draft "));
    print(TabTo("", title_));
    print("");
    ++page_;
    if (toScreen_ && lines_ > kHeaderLines) {
      lines_ += kHeaderLines;
    } else {
      lines_ = kHeaderLines;
    }
  }

  // false when Esc was pressed at the pause.
  bool screenPause() {
    if (!toScreen_ || lines_ % kScreenPage != 0) return true;
    ShowMessage(cs_, 24, "Hit any key to continue");
    const Key key = WaitKey(cs_);
    ClearRow(cs_, 24);
    print("");
    lines_ = 1;
    return !key.isEscape();
  }

  // True when it started a new page.
  bool pageCheck() {
    if (toScreen_ || lines_ <= kPageCheckLimit) return false;
    startNewPage();
    return true;
  }

  void startNewPage() {
    out_.writeLine(kFormFeed);
    lastLineFed_ = true;
    printPageHeader();
  }

  // Every line but a form feed puts something on the page: the report ends
  // with a form feed unless its last line already was one, so a last page
  // that holds only headings is ejected too.
  void print(std::string_view line) {
    out_.writeLine(line);
    lastLineFed_ = false;
  }

  ConsoleState& cs_;
  ReportOutput& out_;
  const ReportPlayers& players_;
  const std::vector<std::string>& teamNames_;
  int method_;
  bool toScreen_;
  std::string title_;
  int page_ = 1;
  int lines_ = 0;
  bool lastLineFed_ = false;  // the last line written was a form feed
  std::vector<PictureValue> values_;
};

}  // namespace

ReportEnd WriteRankingReport(ConsoleState& cs, ReportOutput& out, const ReportPlayers& players,
                             const std::vector<std::string>& teamNames, int method) {
  return ReportWriter(cs, out, players, teamNames, method).run();
}

}  // namespace grx
