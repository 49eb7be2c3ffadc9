// `grx board DRAFT`: the draft board served to the room's browsers, or
// written to one file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace grx::board {

inline constexpr int kDefaultPort = 8090;

struct BoardOptions {
  std::string draft;
  int port = kDefaultPort;
  std::string listen = "127.0.0.1";
  int clockSeconds = 0;
  std::string html;
  bool force = false;
};

// The subcommand, its options into `o`.
CLI::App* AddBoardCommand(CLI::App& app, BoardOptions& o);

// Runs the board of `o.draft` (a draft name without its extension) until
// Ctrl-C or SIGTERM, or writes its snapshot.  0 on success, 1 when it
// cannot serve (a port in use) or write, 2 for options it refuses.
int RunBoard(const BoardOptions& o, std::ostream& out, std::ostream& err);

// The lines of a QR code of `text` for a terminal: two rows of modules to a
// line in half blocks, dark on light with its quiet border.
std::vector<std::string> QrLines(const std::string& text);

// The http:// addresses a phone of the room may use for `listen` and
// `port`: every local IPv4 interface's for 0.0.0.0 (loopback last),
// otherwise the one given.
std::vector<std::string> BoardAddresses(const std::string& listen, int port);

}  // namespace grx::board
