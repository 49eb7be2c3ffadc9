// The draft board under a room of 200 open pages, each figure beside a
// floor measured in the same run:
//   - a pick line appended to the draft file, to the change received by
//     each of 200 event streams of a running `grx board` (median and 99th
//     percentile over every client of every pick); floor: the same bytes
//     written by this process to 200 plain loopback sockets and received;
//   - the board idle with the 200 streams open: its CPU time over a quiet
//     second (the scheduler's count for every thread); floor: a sleeping
//     process over the same second;
//   - its resident memory then, beside the same board with no page open.
// Usage: grx_bench_board PATH/TO/grx DATA_FOLDER [PICKS]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "datafiles/draft_file.h"
#include "datafiles/master_file.h"

namespace {

using Clock = std::chrono::steady_clock;
// The board run and the floor both open this many connections, so with the same number of picks
// both medians rest on the same number of arrivals.
constexpr int kClients = 200;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the port in host order and returns a blocking loopback socket that the caller owns; a
// failed connect throws, so a returned descriptor is always connected.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// The clients' side: one epoll set over every socket, and the time each
// received the end of a message that holds `marker`.
class Receivers {
 public:
  // Takes over the sockets: the destructor closes them, so a caller must not close them too. The
  // buffers are sized from fds_, not from the parameter, which has been moved from by then.
  explicit Receivers(std::vector<int> fds) : fds_(std::move(fds)), buffers_(fds_.size()) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t i = 0; i < fds_.size(); ++i) {
      epoll_event ev{};
      ev.events = EPOLLIN;
      // The event carries the client's index, not its descriptor, because the index leads to its
      // socket, buffer, done flag and arrival time alike.
      ev.data.u64 = i;
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fds_[i], &ev);
    }
  }
  ~Receivers() {
    for (const int fd : fds_) ::close(fd);
    ::close(epoll_);
  }

  // Waits until every client has a whole message holding `marker` (or the
  // time is up) and gives each one's arrival.
  std::vector<Clock::time_point> WaitAll(const std::string& marker, std::chrono::milliseconds limit) {
    std::vector<Clock::time_point> at(fds_.size());
    std::vector<bool> done(fds_.size(), false);
    std::size_t left = fds_.size();
    const auto end = Clock::now() + limit;
    // Room for 256 events is more than the 200 clients, so one wait can report all of them.
    epoll_event events[256];
    char chunk[65536];
    while (left > 0 && Clock::now() < end) {
      // The wait ends after 100 ms even when nothing arrives, so the loop gets to check its
      // deadline. On an error n is -1 and the inner loop does nothing.
      const int n = ::epoll_wait(epoll_, events, 256, 100);
      // One time is taken for the whole batch before any byte is read, so copying the first
      // clients' data does not count against the later ones.
      const auto now = Clock::now();
      for (int k = 0; k < n; ++k) {
        const std::size_t i = events[k].data.u64;
        // Reads until the socket is empty. The sockets are blocking, so without MSG_DONTWAIT the
        // last recv would hang here and hold up the other clients.
        for (;;) {
          const ssize_t got = ::recv(fds_[i], chunk, sizeof chunk, MSG_DONTWAIT);
          if (got <= 0) break;
          buffers_[i].append(chunk, static_cast<std::size_t>(got));
        }
        // A message may come in pieces, so the search runs over everything kept for this client.
        // It counts only once the blank line that ends an event follows the marker.
        const auto start = buffers_[i].find(marker);
        if (!done[i] && start != std::string::npos && buffers_[i].find("\n\n", start) != std::string::npos) {
          done[i] = true;
          at[i] = now;
          const std::size_t stop = buffers_[i].find("\n\n", start) + 2;
          // The length runs from the marker to the end of the blank line: "event: picks\ndata:
          // x\n\n" gives 12 + 1 + 6 + 1 + 2 = 22 bytes.
          lastLength_ = stop - start;
          // Drops the message and whatever came before it, so the next call cannot match the same
          // event again. Bytes after it stay for that call.
          buffers_[i].erase(0, stop);
          --left;
        }
      }
    }
    // A partial result is never returned, since a client that missed the message would have an
    // unset arrival time in the list.
    if (left > 0) throw std::runtime_error(std::to_string(left) + " clients never received " + marker);
    return at;
  }

  // The length of the last message received whole.
  std::size_t lastLength() const { return lastLength_; }

 private:
  std::size_t lastLength_ = 0;
  std::vector<int> fds_;
  // Must stay declared after fds_, because members are initialised in declaration order and the
  // constructor takes this size from fds_.
  std::vector<std::string> buffers_;
  int epoll_ = -1;
};

