#include "platform/terminal_caps.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/keys.h"

// term.h defines capability names as macros (columns, lines, bell, ...).
#undef bell
#undef clear

namespace grx {

namespace {

std::string Csi(const std::string& body) { return "\x1b[" + body; }

// Drops the delays "$<5>", "$<2*/>" that entries such as vt100 ask for: they
// are instructions to tputs, which this writer does not use, and would
// otherwise show on the screen as text.  No terminal in use needs the delay.
std::string WithoutPadding(std::string s) {
  for (std::size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    const std::size_t end = s.find_first_not_of("0123456789.*/", at + 2);
    if (end == std::string::npos || s[end] != '>') {
      at += 2;
      continue;
    }
    s.erase(at, end + 1 - at);
  }
  return s;
}

std::string Cap(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

std::string Param(const std::string& cap, int a) { return cap.empty() ? std::string{} : tiparm(cap.c_str(), a); }
std::string Param(const std::string& cap, int a, int b) {
  return cap.empty() ? std::string{} : tiparm(cap.c_str(), a, b);
}

}  // namespace

TerminalCaps TerminalCaps::Ansi(int colors) {
  TerminalCaps caps;
  caps.colors = colors;
  caps.clear = "\x1b[H\x1b[2J";
  caps.sgr0 = "\x1b(B\x1b[m";
  caps.bold = "\x1b[1m";
  caps.reverse = "\x1b[7m";
  for (int i = 0; i < 8; ++i) {
    caps.setaf[i] = Csi(std::to_string(30 + i) + "m");
    caps.setab[i] = Csi(std::to_string(40 + i) + "m");
    if (colors >= 16) {
      caps.setaf[i + 8] = Csi(std::to_string(90 + i) + "m");
      caps.setab[i + 8] = Csi(std::to_string(100 + i) + "m");
    }
  }
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?12l\x1b[?25h";
  caps.bell = "\a";
  caps.cup = [](int r, int c) { return Csi(std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H"); };
  caps.hpa = [](int c) { return Csi(std::to_string(c + 1) + "G"); };
  caps.vpa = [](int r) { return Csi(std::to_string(r + 1) + "d"); };
  caps.cuf = [](int n) { return Csi(std::to_string(n) + "C"); };
  caps.cub = [](int n) { return Csi(std::to_string(n) + "D"); };
  caps.cuu = [](int n) { return Csi(std::to_string(n) + "A"); };
  caps.cud = [](int n) { return Csi(std::to_string(n) + "B"); };
  caps.cuf1 = "\x1b[C";
  caps.cub1 = "\b";
  caps.cuu1 = "\x1b[A";
  caps.cud1 = "\n";
  caps.cr = "\r";
  caps.home = "\x1b[H";
  caps.ri = "\x1bM";
  caps.ht = "\t";
  caps.tabWidth = 8;
  caps.rep = [](int n) { return Csi(std::to_string(n) + "b"); };
  caps.ech = [](int n) { return Csi(std::to_string(n) + "X"); };
  caps.el = Csi("K");
  caps.modes = {{"\x1b[?1049h\x1b[22;0;0t", "\x1b[?1049l\x1b[23;0;0t"}, {"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"}};
  return caps;
}

namespace {

std::vector<std::pair<std::string, std::string>> TerminfoKeys() {
  std::vector<std::pair<std::string, std::string>> table;
  const auto add = [&](const char* cap, std::string key) {
    if (std::string seq = Cap(cap); !seq.empty()) table.emplace_back(std::move(seq), std::move(key));
  };
  static constexpr std::array<const char*, 12> kFunctionCaps = {"kf1", "kf2", "kf3", "kf4",  "kf5",  "kf6",
                                                                "kf7", "kf8", "kf9", "kf10", "kf11", "kf12"};
  for (int n = 1; n <= 12; ++n) add(kFunctionCaps[n - 1], keys::F(n));
  add("kcuu1", keys::Up);
  add("kcud1", keys::Down);
  add("kcub1", keys::Left);
  add("kcuf1", keys::Right);
  add("khome", keys::Home);
  add("kend", keys::End);
  add("kpp", keys::PgUp);
  add("knp", keys::PgDn);
  add("kich1", keys::Ins);
  add("kdch1", keys::Del);
  add("kbs", keys::Backspace);
  add("kent", keys::Enter);
  return table;
}

}  // namespace

TerminalCaps LoadTerminalCaps(int fd) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) {
    // A terminal terminfo does not know may lack the later additions.
    TerminalCaps caps = TerminalCaps::Ansi(8);
    caps.rep = nullptr;
    caps.ech = nullptr;
    return caps;
  }
  // The parameterised strings are expanded later against this entry, so it
  // lives as long as the last motion function that uses it.
  std::shared_ptr<TERMINAL> entry(cur_term, [](TERMINAL* t) { del_curterm(t); });
  const std::string cup = Cap("cup");
  if (cup.empty()) throw std::runtime_error("this terminal cannot place the cursor; set TERM to a full-screen terminal");

  TerminalCaps caps;
  const int colors = tigetnum("colors");
  caps.colors = colors >= 16 ? 16 : colors >= 8 ? 8 : 0;
  caps.wrapPending = tigetflag("xenl") > 0;
  caps.clearsInBackground = tigetflag("bce") > 0;
  caps.clear = Cap("clear");
  caps.sgr0 = Cap("sgr0");
  caps.bold = Cap("bold");
  caps.reverse = Cap("rev");
  std::string setaf = Cap("setaf"), setab = Cap("setab");
  // The older setf/setb count colours in PC order (1 blue, 4 red): red and
  // blue trade places against the ANSI order the table is kept in.
  const bool pcOrder = setaf.empty() || setab.empty();
  if (pcOrder) {
    setaf = Cap("setf");
    setab = Cap("setb");
  }
  if (setaf.empty() || setab.empty()) caps.colors = 0;
  for (int i = 0; i < caps.colors && i < 16; ++i) {
    const int n = pcOrder ? (i & 0x0A) | ((i & 1) << 2) | ((i >> 2) & 1) : i;
    caps.setaf[i] = Param(setaf, n);
    caps.setab[i] = Param(setab, n);
  }
  caps.civis = Cap("civis");
  caps.cnorm = Cap("cnorm");
  caps.bell = Cap("bel");
  if (caps.bell.empty()) caps.bell.assign(1, '\a');
  caps.cup = [cup, entry](int r, int c) { return Param(cup, r, c); };
  if (std::string hpa = Cap("hpa"); !hpa.empty()) caps.hpa = [hpa, entry](int c) { return Param(hpa, c); };
  const auto oneParam = [&entry](const char* name) -> std::function<std::string(int)> {
    std::string cap = Cap(name);
    if (cap.empty()) return nullptr;
    return [cap, entry](int n) { return Param(cap, n); };
  };
  caps.vpa = oneParam("vpa");
  caps.cuf = oneParam("cuf");
  caps.cub = oneParam("cub");
  caps.cuu = oneParam("cuu");
  caps.cud = oneParam("cud");
  caps.cuf1 = Cap("cuf1");
  caps.cub1 = Cap("cub1");
  caps.cuu1 = Cap("cuu1");
  caps.cud1 = Cap("cud1");
  caps.cr = Cap("cr");
  if (caps.cr.empty()) caps.cr = "\r";
  caps.home = Cap("home");
  caps.ri = Cap("ri");
  caps.ht = Cap("ht");
  caps.tabWidth = caps.ht.empty() ? 0 : std::max(0, tigetnum("it"));
  caps.ech = oneParam("ech");
  caps.el = Cap("el");
  // rep takes the character and the whole count; only its tail, which
  // repeats what was just sent, is kept, when it is one.
  if (std::string rep = Cap("rep"); !rep.empty() && Param(rep, 'A', 2).starts_with("A")) {
    caps.rep = [rep, entry](int n) {
      std::string tail = Param(rep, 'A', n + 1);
      return tail.starts_with("A") ? tail.substr(1) : std::string{};
    };
  }
  // No alternate screen: the last screen a program shows (the menu's
  // "SO LONG FOR NOW") stays on the terminal after it ends.
  std::string smkx = Cap("smkx"), rmkx = Cap("rmkx");
  if (!smkx.empty()) caps.modes.emplace_back(smkx, rmkx);
  caps.keys = TerminfoKeys();
  return caps;
}


}  // namespace grx
