/*
 * Runs an HTTP server on one epoll loop, in the thread that calls Run(). Events lead to Accept, a
 * watch's callback or OnEvent; received bytes collect in a connection's `in`, ServeNext turns them
 * into requests for the Site, and the answers leave through Queue and Flush. After each batch of
 * events the loop does its timed work: expiry, heartbeat and the return to accepting. Sending can
 * end in Close, which destroys the Connection, so code that goes on after Queue or Flush must look
 * the descriptor up again.
 */
#include "board/server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace grx::board {

namespace {

// Connections are told apart from the listener, the stop signal and the
// watched files by the mark in their epoll data.
constexpr std::uint64_t kWatchMark = 1ull << 32;

// An event on every stream now and then, so that a page soon learns that a
// silent network has gone.
constexpr char kHeartbeat[] = "event: beat\ndata: {}\n\n";

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Passes a system call's result through, or throws with the text of errno when it is negative.
int Checked(int result, const std::string& what) {
  if (result < 0) throw std::runtime_error(Errno(what));
  return result;
}

}  // namespace

// A connection starts in Reading. A stream request moves it to Stream, where it receives
// broadcasts; a last response moves it to Closing, and once that response is sent, to Lingering,
// where input is only dropped until the client ends or the time runs out.
struct BoardServer::Connection {
  enum class Mode { Reading, Stream, Closing, Lingering };
  int fd = -1;
  Mode mode = Mode::Reading;
  bool refusing = false;   // beyond the limit: told 503, then closed
  std::string in;
  std::string out;
  std::size_t sent = 0;    // bytes of `out` already written
  bool keepAlive = true;
  // The epoll events last set for the descriptor; 0 agrees with how Accept registers it, so the
  // first call of Interest takes effect.
  std::uint32_t interest = 0;
  Clock::time_point since;  // of the request being read, of the output waiting, of the linger
  bool served = false;      // a request of this connection has been answered

  std::size_t queued() const { return out.size() - sent; }
};

// The stop signal is in the epoll set from the start, so a Stop() made before Run() is still seen
// by the loop.
BoardServer::BoardServer(Site& site, ServerLimits limits) : site_(site), limits_(limits) {
  epoll_ = Checked(::epoll_create1(EPOLL_CLOEXEC), "epoll");
  stop_ = Checked(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd");
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWatchMark | static_cast<std::uint32_t>(stop_);
  Checked(::epoll_ctl(epoll_, EPOLL_CTL_ADD, stop_, &ev), "epoll_ctl");
}

// Close erases the entry it is given, which is what brings this loop to its end. Descriptors
// handed to Watch are not closed here; they stay with their owner.
BoardServer::~BoardServer() {
  while (!connections_.empty()) Close(connections_.begin()->first);
  if (listener_ >= 0) ::close(listener_);
  ::close(stop_);
  ::close(epoll_);
}

void BoardServer::Listen(const std::string& address, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1)
    throw ListenError(address + " is not an IPv4 address such as 127.0.0.1 or 0.0.0.0", false);
  listener_ = Checked(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), "socket");
  const int on = 1;
  // A board started again at once finds its port free, though the last
  // run's connections still wait out their time.
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listener_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    const bool inUse = errno == EADDRINUSE;
    throw ListenError(Errno(address + " port " + std::to_string(port)), inUse);
  }
  Checked(::listen(listener_, 512), "listen");
  // With port 0 the system picks a free port, so the number in use is read back from the socket.
  socklen_t length = sizeof addr;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWatchMark | static_cast<std::uint32_t>(listener_);
  Checked(::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &ev), "epoll_ctl");
}

// The descriptor is level-triggered: the callback has to read it empty, or the next epoll_wait
// returns for it at once. It runs inside the loop, so everything else waits while it works.
void BoardServer::Watch(int fd, std::function<void()> onReadable) {
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWatchMark | static_cast<std::uint32_t>(fd);
  Checked(::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev), "epoll_ctl");
  watches_[fd] = std::move(onReadable);
}

