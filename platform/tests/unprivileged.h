// Runs a check as a user the file permissions hold back.  Root may write
// into a read-only folder or file, so under root the check runs in a child
// process as the user "nobody"; any other user runs it as it is.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace grx::testing {

inline constexpr uid_t kNobody = 65534;

// `check` returns what went wrong, or nothing; its words come back here.
inline std::string RunUnprivileged(const std::function<std::string()>& check) {
  if (::geteuid() != 0) return check();
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe for the child";
  const pid_t child = ::fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    ::close(ends[0]);
    std::string said = "cannot become nobody";
    if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) said = check();
    if (!said.empty() && ::write(ends[1], said.data(), said.size()) < 0) ::_exit(2);
    ::_exit(said.empty() ? 0 : 1);
  }
  ::close(ends[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the check ended without an exit: " + said;
  return WEXITSTATUS(status) == 0 ? std::string() : said;
}

}  // namespace grx::testing
