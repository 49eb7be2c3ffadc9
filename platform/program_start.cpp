#include "platform/program_start.h"

#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/terminal.h"

namespace grx {

std::string FindProgramBesideSelf(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = self.parent_path();
  if (fs::is_regular_file(folder / name, error)) return (folder / name).string();
  std::vector<std::string> matches;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (files::SameNameIgnoringCase(file, name) && it->is_regular_file(error)) matches.push_back(it->path().string());
  }
  if (matches.empty()) return {};
  // Directory order is arbitrary; the same name must give the same program every time.
  return *std::min_element(matches.begin(), matches.end());
}

int RunOnTerminal(const std::function<std::optional<ProgramStart>(Platform&)>& entry) {
  // Past a file-size limit a write then fails with EFBIG, which the programs
  // handle as a full disk, instead of the signal ending the program half-way
  // through a record with the terminal left raw.
  std::signal(SIGXFSZ, SIG_IGN);
  std::optional<ProgramStart> next;
  try {
    auto platform = std::make_unique<TerminalPlatform>();
    next = entry(*platform);
    // What the program said last stays on the terminal while the next one starts.
    platform->present();
  } catch (const std::exception& e) {
    // The platform is gone by now, so the message lands on a sane terminal.
    std::cerr << "grx: " << e.what() << '\n';
    return 1;
  }
  if (!next) return 0;
  const std::string fileName = std::filesystem::path(next->path).filename().string();
  std::vector<char*> argv = {const_cast<char*>(fileName.c_str()), nullptr};
  ::execv(next->path.c_str(), argv.data());
  std::cerr << "grx: cannot start " << (next->name.empty() ? next->path : next->name) << " (" << next->path
            << "): " << std::strerror(errno) << '\n';
  return 1;
}

}  // namespace grx
