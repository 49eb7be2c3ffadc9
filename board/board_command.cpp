/*
 * Takes the `board` subcommand from its options to an exit code. AddBoardCommand binds the options
 * to one BoardOptions, and after parsing RunBoard checks the draft name and then either writes a
 * snapshot or serves. Serving blocks the stop signals first, then builds the service, listens,
 * prints the addresses and stays in the server's loop until a signal is read from its descriptor.
 * Results go to `out`, complaints to `err` through Say. QrLines and BoardAddresses hold no state
 * and supply what is printed before the loop starts.
 */
#include "board/board_command.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <qrencode.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <memory>

#include "board/board_service.h"
#include "board/snapshot.h"
#include "datafiles/draft_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "vocabulary/message_text.h"

namespace grx::board {

namespace {

void Say(std::ostream& err, const std::string& text) { err << "grx: " << text << '\n'; }

// Ctrl-C and SIGTERM arrive as a readable descriptor for the server's
// loop; the signals' old mask comes back when the board ends.
class StopSignals {
 public:
  // Both signals must be blocked before signalfd can collect them; left unblocked, they would take
  // their default action and end the program.
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
    fd_ = ::signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
      // A constructor that throws gets no destructor call, so the old mask is put back here. errno
      // is saved first because later calls may change it.
      const int e = errno;
      pthread_sigmask(SIG_SETMASK, &old_, nullptr);
      throw std::runtime_error(std::string("signalfd: ") + std::strerror(e));
    }
  }
  ~StopSignals() {
    ::close(fd_);
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  // A copy would close the same descriptor and restore the mask a second time.
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  int fd() const { return fd_; }
  // Takes the signals that arrived, so that none is left to end the
  // program when the old mask comes back.
  void Take() {
    // The descriptor does not block, so once the queue is empty read returns -1 and the loop ends
    // instead of holding up the server.
    signalfd_siginfo info{};
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
  }

 private:
  sigset_t set_{};
  sigset_t old_{};
  int fd_ = -1;
};

// A file this command may write its snapshot to: never a league file,
// never an existing file without --force.
std::optional<std::string> SnapshotProblem(const BoardOptions& o) {
  // Compared without regard to case and before --force is looked at: `league1.90f` is refused even
  // with --force. The size test keeps the subtraction from wrapping on names shorter than the
  // extension.
  static constexpr std::array<const char*, 8> kLeagueExtensions = {".90F", ".FZF", ".GRX", ".TEM",
                                                                   ".KSV", ".HLP", ".TMP", ".PRN"};
  const std::string& name = o.html;
  for (const char* ext : kLeagueExtensions) {
    const std::string_view e(ext);
    if (name.size() >= e.size() && files::SameNameIgnoringCase(std::string_view(name).substr(name.size() - e.size()), e))
      return Escaped(name) + ": is named as a league file; give the snapshot a name such as board.html";
  }
  if (files::Exists(name) && !o.force) return Escaped(files::Resolve(name)) + ": is already here; --force replaces it";
  return std::nullopt;
}

int WriteSnapshot(const BoardOptions& o, std::ostream& out, std::ostream& err) {
  if (const auto problem = SnapshotProblem(o)) {
    Say(err, *problem);
    return 1;
  }
  // The draft is read before the output is opened and outside the try, so an error in reading goes
  // to the caller and is not reported as a failed write.
  const BoardView view = ReadBoard(o.draft);
  try {
    files::TextWriter writer(o.html, files::TextWriter::Mode::Replace);
    writer.write(SnapshotHtml(view));
    writer.commit();
  } catch (const GrxError& e) {
    Say(err, Escaped(o.html) + ": cannot be written: " + Escaped(e.what()));
    return 1;
  }
  // A refused draft still gets its snapshot and exit code 0; the warning goes to `err`, and the
  // closing line shows the view's message in place of the progress.
  if (view.status == DraftStatus::Refused) Say(err, "warning: " + Escaped(view.message));
  out << "Wrote " << Escaped(o.html) << " (" << (view.status == DraftStatus::Drafting || view.status == DraftStatus::Complete
                                             ? ProgressText(view)
                                             : view.message)
      << ").\n";
  return 0;
}

void ShowAddresses(const BoardOptions& o, int port, std::ostream& out) {
  const std::vector<std::string> addresses = BoardAddresses(o.listen, port);
  out << "The board of " << o.draft << " is at";
  for (const std::string& a : addresses) out << "\n  " << a;
  out << "\n";
  // Only a board on all networks gets a code, as a phone cannot reach this computer's loopback.
  // The list is empty when the interfaces could not be read, so front() needs the test.
  if (o.listen == "0.0.0.0" && !addresses.empty()) {
    out << "A phone on the same network can open it from this code:\n";
    for (const std::string& line : QrLines(addresses.front())) out << line << "\n";
  }
  // Flushed because Run comes next and may hold the thread for hours; buffered addresses would not
  // be seen.
  out << "Ctrl-C ends it.\n" << std::flush;
}

int ServeBoard(const BoardOptions& o, std::ostream& out, std::ostream& err) {
  // Declared before the board so that it is destroyed after it: the server that watches the
  // descriptor is gone before the descriptor is closed. Threads started later also inherit the
  // blocked mask.
  StopSignals signals;
  BoardService board(o.draft, o.clockSeconds);
  try {
    board.Listen(o.listen, o.port);
  } catch (const ListenError& e) {
    if (e.inUse())
      Say(err, "port " + std::to_string(o.port) + " of " + o.listen +
                   " is in use (another board?); --port N serves on another");
    else
      Say(err, "cannot listen: " + Escaped(e.what()));
    return 1;
  }
  // The lambda holds references to both locals, which outlive Run. Stop makes Run return, and the
  // function then ends in the ordinary way with 0.
  board.server().Watch(signals.fd(), [&] {
    signals.Take();
    board.Stop();
  });
  ShowAddresses(o, board.port(), out);
  board.Run();
  out << "The board has stopped.\n";
  return 0;
}

// What the system may refuse the board (no inotify watch left, no epoll,
// no descriptor) is told, as every other failure is, not a crash.
int Serve(const BoardOptions& o, std::ostream& out, std::ostream& err) {
  try {
    return ServeBoard(o, out, err);
  } catch (const GrxError&) {
    // Must stand ahead of the wider handler, so that a GrxError reaches the caller unchanged;
    // other exceptions, such as the one from StopSignals, become exit code 1.
    throw;
  } catch (const std::exception& e) {
    Say(err, "board: cannot serve: " + Escaped(e.what()));
    return 1;
  }
}

}  // namespace