// Touches only the eventfd, whose write wakes epoll_wait, so it can be called from another thread
// while the loop sleeps.
void BoardServer::Stop() {
  const std::uint64_t one = 1;
  // Nothing to do when the write fails: the counter is already set.
  [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
}

void BoardServer::Run() {
  running_ = true;
  nextHeartbeat_ = Clock::now() + limits_.heartbeat;
  std::array<epoll_event, 128> events{};
  while (running_) {
    const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), WaitMs(Clock::now()));
    // An interrupted wait leaves n at -1: the event loop below is skipped and the timed work still
    // runs.
    if (n < 0 && errno != EINTR) throw std::runtime_error(Errno("epoll_wait"));
    for (int i = 0; i < n; ++i) {
      const std::uint64_t data = events[static_cast<std::size_t>(i)].data.u64;
      const int fd = static_cast<int>(data & 0xffffffffu);
      // Descriptor 5 as a watch arrives as 0x100000005 and as a connection as plain 5, so the mark
      // gives the kind and the low 32 bits give the descriptor.
      if ((data & kWatchMark) != 0) {
        if (fd == stop_) running_ = false;
        else if (fd == listener_) Accept();
        else if (const auto w = watches_.find(fd); w != watches_.end()) w->second();
        continue;
      }
      // An earlier event of the same batch may have closed this connection, for instance through a
      // broadcast made by a callback.
      const auto c = connections_.find(fd);
      if (c != connections_.end()) OnEvent(*c->second, events[static_cast<std::size_t>(i)].events);
    }
    const Clock::time_point now = Clock::now();
    Expire(now);
    Heartbeat(now);
    ResumeAccepting(now);
    ShowCounts();
  }
}

void BoardServer::Accept() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // Out of descriptors or memory, the pending client stays in the backlog and the
      // level-triggered listener would wake the loop without pause. Its events are therefore set
      // to none for 100 ms, until ResumeAccepting.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        epoll_event ev{};
        ev.data.u64 = kWatchMark | static_cast<std::uint32_t>(listener_);
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &ev);
        acceptResumes_ = Clock::now() + std::chrono::milliseconds(100);
      }
      return;  // the backlog waits
    }
    int within = 0, refusing = 0;
    for (const auto& [_, c] : connections_) (c->refusing ? refusing : within) += 1;
    // With room for, say, 100 connections and 10 refusal slots, clients 101 to 110 are answered
    // with 503 and client 111 is closed without a word, so refusals cannot pile up either.
    if (within >= limits_.connections && refusing >= limits_.refusalSlots) {
      ::close(fd);
      continue;
    }
    // Small events go out at once instead of waiting to be joined with later data.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->since = Clock::now();
    epoll_event ev{};
    ev.events = 0;
    ev.data.u64 = static_cast<std::uint32_t>(fd);
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
      ::close(fd);
      continue;
    }
    // The object lives on the heap, so this reference stays good when the pointer moves into the
    // map.
    Connection& conn = *c;
    connections_[fd] = std::move(c);
    if (within >= limits_.connections) {
      conn.refusing = true;
      Response busy = TextResponse(503, "The board has " + std::to_string(limits_.connections) +
                                            " connections open, its most; try again in a few seconds");
      busy.headers.emplace_back("Retry-After", std::to_string(limits_.retryAfterSeconds));
      // Set before Queue, because Flush looks at the mode once all is sent and starts the linger
      // only from Closing.
      conn.mode = Connection::Mode::Closing;
      Queue(conn, ResponseText(busy, false, false));
      continue;
    }
    Interest(conn);
  }
}

// Pending clients need no extra call: with EPOLLIN back, the next epoll_wait reports the backlog.
void BoardServer::ResumeAccepting(Clock::time_point now) {
  if (!acceptResumes_ || now < *acceptResumes_) return;
  acceptResumes_.reset();
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWatchMark | static_cast<std::uint32_t>(listener_);
  ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &ev);
}

void BoardServer::OnEvent(Connection& c, std::uint32_t events) {
  // Copied because Flush and ServeNext may destroy `c`; after them only the map can tell whether
  // it still exists.
  const int fd = c.fd;
  if ((events & EPOLLOUT) != 0) {
    Flush(c);
    if (connections_.count(fd) == 0) return;
    // Requests sent ahead are already in `in`, and no read event will come for them, so the end of
    // the previous response has to start the next one.
    if (c.mode == Connection::Mode::Reading && c.queued() == 0 && !c.in.empty()) ServeNext(c);
    if (connections_.count(fd) == 0) return;
  }
  if ((events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) == 0) return;
  if (c.mode == Connection::Mode::Reading) {
    ReadRequests(c);
    return;
  }
  // Streams, and connections about to close, take nothing more: what they
  // send is read and dropped, and their end closes them.
  std::array<char, 4096> scrap{};
  for (;;) {
    const ssize_t got = ::recv(fd, scrap.data(), scrap.size(), 0);
    if (got > 0) continue;
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Close(fd);
    return;
  }
}

