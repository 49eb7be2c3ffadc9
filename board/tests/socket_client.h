// A plain TCP client of the board for tests and benchmarks: it sends what
// it is told, byte for byte, and reads with a time limit, so that a test can
// be any client at all (slow, silent, hostile).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace grx::board::testing {

class Client {
 public:
  // Connects to 127.0.0.1:`port`; a `receiveBuffer` above 0 sets the
  // socket's receive buffer first (a client that takes little at a time).
  explicit Client(int port, int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      throw std::runtime_error("connect");
    }
  }
  ~Client() {
    if (fd_ >= 0) ::close(fd_);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  Client(Client&& other) noexcept : fd_(other.fd_), received_(std::move(other.received_)) { other.fd_ = -1; }

  int fd() const { return fd_; }

  // False when the server has closed the connection and taken no more.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t put = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (put <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
  }

  // Reads until `marker` has arrived (true), the server closes or the time
  // is up (false).  Everything read stays in received().
  bool ReadUntil(std::string_view marker, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (received_.find(marker) == std::string::npos) {
      if (!ReadSome(end)) return false;
    }
    return true;
  }

  // Reads until the server closes (true) or the time is up (false).
  bool ReadToClose(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (ReadSome(end)) {
    }
    return closed_;
  }

  const std::string& received() const { return received_; }
  void Forget() { received_.clear(); }
  bool closed() const { return closed_; }

 private:
  // One read within the time left; false at the end of the stream or time.
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) {
      closed_ = true;
      return false;
    }
    received_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  std::string received_;
  bool closed_ = false;
};

// The status of the first response in `text`, 0 when there is none.
inline int StatusOf(const std::string& text) {
  if (text.rfind("HTTP/1.1 ", 0) != 0 || text.size() < 12) return 0;
  return std::stoi(text.substr(9, 3));
}

// One request on a connection of its own, closed after the response.
inline std::string Exchange(int port, std::string_view request) {
  Client c(port);
  c.Send(request);
  c.ReadToClose();
  return c.received();
}

}  // namespace grx::board::testing