// The options are stored by reference, so `o` must live until parsing is over. The draft name is
// not checked here but in RunBoard.
CLI::App* AddBoardCommand(CLI::App& app, BoardOptions& o) {
  CLI::App* board = app.add_subcommand("board", "Show a draft live in the room's browsers, or write it to one file");
  board->add_option("draft", o.draft, "The draft's name (NAME for NAME.90F)")->required();
  board->add_option("--port", o.port, "Port to serve on (default 8090)")->check(CLI::Range(1, 65535));
  board->add_option("--listen", o.listen, "Address to listen on: 127.0.0.1 (default) this computer, 0.0.0.0 every network");
  // The range shuts out 0, which remains as the default and means no clock.
  board->add_option("--clock", o.clockSeconds, "Show a pick clock of SECONDS for the owner on the clock")
      ->type_name("SECONDS")
      ->check(CLI::Range(1, 3600));
  board->add_option("--html", o.html, "Write the board as it stands to FILE (one HTML file) instead of serving it")
      ->type_name("FILE");
  board->add_flag("--force", o.force, "With --html: replace FILE when it is here");
  board->footer(
      "Reads the draft's files in the current folder and never writes them; follows each pick as it is made.\n"
      "Pages: the board, the round, the teams, best available; a phone gets them one at a time.\n"
      "\nExamples:\n  grx board LEAGUE1\n  grx board LEAGUE1 --listen 0.0.0.0 --clock 90\n"
      "  grx board LEAGUE1 --port 8100\n  grx board LEAGUE1 --html board.html");
  return board;
}

int RunBoard(const BoardOptions& o, std::ostream& out, std::ostream& err) {
  if (!IsAcceptableDraftName(o.draft)) {
    Say(err, "board: " + Quoted(o.draft) + " is not a draft name (1 to 8 letters, digits or - _ ! # $ % & ( ) @ ^ { } ~ ')");
    return 2;
  }
  // An empty `html` is what selects serving; `force` has no effect on that path.
  if (!o.html.empty()) return WriteSnapshot(o, out, err);
  return Serve(o, out, err);
}

std::vector<std::string> QrLines(const std::string& text) {
  // Version 0 lets the library pick the smallest code that fits, and the last argument keeps upper
  // and lower case apart. A null result, as for text too long, gives no lines.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return {};
  const int width = code->width;
  constexpr int kQuiet = 2;
  // Coordinates outside the code count as light, which produces the quiet border and lets the loop
  // below read past the last row. Only the lowest bit of a module's byte tells dark from light.
  const auto dark = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < width && (code->data[y * width + x] & 1) != 0;
  };
  std::vector<std::string> lines;
  // A code 25 modules wide runs y from -2 to 26 in steps of 2: 15 lines of 29 characters. The
  // width is odd, so the last line's lower half lies beyond the border and is drawn light.
  for (int y = -kQuiet; y < width + kQuiet; y += 2) {
    std::string line;
    for (int x = -kQuiet; x < width + kQuiet; ++x) {
      const bool top = dark(x, y), bottom = dark(x, y + 1);
      // Light modules are drawn, dark ones left blank: a dark terminal shows
      // the code as a camera expects it, dark on light.
      line += top ? (bottom ? " " : "\u2584") : (bottom ? "\u2580" : "\u2588");
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> BoardAddresses(const std::string& listen, int port) {
  const std::string suffix = ":" + std::to_string(port) + "/";
  if (listen != "0.0.0.0") return {"http://" + listen + suffix};
  std::vector<std::string> found, loopback;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
      // An interface may have no address at all, so the null test comes before the family is read.
      if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
      char text[INET_ADDRSTRLEN] = {};
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
      const std::string url = "http://" + std::string(text) + suffix;
      ((ntohl(in->sin_addr.s_addr) >> 24) == 127 ? loopback : found).push_back(url);
    }
    ::freeifaddrs(list);
  }
  found.insert(found.end(), loopback.begin(), loopback.end());
  return found;
}

}  // namespace grx::board