void BoardServer::ReadRequests(Connection& c) {
  std::array<char, 16384> buffer{};
  for (;;) {
    const ssize_t got = ::recv(c.fd, buffer.data(), buffer.size(), 0);
    if (got > 0) {
      // The clock starts at the first byte of a request and is not moved by later ones, so a head
      // that trickles in still has to finish within requestTime.
      if (c.in.empty()) c.since = Clock::now();
      c.in.append(buffer.data(), static_cast<std::size_t>(got));
      // The head is judged as it arrives, so a flood is refused at the
      // limit rather than read whole.
      if (c.in.size() > kLongestHead) break;
      continue;
    }
    if (got == 0) {
      Close(c.fd);
      return;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    Close(c.fd);
    return;
  }
  ServeNext(c);
}

// Answers the requests in `in` one at a time and in order: the loop stops while a response is
// still waiting to be sent, and OnEvent calls again when it has gone.
void BoardServer::ServeNext(Connection& c) {
  const int fd = c.fd;
  while (c.mode == Connection::Mode::Reading && c.queued() == 0 && !c.in.empty()) {
    const HeadResult head = ReadHead(c.in);
    if (head.refusal) {
      c.mode = Connection::Mode::Closing;
      c.in.clear();
      Queue(c, ResponseText(RefusalResponse(*head.refusal), false, false));
      return;
    }
    // The head is incomplete; its bytes stay in `in` for the next read.
    if (!head.request) break;
    const Request& request = *head.request;
    // The request holds its own strings, so it outlives the bytes dropped here.
    c.in.erase(0, head.length);
    c.since = Clock::now();
    Response response;
    try {
      response = site_.Serve(request);
    } catch (const std::exception& e) {
      response = TextResponse(500, std::string("the board could not answer: ") + e.what());
      response.close = true;
    }
    c.served = true;
    // The headers of a stream asked for with HEAD end its connection, as
    // the stream itself would.
    c.keepAlive = request.keepAlive && !response.close && !response.stream;
    // The mode is settled before Queue, since sending may finish at once and Flush then acts on
    // it.
    if (response.stream && !request.head) c.mode = Connection::Mode::Stream;
    else if (!c.keepAlive) c.mode = Connection::Mode::Closing;
    Queue(c, ResponseText(response, request.head, c.keepAlive));
    if (connections_.count(fd) == 0) return;
  }
  Interest(c);
}

void BoardServer::Queue(Connection& c, const std::string& bytes) {
  // Restarted only when nothing was waiting, so adding more output does not hide a client that has
  // stopped taking it.
  if (c.queued() == 0) c.since = Clock::now();
  c.out += bytes;
  Flush(c);
}

// Sends until all is gone or the socket is full; in the second case Interest asks for EPOLLOUT and
// OnEvent continues from `sent`. Each bit of progress restarts the stall clock, and a failed send
// closes the connection.
void BoardServer::Flush(Connection& c) {
  while (c.queued() > 0) {
    const ssize_t put = ::send(c.fd, c.out.data() + c.sent, c.queued(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) {
      c.sent += static_cast<std::size_t>(put);
      c.since = Clock::now();
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Interest(c);
      return;
    }
    Close(c.fd);
    return;
  }
  // A large response's buffer is given back once it has gone.
  if (c.out.capacity() > 64 * 1024) std::string().swap(c.out);
  else c.out.clear();
  c.sent = 0;
  if (c.mode == Connection::Mode::Closing) {
    Linger(c);
    return;
  }
  Interest(c);
}

// After the last response, the sending side closes and what the client
// still sends is read for a moment: closing at once with its bytes unread
// would reset the connection and could lose the response on its way.
void BoardServer::Linger(Connection& c) {
  ::shutdown(c.fd, SHUT_WR);
  c.mode = Connection::Mode::Lingering;
  c.in.clear();
  c.since = Clock::now();
  Interest(c);
}

void BoardServer::Interest(Connection& c) {
  std::uint32_t want = EPOLLRDHUP;
  // While a response waits, no more requests are read, so a client that asks without taking its
  // answers is slowed by TCP rather than filling `in`.
  const bool reading = c.mode != Connection::Mode::Reading || c.queued() == 0;
  if (reading) want |= EPOLLIN;
  if (c.queued() > 0) want |= EPOLLOUT;
  if (want == c.interest) return;
  epoll_event ev{};
  ev.events = want;
  ev.data.u64 = static_cast<std::uint32_t>(c.fd);
  if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev) == 0) c.interest = want;
}

