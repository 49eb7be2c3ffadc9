// The board's HTTP server: one thread and one epoll set for every
// connection, the folder watch and the stop signal.
//
// A connection holds at most one response's bytes (a request is read only
// after the response before it has gone) or, for an event stream, a bounded
// queue of events; a stream whose queue would pass its bound is closed, and
// its page reconnects and catches up.  Whatever a client does (never read,
// send a byte a minute, send too much), it holds one bounded connection for
// a bounded time and never holds up another.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "board/http.h"

namespace grx::board {

struct ServerLimits {
  int connections = 256;  // at once; the next is told 503 with a retry time
  int refusalSlots = 64;  // connections beyond, held only to be told so; further ones are closed at once
  int retryAfterSeconds = 5;
  std::size_t streamQueue = 64 * 1024;  // bytes of events waiting for one stream
  std::chrono::milliseconds requestTime{10000};  // for a request to arrive whole
  std::chrono::milliseconds idleTime{60000};     // a kept-alive connection without a request
  std::chrono::milliseconds stallTime{20000};    // a response that a client does not take
  std::chrono::milliseconds lingerTime{2000};    // reading what a client still sends before closing
  std::chrono::milliseconds heartbeat{10000};    // an event on every stream
};

// What the server serves: the routes of the board.
class Site {
 public:
  virtual ~Site() = default;
  virtual Response Serve(const Request& request) = 0;
};

// Listening failed; `inUse` when another program holds the port.
class ListenError : public std::runtime_error {
 public:
  ListenError(const std::string& what, bool inUse) : std::runtime_error(what), inUse_(inUse) {}
  bool inUse() const { return inUse_; }

 private:
  bool inUse_;
};

struct ServerCounts {
  int connections = 0;  // within the limit
  int streams = 0;
  int refusing = 0;     // beyond it, being told 503
  std::size_t queuedBytes = 0;
};

class BoardServer {
 public:
  BoardServer(Site& site, ServerLimits limits = {});
  ~BoardServer();
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // Binds `address` (IPv4 dotted) and `port`; port 0 takes a free one.
  void Listen(const std::string& address, int port);
  int port() const { return port_; }

  // `onReadable` runs on the server's thread whenever `fd` can be read.
  void Watch(int fd, std::function<void()> onReadable);

  // Serves until Stop.
  void Run();
  // From any thread, or a signal handler.
  void Stop();

  // Queues `event` on every open stream (on the server's thread).
  void Broadcast(const std::string& event);

  // Safe from any thread: as the server's last turn left them.
  ServerCounts counts() const;

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;

  void Accept();
  void OnEvent(Connection& c, std::uint32_t events);
  void ReadRequests(Connection& c);
  void ServeNext(Connection& c);
  void Queue(Connection& c, const std::string& bytes);
  void Flush(Connection& c);
  void Linger(Connection& c);
  void Interest(Connection& c);
  void Close(int fd);
  void Expire(Clock::time_point now);
  int WaitMs(Clock::time_point now) const;
  void Heartbeat(Clock::time_point now);

  Site& site_;
  ServerLimits limits_;
  int epoll_ = -1;
  int listener_ = -1;
  int stop_ = -1;
  int port_ = 0;
  bool running_ = false;
  std::map<int, std::unique_ptr<Connection>> connections_;
  std::map<int, std::function<void()>> watches_;
  Clock::time_point nextHeartbeat_{};
  // Out of descriptors, the listener rests a moment rather than wake the
  // loop at once again for a connection it cannot take.
  std::optional<Clock::time_point> acceptResumes_;
  void ResumeAccepting(Clock::time_point now);
  std::atomic<int> shownConnections_{0};
  std::atomic<int> shownStreams_{0};
  std::atomic<int> shownRefusing_{0};
  std::atomic<std::size_t> shownQueued_{0};
  void ShowCounts();
};

}  // namespace grx::board
