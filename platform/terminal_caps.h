// TerminalCaps: the escape sequences of one terminal, as plain data.  The
// writer builds its output only from these, so tests and benchmarks run it
// on a typical xterm's strings without a terminal, and the real terminal
// gets the strings terminfo gives for it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace grx {

struct TerminalCaps {
  // 0: monochrome (light backgrounds shown in reverse video); 8: bright
  // foregrounds shown in bold; 16 or more: all sixteen colours.
  int colors = 16;
  bool wrapPending = true;  // after the last column the cursor waits (xenl)
  bool clearsInBackground = true;  // clearing fills with the current background (bce)

  std::string clear;        // blanks the screen; cursor to the top left
  std::string sgr0;         // all attributes off
  std::string bold, reverse;
  std::array<std::string, 16> setaf{}, setab{};  // by ANSI colour number
  std::string civis, cnorm; // hide, show the cursor
  std::string bell;

  // Cursor motion, rows and columns counted from 0.  `cup` is always there;
  // the others may be empty.  The writer takes the shortest of them for
  // each move.
  std::function<std::string(int row, int col)> cup;
  std::function<std::string(int col)> hpa;  // to a column of the same row
  std::function<std::string(int row)> vpa;  // to a row, keeping the column
  std::function<std::string(int n)> cuf, cub, cuu, cud;  // n right, left, up, down
  std::string cuf1, cub1, cuu1, cud1;  // one step right, left, up, down
  std::string cr;    // to the start of the row
  std::string home;  // to the top left
  std::string ri;    // up one row (scrolls on the top row, where it is never sent)
  std::string ht;    // to the next tab stop, every `tabWidth` columns
  int tabWidth = 0;

  // Shorter ways to send cells: the last character sent `n` times more,
  // and blanking in the current background with the cursor left where it
  // is, `n` cells or to the end of the row.  May be empty.
  std::function<std::string(int n)> rep;
  std::function<std::string(int n)> ech;
  std::string el;

  // Entering and leaving full-screen mode, applied in order and undone in
  // reverse: alternate screen, keypad transmit mode.
  std::vector<std::pair<std::string, std::string>> modes;

  // The terminal's own key sequences, beside the key each one is.
  std::vector<std::pair<std::string, std::string>> keys;

  // The sequences of a typical xterm-compatible terminal with `colors`
  // colours (0, 8 or 16).
  static TerminalCaps Ansi(int colors = 16);
};

// The caps of the terminal on `fd` from terminfo ($TERM); an xterm-like set
// when terminfo does not know the terminal.  Throws std::runtime_error when
// the terminal cannot place its cursor.
TerminalCaps LoadTerminalCaps(int fd);

}  // namespace grx