// Destroys the Connection, so references to it end here. A descriptor no longer in the map is
// ignored, which makes a second call harmless.
void BoardServer::Close(int fd) {
  const auto c = connections_.find(fd);
  if (c == connections_.end()) return;
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  ::close(fd);
  connections_.erase(c);
}

void BoardServer::Broadcast(const std::string& event) {
  // Gathered first because Close and Queue may erase entries, which would break a walk over the
  // map itself.
  std::vector<int> streams;
  for (const auto& [fd, c] : connections_)
    if (c->mode == Connection::Mode::Stream) streams.push_back(fd);
  for (const int fd : streams) {
    const auto c = connections_.find(fd);
    if (c == connections_.end()) continue;
    // A stream that has not taken what it was sent is closed rather than
    // queued for without bound; its page reconnects and reads the state.
    if (c->second->queued() + event.size() > limits_.streamQueue) {
      Close(fd);
      continue;
    }
    Queue(*c->second, event);
  }
  ShowCounts();
}

void BoardServer::Heartbeat(Clock::time_point now) {
  if (now < nextHeartbeat_) return;
  // Counted from now rather than from the missed time, so a late loop sends one beat and not a
  // burst.
  nextHeartbeat_ = now + limits_.heartbeat;
  Broadcast(kHeartbeat);
}

// Waiting output is judged first, whatever the mode. A stream with nothing queued has no deadline.
void BoardServer::Expire(Clock::time_point now) {
  std::vector<int> expired;
  for (const auto& [fd, c] : connections_) {
    const auto age = now - c->since;
    if (c->queued() > 0) {
      if (age >= limits_.stallTime) expired.push_back(fd);
    } else if (c->mode == Connection::Mode::Lingering) {
      if (age >= limits_.lingerTime) expired.push_back(fd);
    } else if (c->mode == Connection::Mode::Reading) {
      // idleTime applies only between requests; a new connection that has sent nothing yet gets
      // requestTime.
      const auto allowed = !c->in.empty() || !c->served ? limits_.requestTime : limits_.idleTime;
      if (age >= allowed) expired.push_back(fd);
    }
  }
  for (const int fd : expired) Close(fd);
}

// Finds the nearest deadline by the same cases as Expire. The two must stay in step: a deadline
// missing here would be noticed only when something else wakes the loop.
int BoardServer::WaitMs(Clock::time_point now) const {
  Clock::time_point next = nextHeartbeat_;
  if (acceptResumes_) next = std::min(next, *acceptResumes_);
  for (const auto& [fd, c] : connections_) {
    if (c->queued() > 0) next = std::min(next, c->since + limits_.stallTime);
    else if (c->mode == Connection::Mode::Lingering) next = std::min(next, c->since + limits_.lingerTime);
    else if (c->mode == Connection::Mode::Reading)
      next = std::min(next, c->since + (!c->in.empty() || !c->served ? limits_.requestTime : limits_.idleTime));
  }
  if (next <= now) return 0;
  // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until the
  // deadline.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

// Copies totals out of the map so that counts() need not walk it while the loop changes it.
void BoardServer::ShowCounts() {
  int within = 0, streams = 0, refusing = 0;
  std::size_t queued = 0;
  for (const auto& [_, c] : connections_) {
    (c->refusing ? refusing : within) += 1;
    if (c->mode == Connection::Mode::Stream) streams += 1;
    queued += c->queued();
  }
  shownConnections_ = within;
  shownStreams_ = streams;
  shownRefusing_ = refusing;
  shownQueued_ = queued;
}

// The four values are loaded one by one, so they may come from two different updates.
ServerCounts BoardServer::counts() const {
  return ServerCounts{shownConnections_.load(), shownStreams_.load(), shownRefusing_.load(), shownQueued_.load()};
}

}  // namespace grx::board