struct Spread {
  double median = 0;
  double p99 = 0;
};
// Sorts its own copy; the list must not be empty. With 60 picks and 200 clients there are 12000
// values, so the median is at index 6000 and the 99th percentile at 12000 * 99 / 100 = 11880.
Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

// CPU time of every thread of a process so far, in ns (the scheduler's own
// count, far finer than the tick of utime and stime).
long long CpuNs(pid_t pid) {
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& t : std::filesystem::directory_iterator(tasks)) {
    std::ifstream in(t.path() / "schedstat");
    // The first number in schedstat is the time spent on the CPU. Starting from zero lets a thread
    // that ended after the listing add nothing.
    long long ns = 0;
    in >> ns;
    total += ns;
  }
  return total;
}

// Finds the line that starts with the field and a colon. atol skips the blanks and stops at the
// unit, so "VmRSS:  5120 kB" gives 5120; a field that is not there gives -1.
long KiB(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// The first argument must be a path, as execv does not search PATH. The child's standard output
// goes to /dev/null so that it cannot mix with the table printed at the end.
pid_t Spawn(const std::vector<std::string>& args, const std::string& folder) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which exit would run and flush a second time.
    _exit(127);
  }
  return pid;
}

// Waits for the process to be gone, so it leaves no zombie and takes no CPU time from what is
// measured next.
void End(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Binding to port 0, left by the zeroed address, makes the kernel choose a port. The socket is
// closed again so that the board can bind to that number.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// The floor: the same bytes written to 200 plain loopback sockets.
Spread PlainSockets(const std::string& message, int rounds) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  ::listen(listener, 512);
  socklen_t length = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
  std::vector<int> clients, servers;
  for (int i = 0; i < kClients; ++i) {
    // One thread can do both ends: the kernel completes the connection into the listener's queue,
    // so connect returns before accept4 is called.
    clients.push_back(Connect(ntohs(addr.sin_port)));
    servers.push_back(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    const int on = 1;
    ::setsockopt(servers.back(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  Receivers receivers(clients);
  std::vector<double> ms;
  for (int r = 0; r < rounds; ++r) {
    // The clock starts before the first send, so a later socket's time includes the writes to
    // those before it, which is part of the cost of a fan-out.
    const auto t0 = Clock::now();
    for (const int fd : servers) {
      if (::send(fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()))
        throw std::runtime_error("a plain socket took less than the message");
    }
    for (const auto& t : receivers.WaitAll("event: picks", std::chrono::seconds(5)))
      ms.push_back(std::chrono::duration<double, std::milli>(t - t0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (const int fd : servers) ::close(fd);
  ::close(listener);
  return SpreadOf(ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PATH/TO/grx DATA_FOLDER [PICKS]\n", argv[0]);
    return 2;
  }
  // Made absolute before the current directory changes, because the board is started from the
  // temporary folder.
  const std::string grx = std::filesystem::absolute(argv[1]).string();
  const std::string data = argv[2];
  const int picks = argc > 3 ? std::atoi(argv[3]) : 60;
  char pattern[] = "/tmp/grx-board-bench-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  std::filesystem::copy_file(data + "/MASTER.GRX", folder + "/MASTER.GRX");
  std::filesystem::copy_file(data + "/FOOTBALL.TEM", folder + "/FOOTBALL.TEM");
  std::filesystem::current_path(folder);

  // A draft of 16 owners x 21 rounds, begun.
  grx::DraftHeader header;
  header.ownerCount = 16;
  header.order = 'S';
  // Indexed by position from 1, with entry 0 unused. The numbers add up to 21, the round count set
  // below.
  const int requirement[] = {0, 2, 5, 5, 2, 2, 2, 3};
  for (int p = 1; p <= 7; ++p) header.requirement[static_cast<std::size_t>(p)] = requirement[p];
  header.roundCount = 21;
  const std::vector<grx::PlayerRecord> records = grx::ParseMasterFile(ReadAll("MASTER.GRX"), "MASTER.GRX");
  grx::DraftFile file = grx::DraftFile::Create("BENCH", header);
  int made = 0;
  // Hands out the master file's players in order, so no player is picked twice. The file must hold
  // at least 20 + picks records.
  const auto nextPick = [&] {
    const grx::PlayerRecord& r = records[static_cast<std::size_t>(made)];
    grx::PickLine line;
    line.playerNumber = made + 1;
    line.playerName = r.playerName.str();
    line.positionAbbrev = grx::kPositionAbbrev[static_cast<std::size_t>(grx::IsPosition(r.currentPosition) ? r.currentPosition : 1)];
    line.teamAbbrev = "RVT";
    line.owner = 1;
    ++made;
    return line;
  };
  for (int i = 0; i < 20; ++i) file.Append(nextPick());

  const int port = FreePort();
  const pid_t board = Spawn({grx, "board", "BENCH", "--port", std::to_string(port)}, folder);
  // Tries to connect every 10 ms until the board accepts, and gives up after about five seconds.
  for (int tries = 0;; ++tries) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    if (up) break;
    if (tries > 500) throw std::runtime_error("grx board never listened");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Read before any stream is opened, as this is the figure the memory with 200 pages is compared
  // with.
  const long bareKiB = KiB(board, "VmRSS");

  std::vector<int> fds;
  for (int i = 0; i < kClients; ++i) {
    fds.push_back(Connect(port));
    const std::string request = "GET /events HTTP/1.1\r\nHost: bench\r\n\r\n";
    if (::send(fds.back(), request.data(), request.size(), MSG_NOSIGNAL) < 0) throw std::runtime_error("send");
  }
  Receivers receivers(fds);
  // Once every stream has delivered its state event, connection set-up is over and cannot fall
  // into the first pick's time.
  receivers.WaitAll("event: state", std::chrono::seconds(10));

  std::vector<double> ms;
  std::size_t eventBytes = 0;
  for (int r = 0; r < picks; ++r) {
    // The line is built before the clock starts, so only the append and what follows it are timed.
    const grx::PickLine line = nextPick();
    const auto t0 = Clock::now();
    file.Append(line);
    const auto at = receivers.WaitAll("event: picks", std::chrono::seconds(5));
    for (const auto& t : at) ms.push_back(std::chrono::duration<double, std::milli>(t - t0).count());
    eventBytes = receivers.lastLength();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const Spread board200 = SpreadOf(ms);

  // Idle: a quiet second with the 200 streams open.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const pid_t sleeper = Spawn({"/bin/sleep", "30"}, folder);
  // Lets the sleeper finish starting up, so that work stays out of the measured second.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long long boardBefore = CpuNs(board), sleeperBefore = CpuNs(sleeper);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long long boardIdle = CpuNs(board) - boardBefore, sleeperIdle = CpuNs(sleeper) - sleeperBefore;
  // Both must be read before End, while the process still has its entry under /proc.
  const long busyKiB = KiB(board, "VmRSS"), peakKiB = KiB(board, "VmHWM");
  End(sleeper);
  End(board);

  // The floor of the fan-out, with a message of a pick event's size.
  const std::string head = "event: picks\ndata: ";
  // The filler makes the floor's message as long as the event: for 100 bytes, 100 - 19 - 2 = 79
  // letters between the 19-byte head and the two newlines. The max keeps at least one letter and
  // stops the unsigned subtraction from wrapping when no event was timed.
  const std::string message = head + std::string(std::max(eventBytes, head.size() + 3) - head.size() - 2, 'x') + "\n\n";
  const Spread plain = PlainSockets(message, picks);

  // Rows as bench/run_all.sh prints them: measure, scope, figure, floor, ratio.
  const auto row = [](const char* what, const char* scope, const std::string& figure, const std::string& floor,
                      const std::string& ratio) {
    std::printf("| %-58s | %-13s | %-19s | %-19s | %s |\n", what, scope, figure.c_str(), floor.c_str(), ratio.c_str());
  };
  const auto text = [](const char* format, double a, double b = 0) {
    char out[64];
    std::snprintf(out, sizeof out, format, a, b);
    return std::string(out);
  };
  row("measure", "scope", "figure", "floor", "ratio");
  row("grx board: pick line to each of 200 pages, median / p99", "200 streams",
      text("%.2f / %.2f ms", board200.median, board200.p99), text("%.2f / %.2f ms (sockets)", plain.median, plain.p99),
      text("%.2f", plain.median > 0 ? board200.median / plain.median : 0.0));
  row("grx board: CPU over a quiet second, 200 pages open", "whole process",
      text("%.3f ms", static_cast<double>(boardIdle) / 1e6), text("%.3f ms (sleep)", static_cast<double>(sleeperIdle) / 1e6),
      "-");
  row("grx board: memory with 200 pages open, now / peak", "whole process",
      text("%.1f / %.1f MiB", busyKiB / 1024.0, peakKiB / 1024.0), text("%.1f MiB (no page)", bareKiB / 1024.0),
      text("%.2f", bareKiB > 0 ? static_cast<double>(busyKiB) / bareKiB : 0.0));
  std::fprintf(stderr, "(%d picks x %d pages = %zu changes timed; each change %zu bytes)\n", picks, kClients, ms.size(),
               eventBytes);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
